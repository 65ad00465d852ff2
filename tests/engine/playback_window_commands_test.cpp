// The playback window's commands on the playback model: trigger codes, priority and its menu
// ticks, stop and release with their holds, hiding the window, and live writes into the steps.
#include "RunTestSupport.h"
#include "engine/PlaybackHooks.h"
#include "engine/ui/frmPlayBackControl.h"
#include "engine/PlaybackOwnership.h"
#include "engine/PlaybackStepEdits.h"
#include "engine/PlaybackTempo.h"
#include <QAction>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <vector>

namespace {

struct RecordingSchedule : SchedulerHooks {
    bool recording = true;
    std::vector<std::pair<QString, QString>> events;
    bool myRecordMode() override { return recording; }
    void recordEvent(const QString &detail, const QString &event) override { events.emplace_back(detail, event); }
};

struct RecordingWing : ControlWingHooks {
    std::vector<int> notes;
    void sendNoteOff(int channel, int note, int velocity) override
    {
        EXPECT_EQ(channel, 1);
        EXPECT_EQ(velocity, 0);
        notes.push_back(note);
    }
};

class WindowCommandsTest : public RunTest
{
};

TEST_F(WindowCommandsTest, TriggerCodesSelectOptionsAndAnswerTheirTypes)
{
    Playback &p = open(1);
    const struct {
        int code, option, answer;
        bool continuous;
    } cases[] = {{1, 0, 1, true}, {0, 1, 3, false}, {2, 2, 2, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        p.tempo().setTriggerType(c.code);
        EXPECT_EQ(p.triggerOption, c.option);
        EXPECT_EQ(p.continuousRun, c.continuous);
        EXPECT_EQ(p.tempo().getTriggerType(), c.answer);
        EXPECT_EQ(p.tempo().triggerText(), QString::number(c.code));
        // Any other code leaves everything as it was.
        for (const int other : {3, -1, 10}) {
            p.tempo().setTriggerType(other);
            EXPECT_EQ(p.tempo().getTriggerType(), c.answer);
        }
    }
}

TEST_F(WindowCommandsTest, AudioTurnsStoredTimesOffAndStaysMarkedAfterAutoTrigger)
{
    Playback &p = sequence(1, {{10}, {20}});
    p.tempo().setUseSequenceFadetime(true);
    EXPECT_FALSE(p.audioTriggerMode);
    p.tempo().setTriggerType(2);
    EXPECT_FALSE(p.useSequenceFadeTime);
    EXPECT_TRUE(p.audioTriggerMode);
    p.tempo().setTriggerType(1);
    EXPECT_EQ(p.tempo().getTriggerType(), 1);
    EXPECT_TRUE(p.audioTriggerMode);
}

TEST_F(WindowCommandsTest, PriorityMenuTicksTheLevelAskedForWhileTheStoredLevelStaysInRange)
{
    Playback &p = open(1);
    frmPlayBackControl window(p);
    const struct {
        int level, stored, ticked;
    } cases[] = {{7, 7, 7}, {10, 10, 10}, {1, 1, 1}, {12, 10, 0}, {0, 1, 0}, {5, 5, 5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level);
        p.setPriority(c.level);
        EXPECT_EQ(p.returnMyPlayBackPriority(), c.stored);
        for (int level = 1; level <= 10; ++level)
            EXPECT_EQ(window.priorityItem(level)->isChecked(), level == c.ticked) << level;
    }
    window.priorityItem(8)->trigger();
    EXPECT_EQ(p.returnMyPlayBackPriority(), 8);
    EXPECT_TRUE(window.priorityItem(8)->isChecked());
    EXPECT_FALSE(window.priorityItem(5)->isChecked());
    EXPECT_EQ(window.priorityItem(10)->text(), QStringLiteral("High Prority - 10"));
    EXPECT_EQ(window.priorityItem(1)->text(), QStringLiteral("Low - 1 "));
}

TEST_F(WindowCommandsTest, StopRestsOwnedChannelsAndLeavesSpotlightAlone)
{
    channel(1, "pan");
    channel(2, "dimmer");
    channel(3, "dimmer");
    channel(4, "tilt");
    Playback &p = sequence(1, {{200, 180, 90, 30}});
    startAt(p, 1, 1);
    show.channelSpotlight[3] = 1;
    show.channelOwner[4] = 2; // another playback's
    show.channelValues[4] = 30;
    RecordingSchedule schedule;
    RecordingWing wing;
    const HookRegistration s = hooks.install<SchedulerHooks>(schedule);
    const HookRegistration w = hooks.install<ControlWingHooks>(wing);

    p.cmdClear_Click();
    EXPECT_EQ(value(1), 128);
    EXPECT_EQ(value(2), 0);
    EXPECT_EQ(value(3), 90);
    EXPECT_EQ(value(4), 30);
    EXPECT_EQ(p.currentStep, 0);
    EXPECT_FALSE(p.getTimerStatus());
    EXPECT_EQ(wing.notes, (std::vector<int>{52, 57, 62, 67, 72, 77, 82, 87}));
    ASSERT_EQ(schedule.events.size(), 1u);
    EXPECT_EQ(schedule.events[0], std::make_pair(QStringLiteral("Not Apllicable"), QStringLiteral("Stop Playback")));

    p.cmdPause_Click();
    EXPECT_EQ(schedule.events[1].second, QStringLiteral("Pause Playback"));
}

// A blackout holds channels in spotlight; releasing ends that hold unless the channel was held
// before the blackout took it, and a held channel stays with the playback.
TEST_F(WindowCommandsTest, ReleaseKeepsAHoldOnlyWhereItWasHeldBefore)
{
    for (int c = 1; c <= 4; ++c)
        channel(c, "dimmer");
    channel(5, "pan");
    Playback &p = sequence(1, {{50, 60, 70, 80, 90}});
    startAt(p, 1, 1);
    p.iAmLivePlayback = p.alteredPlayback = true;
    const struct {
        int channel;
        bool spotlight, blackout, heldBefore;
        int owner, value;
        bool spotlightAfter;
    } cases[] = {
        {1, true, true, true, 1, 50, true},   // in spotlight before the blackout: still held
        {2, true, true, false, 0, 0, false},  // held by the blackout only: given back
        {3, true, false, false, 1, 70, true}, // held by a solo: kept
        {4, false, false, false, 0, 0, false},
        {5, false, false, false, 0, 128, false},
    };
    for (const auto &c : cases) {
        show.channelSpotlight[size_t(c.channel)] = c.spotlight;
        show.channelBlackout[size_t(c.channel)] = c.blackout;
        p.heldSpotlight[size_t(c.channel)] = c.heldBefore;
    }
    show.channelOwner[6] = 2;
    show.channelValues[6] = 99;

    p.ownership().releaseChannels();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(show.channelOwner[size_t(c.channel)], c.owner);
        EXPECT_EQ(value(c.channel), c.value);
        EXPECT_EQ(bool(show.channelSpotlight[size_t(c.channel)]), c.spotlightAfter);
    }
    EXPECT_EQ(show.channelOwner[6], 2);
    EXPECT_EQ(value(6), 99);
    EXPECT_FALSE(p.iAmLivePlayback);
    EXPECT_FALSE(p.alteredPlayback);
    EXPECT_EQ(p.originalHeading, QStringLiteral("Playback : 1"));
}

TEST_F(WindowCommandsTest, HidingThePlaybackControlStopsReleasesAndForgetsItWasShown)
{
    channel(1, "dimmer");
    Playback &p = sequence(1, {{200}});
    startAt(p, 1, 1);
    p.wasIVisible = true;
    p.clkClosePlaybackControl_Click();
    EXPECT_FALSE(p.isVisible());
    EXPECT_FALSE(p.wasIVisible);
    EXPECT_FALSE(p.getTimerStatus());
    EXPECT_EQ(show.channelOwner[1], 0);
    EXPECT_EQ(value(1), 0);
}

// Live writes into a step: ownership test and level range, and a step past the end makes the
// sequence exactly that long, once, whether the level was taken or not.
TEST_F(WindowCommandsTest, UpdateChaserValueWritesOnlyWhatTheOwnershipTestAndRangeAllow)
{
    Playback &p = sequence(1, {{0}, {0}, {0}, {0}});
    Playback &other = open(2, 9);
    show.currentPlayback = 1;
    show.channelOwner[3] = 2; // a playback of higher priority holds channel 3
    const struct {
        int channel, step, value, playback;
        bool stored;
        int maxStep;
    } cases[] = {
        {1, 7, 100, 1, true, 7},  {1, 2, 256, 1, false, 7},  {1, 9, -1, 1, false, 9}, {3, 2, 50, 1, false, 9},
        {1, 2, 60, 2, false, 9},  {0, 12, 60, 1, false, 9}, {513, 12, 60, 1, false, 9}, {1, -1, 60, 1, false, 9},
        {2, 0, 255, 1, true, 9},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.channel << " " << c.step << " " << c.value << " " << c.playback);
        const int before = c.channel >= 1 && c.channel <= 512 && c.step >= 0 ? p.stepLevel(c.channel, c.step) : 0;
        p.stepEdits().updateChaserValue(c.channel, c.step, c.value, c.playback);
        EXPECT_EQ(p.giveMeMaxStep(), c.maxStep);
        if (c.channel >= 1 && c.channel <= 512 && c.step >= 0) {
            EXPECT_EQ(p.stepLevel(c.channel, c.step), c.stored ? c.value : before);
        }
    }
    EXPECT_EQ(show.channelOwner[1], 1);
    EXPECT_EQ(show.channelOwner[3], 2);
    EXPECT_EQ(other.giveMeMaxStep(), 0);
    EXPECT_FALSE(p.alteredPlayback); // no file behind it

    // A playback loaded from a file is marked as changed live, under the file's base name.
    p.theSequenceFilename = path(QStringLiteral("Intro.ASQ"));
    p.stepEdits().updateChaserValue(1, 1, 30, 1);
    EXPECT_TRUE(p.alteredPlayback);
    EXPECT_EQ(p.livePlaybackName, QStringLiteral("Intro"));
    // A read never grows the sequence.
    EXPECT_EQ(p.stepEdits().sendChaserValue(1, 40, 1), 0);
    EXPECT_EQ(p.giveMeMaxStep(), 9);
}

// Taps half a second apart are 120 beats a minute: one fade lasts one beat, 100000 / 120.
TEST_F(WindowCommandsTest, BpmSyncAtOneHundredTwentySetsTheFadeSliderTo833)
{
    int64_t now = 1000;
    manager->consoleClock().useManualTime(QDateTime(QDate(2026, 1, 5), QTime(12, 0)), now);
    Playback &p = sequence(1, {{10}, {20}});
    p.currentStep = 1;
    frmPlayBackControl window(p);
    for (int i = 0; i < 3; ++i) {
        manager->consoleClock().advance(500);
        QTest::mouseClick(window.cmbBeatSync(), Qt::LeftButton);
    }
    EXPECT_EQ(p.fadeTimeSliderValue, 833);
    EXPECT_EQ(window.vsliderFadeTime()->value(), 833);

    // The right button holds the run while down and steps on when released.
    p.timerStatus = true;
    QTest::mousePress(window.cmbBeatSync(), Qt::RightButton);
    EXPECT_FALSE(p.getTimerStatus());
    manager->consoleClock().advance(500);
    QTest::mouseRelease(window.cmbBeatSync(), Qt::RightButton);
    EXPECT_TRUE(p.getTimerStatus());
    EXPECT_EQ(p.currentStep, 2);
}

} // namespace
