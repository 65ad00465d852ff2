// A step command may close every playback (the universes changed under it) while the playback that
// ran it, the manager's tick loop or a window's GO click is still at work.
#include "RunTestSupport.h"
#include "engine/ui/frmPlayBackControl.h"
#include "engine/ui/frmPlayBackManager.h"
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

struct ClosingExecutor : StepCommandExecutor {
    QString readAndExecuteEventString(const QString &, int, const QString &) override
    {
        ++runs;
        action();
        return {};
    }
    std::function<void()> action = [] {};
    int runs = 0;
};

class ClosingTest : public RunTest
{
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        executorRegistration.reset();
        executorRegistration = hooks.install<StepCommandExecutor>(closer);
        channel(1, "red");
        channel(2, "red");
        closer.action = [this] {
            manager->registry().reDimAllPlaybackControls();
            // Reopened at once, as the start-up does: these join from the next tick on.
            for (int n = 1; n <= 3; ++n)
                manager->commands().clkAddPlaybackControl(n, false, false, false);
        };
    }

    ClosingExecutor closer;
};

TEST_F(ClosingTest, ACommandClosingEveryPlaybackInsideTheTick)
{
    Playback &first = sequence(1, {{0}, {100}}, 0.05f); // one tick per fade
    first.stepCommandText[2] = QStringLiteral("0,1,0,");
    startAt(first, 1, 2);
    Playback &second = sequence(2, {{0, 0}, {0, 50}});
    startAt(second, 1, 2);
    const QPointer<Playback> closed(&first), after(&second);

    manager->HiResTimer1_Timer();
    EXPECT_EQ(closer.runs, 1);
    ASSERT_EQ(manager->registry().DocumentCount(), 3);
    // Closed but not freed under their own feet; the tick skipped the rest of the old list.
    ASSERT_TRUE(closed && after);
    EXPECT_TRUE(first.isRetired());
    EXPECT_FALSE(first.getTimerStatus());
    EXPECT_EQ(value(2), 0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(manager->registry().playbackAt(i)->getTimerStatus());

    // A closed playback is inert: asked to run again, it touches nothing.
    first.cmdGo_Click();
    first.tmrPlayBackEvent_Timer();
    EXPECT_FALSE(first.getTimerStatus());

    manager->HiResTimer1_Timer();
    QCoreApplication::processEvents();
    EXPECT_FALSE(closed);
    EXPECT_FALSE(after);
}

TEST_F(ClosingTest, GoWhoseFirstStepCommandClosesTheWindowItWasClickedIn)
{
    frmPlayBackManager window(*manager, nullptr);
    window.show();
    Playback &p = sequence(1, {{100}, {0}});
    p.stepCommandText[1] = QStringLiteral("0,1,0,");
    manager->commands().showPlayback(1);
    QPointer<frmPlayBackControl> control(window.playbackWindow(1));
    ASSERT_TRUE(control);

    QTest::mouseClick(control->findChild<QPushButton *>(QStringLiteral("cmdGo")), Qt::LeftButton);
    EXPECT_EQ(closer.runs, 1);
    EXPECT_EQ(manager->registry().DocumentCount(), 3);
    ASSERT_NE(window.playbackWindow(1), nullptr);
    EXPECT_NE(window.playbackWindow(1), control.data()); // a new window for the reopened playback
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(control);
    manager->HiResTimer1_Timer(); // the reopened playbacks run as usual
}

// Loading a show with another universe count closes every playback while it runs. A closed
// playback gives its channels back: nothing may stay lit under a playback that no longer exists.
TEST_F(ClosingTest, ResizingTheShowUnderRunningPlaybacksLeavesNoChannelLit)
{
    channel(1, "dimmer");
    channel(2, "red");
    channel(3, "pan");
    Playback &p = sequence(2, {{255, 200, 40}, {255, 200, 40}});
    startAt(p, 1, 2);
    manager->HiResTimer1_Timer();
    ASSERT_EQ(value(1), 255);
    ASSERT_EQ(value(2), 200);
    ASSERT_EQ(show.channelOwner[1], 2);

    for (const int channels : {1024, 512}) {
        SCOPED_TRACE(channels);
        show.redimForMoreUniverses(channels);
        EXPECT_EQ(manager->registry().DocumentCount(), 0);
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(show.channelOwner[size_t(c)], 0) << c;
        EXPECT_EQ(value(1), 0);
        EXPECT_EQ(value(2), 0);
        // A fresh playback of the same number owns nothing it did not take.
        manager->commands().clkAddPlaybackControl(2, false, false, false);
        manager->HiResTimer1_Timer();
        EXPECT_EQ(value(1), 0);
        channel(1, "dimmer");
        channel(2, "red");
        channel(3, "pan");
        Playback &again = sequence(2, {{255, 200, 40}, {255, 200, 40}});
        startAt(again, 1, 2);
        manager->HiResTimer1_Timer();
        ASSERT_EQ(value(1), 255);
    }
}

} // namespace
