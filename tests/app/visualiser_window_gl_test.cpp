// The 3D visualiser's window through the real start-up on an X server with OpenGL (xvfb-run, label
// gl): View › "3D Visualizer" draws the demo rig and leaves the space key to the view, and repaints
// only what changed, once per display frame; without OpenGL the window says so while the scene and its
// levels go on. CALVERO_VISUALISER_SHOT=<file>
// keeps the picture.
#include "StartupRig.h"
#include "common/GlScreen.h"
#include "common/PaintCounter.h"
#include "visual/VisualiserState.h"
#include "visual/ui/ThreeDView.h"
#include "visual/ui/VisualiserHost.h"
#include "visual/ui/quillonVisualizerForm.h"
#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using glScreen::brightness;
using glScreen::onARealScreen;

class VisualiserWindowTest : public StartupRig
{
protected:
    void SetUp() override
    {
        if (!onARealScreen())
            GTEST_SKIP() << "needs an X server with OpenGL (xvfb-run)";
        StartupRig::SetUp();
    }
    quillonVisualizerForm *open()
    {
        for (QAction *a : main->menuNamed(QStringLiteral("View"))->actions())
            if (a->text() == QStringLiteral("3D Visualizer"))
                a->trigger();
        return console->find<VisualiserHost>()->form();
    }
};

TEST_F(VisualiserWindowTest, TheStartUpsWindowDrawsTheDemoRigAndTakesTheSpaceKey)
{
    startWithShippedData();
    quillonVisualizerForm *form = open();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->threeDView(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    ThreeDView &view = *form->threeDView();
    for (int32_t c = 1; c <= 64; ++c)
        show().channelValues[size_t(c)] = 255;
    form->HiResTimer1_Timer();
    form->isoSideClick_Click();
    QCoreApplication::processEvents();
    const QImage picture = view.grabFramebuffer();
    if (const QByteArray shot = qgetenv("CALVERO_VISUALISER_SHOT"); !shot.isEmpty())
        picture.save(QString::fromLocal8Bit(shot));
    EXPECT_GT(brightness(picture), 0);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_TRUE(view.virtualView()) << "the key router leaves the space key to the view";
}

TEST_F(VisualiserWindowTest, WithoutOpenGLTheWindowSaysSoAndTheLevelsGoOn)
{
    qputenv("CALVERO_NO_OPENGL", "1");
    startWithShippedData();
    quillonVisualizerForm *form = open();
    qunsetenv("CALVERO_NO_OPENGL");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->threeDView(), nullptr);
    ASSERT_NE(form->message(), nullptr);
    EXPECT_TRUE(form->message()->isVisible());
    EXPECT_FALSE(console->find<VisualiserHost>()->state().sceneFixtures.empty()) << "the scene is built all the same";
    form->HiResTimer1_Timer();
    EXPECT_TRUE(form->HiResTimer1().isActive());
}

// The levels ride on the frame clock's frames: the view repaints when one it shows changed, at most
// once per display frame however many frames came in it, never while nothing changed; the window runs
// a timer of its own only for "Auto Rotation".
TEST_F(VisualiserWindowTest, TheViewRepaintsOnlyWhatChangedOncePerDisplayFrame)
{
    manualTime = fixedTime();
    startWithShippedData();
    manager().HiResTimer1().stop(); // the frames come from this test alone
    quillonVisualizerForm *form = open();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->threeDView(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    const auto frame = [&](int ms) {
        console->clock().advance(ms);
        manager().HiResTimer1_Timer();
        QCoreApplication::processEvents();
    };
    const VisualiserState &state = console->find<VisualiserHost>()->state();
    int32_t dimmer = 0;
    for (const int16_t f : state.sceneFixtures)
        if (dimmer == 0)
            dimmer = show().fixtureDimmerChannel[size_t(f)];
    ASSERT_GT(dimmer, 0) << "a fixture of the demo rig with a dimmer";
    frame(50); // the first reading after the scene was built
    frame(50);

    PaintCounter paints(form->threeDView());
    for (int i = 0; i < 10; ++i)
        frame(50);
    EXPECT_EQ(paints.count, 0) << "nothing it shows changed";
    EXPECT_FALSE(form->rotationTimer().isActive());

    // Sixteen frames of 10 ms, each with a new level: four display frames.
    for (int i = 0; i < 16; ++i) {
        show().channelValues[size_t(dimmer)] = 100 + 5 * i;
        frame(10);
    }
    EXPECT_GE(paints.count, 3);
    EXPECT_LE(paints.count, 5);

    form->autoRotate_Click();
    EXPECT_TRUE(form->rotationTimer().isActive());
    form->frontClick_Click();
    EXPECT_FALSE(form->rotationTimer().isActive());
}

} // namespace
