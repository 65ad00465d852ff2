// Step times set from the main desk and from the step grid, the stored fades brought back, and the
// manual crossfade of the progress sliders with the main window's bars.
#include "ProgrammingTestSupport.h"
#include "engine/ui/PlaybackRunPanel.h"
#include "engine/ui/frmPlayBackControl.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackStepEdits.h"
#include "engine/PlaybackTempo.h"
#include <QLineEdit>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <tuple>

namespace {

class StepTimingTest : public ProgrammingTest
{
protected:
    Playback &threeSteps()
    {
        Playback &p = open(1);
        p.loader().setMaxSequenceSteps(3);
        for (int s = 0; s <= 3; ++s)
            p.stepNextStep[size_t(s)] = 9;
        p.stepSceneName[2] = QStringLiteral("Chorus");
        return p;
    }
    void setDesk(std::initializer_list<const char *> boxes)
    {
        int i = 0;
        for (const char *b : boxes)
            desk[i++] = QString::fromLatin1(b);
    }
};

TEST_F(StepTimingTest, MainDeskTimesGoIntoEveryStep)
{
    Playback &p = threeSteps();
    setDesk({"1.5", "2.5", "0", "0.25", "4", "0"});
    programming->setFadeTimesFromMainDesk(p, true);
    for (int s = 0; s <= 3; ++s) {
        const size_t j = size_t(s);
        EXPECT_FLOAT_EQ(p.stepFadeUp[j], 1.5f) << s;
        EXPECT_FLOAT_EQ(p.stepFadeUpStored[j], 1.5f) << s;
        EXPECT_FLOAT_EQ(p.stepFadeDown[j], 2.5f) << s;
        EXPECT_FLOAT_EQ(p.stepFadeDownStored[j], 2.5f) << s;
        EXPECT_FLOAT_EQ(p.stepDelayUp[j], 0) << s;
        EXPECT_FLOAT_EQ(p.stepDelayDown[j], 0.25f) << s;
        EXPECT_FLOAT_EQ(p.stepFollow[j], 4) << s;
        EXPECT_EQ(p.stepNextStep[j], 0) << s;
    }
    EXPECT_EQ(p.stepSceneName[1], QStringLiteral("Scene  1"));
    EXPECT_EQ(p.stepSceneName[2], QStringLiteral("Chorus"));

    // While the playback runs, and with the link box at -1, the links stay.
    const struct {
        bool running;
        const char *link;
    } keeps[] = {{true, "3"}, {false, "-1"}};
    for (const auto &k : keeps) {
        p.stepNextStep[2] = 7;
        p.timerStatus = k.running;
        desk[5] = QString::fromLatin1(k.link);
        programming->setFadeTimesFromMainDesk(p, true);
        EXPECT_EQ(p.stepNextStep[2], 7) << k.link;
    }
}

TEST_F(StepTimingTest, UsingTheSequenceTimesBringsBackTheRecordedFades)
{
    Playback &p = threeSteps();
    for (int s = 1; s <= 3; ++s)
        p.stepEdits().setMyFadeTimes(s, float(s), float(s) + 1, 0, 0, 0);
    p.currentStep = 2;
    p.timerStatus = true;
    p.fadeTimeSliderValue = 5000;
    p.tempo().setUseSequenceFadetime(false); // the slider's time now runs the steps
    ASSERT_NE(p.stepFadeUp[2], 2.0f);
    p.tempo().setUseSequenceFadetime(true);
    for (int s = 1; s <= 3; ++s) {
        EXPECT_FLOAT_EQ(p.stepFadeUp[size_t(s)], float(s)) << s;
        EXPECT_FLOAT_EQ(p.stepFadeDown[size_t(s)], float(s) + 1) << s;
    }
}

TEST_F(StepTimingTest, GridValuesGoToTheCellsOwnStep)
{
    Playback &p = threeSteps();
    p.currentStep = 1;
    const std::pair<int, double> cells[] = {{2, 1.25}, {3, 2.5}, {4, 0.5}, {5, 0.75}, {6, 3}, {7, 6.5}};
    for (const auto &[column, value] : cells)
        EXPECT_TRUE(programming->updateTimingValues(p, 2, column, value)) << column;
    EXPECT_FLOAT_EQ(p.stepFadeUp[2], 1.25f);
    EXPECT_FLOAT_EQ(p.stepFadeUpStored[2], 1.25f);
    EXPECT_FLOAT_EQ(p.stepFadeDown[2], 2.5f);
    EXPECT_FLOAT_EQ(p.stepFadeDownStored[2], 2.5f);
    EXPECT_FLOAT_EQ(p.stepDelayUp[2], 0.5f);
    EXPECT_FLOAT_EQ(p.stepDelayDown[2], 0.75f);
    EXPECT_EQ(p.stepNextStep[2], 3);
    EXPECT_FLOAT_EQ(p.stepFollow[2], 6.5f);
    EXPECT_FLOAT_EQ(p.stepFadeDownStored[1], 0); // the current step is not the clicked one
    EXPECT_EQ(p.stepNextStep[1], 9);

    EXPECT_FALSE(programming->updateTimingValues(p, 2, 8, 1)); // the command column
    EXPECT_FALSE(programming->updateTimingValues(p, 4, 2, 1)); // below the last step
    EXPECT_FALSE(programming->updateTimingValues(p, 0, 2, 1));
}

TEST_F(StepTimingTest, GridClicksReachTheirEditors)
{
    Playback &p = threeSteps();
    p.currentStep = 1;
    std::vector<std::tuple<int, int, int>> keyPads;
    std::vector<int> commandEditors; // the step each editor opened on
    QObject::connect(programming.get(), &PlaybackProgramming::stepTimeKeyPad,
                     [&](int playback, int step, int column) { keyPads.emplace_back(playback, step, column); });
    QObject::connect(programming.get(), &PlaybackProgramming::editCommandDialog,
                     [&](Playback &, int step) { commandEditors.push_back(step); });
    frmPlayBackControl window(p);
    QTableWidget *grid = window.msfgSequenceDetail();
    auto click = [grid](int row, int column) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, column)).center());
    };
    click(1, 3); // "Fade Down" of step 2
    click(2, 8);
    ASSERT_EQ(keyPads.size(), 1u);
    EXPECT_EQ(keyPads[0], std::make_tuple(1, 2, 3));
    EXPECT_EQ(commandEditors, std::vector<int>{3}); // row 3's step, not the step it stands on
    EXPECT_TRUE(p.stepGridClicked);

    click(1, 1); // the name box offers the bare name and renames the clicked row's step
    EXPECT_EQ(window.txtSceneName()->text(), QStringLiteral("Chorus"));
    window.txtSceneName()->setText(QStringLiteral("Verse"));
    QTest::keyClick(window.txtSceneName(), Qt::Key_Return);
    EXPECT_EQ(p.stepSceneName[2], QStringLiteral("Verse"));
    EXPECT_EQ(p.stepSceneName[1], QString());
}

// Steps 1 -> 2: channel 1 (an intensity channel) rises 0 -> 160 at 4 a tick, channel 2 falls
// 200 -> 0 at 10 a tick; both are the playback's.
class CrossfadeTest : public StepTimingTest
{
protected:
    void SetUp() override
    {
        StepTimingTest::SetUp();
        p = &open(1);
        p->loader().setMaxSequenceSteps(2);
        own(1, {{1, 0}, {2, 200}});
        show.currentPlayback = 1;
        p->stepLevel(1, 2) = 160;
        p->stepLevel(2, 1) = 200;
        for (int c : {1, 2})
            show.channelFades[size_t(c)] = 1;
        show.channelFadeOut[1] = 1;
        p->currentStep = 1;
        p->nextStep = 2;
        p->channelFadeUpStep[1] = -4;
        p->channelFadeDownStep[2] = 10;
        p->dimmerFactor = 0.5;
    }
    Playback *p = nullptr;
};

TEST_F(CrossfadeTest, SlidersMoveTheChannelsByHand)
{
    programming->pbFadeIn_Scroll(*p, 10);
    EXPECT_FLOAT_EQ(p->myChannelLevels[1], 40);
    EXPECT_EQ(show.channelValues[1], 20); // at the playback's dimmer
    EXPECT_EQ(p->fadeInProgress, 10);
    EXPECT_EQ(show.channelValues[2], 200); // the falling channel waits for its own slider

    programming->pbFadeOut_Scroll(*p, 5);
    EXPECT_FLOAT_EQ(p->myChannelLevels[2], 150);
    EXPECT_EQ(show.channelValues[2], 150); // not an intensity channel: the dimmer leaves it
    EXPECT_EQ(p->fadeOutProgress, 5);

    show.channelOwner[1] = 2; // taken by another playback: left alone
    programming->pbFadeIn_Scroll(*p, 20);
    EXPECT_FLOAT_EQ(p->myChannelLevels[1], 40);
}

TEST_F(CrossfadeTest, PanelSlidersPauseScrubAndShowOnTheMainBars)
{
    PlaybackRunPanel panel(*p);
    p->fadeInTicks = 40;
    p->fadeOutTicks = 20;
    p->delayInTicks = 10;
    p->timerStatus = true;
    const auto showProgress = [&panel] {
        panel.progressDisplay().request();
        panel.progressDisplay().flush();
    };
    showProgress();
    deskBoxes.bars.clear();

    emit panel.pbFadeIn()->sliderPressed();
    EXPECT_FALSE(p->timerStatus);
    panel.pbFadeIn()->setSliderPosition(10); // as a drag does
    EXPECT_FLOAT_EQ(p->myChannelLevels[1], 40);
    EXPECT_EQ(panel.pbFadeIn()->value(), 10);
    panel.pbDelayIn_Scroll(3);
    EXPECT_EQ(p->delayInProgress, 3);
    showProgress();
    EXPECT_EQ(panel.pbDelayIn()->value(), 3);
    EXPECT_EQ(deskBoxes.bars, (std::vector<std::pair<int, int>>{{1, 10}, {3, 3}}));

    show.currentPlayback = 2; // another playback is current: the bars stay
    panel.pbFadeOut()->setValue(4);
    EXPECT_EQ(deskBoxes.bars.size(), 2u);
}

} // namespace
