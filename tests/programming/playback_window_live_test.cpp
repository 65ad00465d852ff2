// What the programming half does for the playback window: the blackout of the fixtures a playback
// controls, live moves and edits of its steps, emptying it, and its panel of sequence shortcuts.
#include "ProgrammingTestSupport.h"
#include "core/ClsFixture.h"
#include "engine/ui/frmPlayBackControl.h"
#include "engine/PlaybackLoader.h"
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <map>

namespace {

// Claims to be recording, so that switching a blackout has a schedule to report to. Each event is
// kept as one string, "detail|event".
struct RecordingSchedule : SchedulerHooks {
    QStringList events;
    bool myRecordMode() override { return true; }
    void recordEvent(const QString &detail, const QString &event) override { events << detail + QLatin1Char('|') + event; }
};

// A moving head with a shutter on channels 1 .. 4 (pan, tilt, shutter, colour) and an RGB fixture
// without one on 10 .. 14 (red, green, blue, strobe rate, dimmer), both run by playback 1 on step 1.
class BlackoutTest : public ProgrammingTest
{
protected:
    void SetUp() override
    {
        ProgrammingTest::SetUp();
        // The first fixture gets a shutter channel and the second none. That decides what a
        // blackout takes: the shutter alone, or the colour and dimmer channels.
        fixture(1, 1, 1, 4);
        show.fixturePanChannel[1] = 1;
        show.fixtureTiltChannel[1] = 2;
        show.fixtureShutterChannel[1] = 3;
        fixture(2, 2, 10, 5);
        p = &open(1);
        p->loader().setMaxSequenceSteps(1);
        p->currentStep = 1;
        for (const auto &[channel, level] : levels)
            p->stepLevel(channel, 1) = level;
        for (const auto &[channel, level] : levels)
            own(1, {{channel, level}});
        // The names are handed out in the order of the map, which is sorted by channel. The nine
        // names must therefore follow the order 1 .. 4, 10 .. 14, and a channel added to levels
        // needs its name at the same place here.
        const char *functions[] = {"pan", "tilt", "shutter", "colour", "red", "green", "blue", "Strobe Rate", "dimmer"};
        int k = 0;
        for (const auto &[channel, level] : levels)
            show.channelFunction[size_t(channel)] = QString::fromLatin1(functions[k++]);
    }
    void fixture(int f, int slot, int start, int channels)
    {
        auto type = std::make_shared<ClsFixture>();
        type->ChannelsUsed = int16_t(channels);
        show.fixtureProfiles[size_t(slot)] = type;
        // The count is set to the number of the fixture just added, so fixtures have to be added
        // in rising order or the later ones drop out of the count.
        show.fixtureCount = int16_t(f);
        show.fixtureProfileIndex[size_t(f)] = int16_t(slot);
        show.fixtureStartChannel[size_t(f)] = int16_t(start);
    }
    void blackout(bool force = false, bool state = false, int byPass = 0)
    {
        // Without force each call toggles. With force, state says what is wanted: true darkens,
        // false restores. A byPass of 1 makes the restore leave the output as it is.
        programming->blackOutMyControlledShutters(*p, force, state, byPass, 0);
    }
    int out(int c) const { return show.channelValues[size_t(c)]; }

    const std::map<int, int> levels{{1, 100}, {2, 110}, {3, 255}, {4, 30},  {10, 200},
                                    {11, 150}, {12, 90}, {13, 40}, {14, 255}};
    Playback *p = nullptr;
};

TEST_F(BlackoutTest, OnlyTheShutterOrTheFixturesLightGoesDarkAndRestoreWritesTheStepBack)
{
    RecordingSchedule schedule;
    const HookRegistration s = hooks.install<SchedulerHooks>(schedule);
    // The strobe rate on 13 keeps its 40 although its fixture goes dark, and so do pan, tilt and
    // colour of the moving head, which is darkened by its shutter alone.
    const std::map<int, int> dark{{1, 100}, {2, 110}, {3, 0}, {4, 30}, {10, 0}, {11, 0}, {12, 0}, {13, 40}, {14, 0}};

    blackout();
    // The status reads the other way round from its name: false means the playback is blacked out,
    // true that it is lit.
    EXPECT_FALSE(programming->returnMyBlackOutStatus(*p));
    EXPECT_EQ(p->blackOutButtonColour, 0xFFFFFF);
    for (const auto &[channel, level] : dark) {
        SCOPED_TRACE(channel);
        EXPECT_EQ(out(channel), level);
        // None of the starting levels is 0, so a level that differs is a darkened channel. Those
        // channels, and no others, carry both marks while the blackout lasts.
        EXPECT_EQ(bool(show.channelBlackout[size_t(channel)]), level != levels.at(channel));
        EXPECT_EQ(bool(show.channelSpotlight[size_t(channel)]), level != levels.at(channel));
    }

    p->stepLevel(3, 1) = 180; // the step changed while dark: the restore writes the step, not the old output
    blackout();
    EXPECT_TRUE(programming->returnMyBlackOutStatus(*p));
    EXPECT_EQ(p->blackOutButtonColour, 0x000000);
    for (const auto &[channel, level] : levels) {
        SCOPED_TRACE(channel);
        EXPECT_EQ(out(channel), channel == 3 ? 180 : level);
        EXPECT_FALSE(show.channelBlackout[size_t(channel)]);
        EXPECT_FALSE(show.channelSpotlight[size_t(channel)]);
    }
    // Each row names what the click did: a replay of "Blackout Playback" blacks out.
    EXPECT_EQ(schedule.events, (QStringList{QStringLiteral("Not Apllicable|Blackout Playback"),
                                            QStringLiteral("Not Apllicable|Restore Blackout")}));
}

// A load brings the playback in line with the grand blackout; the operator switched nothing, so the
// schedule being recorded gets no row for it.
TEST_F(BlackoutTest, ALoadTakesTheGrandBlackoutWithoutRecordingIt)
{
    RecordingSchedule schedule;
    const HookRegistration s = hooks.install<SchedulerHooks>(schedule);
    // The second argument is the state of the grand blackout. True darkens the playback and false
    // writes its step back, just as a click would, but the schedule stays empty.
    programming->matchGrandBlackoutOnLoad(*p, true);
    EXPECT_FALSE(programming->returnMyBlackOutStatus(*p));
    EXPECT_EQ(out(3), 0);
    programming->matchGrandBlackoutOnLoad(*p, false);
    EXPECT_TRUE(programming->returnMyBlackOutStatus(*p));
    EXPECT_EQ(out(3), levels.at(3));
    EXPECT_TRUE(schedule.events.isEmpty()) << schedule.events.join(u',').toStdString();
}

TEST_F(BlackoutTest, PriorityTenIsNeverDarkenedButTheStateStillToggles)
{
    p->setPriority(10);
    // The state and the button change as for any other playback, while the output keeps every
    // level. The second call has to bring the state back, so the toggle does not depend on a
    // channel having gone dark.
    blackout();
    EXPECT_FALSE(programming->returnMyBlackOutStatus(*p));
    EXPECT_EQ(p->blackOutButtonColour, 0xFFFFFF);
    for (const auto &[channel, level] : levels)
        EXPECT_EQ(out(channel), level) << channel;
    blackout();
    EXPECT_TRUE(programming->returnMyBlackOutStatus(*p));
}

TEST_F(BlackoutTest, ASecondForcedBlackoutChangesNothingAndEarlierHoldsSurviveTheRestore)
{
    show.channelSpotlight[10] = 1; // red held by a solo before the blackout
    blackout(true, true);
    EXPECT_FALSE(programming->returnMyBlackOutStatus(*p));
    show.channelValues[10] = 7; // whatever the solo does meanwhile
    // A repeat must not note the holds again. The first blackout has itself set the spotlight mark
    // on 11, and a second look would take that for an earlier hold, so the restore would leave 11
    // held for good.
    blackout(true, true);
    EXPECT_FALSE(programming->returnMyBlackOutStatus(*p));
    EXPECT_EQ(out(3), 0);
    EXPECT_EQ(out(11), 0);
    EXPECT_TRUE(p->heldSpotlight[10]);
    EXPECT_FALSE(p->heldSpotlight[11]);

    // A restore without the step's levels ends the holds but leaves the output dark.
    blackout(true, false, 1);
    EXPECT_TRUE(programming->returnMyBlackOutStatus(*p));
    EXPECT_EQ(out(3), 0);
    EXPECT_EQ(out(11), 0);
    EXPECT_FALSE(show.channelSpotlight[3]);
    EXPECT_FALSE(show.channelSpotlight[11]);
    // Red was held before the blackout began, so its mark outlives the restore, while the marks
    // the blackout set on 3 and 11 are gone.
    EXPECT_TRUE(show.channelSpotlight[10]);
}

TEST_F(BlackoutTest, AChannelOfAnotherPlaybackOrOutsideTheShowIsLeftAlone)
{
    // Green now belongs to playback 2 and keeps its 150. Red, on the same fixture, still goes
    // dark, so ownership is judged channel by channel.
    show.channelOwner[11] = 2;
    // Channel 3 is no longer named as the shutter, so it keeps its 255. The bad number must not
    // end the work either: red on the second fixture still goes to 0.
    show.fixtureShutterChannel[1] = 9000; // beyond the show
    blackout();
    EXPECT_EQ(out(11), 150);
    EXPECT_EQ(out(3), 255);
    EXPECT_EQ(out(10), 0);
}

class LiveStepsTest : public ProgrammingTest
{
protected:
    Playback &running(const std::vector<int> &channel5, bool run = true)
    {
        Playback &p = open(1);
        p.loader().setMaxSequenceSteps(int(channel5.size()));
        // The vector starts at 0 and the steps at 1, so channel5[0] is the level of step 1. The
        // playback then stands on step 2, the second entry.
        for (size_t s = 0; s < channel5.size(); ++s)
            p.stepLevel(5, int(s) + 1) = channel5[s];
        p.currentStep = 2;
        p.timerStatus = run;
        own(1, {{5, 100}});
        return p;
    }
};

TEST_F(LiveStepsTest, MovingAChannelShiftsEveryStepWithinTheLevelRange)
{
    const struct {
        int increment;
        std::vector<int> expected;
    } cases[] = {{20, {255, 120, 20}}, {-30, {210, 70, 0}}, {0, {240, 100, 0}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.increment);
        Playback &p = running({240, 100, 0});
        p.theSequenceFilename = dir.filePath(QStringLiteral("Sweep.ASQ"));
        // A fade is left under way so that the move has one to end. The fade starts again from the
        // moved levels instead of running on towards the old ones.
        p.fadeInProgress = 7;
        const PlaybackCommands::ChannelMove move{c.increment, 5};
        manager->commands().movePanAndTilt(&move, 1); // routed to the channel's owner
        for (int s = 1; s <= 3; ++s)
            EXPECT_EQ(p.stepLevel(5, s), c.expected[size_t(s - 1)]) << s;
        // The live level follows the step the playback stands on, step 2, hence the second
        // expected value.
        EXPECT_FLOAT_EQ(p.myChannelLevels[5], float(c.expected[1]));
        EXPECT_EQ(p.fadeInProgress, 0);
        EXPECT_TRUE(p.alteredPlayback);
        EXPECT_EQ(p.livePlaybackName, QStringLiteral("Sweep"));
    }
    // Stopped, the steps stay; the fade of the step starts over.
    Playback &p = running({240, 100, 0}, false);
    programming->movementMoveSteps(p, 5, 20);
    programming->movementRefade(p);
    EXPECT_EQ(p.stepLevel(5, 1), 240);
    programming->movementMoveSteps(p, 600, 20); // outside the show: nothing
}

TEST_F(LiveStepsTest, ALiveEditReachesEveryStepOnlyOfAChannelThePlaybackOrNoOneOwns)
{
    Playback &p = running({1, 2});
    // All three channels carry the same output and differ only in their owner: 5 belongs to this
    // playback, 6 to playback 2 and 7 to no one.
    show.channelValues[6] = show.channelValues[7] = show.channelValues[5] = 77;
    show.channelOwner[7] = 0;
    show.channelOwner[6] = 2;
    for (const int c : {5, 6, 7})
        programming->adjustChaserValuesInRealTime(p, c, 0);
    EXPECT_EQ(p.stepLevel(5, 1), 77);
    EXPECT_EQ(p.stepLevel(5, 2), 77);
    EXPECT_EQ(p.stepLevel(7, 2), 77);
    EXPECT_EQ(p.stepLevel(6, 1), 0);
    EXPECT_FLOAT_EQ(p.myChannelLevels[6], 0.0f);

    // Once stopped, an edit changes the live level to 40 and leaves the 77 in the steps.
    p.timerStatus = false;
    show.channelValues[5] = 40;
    programming->adjustChaserValuesInRealTime(p, 5, 0);
    EXPECT_EQ(p.stepLevel(5, 1), 77);
    EXPECT_FLOAT_EQ(p.myChannelLevels[5], 40.0f);
    p.recordPlusLast = true; // recording and adding: the edit is the next take, not a change of the steps
    show.channelValues[5] = 90;
    programming->adjustChaserValuesInRealTime(p, 5, 0);
    EXPECT_FLOAT_EQ(p.myChannelLevels[5], 40.0f);
}

TEST_F(LiveStepsTest, AClearedPlaybackIsEmptyNotBlackedOutAndKeepsSpotlightLevels)
{
    Playback &p = running({50, 60});
    p.stepLevel(8, 1) = 99;
    // The level on channel 8 is held by a spotlight, so clearing must pass over it. Channel 5 has
    // no such mark and is emptied.
    show.channelSpotlight[8] = 1;
    p.theSequenceFilename = dir.filePath(QStringLiteral("Wash.ASQ"));
    p.stepSceneName[1] = QStringLiteral("Intro");
    p.stepCommandText[2] = QStringLiteral("4,2,0,");
    p.setPriority(9);
    // Starts out blacked out, so the check after clearing shows that the blackout is lifted and
    // not merely left as it was. The priority of 9 likewise has to go back to 5.
    p.notBlackedOut = false;
    p.alteredPlayback = p.iAmLivePlayback = true;
    manager->consoleClock().useManualTime(QDateTime(QDate(2026, 1, 5), QTime(0, 0).addSecs(4321)));

    programming->clearLoadedSequence(p);
    EXPECT_TRUE(programming->returnMyBlackOutStatus(p));
    EXPECT_EQ(p.returnCurrentSequence(true), QString());
    EXPECT_EQ(p.giveMeMaxStep(), 0);
    EXPECT_EQ(p.currentStep, 0);
    EXPECT_EQ(p.returnMyPlayBackPriority(), 5);
    EXPECT_EQ(p.stepLevel(5, 1), 0);
    EXPECT_EQ(p.stepLevel(8, 1), 99);
    EXPECT_EQ(p.stepSceneName[1], QString());
    EXPECT_EQ(p.stepCommandText[2], QString());
    EXPECT_FALSE(p.alteredPlayback);
    EXPECT_FALSE(p.iAmLivePlayback);
    // The load time is counted in seconds since midnight: the clock was set to 01:12:01, which is
    // 4321.
    EXPECT_EQ(p.loadTime, 4321);
}

// Files of the show folder, the shortcut window's list and the pages, each meant for a playback.
class ShortcutPanelTest : public ProgrammingTest
{
protected:
    void SetUp() override
    {
        ProgrammingTest::SetUp();
        manager->consoleClock().useManualTime(QDateTime(QDate(2026, 1, 5), QTime(0, 0)));
        // The second argument is the playback written into the file. "12" belongs to playback 12,
        // while "0", "1" and "40000" all end up with playback 1.
        file(QStringLiteral("Club/Twelve.ASQ"), QStringLiteral("12"));
        file(QStringLiteral("Club/One.ASQ"), QStringLiteral("0"));
        file(QStringLiteral("Club/lower.asq"), QStringLiteral("1"));
        file(QStringLiteral("Club/Assigned.ASQ"), QStringLiteral("1"));
        file(QStringLiteral("Club/Far.ASQ"), QStringLiteral("40000"));
        file(QStringLiteral("Club/Page 1/Paged.ASQ"), QStringLiteral("12"));
        // Assigned and paged files are named relative to the sequences folder and with
        // backslashes, while the files themselves are created with forward slashes.
        show.sequenceShortcutFiles[5] = QStringLiteral("Club\\Assigned.ASQ");
        pages.pageFiles = {QStringLiteral("Club\\Page 1\\Paged.ASQ")};
    }
    void file(const QString &relative, const QString &target)
    {
        SequenceFile f = SequenceFile::blank(1, 1);
        f.targetPlayback = target;
        const QString path = dir.filePath(QStringLiteral("Sequences/") + relative);
        // The folder is created first, so that files in "Club/Page 1" can be written as well.
        QDir().mkpath(QFileInfo(path).path());
        QString error;
        ASSERT_TRUE(f.write(path, &error)) << error.toStdString();
    }
};

TEST_F(ShortcutPanelTest, EachFileShowsOnlyOnThePanelOfThePlaybackItNames)
{
    Playback &one = open(1);
    Playback &twelve = open(12);
    programming->loadShortcutsOnFrame(one);
    programming->loadShortcutsOnFrame(twelve);
    // The assigned file comes first and once; a lower-case extension and a target beyond the
    // playbacks (playback 1) are judged by the file itself.
    EXPECT_EQ(one.shortcutFiles, (QStringList{QStringLiteral("Club\\Assigned.ASQ"), QStringLiteral("Club\\Far.ASQ"),
                                              QStringLiteral("Club\\One.ASQ")}));
    EXPECT_EQ(twelve.shortcutFiles,
              (QStringList{QStringLiteral("Club\\Page 1\\Paged.ASQ"), QStringLiteral("Club\\Twelve.ASQ")}));
    const QString root = dir.filePath(QStringLiteral("Sequences/Club/"));
    // 0 is the answer for a file that names no playback on a panel: one with a lower-case
    // extension, although "1" is written in it, a pattern, and a file that does not exist.
    EXPECT_EQ(programming->checkPlaybackNumber(root + QStringLiteral("lower.asq")), 0);
    EXPECT_EQ(programming->checkPlaybackNumber(QStringLiteral("*.ASQ")), 0);
    EXPECT_EQ(programming->checkPlaybackNumber(root + QStringLiteral("Missing.ASQ")), 0);

    // The last argument is false, so the call only tells whether the file is on this playback's
    // panel.
    EXPECT_TRUE(programming->checkForShortcut(one, QStringLiteral("Club\\One.ASQ"), false));
    EXPECT_FALSE(programming->checkForShortcut(one, QStringLiteral("Club\\Twelve.ASQ"), false));
    EXPECT_TRUE(one.theSequenceFilename.isEmpty()); // found, not played
}

// Pressed, a file for playback 12 loads there and playback 12 becomes the current playback; the
// right button opens the button's menu and loads nothing.
TEST_F(ShortcutPanelTest, ALeftReleaseLoadsIntoTheNamedPlaybackAndMakesItCurrent)
{
    Playback &twelve = open(12);
    show.currentPlayback = 1;
    frmPlayBackControl window(twelve);
    window.loadShortcutsOnFrame();
    // The list has one entry more than there are files: entry 0 belongs to no file, and the files
    // follow from 1 in the order of the panel. Entry 2 is therefore Twelve.ASQ.
    ASSERT_EQ(window.cmdShortcut().size(), 3u);
    QPushButton *button = window.cmdShortcut()[2];
    EXPECT_EQ(button->text(), QStringLiteral("Twelve"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Club\\Twelve.ASQ"));

    QTest::mouseClick(button, Qt::RightButton);
    EXPECT_TRUE(window.clkButtonMenu()->isVisible());
    // The menu is closed before the next click, so that the left button reaches the shortcut and
    // not the open menu.
    window.clkButtonMenu()->hide();
    EXPECT_TRUE(twelve.theSequenceFilename.isEmpty());
    EXPECT_EQ(show.currentPlayback, 1);

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(QFileInfo(twelve.theSequenceFilename).fileName(), QStringLiteral("Twelve.ASQ"));
    EXPECT_EQ(show.currentPlayback, 12);
    EXPECT_TRUE(twelve.getTimerStatus());
    EXPECT_EQ(twelve.runningShortcut, QStringLiteral("Club\\Twelve.ASQ"));
    // Blue marks the shortcut that is running and orange the others.
    EXPECT_TRUE(window.cmdShortcut()[2]->styleSheet().contains(QStringLiteral("rgb(0, 0, 255)")));
    EXPECT_TRUE(window.cmdShortcut()[1]->styleSheet().contains(QStringLiteral("rgb(255, 128, 0)")));

    // Stopped, its button turns orange again.
    window.cmdClear_Click();
    EXPECT_TRUE(window.cmdShortcut()[2]->styleSheet().contains(QStringLiteral("rgb(255, 128, 0)")));
}

TEST_F(ShortcutPanelTest, DeletingFromTheButtonMenuAsksAndRebuildsThePanel)
{
    Playback &one = open(1);
    frmPlayBackControl window(one);
    window.loadShortcutsOnFrame();
    ASSERT_EQ(window.cmdShortcut().size(), 4u);
    // With the unused entry 0, button 3 is the third file, One.ASQ. Pressing it with the right
    // button also settles which file the menu's delete command works on.
    window.cmdShortcut_MouseDown(3, Qt::RightButton);
    window.clkButtonMenu()->hide();
    // The answer has to be queued before the command runs, because the deletion asks first.
    prompter.answers = {Prompter::Answer::Ok};
    window.clkDeleteSequenceFile_Click();
    EXPECT_EQ(trashed, (QStringList{dir.filePath(QStringLiteral("Sequences/Club/One.ASQ"))}));
    EXPECT_EQ(one.shortcutFiles, (QStringList{QStringLiteral("Club\\Assigned.ASQ"), QStringLiteral("Club\\Far.ASQ")}));
    // The panel was rebuilt with the two files that are left, plus entry 0.
    EXPECT_EQ(window.cmdShortcut().size(), 3u);
}

} // namespace
