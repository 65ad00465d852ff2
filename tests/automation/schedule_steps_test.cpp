// Stepping through a schedule by hand, beats, MIDI time code from the engine's input, and recording
// the operator's actions into rows.
#include "ScheduleRunRig.h"
#include "automation/ScheduleFile.h"

namespace {

using ScheduleStepsTest = ScheduleRunRig;

TEST_F(ScheduleStepsTest, ABeatChangesNothing)
{
    setRows({{"Stop Playback", "", "Manual", "", "", "2"}, {"Stop Playback", "", "Manual", "", "", "3"}});
    run->setRowSel(1);
    run->callTheTrigger(0, 1);
    EXPECT_TRUE(targets.calls.isEmpty());
    EXPECT_EQ(run->rowSel(), 1);
}

TEST_F(ScheduleStepsTest, StepsRunTheNextRowAndWrapToRowOne)
{
    setRows({{"Stop Playback", "", "Manual", "", "", "2"},
             {"Stop Playback", "", "Manual", "", "", "3"},
             {"Restart Relative Time", "", "Manual", "", "", ""}});
    run->StepFoward_Click();
    EXPECT_EQ(targets.calls.filter(QStringLiteral("stop ")), QStringList{QStringLiteral("stop 2")});
    run->StepFoward_Click();
    EXPECT_EQ(run->rowSel(), 2);
    // Past the last row: row 1 again.
    run->setRowSel(3);
    targets.calls.clear();
    run->StepFoward_Click();
    EXPECT_EQ(targets.calls.filter(QStringLiteral("stop ")), QStringList{QStringLiteral("stop 2")});
    // A "Restart Relative Time" row aims at row 1 instead.
    run->setRowSel(2);
    targets.calls.clear();
    run->StepFoward_Click();
    EXPECT_EQ(targets.calls.filter(QStringLiteral("stop ")), QStringList{QStringLiteral("stop 2")});
    // Back from row 1 is the header: nothing.
    targets.calls.clear();
    run->setRowSel(1);
    run->StepPrevious_Click();
    EXPECT_TRUE(targets.calls.isEmpty());
}

TEST_F(ScheduleStepsTest, StepsOnTimedRowsMoveTheirClock)
{
    setRows({{"Start Media File", "/music/a.mp3", "Relative Time", "", "00:00:00.00", ""},
             {"Stop Playback", "", "Media Time", "", "00:03:20.00", "2"},
             {"Stop Playback", "", "Relative Time", "", "00:05:00.00", "3"}});
    run->Command2_Click(0);
    tick(71);
    run->setRowSel(1);
    run->StepFoward_Click();
    EXPECT_EQ(players.calls.last(), QStringLiteral("position 1 200"));
    // A step that runs nothing leaves the selection: the next aims at the same row again.
    EXPECT_EQ(run->rowSel(), 1);
    // The relative clock jumps to the row's start and the tick runs it.
    run->setRowSel(2);
    run->StepFoward_Click();
    EXPECT_EQ(targets.count(QStringLiteral("stop 3")), 0);
    tick(1);
    EXPECT_EQ(targets.count(QStringLiteral("stop 3")), 1);
    EXPECT_EQ(run->label(ScheduleRun::RelativeClock), QStringLiteral("00:05:00.00"));
    // With the run stopped a relative row runs at once.
    run->Command2_Click(1);
    targets.calls.clear();
    run->setRowSel(2);
    run->StepFoward_Click();
    EXPECT_EQ(targets.count(QStringLiteral("stop 3")), 1);
}

TEST_F(ScheduleStepsTest, TimeCodeFromTheInputDrivesMidiTimeRows)
{
    setRows({{"Stop Playback", "", "MIDI Time", "", "02:00:10.15", "2"}});
    run->toggleMidiTimeCode(0);
    EXPECT_EQ(midi.openInputIndex, 0);
    EXPECT_EQ(run->relativeCaption(), QStringLiteral("MTC/SMPTE:"));
    EXPECT_EQ(run->relativeCaptionTip(), QStringLiteral("MIDI TIME CODE"));
    EXPECT_FALSE(run->gridEnabled());
    sendTimeCode(2, 0, 10, 14);
    EXPECT_EQ(run->label(ScheduleRun::RelativeClock), QStringLiteral("02:00:10.14"));
    EXPECT_TRUE(run->timeFormatShown());
    // The rate is told after a break in the time code; the label follows it.
    midi.inject({0xF1, 0x30});
    sendTimeCode(2, 0, 10, 14);
    EXPECT_EQ(run->timeFormatText(), QStringLiteral("SMPTE 24"));
    tick(71);
    EXPECT_EQ(targets.count(QStringLiteral("stop 2")), 0);
    // Past the frame in one jump.
    sendTimeCode(2, 0, 11, 2);
    tick(71);
    EXPECT_EQ(targets.count(QStringLiteral("stop 2")), 1);
    tick(71);
    EXPECT_EQ(targets.count(QStringLiteral("stop 2")), 1);
}

TEST_F(ScheduleStepsTest, OneDeviceGivesTheTimeCodeAndSwitchingItOffKeepsTheInput)
{
    run->toggleMidiTimeCode(0);
    run->toggleMidiTimeCode(1);
    EXPECT_EQ(run->midiDeviceIndex(), 1);
    EXPECT_EQ(midi.openInputIndex, 1);
    run->toggleMidiTimeCode(1);
    EXPECT_FALSE(run->timeCodeOn());
    EXPECT_EQ(run->relativeCaption(), QStringLiteral("Relative Time:"));
    EXPECT_EQ(run->relativeCaptionTip(), QStringLiteral("Time From the start of 'play'"));
    EXPECT_TRUE(run->gridEnabled());
    EXPECT_EQ(midi.openInputIndex, 1) << "the notes that drive the pages still arrive";
    // Time code that arrives now is not followed.
    sendTimeCode(1, 0, 0, 0);
    EXPECT_NE(run->label(ScheduleRun::RelativeClock), QStringLiteral("01:00:00.00"));

    // A stop switches time code off.
    run->toggleMidiTimeCode(0);
    run->Command2_Click(1);
    EXPECT_FALSE(run->timeCodeOn());
}

TEST_F(ScheduleStepsTest, ADeviceThatDoesNotOpenLeavesTimeCodeOff)
{
    run->toggleMidiTimeCode(5);
    EXPECT_FALSE(run->timeCodeOn());
    EXPECT_EQ(targets.told.size(), 1);
    EXPECT_EQ(run->relativeCaption(), QStringLiteral("Relative Time:"));
}

TEST_F(ScheduleStepsTest, RecordingWritesTheOperatorsActionsIntoNewRows)
{
    run->recordEvent(QStringLiteral("Not Apllicable"), QStringLiteral("Stop Playback"));
    EXPECT_EQ(run->rows().count(), 1) << "recording off: nothing changes";
    EXPECT_EQ(run->rows().rows[0], ScheduleRow{});

    run->cmdRealTimeRecord_Click();
    ASSERT_TRUE(run->myRecordMode);
    targets.current = 2;
    clock().advance(3400);
    run->recordEvent(QStringLiteral("Not Apllicable"), QStringLiteral("Stop Playback"));
    ASSERT_EQ(run->rows().count(), 2);
    EXPECT_EQ(run->rows().rows[0], (ScheduleRow{QStringLiteral("Stop Playback"), QStringLiteral("Not Apllicable"),
                                                QStringLiteral("Relative Time"), QString(), QStringLiteral("00:00:03.40"),
                                                QString(), QStringLiteral("2")}));
    EXPECT_EQ(run->rows().rows[1], ScheduleRow{});
    EXPECT_TRUE(run->rows().scheduleChanged);

    run->recordEvent(QStringLiteral("Club\\Page 1\\Intro.ASQ"), QStringLiteral("Sequence"));
    EXPECT_EQ(run->rows().cell(2, ScheduleColumn::EventType), QStringLiteral("Sequence Button"));
    EXPECT_EQ(run->rows().cell(2, ScheduleColumn::EventToExecute), QStringLiteral("Club\\Page 1\\Intro.ASQ"));
    run->recordEvent(QString(), QStringLiteral("Strobe All"));
    run->recordEvent(QString(), QStringLiteral("Strobe All Off"));
    EXPECT_EQ(run->rows().cell(4, ScheduleColumn::EventType), QStringLiteral("Strobe All Off"));
    EXPECT_EQ(run->rows().cell(4, ScheduleColumn::EventToExecute), QString());
    // Nothing to write: the empty last row stays the one.
    run->recordEvent(QString(), QStringLiteral("MotionFade On"));
    EXPECT_EQ(run->rows().count(), 5);

    // After a media file the events are stamped with its time.
    run->recordEvent(QStringLiteral("/music/a.mp3"), QStringLiteral("Start Media File"));
    EXPECT_EQ(run->rows().cell(5, ScheduleColumn::Trigger), QStringLiteral("Relative Time"));
    players.isPlaying[1] = true;
    players.at[1] = 27.8;
    // Reported by a playback that is not the current one: the row names that playback.
    run->recordEvent(QStringLiteral("Not Apllicable"), QStringLiteral("Pause Playback"), 5);
    EXPECT_EQ(run->rows().cell(6, ScheduleColumn::Trigger), QStringLiteral("Media Time"));
    EXPECT_EQ(run->rows().cell(6, ScheduleColumn::Start), QStringLiteral("00:00:27.80"));
    EXPECT_EQ(run->rows().cell(6, ScheduleColumn::Playback), QStringLiteral("5"));

    run->cmdRealTimeRecord_Click();
    EXPECT_FALSE(run->myRecordMode);
}

TEST_F(ScheduleStepsTest, RecordingAfterALoadKeepsTheLastLoadedRow)
{
    const QString file = dir.path() + QStringLiteral("/Four.ASC");
    std::vector<ScheduleRow> four(4);
    for (int r = 0; r < 4; ++r)
        four[size_t(r)][ScheduleColumn::EventType] = QStringLiteral("Row %1").arg(r + 1);
    ASSERT_TRUE(ScheduleFile::save(file, four));
    ASSERT_TRUE(run->loadScheduleFile(file));
    run->cmdRealTimeRecord_Click();
    run->recordEvent(QStringLiteral("Not Apllicable"), QStringLiteral("Stop Playback"));
    EXPECT_EQ(run->rows().cell(4, ScheduleColumn::EventType), QStringLiteral("Row 4"));
    EXPECT_EQ(run->rows().cell(5, ScheduleColumn::EventType), QStringLiteral("Stop Playback"));
    EXPECT_EQ(run->rows().count(), 6);
}

TEST_F(ScheduleStepsTest, RecordingOnSetsTheRunningClockBackToZero)
{
    run->Command2_Click(0);
    tick(5000);
    run->cmdRealTimeRecord_Click();
    tick(1200);
    EXPECT_EQ(run->label(ScheduleRun::RelativeClock), QStringLiteral("00:00:01.20"));
}

} // namespace
