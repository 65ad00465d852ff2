// Fog in the running program, on the demo show: the fog window comes up beside the strobe window,
// the Insert key held in the main window fogs every fog machine of the patch until it is let go,
// timed fog runs on its timer, and the user-mode lock reaches the controller.
#include "StartupRig.h"
#include "core/LiveKeyCommands.h"
#include "core/UserModeLock.h"
#include "core/ui/HiTime.h"
#include "core/ui/VSlider.h"
#include "live/FogControl.h"
#include "live/ui/FogWindows.h"
#include "live/ui/StrobeWindows.h"
#include "live/ui/fogController.h"
#include "live/ui/frmFogControl.h"
#include "live/ui/frmStrobe.h"
#include <QAction>
#include <QApplication>
#include <QKeyEvent>

namespace {

class FogInProgram : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        manualTime = QDateTime(QDate(2026, 5, 6), QTime(21, 0, 0));
        // The operator left the strobe and fog windows open at the last exit.
        QString error;
        ASSERT_TRUE(DataRoot(root).ensure(TestPaths::sourceData(), &error)) << error.toStdString();
        for (const char *window : {"frmStrobe", "frmFogControl"})
            ASSERT_TRUE(IniFile::write(ruzIni(), QStringLiteral("Windows"), QString::fromLatin1(window), QStringLiteral("True")));
        start();
        ASSERT_EQ(show().showName, QStringLiteral("Demo"));
        QCoreApplication::processEvents();
    }
    FogWindows &fog() const { return *console->findChild<FogWindows *>(); }
    // The fog channels of the patch (the demo show has a fog machine).
    std::vector<int32_t> fogChannels() const
    {
        std::vector<int32_t> found;
        for (int f = 1; f <= show().fixtureCount; ++f)
            if (show().fixtureFogChannel[size_t(f)] > 0)
                found.push_back(show().fixtureFogChannel[size_t(f)]);
        return found;
    }
    void key(QEvent::Type type, Qt::Key k)
    {
        QKeyEvent event(type, k, Qt::NoModifier);
        QApplication::sendEvent(main.get(), &event);
    }
};

TEST_F(FogInProgram, TheWindowIsUpAndInsertFogsWhileHeld)
{
    frmFogControl *window = fog().fogWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry().top(), console->findChild<StrobeWindows *>()->strobeWindow()->geometry().top());
    const std::vector<int32_t> channels = fogChannels();
    ASSERT_FALSE(channels.empty());
    window->fogController1()->sldrFogIntensity()->scrollTo(200);

    key(QEvent::KeyPress, Qt::Key_Insert);
    for (int32_t ch : channels) {
        EXPECT_EQ(show().channelValues[size_t(ch)], 200) << ch;
        EXPECT_TRUE(show().channelEdited[size_t(ch)]) << ch;
    }
    manager().HiResTimer1_Timer();
    EXPECT_EQ(show().channelValues[size_t(channels.front())], 200) << "the playbacks keep off a fogging channel";
    key(QEvent::KeyRelease, Qt::Key_Insert);
    for (int32_t ch : channels) {
        EXPECT_EQ(show().channelValues[size_t(ch)], 0) << ch;
        EXPECT_FALSE(show().channelEdited[size_t(ch)]) << ch;
    }
}

TEST_F(FogInProgram, TimedFogRunsOnItsTimerAndTheLockReachesTheControl)
{
    FogControl &control = fog().control();
    control.sldrFoggerDuration_Change(2);
    control.sldrFreQuency_Change(10);
    control.cmdEnableFogTimer_Click();
    HiTime &timer = fog().fogTimer();
    EXPECT_TRUE(timer.enabled());
    EXPECT_EQ(timer.interval(), 500);
    console->clock().advance(1000);
    timer.fire();
    EXPECT_TRUE(control.fogging());
    EXPECT_EQ(show().channelValues[size_t(fogChannels().front())], control.fogValue);
    control.cmdEnableFogTimer_Click();
    EXPECT_FALSE(control.fogging());
    EXPECT_EQ(show().channelValues[size_t(fogChannels().front())], 0);

    UserModeLock::of(*console).disableSaveMenu(false);
    EXPECT_TRUE(control.locked());
    EXPECT_FALSE(fog().fogWindow()->fogController1()->sldrFreQuency()->isEnabled());
    UserModeLock::of(*console).disableSaveMenu(true);
    EXPECT_FALSE(control.locked());
}

TEST_F(FogInProgram, TheViewMenuShowsTheWindowAgain)
{
    frmFogControl *window = fog().fogWindow();
    ASSERT_NE(window, nullptr);
    window->close();
    QAction *view = main->findChild<QAction *>(QStringLiteral("clkViewFogControl"));
    ASSERT_NE(view, nullptr);
    view->trigger();
    EXPECT_TRUE(window->isVisible());
}

} // namespace
