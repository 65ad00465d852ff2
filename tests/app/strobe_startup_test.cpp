// The strobe in the running program, on the demo show: the strobe window comes up at start, the
// space bar in the main window strobes while held, the chase runs on its timer, and the fixture
// menu's "Strobe Settings" opens the settings of the selected fixture.
#include "StartupRig.h"
#include "core/FixtureSelection.h"
#include "core/LiveKeyCommands.h"
#include "core/StrobeMinimumHooks.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/DialogConfirm.h"
#include "core/ui/HiTime.h"
#include "core/ui/VSlider.h"
#include "live/StrobeChannels.h"
#include "live/StrobeController.h"
#include "live/ui/LiveControls.h"
#include "live/ui/StrobeWindows.h"
#include "live/ui/frmEditStrobeChannels.h"
#include "live/ui/frmStrobe.h"
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class StrobeInProgram : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        // The operator left the strobe and fog windows open at the last exit.
        QString error;
        ASSERT_TRUE(DataRoot(root).ensure(TestPaths::sourceData(), &error)) << error.toStdString();
        for (const char *window : {"frmStrobe", "frmFogControl"})
            ASSERT_TRUE(IniFile::write(ruzIni(), QStringLiteral("Windows"), QString::fromLatin1(window), QStringLiteral("True")));
        start();
        ASSERT_EQ(show().showName, QStringLiteral("Demo"));
        QCoreApplication::processEvents();
    }
    StrobeWindows &strobe() const { return *console->findChild<StrobeWindows *>(); }
    // A patched channel of fixture 1 made a strobe-rate channel (0 .. 200).
    int32_t makeRateChannel()
    {
        const int32_t ch = show().fixtureStartChannel[1];
        show().channelStrobeRate[size_t(ch)] = 1;
        show().strobeRateLow[size_t(ch)] = 0;
        show().strobeRateHigh[size_t(ch)] = 200;
        return ch;
    }
    void key(QEvent::Type type, Qt::Key k)
    {
        QKeyEvent event(type, k, Qt::NoModifier);
        QApplication::sendEvent(main.get(), &event);
    }
};

TEST_F(StrobeInProgram, TheWindowIsUpAndTheSpaceBarStrobesWhileHeld)
{
    HookRegistry &hooks = console->hooks();
    EXPECT_NE(dynamic_cast<LiveControls *>(&hooks.get<LiveKeyCommands>()), nullptr);
    EXPECT_EQ(&hooks.get<StrobeMinimumHooks>(), &strobe());
    frmStrobe *window = strobe().strobeWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Strobe Controller"));

    const int32_t ch = makeRateChannel();
    show().channelValues[size_t(ch)] = 3;
    window->rate()->scrollTo(50);
    key(QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(show().channelValues[size_t(ch)], 100);
    EXPECT_TRUE(window->StrobeButton(1)->pressedLook());
    EXPECT_EQ(window->StrobeButton(1)->faceColor(), StrobeController::Red);
    manager().HiResTimer1_Timer(); // the playbacks leave the strobed channel alone
    EXPECT_EQ(show().channelValues[size_t(ch)], 100);
    key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(show().channelValues[size_t(ch)], 3);
    EXPECT_FALSE(window->StrobeButton(1)->pressedLook());

    // The same key held in the strobe window itself.
    // A key reaches the focus widget when the window holds the focus, else the window itself.
    QWidget *focus = QApplication::focusWidget() && QApplication::focusWidget()->window() == window
                         ? QApplication::focusWidget()
                         : window;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(focus, &press);
    EXPECT_EQ(show().channelValues[size_t(ch)], 100);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(focus, &release);
    EXPECT_EQ(show().channelValues[size_t(ch)], 3);
}

TEST_F(StrobeInProgram, TheLitBlackOutLabelDarkensTheRigWhileTheSpaceBarIsHeld)
{
    frmStrobe *window = strobe().strobeWindow();
    ASSERT_NE(window, nullptr);
    const int32_t strobeCh = makeRateChannel();
    // Fixture 2's first patched channel that is not a head's position.
    const StrobeChannels &channels = strobe().controller().channels();
    int32_t dark = show().fixtureStartChannel[2];
    while (dark <= show().channelCount && (channels.holdsPosition(dark) || channels.isUnpatched(dark)))
        ++dark;
    ASSERT_LE(dark, show().channelCount);
    show().channelValues[size_t(dark)] = 150;
    window->rate()->scrollTo(50);

    QTest::mouseClick(window->blackOutLabel(), Qt::LeftButton);
    key(QEvent::KeyPress, Qt::Key_Space);
    EXPECT_EQ(show().channelValues[size_t(dark)], 0);
    EXPECT_EQ(show().channelValues[size_t(strobeCh)], 100);
    manager().HiResTimer1_Timer(); // the playbacks leave the dark rig alone
    EXPECT_EQ(show().channelValues[size_t(dark)], 0);
    key(QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(show().channelValues[size_t(dark)], 150);
    EXPECT_FALSE(show().channelEdited[size_t(dark)] || show().channelSpotlight[size_t(dark)]);
}

// The demo show's two heads are one type whose dimmer comes before its shutter: held with both
// selected, the strobe brings up both dimmers, not the second head's alone.
TEST_F(StrobeInProgram, BothDemoHeadsStrobeAlike)
{
    frmStrobe *window = strobe().strobeWindow();
    ASSERT_NE(window, nullptr);
    FixtureSelection &selection = console->fixtureSelection();
    for (int f = 1; f <= show().fixtureCount; ++f)
        selection.setSelected(f, show().fixtureName[size_t(f)].startsWith(QLatin1String("Spot ")));
    ASSERT_TRUE(selection.isSelected(5) && selection.isSelected(6));
    window->rate()->scrollTo(50);
    window->intensity()->scrollTo(100);
    key(QEvent::KeyPress, Qt::Key_Space);
    for (int f : {5, 6}) {
        SCOPED_TRACE(show().fixtureName[size_t(f)].toStdString());
        const int32_t dimmer = show().fixtureDimmerChannel[size_t(f)];
        const int32_t shutter = dimmer + 1; // the head's channel after its dimmer
        ASSERT_EQ(show().channelFunction[size_t(shutter)], QStringLiteral("shutter"));
        EXPECT_EQ(show().channelValues[size_t(dimmer)], show().channelValues[size_t(show().fixtureDimmerChannel[6])]);
        EXPECT_GT(show().channelValues[size_t(dimmer)], 0);
        EXPECT_GE(show().channelValues[size_t(shutter)], show().strobeRateLow[size_t(shutter)]);
        EXPECT_LE(show().channelValues[size_t(shutter)], show().strobeRateHigh[size_t(shutter)]);
        EXPECT_GT(show().channelValues[size_t(shutter)], 0);
    }
    key(QEvent::KeyRelease, Qt::Key_Space);
    for (int f : {5, 6})
        EXPECT_EQ(show().channelValues[size_t(show().fixtureDimmerChannel[size_t(f)])], 0);
}

TEST_F(StrobeInProgram, TheChaseRunsOnItsTimer)
{
    const int32_t ch = makeRateChannel();
    console->fixtureSelection().setSelected(1, true); // the chase runs over fixture 1 alone
    frmStrobe *window = strobe().strobeWindow();
    ASSERT_NE(window, nullptr);
    window->rate()->scrollTo(80);
    window->VSlider1()->scrollTo(10);
    QTest::mouseClick(window->StrobeButton(0), Qt::LeftButton);
    HiTime &timer = strobe().chaseTimer();
    EXPECT_TRUE(timer.enabled());
    EXPECT_EQ(timer.interval(), 100);
    timer.fire();
    EXPECT_EQ(strobe().controller().chase().strobeChaseChannel, ch);
    EXPECT_EQ(show().channelValues[size_t(ch)], 204);
    QTest::mouseClick(window->StrobeButton(0), Qt::LeftButton);
    EXPECT_FALSE(timer.enabled());
}

TEST_F(StrobeInProgram, StrobeSettingsOpensForTheSelectedFixture)
{
    console->fixtureSelection().setCurrentFixture(1);
    const int32_t ch = makeRateChannel();
    QAction *entry = main->menuCommand(QStringLiteral("clkViewStrobeSettings"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isEnabled());
    entry->trigger();
    frmEditStrobeChannels *settings = strobe().settingsWindow();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->settings().fixture(), 1);
    EXPECT_EQ(settings->settings().selectedRateChannel(), ch);
    EXPECT_EQ(settings->lstStrobeRate()->count(), 1);
}

TEST_F(StrobeInProgram, TheViewMenuShowsTheWindowAgainAndTheMinimumsReset)
{
    frmStrobe *window = strobe().strobeWindow();
    ASSERT_NE(window, nullptr);
    window->close();
    QAction *view = main->findChild<QAction *>(QStringLiteral("clkViewStrobeController"));
    ASSERT_NE(view, nullptr);
    view->trigger();
    EXPECT_TRUE(window->isVisible());

    window->intensity()->scrollTo(100);
    prompter.answers = {Prompter::Answer::Ok};
    strobe().controller().intensity_RightPress();
    ASSERT_EQ(window->intensity()->minimum(), 100);
    ASSERT_EQ(show().strobeIntensityMinimum, 100);
    emit window->minimumsResetRequested(); // a right press on the window's title
    auto *dialog = main->findChild<DialogConfirm *>(QStringLiteral("DialogConfirm"));
    ASSERT_NE(dialog, nullptr);
    dialog->OKButton()->click();
    EXPECT_EQ(window->intensity()->minimum(), 0);
    EXPECT_EQ(show().strobeIntensityMinimum, 0);
}

// The Pause key in the main window is the live controls' master pause: every playback the start-up
// opened stops its chase timer (or starts it), and a second press gives each its state back.
TEST_F(StrobeInProgram, ThePauseKeyTogglesEveryPlaybacksTimer)
{
    const PlaybackQueries &queries = manager().queries();
    ASSERT_GE(queries.DocumentCount(), 2);
    std::vector<bool> before;
    for (int i = 1; i <= queries.DocumentCount(); ++i)
        before.push_back(queries.playbackAt(i).running());
    key(QEvent::KeyPress, Qt::Key_Pause);
    key(QEvent::KeyRelease, Qt::Key_Pause);
    for (int i = 1; i <= queries.DocumentCount(); ++i)
        EXPECT_NE(queries.playbackAt(i).running(), before[size_t(i - 1)]) << "playback at " << i;
    key(QEvent::KeyPress, Qt::Key_Pause);
    key(QEvent::KeyRelease, Qt::Key_Pause);
    for (int i = 1; i <= queries.DocumentCount(); ++i)
        EXPECT_EQ(queries.playbackAt(i).running(), before[size_t(i - 1)]) << "playback at " << i;
}

// Start-up shows the strobe, sound and fog windows, and the edition's look that every show load
// applies shows them again: closed by the operator, they come back with the next show.
TEST_F(StartupRig, TheLiveWindowsComeBackWithEachShowLoad)
{
    QString error;
    ASSERT_TRUE(DataRoot(root).ensure(TestPaths::sourceData(), &error)) << error.toStdString();
    start();
    auto *strobe = console->findChild<StrobeWindows *>();
    ASSERT_NE(strobe, nullptr);
    ASSERT_NE(strobe->strobeWindow(), nullptr);
    const std::vector<QWidget *> live{strobe->strobeWindow(), main->findChild<QWidget *>(QStringLiteral("frmFogControl")),
                                      main->findChild<QWidget *>(QStringLiteral("BeatDetect"))};
    for (QWidget *w : live) {
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString() << " not shown at start-up";
        w->close();
    }
    console->find<ShowFileFlows>()->loadConfiguration(show().showFilePath, 0);
    ASSERT_TRUE(show().showLoadSucceeded) << prompter.lastMessage().toStdString();
    for (QWidget *w : live)
        EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString() << " not shown again by the show load";
}

} // namespace
