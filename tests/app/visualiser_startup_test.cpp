// The 3D visualiser through the real start-up: View › "3D Visualizer" builds the scene from the demo
// show and shows the window (here, on the offscreen platform, with its message in place of the
// OpenGL view), the levels tick goes on, and loading a show, patching and removing fixtures unload it.
#include "StartupRig.h"
#include "core/FixtureSelection.h"
#include "core/ShowHooks.h"
#include "patch/FixturePatcher.h"
#include "patch/FixtureRemoval.h"
#include "patch/PatchInputs.h"
#include "patch/PatchService.h"
#include "profiles/ui/LightEditorHost.h"
#include "visual/VisualiserSceneModel.h"
#include "visual/ui/VisualiserHost.h"
#include "visual/ui/quillonVisualizerForm.h"
#include <QAction>
#include <QLabel>
#include <QMenu>

namespace {

class VisualiserStartupTest : public StartupRig
{
protected:
    VisualiserHost &host() const { return *console->find<VisualiserHost>(); }
    ShowVisualiserHooks &hooks() const { return console->hooks().get<ShowVisualiserHooks>(); }

    void openFromTheMenu()
    {
        QAction *entry = nullptr;
        for (QAction *a : main->menuNamed(QStringLiteral("View"))->actions())
            if (a->text() == QStringLiteral("3D Visualizer"))
                entry = a;
        ASSERT_NE(entry, nullptr);
        entry->trigger();
    }
};

TEST_F(VisualiserStartupTest, TheViewMenuBuildsTheSceneFromTheShowAndShowsTheWindow)
{
    startWithShippedData();
    ASSERT_GT(show().fixtureCount, 0);
    EXPECT_FALSE(hooks().visualiserLoaded());
    openFromTheMenu();

    ASSERT_TRUE(hooks().visualiserLoaded());
    quillonVisualizerForm *form = host().form();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Calvero 3D Visualizer"));
    EXPECT_TRUE(manager().commands().VisualizerVisible);
    // No OpenGL on the offscreen platform: the plain message, and the scene all the same.
    ASSERT_NE(form->message(), nullptr);
    EXPECT_EQ(form->message()->text(), quillonVisualizerForm::NoOpenGLText);
    EXPECT_EQ(form->threeDView(), nullptr);
    EXPECT_FALSE(host().state().sceneFixtures.empty());
    const int16_t first = host().state().sceneFixtures.front();
    EXPECT_EQ(form->control().queryFixture(first), QStringLiteral("fixture%1").arg(first));
    EXPECT_TRUE(form->HiResTimer1().isActive());
    EXPECT_EQ(form->viewOrientationMenu()->actions().size(), 9);
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();

    // A dimmer raised in the output reaches the scene at the next tick.
    const int32_t dimmer = show().fixtureDimmerChannel[size_t(first)];
    if (dimmer > 0) {
        show().channelValues[size_t(dimmer)] = 200;
        form->HiResTimer1_Timer();
        const auto &model = static_cast<const VisualiserSceneModel &>(form->control());
        EXPECT_EQ(model.fixtures()[size_t(first)].intensity, 90); // low fog: 0.45 of 200
    }

    // Closing leaves the show's placements as they were.
    const std::vector<int32_t> across = show().fixturePositionY, down = show().fixturePositionX;
    form->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(hooks().visualiserLoaded());
    EXPECT_FALSE(manager().commands().VisualizerVisible);
    EXPECT_EQ(show().fixturePositionY, across);
    EXPECT_EQ(show().fixturePositionX, down);
}

TEST_F(VisualiserStartupTest, LoadingAShowUnloadsTheWindowAndRemovingAFixtureReopensIt)
{
    startWithShippedData();
    openFromTheMenu();
    ASSERT_TRUE(hooks().visualiserLoaded());
    const int before = show().fixtureCount;
    FixtureSelection::of(*console).setSelected(before, true);
    prompter.answers = {Prompter::Answer::Yes};
    FixtureRemoval::of(*console)->removefixture_Click();
    ASSERT_EQ(show().fixtureCount, before - 1);
    ASSERT_TRUE(hooks().visualiserLoaded()) << "reopened after the removal";
    EXPECT_FALSE(host().state().sceneFixtures.empty());
    EXPECT_LT(host().state().sceneFixtures.back(), before);

    console->find<ShowFileFlows>()->loadTheConfiguration(false, show().showFilePath);
    EXPECT_FALSE(hooks().visualiserLoaded());
    EXPECT_FALSE(manager().commands().VisualizerVisible);
}

TEST_F(VisualiserStartupTest, PatchingAFixtureOrOpeningTheProfileEditorUnloadsTheWindow)
{
    startWithShippedData();
    openFromTheMenu();
    ASSERT_TRUE(hooks().visualiserLoaded());
    PatchInputs in;
    in.typeName = QStringLiteral("Extra Dimmer");
    in.channelsText = QStringLiteral("1");
    in.rows = {{QStringLiteral("Channel 1:"), QStringLiteral("dimmer")}};
    in.startText = QStringLiteral("400");
    ASSERT_EQ(FixturePatcher(*PatchService::of(*console)).newOKbutton_Click(in), FixturePatcher::Outcome::Patched)
        << prompter.lastMessage().toStdString();
    EXPECT_FALSE(hooks().visualiserLoaded());
    EXPECT_FALSE(manager().commands().VisualizerVisible);

    openFromTheMenu();
    ASSERT_TRUE(hooks().visualiserLoaded());
    console->find<LightEditorHost>()->showEditor();
    EXPECT_FALSE(hooks().visualiserLoaded());
}

} // namespace
