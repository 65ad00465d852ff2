// What the operator does to a chase while it runs, in the running console: Playback › Edit Step
// Command edits the step it says it opened on, however far the chase has moved meanwhile, the
// first tap of the playback window's BPM button applies the tempo it holds, a chase whose sequence
// is saved shorter under it goes on, and GO on its last step leaves that step its own levels and
// fade times.
#include "StartupRig.h"
#include "core/ui/PlaybackPanel.h"
#include "engine/Playback.h"
#include "engine/SequenceFile.h"
#include "engine/ui/frmPlayBackControl.h"
#include "programming/ui/MainDeskPanel.h"
#include "programming/ui/frmCommandViewer.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackTempo.h"
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <utility>

namespace
{

class RunningChaseTest : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        startConsole();
    }
    virtual void startConsole() { start(); }

    QAction *action(const QString &menu, const QString &name) const
    {
        for (QAction *a : main->menuNamed(menu)->actions())
            if (a->objectName() == name)
                return a;
        return nullptr;
    }

    // Four steps of channel 1 recorded with Playback › Store, half a second each, running.
    Playback &runningChase()
    {
        show().currentPlayback = 1;
        show().channelOwner[1] = 1;
        for (int box : {0, 1})
            main->playbackPanel().txtfadeTime(box)->setText(QStringLiteral("0.5"));
        for (int s = 1; s <= 4; ++s) {
            show().channelValues[1] = int16_t(40 * s);
            action(QStringLiteral("Playback"), QStringLiteral("cmdStore"))->trigger();
        }
        Playback &p = *manager().registry().findPlayback(1);
        p.tempo().setAutoTrigger(1, false);
        p.cmdGo_Click();
        return p;
    }

    void tickUntilStep(Playback &p, int step)
    {
        for (int i = 0; i < 200 && p.currentStep != step; ++i)
            manager().HiResTimer1_Timer();
        ASSERT_EQ(p.currentStep, step);
    }

    // Four steps of channel 1 (40, 80, 120, 160), half a second each, on their stored times.
    static SequenceFile fourSteps()
    {
        SequenceFile sequence = SequenceFile::blank(4, 1);
        sequence.useSequenceFadeTime = 1;
        for (SequenceFile::TimingRecord &t : sequence.timing)
            t.fadeUp = t.fadeDown = 0.5f;
        SequenceFile::UniverseBlock &block = sequence.blocks[0];
        block.flag.marks[0] = 255;
        for (int s = 1; s <= 4; ++s)
            block.stepLevels(s)[0] = uint8_t(40 * s);
        return sequence;
    }

    // Saved in the show's sequence folder and loaded into a playback that steps on its own.
    Playback *load(const QString &name, const SequenceFile &sequence)
    {
        const QString file = root + QStringLiteral("/Sequences/") + name + QStringLiteral(".ASQ");
        QString error;
        if (!QDir().mkpath(root + QStringLiteral("/Sequences")) || !sequence.write(file, &error)) {
            ADD_FAILURE() << "cannot write " << file.toStdString() << ": " << error.toStdString();
            return nullptr;
        }
        int doc = 0;
        Playback *p = manager().registry().findPlayback(manager().commands().loadSequenceInDoc(doc, file, true, false, 100));
        if (p)
            p->tempo().setAutoTrigger(1, false);
        return p;
    }

    frmPlayBackControl *windowOf(int playback) const
    {
        for (frmPlayBackControl *window : main->findChildren<frmPlayBackControl *>())
            if (window->playback().myPlaybackNumber == playback)
                return window;
        return nullptr;
    }
};

TEST_F(RunningChaseTest, EditStepCommandWritesTheStepItSaysItOpenedOn)
{
    Playback &p = runningChase();
    tickUntilStep(p, 2);
    action(QStringLiteral("Playback"), QStringLiteral("clkEditStepCommand"))->trigger();
    auto *editor = main->findChild<frmCommandViewer *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->lblStep->text(), QStringLiteral("Playback 1, Step 2 of 4"));

    tickUntilStep(p, 4); // the chase runs on while the operator fills the editor in
    editor->cmboCommandType->setCurrentIndex(4); // "Goto Step"
    editor->txtParamOne->setText(QStringLiteral("1"));
    editor->cmdSave_Click();
    EXPECT_TRUE(p.stepCommandText[2].trimmed().startsWith(QStringLiteral("4,1"))) << p.stepCommandText[2].toStdString();
    EXPECT_TRUE(p.stepCommandText[4].isEmpty()) << p.stepCommandText[4].toStdString();
}

// The desk's step label belongs to the current playback: when another playback becomes current
// (a button's playback while it runs, the first playback again once it faded out), the label shows
// that playback's step, the one Edit Step Command then opens on.
TEST_F(RunningChaseTest, TheDeskShowsTheStepOfThePlaybackTheEditorOpensOn)
{
    Playback &p = runningChase();
    tickUntilStep(p, 3);
    p.cmdPause_Click(); // held on step 3
    ASSERT_FALSE(p.getTimerStatus());
    QLabel *desk = main->findChild<MainDeskPanel *>()->stepNumber();
    Playback &other = *manager().registry().findPlayback(2);
    other.loader().setMaxSequenceSteps(5);
    other.currentStep = 1;
    for (const auto &[current, shown] : {std::pair{2, "1:5"}, std::pair{1, "3:4"}}) {
        show().currentPlayback = int16_t(current);
        manager().HiResTimer1_Timer();
        EXPECT_EQ(desk->text(), QLatin1String(shown)) << current;
    }
    action(QStringLiteral("Playback"), QStringLiteral("clkEditStepCommand"))->trigger();
    auto *editor = main->findChild<frmCommandViewer *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->lblStep->text(), QStringLiteral("Playback 1, Step 3 of 4"));
}

TEST_F(RunningChaseTest, TheFirstTapOfTheBpmButtonAppliesTheTempoItHolds)
{
    Playback &p = runningChase();
    frmPlayBackControl *window = windowOf(1);
    ASSERT_NE(window, nullptr);
    tickUntilStep(p, 2);
    window->vsliderFadeTime()->setValue(2500); // 1.5 s, 40 beats a minute: the tempo the tap timer holds
    ASSERT_TRUE(p.useSequenceFadeTime);        // running on its stored times still

    QTest::mouseClick(window->cmbBeatSync(), Qt::LeftButton);
    EXPECT_EQ(p.fadeTimeSliderValue, 2500);
    EXPECT_EQ(window->lblBPM()->text(), QStringLiteral(" 40"));
    EXPECT_FALSE(p.useSequenceFadeTime); // the steps now fade on the tapped tempo
    EXPECT_FLOAT_EQ(p.stepFadeUp[3], 1.5f);
}

// The sequence a chase runs is saved with fewer steps while the chase stands past the new end: the
// refresh takes the shorter sequence and the chase goes on from step 1 instead of standing still.
TEST_F(RunningChaseTest, AChaseWhoseSequenceIsSavedShorterUnderItGoesOn)
{
    const QString folder = root + QStringLiteral("/Sequences/");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + QStringLiteral("Shrinking.ASQ");
    QString error;
    ASSERT_TRUE(SequenceFile::blank(6, 1).write(file, &error)) << error.toStdString();
    int doc = 0;
    const int number = manager().commands().loadSequenceInDoc(doc, file, true, false, 100);
    ASSERT_GT(number, 0);
    Playback &p = *manager().registry().findPlayback(number);
    p.tempo().setAutoTrigger(1, false);
    p.cmdGo_Click();
    tickUntilStep(p, 5);

    ASSERT_TRUE(SequenceFile::blank(2, 1).write(file, &error)) << error.toStdString();
    manager().commands().refreshPlaybackUsingSequence(QStringLiteral("Shrinking"));
    ASSERT_EQ(p.stepCount, 2);
    tickUntilStep(p, 1);
    EXPECT_TRUE(p.getTimerStatus());
    tickUntilStep(p, 2);
}

// GO on the last step cuts to step 1 through the crossfade from the present output, which borrows
// the last step and writes its own time there: the step gets its own times back with its levels, so
// the next run of it fades as it was stored.
TEST_F(RunningChaseTest, GoOnTheLastStepLeavesThatStepItsOwnFadeTimes)
{
    SequenceFile sequence = fourSteps();
    sequence.timing[3].fadeUp = 3;
    sequence.timing[3].fadeDown = 2;
    Playback *loaded = load(QStringLiteral("Timed"), sequence);
    ASSERT_NE(loaded, nullptr);
    Playback &p = *loaded;
    p.fadeFromCurrentFadeUpTime = 1.5f;
    p.cmdGo_Click();
    tickUntilStep(p, 4);
    p.cmdGo_Click();
    tickUntilStep(p, 1);
    EXPECT_FLOAT_EQ(p.stepFadeUp[4], 3);
    EXPECT_FLOAT_EQ(p.stepFadeDown[4], 2);
    tickUntilStep(p, 4);
    EXPECT_FLOAT_EQ(p.fadeInTicks, 3.0f * float(p.ticksPerSecond));
    EXPECT_FLOAT_EQ(p.fadeOutTicks, 2.0f * float(p.ticksPerSecond));
}

class RunningChaseOnDemoTest : public RunningChaseTest
{
protected:
    void startConsole() override { startWithShippedData(); }
};

// GO pressed twice on the last step in one frame (a double click, or the remote and a key): each GO
// borrows the step for the stage's present levels, and the step gets back the levels it was stored
// with, not the ones the first GO put there.
TEST_F(RunningChaseOnDemoTest, GoTwiceOnTheLastStepLeavesThatStepItsOwnLevels)
{
    Playback *loaded = load(QStringLiteral("Levels"), fourSteps());
    ASSERT_NE(loaded, nullptr);
    Playback &p = *loaded;
    p.cmdGo_Click();
    tickUntilStep(p, 4);
    show().channelValues[1] = 99; // what the stage shows now
    p.cmdGo_Click();
    ASSERT_EQ(std::as_const(p).stepLevel(1, 4), 99); // borrowed
    p.cmdGo_Click();
    tickUntilStep(p, 1);
    EXPECT_EQ(std::as_const(p).stepLevel(1, 4), 160);
}

} // namespace
