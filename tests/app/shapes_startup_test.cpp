// The movement shapes in the running program: a circle generated for the demo show's moving heads
// plays back by ticks; the circle kept as a shape file from the "Shapes" menu comes back through the
// browser; start-up makes the missing thumbnails without showing a window; and the hooks the
// playbacks, the main desk and the pad ask are answered.
#include "StartupRig.h"
#include "attributes/AttributeHooks.h"
#include "core/FixtureSelection.h"
#include "engine/Playback.h"
#include "engine/PlaybackHooks.h"
#include "programming/ui/MainDeskTransport.h"
#include "shapes/ShapeCommands.h"
#include "shapes/ShapeGeneratorModel.h"
#include "shapes/ui/dialogFileShapes.h"
#include <QAbstractButton>
#include <QAction>
#include <QImage>
#include <QMenuBar>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QtEndian>
#include <set>

namespace
{

class ShapesInProgram : public StartupRig
{
protected:
    ShapeGeneratorModel &generator() const { return *console->find<ShapeGeneratorModel>(); }
    std::vector<int> movingHeads() const
    {
        std::vector<int> heads;
        for (int f = 1; f <= show().fixtureCount; ++f)
            if (show().fixturePanChannel[size_t(f)] > 0 && show().fixtureTiltChannel[size_t(f)] > 0)
                heads.push_back(f);
        return heads;
    }
    void selectHeads()
    {
        FixtureSelection &selection = console->fixtureSelection();
        for (int f = 1; f <= show().fixtureCount; ++f)
            selection.setSelected(f, false);
        for (int f : movingHeads())
            selection.setSelected(f, true);
    }
    QAction *shapesEntry(const QString &name) const
    {
        for (QAction *a : main->menuNamed(QStringLiteral("Shapes"))->actions())
            if (a->objectName() == name)
                return a;
        return nullptr;
    }
};

TEST_F(ShapesInProgram, ACircleForTheDemoHeadsPlaysBackByTicks)
{
    startWithShippedData();
    const std::vector<int> heads = movingHeads();
    ASSERT_GE(heads.size(), 2u);
    selectHeads();
    show().currentPlayback = 1;
    console->find<ShapeCommands>()->makeCircle();

    PlaybackManager &m = manager();
    ASSERT_EQ(m.queries().getMaxSteps(1), 20);
    ASSERT_TRUE(m.queries().getChaserFlag(1));
    // Each head turns around where it stood (nothing was lit: the centre of the range).
    for (int f : heads) {
        const int pan = show().fixturePanChannel[size_t(f)], tilt = show().fixtureTiltChannel[size_t(f)];
        EXPECT_EQ(m.commands().sendChaserValueFromPlayback(pan, 1, 1), 63) << f;
        EXPECT_EQ(m.commands().sendChaserValueFromPlayback(tilt, 1, 1), 127) << f;
        EXPECT_EQ(m.commands().sendChaserValueFromPlayback(pan, 6, 1), 127) << f;
        EXPECT_EQ(m.commands().sendChaserValueFromPlayback(tilt, 6, 1), 63) << f;
        EXPECT_EQ(show().channelOwner[size_t(pan)], 1);
    }
    // The ticks carry the head through the steps: its output takes the steps' levels in turn.
    const int pan = show().fixturePanChannel[size_t(heads.front())];
    std::set<int> stepLevels, shown;
    for (int s = 1; s <= 20; ++s)
        stepLevels.insert(m.commands().sendChaserValueFromPlayback(pan, s, 1));
    for (int tick = 0; tick < 2000 && shown.size() < stepLevels.size(); ++tick) {
        m.HiResTimer1_Timer();
        if (stepLevels.count(show().channelValues[size_t(pan)]))
            shown.insert(show().channelValues[size_t(pan)]);
    }
    EXPECT_EQ(shown, stepLevels);
}

TEST_F(ShapesInProgram, ASavedCircleComesBackThroughTheBrowser)
{
    startWithShippedData();
    selectHeads();
    show().currentPlayback = 1;
    console->find<ShapeCommands>()->makeCircle();
    const QString file = root + QStringLiteral("/Shapes/Circle.ASH");
    prompter.files.push_back(file);
    ASSERT_NE(shapesEntry(QStringLiteral("clkSaveShape")), nullptr);
    shapesEntry(QStringLiteral("clkSaveShape"))->trigger();
    const QByteArray bytes = readAll(file);
    ASSERT_EQ(bytes.size(), 5 + 4 * 20) << prompter.lastMessage().toStdString();
    EXPECT_EQ(qFromLittleEndian<int16_t>(bytes.constData() + 2), 63);
    EXPECT_FALSE(QImage(root + QStringLiteral("/images/Shapes/Circle.bmp"), "BMP").isNull());

    shapesEntry(QStringLiteral("clkApplyShapeAppend"))->trigger();
    auto *browser = main->findChild<dialogFileShapes *>();
    ASSERT_TRUE(browser && browser->isVisible());
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("Load New Shape"));
    const QRect screen = browser->screen()->availableGeometry();
    // On the screen, clear of the menus of the main window that opened it.
    EXPECT_TRUE(screen.contains(browser->frameGeometry()));
    const QRect menus(main->mapToGlobal(QPoint(0, 0)), QSize(main->width(), main->menuBar()->height()));
    EXPECT_FALSE(browser->frameGeometry().intersects(menus));
    QTest::mouseClick(browser->File1->viewport(), Qt::LeftButton, {},
                      browser->File1->visualItemRect(browser->File1->item(0)).center());
    browser->btnOk->click();
    EXPECT_EQ(manager().queries().getMaxSteps(1), 40);
    EXPECT_TRUE(manager().queries().getChaserFlag(1));
    EXPECT_FALSE(browser->isVisible());
    EXPECT_EQ(countShown(QStringLiteral("message")), 0) << prompter.lastMessage().toStdString();
    // The palette's release button offers the undo point the shape took.
    auto *release = main->findChild<QAbstractButton *>(QStringLiteral("btnReleaseToInit"));
    ASSERT_NE(release, nullptr);
    EXPECT_TRUE(release->text().startsWith(QStringLiteral("UNDO:"))) << release->text().toStdString();
}

// A running chase that stands past the end of a shorter shape applied from step 1 goes on from the
// start of the new steps instead of stopping where it stood.
TEST_F(ShapesInProgram, AShorterShapeAppliedToARunningChaseKeepsItRunning)
{
    startWithShippedData();
    selectHeads();
    show().currentPlayback = 1;
    console->find<ShapeCommands>()->makeCircle();
    prompter.files.push_back(root + QStringLiteral("/Shapes/Circle.ASH"));
    shapesEntry(QStringLiteral("clkSaveShape"))->trigger();
    auto *browser = main->findChild<dialogFileShapes *>();
    const auto apply = [&](const QString &entry) {
        shapesEntry(entry)->trigger();
        QTest::mouseClick(browser->File1->viewport(), Qt::LeftButton, {},
                          browser->File1->visualItemRect(browser->File1->item(0)).center());
        browser->btnOk->click();
    };
    apply(QStringLiteral("clkApplyShapeAppend"));
    PlaybackManager &m = manager();
    ASSERT_EQ(m.queries().getMaxSteps(1), 40);
    for (int tick = 0; tick < 5000 && m.queries().returnCurrentStep(1) <= 25; ++tick)
        m.HiResTimer1_Timer();
    ASSERT_GT(m.queries().returnCurrentStep(1), 25);

    apply(QStringLiteral("clkApplyShape"));
    ASSERT_EQ(m.queries().getMaxSteps(1), 20);
    std::set<int> visited;
    for (int tick = 0; tick < 2000; ++tick) {
        m.HiResTimer1_Timer();
        visited.insert(m.queries().returnCurrentStep(1));
    }
    EXPECT_TRUE(m.queries().getChaserFlag(1));
    EXPECT_GT(visited.size(), 3u);
    EXPECT_LE(*visited.rbegin(), 20);
    EXPECT_GE(*visited.begin(), 1);
}

TEST_F(ShapesInProgram, StartUpMakesTheMissingThumbnailsWithoutShowingAWindow)
{
    QString error;
    ASSERT_TRUE(DataRoot(root).ensure(TestPaths::sourceData(), &error));
    const QByteArray dot("\x01\x00\x7F\x00\x7F\x00\x00\x00\x00", 9);
    writeAll(root + QStringLiteral("/Shapes/Dot.ASH"), dot);
    writeAll(root + QStringLiteral("/Shapes/spot.ash"), dot);
    start();
    for (const char *name : {"Dot", "spot"})
        EXPECT_FALSE(QImage(root + QStringLiteral("/images/Shapes/") + QLatin1String(name) + QStringLiteral(".bmp"), "BMP")
                         .isNull())
            << name;
    EXPECT_FALSE(QDir(root + QStringLiteral("/Images")).exists()); // one images folder, the shipped one
    EXPECT_FALSE(main->findChild<dialogFileShapes *>()->isVisible());
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

TEST_F(ShapesInProgram, ThePlaybacksTheDeskAndThePadReachTheGenerator)
{
    startWithShippedData();
    PlaybackManager &m = manager();
    m.commands().setMaxStepsValue(1, 3);
    Playback &p = *m.registry().findPlayback(1);
    p.currentStep = 1;
    const int pan = show().fixturePanChannel[size_t(movingHeads().front())];
    p.stepLevel(pan, 1) = 40;
    show().channelValues[size_t(pan)] = 200;

    // While the pad's cross is dragged a fade from the present output keeps the step as it is.
    auto &pad = console->hooks().get<ShapeCenterHooks>();
    pad.setMovingCenter(true);
    pad.setCenter(60, 190);
    EXPECT_TRUE(generator().movingCenter);
    EXPECT_EQ(generator().shapeCenterX, 60);
    EXPECT_EQ(generator().shapeCenterY, 190);
    m.commands().fadeFromCurrent(1, 1);
    EXPECT_EQ(p.stepLevel(pan, 1), 40);
    pad.setMovingCenter(false);
    EXPECT_FALSE(pad.movingCenter());
    m.commands().fadeFromCurrent(1, 1);
    EXPECT_EQ(p.stepLevel(pan, 1), 200);

    // The main desk's play gives the generator the current playback's whole range.
    generator().setStepRange(2, 2);
    show().currentPlayback = 1;
    console->find<MainDeskTransport>()->play(1, false);
    EXPECT_EQ(generator().stepStart, 1);
    EXPECT_EQ(generator().stepEnd, 3);
}

} // namespace
