#include "platform/ConsoleClock.h"
#include "triggers/MultiSequenceFile.h"
#include "triggers/TriggersRig.h"
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {
struct Entry {
    QString name, page;
    bool release;
    int minutes = 0, beats = 0; // one of them set
};

MultiSequenceFile::List entries(const std::vector<Entry> &list)
{
    MultiSequenceFile::List out;
    for (const Entry &e : list) {
        auto s = std::make_shared<clsSequence>();
        s->theName = e.name;
        s->myPage = e.page;
        s->releaseActive = e.release;
        s->timeBool = e.minutes > 0;
        s->theTime = e.minutes;
        s->beatBool = e.beats > 0;
        s->theBeat = e.beats;
        out.push_back(s);
    }
    return out;
}

// Records what a step presses instead of pressing it.
struct DispatchSpy : ButtonTriggerPort {
    std::vector<std::pair<int, double>> presses; // index, y
    void cmdSequence_MouseUp(int index, int, int, double, double y) override { presses.emplace_back(index, y); }
};

// The presses on a scratch show, the AutoPilot on them with a hand-set step clock. Page 1 holds the
// AutoPilot button "Pilot" and the buttons A, B, C; page 2 holds X.
struct AutoPilotRig : TriggersRig {
    ConsoleClock clock;
    AutoPilot autoPilot{*pages, *presses, prompter, clock};
    DispatchSpy spy;
    const QString p1 = QStringLiteral("Page 1"), p2 = QStringLiteral("Page 2");

    explicit AutoPilotRig(const std::vector<Entry> &pilot = {})
    {
        clock.useManualTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        actions.autoPilot = &autoPilot;
        for (const char *name : {"A.ASQ", "B.ASQ", "C.ASQ"})
            file(p1, QString::fromLatin1(name));
        file(p2, QStringLiteral("X.ASQ"));
        EXPECT_TRUE(MultiSequenceFile::write(pilotFile(), entries(pilot), false));
        open(p1);
    }
    QString pilotFile() const { return pageFolder(p1) + QStringLiteral("/Pilot.ATO"); }
    void useSpy() { autoPilot.setDispatch(spy); }
    void switchPilotOn()
    {
        open(p1);
        click(QStringLiteral("Pilot"), 0, 0);
    }
    // The name of each button the spy saw pressed, with "+" for a stack press.
    QStringList spied() const
    {
        QStringList out;
        for (const auto &[index, y] : spy.presses)
            out << pages->button(index).name + (y > 500 ? QStringLiteral("+") : QString());
        return out;
    }
    qint64 ms() const { return clock.monotonicMs(); }
    void tickAt(qint64 at)
    {
        clock.advance(at - ms());
        autoPilot.tmrLapse_Timer();
    }
};
} // namespace

TEST(AutoPilotRun, TimeStepsCountFromTheLastReleasePressAndWrapToTheFirstEntry)
{
    const QString p1 = QStringLiteral("Page 1");
    AutoPilotRig rig({{"A", p1, true, 2}, {"B", p1, false, 2}, {"C", p1, true, 2}});
    rig.useSpy();
    rig.switchPilotOn();
    EXPECT_EQ(rig.tag(QStringLiteral("Pilot")), QStringLiteral("auto on"));
    EXPECT_EQ(rig.spied(), QStringList{QStringLiteral("A")}); // at once
    EXPECT_EQ(rig.autoPilot.txtTime, QStringLiteral("2"));
    EXPECT_TRUE(rig.autoPilot.timeMode());
    EXPECT_EQ(rig.autoPilot.cmdStartCaption, QStringLiteral("Stop"));
    EXPECT_TRUE(rig.autoPilot.tmrLapse.isActive());
    EXPECT_EQ(rig.autoPilot.lstSequences,
              (QStringList{QStringLiteral("A  Release: True"), QStringLiteral("B  Release: False"),
                           QStringLiteral("C  Release: True")}));
    const qint64 t0 = rig.ms();

    // Placing a new button ends the "New Button Area" flashing; the run goes on.
    rig.pages->mouse().setFlashButton();
    rig.pages->mouse().Form_MouseUp(1, 0, 0, 0);
    EXPECT_TRUE(rig.autoPilot.tmrLapse.isActive());

    rig.tickAt(t0 + 119'999);
    EXPECT_EQ(rig.spy.presses.size(), 1u);
    rig.tickAt(t0 + 120'000); // B stacks and leaves the clock where it was ...
    rig.tickAt(t0 + 120'250); // ... so C follows at the next tick
    rig.tickAt(t0 + 240'249);
    rig.tickAt(t0 + 240'250); // two minutes after C: the list starts again
    EXPECT_EQ(rig.spied(), (QStringList{QStringLiteral("A"), QStringLiteral("B+"), QStringLiteral("C"),
                                        QStringLiteral("A")}));
    EXPECT_EQ(rig.autoPilot.listIndex, 0);
}

TEST(AutoPilotRun, AOneEntryListPressesTheSameButtonAtEveryStepAndAStartStepsAtOnce)
{
    AutoPilotRig rig({{"A", QStringLiteral("Page 1"), true, 1}});
    rig.useSpy();
    rig.switchPilotOn();
    rig.tickAt(rig.ms() + 60'000);
    rig.tickAt(rig.ms() + 60'000);
    EXPECT_EQ(rig.spied(), (QStringList{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("A")}));
    // Stop, then Start by hand: the interval counts as a minute old, so the first tick steps.
    rig.autoPilot.cmdStart_Click();
    rig.autoPilot.cmdStart_Click();
    rig.tickAt(rig.ms() + 250);
    EXPECT_EQ(rig.spy.presses.size(), 4u);
}

// Target 16: the lapse tick steps once 16 beats are counted; a 17th beat that comes first steps
// itself. Past the target the lapse timer ticks every second.
TEST(AutoPilotRun, BeatStepsComeAtTheFirstTickAfterTheTargetOrAtTheBeatPastIt)
{
    for (const bool tickFirst : {true, false}) {
        const QString p1 = QStringLiteral("Page 1");
        AutoPilotRig rig({{"A", p1, true, 0, 16}, {"B", p1, true, 0, 16}});
        rig.useSpy();
        rig.switchPilotOn();
        ASSERT_TRUE(rig.autoPilot.beatMode());
        for (int beat = 0; beat < 16; ++beat)
            rig.autoPilot.recieveBeat();
        EXPECT_EQ(rig.autoPilot.cmdBeatsCaption, QStringLiteral("Beats:16"));
        EXPECT_EQ(rig.autoPilot.tmrLapse.interval(), AutoPilot::LapseInterval);
        if (tickFirst) {
            rig.tickAt(rig.ms() + 250);
        } else {
            rig.autoPilot.recieveBeat();
            EXPECT_EQ(rig.autoPilot.cmdBeatsCaption, QStringLiteral("Beats:0"));
            EXPECT_EQ(rig.autoPilot.tmrLapse.interval(), AutoPilot::BeatLapseInterval);
            EXPECT_TRUE(rig.autoPilot.tmrLapse.isActive());
        }
        EXPECT_EQ(rig.spied(), (QStringList{QStringLiteral("A"), QStringLiteral("B")})) << tickFirst;
        EXPECT_EQ(rig.autoPilot.beatCount, 0);
    }
}

TEST(AutoPilotRun, StepsFollowTheirPagesAndAMissingButtonOnlyMovesTheListOn)
{
    const QString p2 = QStringLiteral("Page 2");
    AutoPilotRig rig({{"X", p2, true, 1}, {"Gone", p2, true, 1}});
    rig.switchPilotOn();
    EXPECT_EQ(rig.pages->currentPage, p2);
    EXPECT_GT(rig.playbackOf(p2, QStringLiteral("X")), 0);
    const size_t loads = rig.playbacks.loads.size();
    rig.autoPilot.beatCount = 5;
    rig.autoPilot.txtTime = QStringLiteral("3");
    rig.tickAt(rig.ms() + 180'000);
    EXPECT_EQ(rig.playbacks.loads.size(), loads);
    EXPECT_EQ(rig.autoPilot.beatCount, 0);
    EXPECT_EQ(rig.autoPilot.listIndex, 1);
    EXPECT_EQ(rig.autoPilot.txtTime, QStringLiteral("3"));
}

// Item 24: the AutoPilot shows page 2 when the operator edits its list; the list goes back into the
// AutoPilot's own file on page 1.
TEST(AutoPilotPanel, SaveChangesWritesTheRunningAutoPilotsOwnFile)
{
    const QString p2 = QStringLiteral("Page 2");
    AutoPilotRig rig({{"X", p2, true, 1}});
    rig.switchPilotOn();
    ASSERT_EQ(rig.pages->currentPage, p2);
    rig.autoPilot.lstSequences_MouseUp(1, 0);
    EXPECT_EQ(rig.autoPilot.cmdStartCaption, AutoPilot::SaveChanges);
    rig.autoPilot.UdTime_Click(true);
    rig.autoPilot.cmdStart_Click();
    EXPECT_EQ(rig.autoPilot.cmdStartCaption, QStringLiteral("Start"));
    EXPECT_EQ(rig.autoPilot.cmdStartColour, 0);
    const MultiSequenceFile::List saved = MultiSequenceFile::read(rig.pilotFile(), false);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0]->theTime, 2);
    EXPECT_FALSE(QFileInfo::exists(rig.pageFolder(p2) + QStringLiteral("/Pilot.ATO")));
}

// Item 23: stopping never starts or saves. Stop on the panel, then release all; and release all while
// an edit waits for "Save Changes".
TEST(AutoPilotPanel, StoppingTheRunningAutoPilotOnlyMakesThePanelIdle)
{
    for (const bool edited : {false, true}) {
        AutoPilotRig rig({{"A", QStringLiteral("Page 1"), true, 1}});
        rig.useSpy();
        rig.switchPilotOn();
        const QByteArray before = readAll(rig.pilotFile());
        if (edited) {
            rig.autoPilot.lstSequences_MouseUp(1, 0);
            rig.autoPilot.UdTime_Click(true);
        } else {
            rig.autoPilot.cmdStart_Click();
        }
        rig.presses->releaseAllAndCreateNew(true);
        EXPECT_EQ(rig.autoPilot.cmdStartCaption, QStringLiteral("Start")) << edited;
        EXPECT_EQ(rig.autoPilot.cmdStartColour, 0);
        EXPECT_FALSE(rig.autoPilot.tmrLapse.isActive());
        EXPECT_TRUE(rig.pages->runningAutoPilot.isEmpty());
        EXPECT_EQ(rig.tag(QStringLiteral("Pilot")), QStringLiteral("auto off"));
        EXPECT_EQ(readAll(rig.pilotFile()), before);
    }
}

TEST(AutoPilotPanel, RecordingInsertingAndDeletingEntries)
{
    AutoPilotRig rig;
    AutoPilot &a = rig.autoPilot;
    a.createNewAutoPilot(true);
    rig.click(QStringLiteral("A"), 0, 600); // stacks
    rig.click(QStringLiteral("B"), 0, 0);   // releases the others first
    rig.click(QStringLiteral("C"), 0, 0);
    EXPECT_EQ(a.lstSequences, (QStringList{QStringLiteral("A  Release: False"), QStringLiteral("B  Release: True"),
                                           QStringLiteral("C  Release: True")}));
    EXPECT_TRUE(a.autoPilotList()[0]->beatBool);
    EXPECT_EQ(a.autoPilotList()[0]->theBeat, 32);
    EXPECT_EQ(a.autoPilotList()[1]->myPage, QStringLiteral("Page 1"));

    // Insert after line 2: the press is recorded at the end and inserted at position 3, and the
    // recording ends.
    a.lstSequences_MouseUp(2, 1);
    a.clkInsertAutoEvent_Click();
    EXPECT_EQ(rig.prompter.lastMessage(), QStringLiteral("Press The Button On the Pages Above to Insert NOW"));
    rig.click(QStringLiteral("A"), 0, 600);
    EXPECT_FALSE(a.recordingAutoPilot);
    EXPECT_EQ(a.lstSequences, (QStringList{QStringLiteral("A  Release: False"), QStringLiteral("B  Release: True"),
                                           QStringLiteral("A  Release: True"), QStringLiteral("C  Release: True"),
                                           QStringLiteral("A  Release: False")}));
    rig.click(QStringLiteral("B"), 0, 0);
    EXPECT_EQ(a.autoPilotList().size(), 5u);

    // Item 22: the line chosen when the menu opened goes, even when the selection moves meanwhile.
    a.lstSequences_MouseUp(2, 3);
    a.listIndex = 0;
    a.clkDeleteAutoEvent_Click();
    EXPECT_EQ(a.lstSequences, (QStringList{QStringLiteral("A  Release: False"), QStringLiteral("B  Release: True"),
                                           QStringLiteral("A  Release: True"), QStringLiteral("A  Release: False")}));
    EXPECT_EQ(a.autoPilotPosition, 1);
    // A right click on no line with nothing selected deletes nothing and says so.
    a.listIndex = -1;
    a.lstSequences_MouseUp(2, -1);
    a.clkDeleteAutoEvent_Click();
    EXPECT_EQ(a.autoPilotList().size(), 4u);
    EXPECT_TRUE(rig.prompter.lastMessage().startsWith(QStringLiteral("Error deleting AutoPilot sequence shortcut:")));
}

TEST(AutoPilotPanel, ModeButtonsFlipAndUpDownsStoreIntoTheCurrentEntryOnly)
{
    AutoPilotRig rig;
    AutoPilot &a = rig.autoPilot;
    a.cmdBeats_Click();
    EXPECT_TRUE(a.timeMode());
    a.cmdTime_Click(); // a click on the selected mode selects the other
    EXPECT_TRUE(a.beatMode());
    rig.presses->autoPilotCollection = entries({{"A", QStringLiteral("Page 1"), true, 5}});
    a.autoPilotPosition = 1;
    a.UdBeat_Click(true);
    EXPECT_EQ(a.txtBeats, QStringLiteral("48"));
    EXPECT_TRUE(a.beatMode());
    const clsSequence &entry = *a.autoPilotList()[0];
    EXPECT_EQ(entry.theBeat, 48);
    EXPECT_TRUE(entry.timeBool); // its flags stay
    EXPECT_FALSE(entry.beatBool);
    a.txtTime = QStringLiteral("10");
    a.UdTime_Click(true); // held at the top of its range
    EXPECT_EQ(a.txtTime, QStringLiteral("10"));
    EXPECT_TRUE(a.timeMode());
}

TEST(AutoPilotPanel, FillingFromAllPagesTakesEverySequenceButton)
{
    AutoPilotRig rig;
    rig.autoPilot.fillAutoPilotFromAllPages();
    QStringList got;
    for (const auto &e : rig.autoPilot.autoPilotList())
        got << e->myPage + QLatin1Char('/') + e->theName;
    EXPECT_EQ(got, (QStringList{QStringLiteral("Page 1/A"), QStringLiteral("Page 1/B"), QStringLiteral("Page 1/C"),
                                QStringLiteral("Page 2/X")}));
}

TEST(MultiFromRunning, RefusedWithNothingRunningElseSavedWithTheRunningButtons)
{
    AutoPilotRig rig;
    EXPECT_FALSE(rig.autoPilot.saveMultiButtonClicked(QStringLiteral("Set B")));
    EXPECT_EQ(rig.prompter.lastMessage(), AutoPilot::NoRunningButtons);
    const QString target = rig.pageFolder(QStringLiteral("Page 1")) + QStringLiteral("/Set B.MUL");
    EXPECT_FALSE(QFileInfo::exists(target));

    rig.click(QStringLiteral("A"), 0, 600);
    rig.click(QStringLiteral("B"), 0, 600);
    EXPECT_TRUE(rig.autoPilot.saveMultiButtonClicked(QStringLiteral("Set B")));
    EXPECT_EQ(QFileInfo(target).size(), 1536);
    const MultiSequenceFile::List saved = MultiSequenceFile::read(target, true);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0]->theName.trimmed(), QStringLiteral("A"));
    EXPECT_EQ(saved[1]->theName.trimmed(), QStringLiteral("B"));
    EXPECT_EQ(saved[1]->myPage.trimmed(), QStringLiteral("Page 1"));
    EXPECT_EQ(rig.autoPilot.lstSequences, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST(MultiFromRunning, GroupOfAButtonOnAnyPageIsTheFirstPageThatGroupsIt)
{
    AutoPilotRig rig;
    rig.file(QStringLiteral("Page 3"), QStringLiteral("A.ASQ"));
    rig.place(QStringLiteral("Page 1"), QStringLiteral("A"), 0, 0, 0);
    rig.place(QStringLiteral("Page 3"), QStringLiteral("A"), 0, 0, 2);
    EXPECT_EQ(rig.presses->returnGroupOfButtonOnAnyPage(QStringLiteral("A")), 2);
    EXPECT_EQ(rig.presses->returnGroupOfButtonOnAnyPage(QStringLiteral("B")), 0);
}

// A list read from disk may name an AutoPilot button: a step pressing one switches the run over to
// that button's list (the step's own entry must outlive the list it came from), and a list naming
// its own button switches it off. Two lists naming each other hand over once, not without end.
TEST(AutoPilotRun, AStepPressingAnAutoPilotButtonHandsTheRunOverOnce)
{
    const QString p1 = QStringLiteral("Page 1");
    {
        AutoPilotRig rig({{"Pilot", p1, true, 1}});
        rig.switchPilotOn();
        EXPECT_EQ(rig.tag(QStringLiteral("Pilot")), QStringLiteral("auto off"));
        EXPECT_TRUE(rig.pages->runningAutoPilot.isEmpty());
        EXPECT_TRUE(rig.presses->autoPilotCollection.empty());
        EXPECT_EQ(rig.autoPilot.cmdStartCaption, QStringLiteral("Start"));
    }
    for (const bool back : {false, true}) {
        AutoPilotRig rig({{"Other", p1, true, 1}});
        EXPECT_TRUE(MultiSequenceFile::write(rig.pageFolder(p1) + QStringLiteral("/Other.ATO"),
                                             entries({{back ? "Pilot" : "A", p1, true, 1}}), false));
        rig.switchPilotOn();
        EXPECT_EQ(rig.tag(QStringLiteral("Pilot")), QStringLiteral("auto off")) << back;
        EXPECT_EQ(rig.tag(QStringLiteral("Other")), QStringLiteral("auto on")) << back;
        EXPECT_EQ(rig.pages->runningAutoPilot, QStringLiteral("Other")) << back;
        EXPECT_EQ(rig.autoPilot.lstSequences, QStringList{back ? QStringLiteral("Pilot  Release: True")
                                                               : QStringLiteral("A  Release: True")});
        EXPECT_EQ(rig.playbackOf(p1, QStringLiteral("A")) > 0, !back) << back;
    }
}
