// Saturday-night paths of the playbacks: the show resized under running playbacks, sequences
// written back over the files they came from, step times typed beyond reason, and scene names
// sent for steps the sequence does not have.
#include "RunTestSupport.h"
#include "engine/SequenceFile.h"
#include <cstdlib>
#include <functional>
#include <limits>

namespace {

class PlaybackFaultsTest : public RunTest
{
};

// Loading a show with another universe count closes every playback while it runs. A closed
// playback gives its channels back: nothing may stay lit under a playback that no longer exists.
TEST_F(PlaybackFaultsTest, ResizingTheShowUnderRunningPlaybacksLeavesNoChannelLit)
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
        EXPECT_EQ(manager->DocumentCount(), 0);
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(show.channelOwner[size_t(c)], 0) << c;
        EXPECT_EQ(value(1), 0);
        EXPECT_EQ(value(2), 0);
        // A fresh playback of the same number owns nothing it did not take.
        manager->clkAddPlaybackControl(2, false, false, false);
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

// A sequence made on a two-universe show, played on a one-universe show (the operator is told to
// add a universe) and written back over its own file: the second universe's steps are still there.
TEST_F(PlaybackFaultsTest, SavingOverItsOwnFileKeepsTheUniversesTheShowHasNot)
{
    patch(1, 1);
    SequenceFile made = SequenceFile::blank(2, 2);
    made.blocks[0].stepLevels(1)[0] = 100;
    made.blocks[1].stepLevels(1)[0] = 211; // channel 513
    made.blocks[1].stepLevels(2)[511] = 99; // channel 1024
    made.blocks[1].flag.marks[0] = 255;
    const QString file = path(QStringLiteral("Big.ASQ"));
    ASSERT_TRUE(made.write(file, nullptr));

    Playback &p = open(1);
    p.loadSeqenceIntoMemory(file, 0);
    ASSERT_EQ(prompter.shown.size(), 1u);
    ASSERT_EQ(p.stepLevel(1, 1), 100);
    p.stepLevel(1, 2) = 50; // an edit in the universe the show has

    const std::function<void()> saves[] = {
        [&] { ASSERT_TRUE(p.writeSequenceFile(file, 0, QStringLiteral("1"), 0, nullptr)); },
        [&] { p.saveUseSequenceFadetime(); },
    };
    for (const auto &save : saves) {
        save();
        SequenceFile saved;
        QString error;
        ASSERT_TRUE(SequenceFile::read(file, saved, &error)) << error.toStdString();
        ASSERT_EQ(saved.universeCount, 2);
        ASSERT_EQ(saved.blocks.size(), 2u);
        EXPECT_EQ(saved.blocks[0].stepLevels(1)[0], 100);
        EXPECT_EQ(saved.blocks[0].stepLevels(2)[0], 50);
        EXPECT_EQ(saved.blocks[1].stepLevels(1)[0], 211);
        EXPECT_EQ(saved.blocks[1].stepLevels(2)[511], 99);
        EXPECT_EQ(saved.blocks[1].flag.marks[0], 255);
        EXPECT_EQ(saved.blocks[1].flag.universes, 2);
    }

    // Saved under another name, the copy holds what the show holds.
    const QString other = path(QStringLiteral("Copy.ASQ"));
    ASSERT_TRUE(p.writeSequenceFile(other, 0, QStringLiteral("1"), 0, nullptr));
    SequenceFile copy;
    ASSERT_TRUE(SequenceFile::read(other, copy, nullptr));
    EXPECT_EQ(copy.universeCount, 1);
}

} // namespace

namespace {

// Times typed into the main desk reach the steps unchecked: any float must run without an
// undefined conversion (UBSan) and the main desk's bars get whole numbers in range.
TEST_F(PlaybackFaultsTest, ExtremeStepTimesRunWithoutOverflow)
{
    channel(1, "dimmer");
    const float times[] = {1e30f, -1e30f, 1e-35f, std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN(), 0.0f};
    for (const float t : times) {
        SCOPED_TRACE(t);
        Playback &p = sequence(1, {{255}, {0}, {128}});
        show.currentPlayback = 1;
        std::vector<int> maxima, percents;
        manager->runHooks().setMainProgressMaximum = [&](int, int m) { maxima.push_back(m); };
        manager->runHooks().updateFadeOutText = [&](const QString &, int percent) { percents.push_back(percent); };
        for (int j = 1; j <= 3; ++j)
            p.setMyFadeTimes(j, t, t, t, t, t);
        p.fadeFromCurrentFadeDownTime = p.fadeFromCurrentFadeUpTime = t;
        p.cmdGo_Click();
        for (int tick = 0; tick < 5; ++tick)
            manager->HiResTimer1_Timer();
        p.cmdFoward_Click();
        p.fadeOutFromCurrent(true, 0);
        for (int tick = 0; tick < 5; ++tick)
            manager->HiResTimer1_Timer();
        for (const int m : maxima) // at most the longest time the run counts, 10^6 s
            EXPECT_LE(std::abs(qint64(m)), 1000 * 1000 * 20 + 1);
        for (const int percent : percents)
            EXPECT_TRUE(percent >= 0 && percent <= 100) << percent;
        EXPECT_TRUE(value(1) >= 0 && value(1) <= 255) << value(1);
    }
}

} // namespace

namespace {

// Switching "Use Fadetime" rewrites the sequence's settings in its file: the levels of channels
// that a higher-priority playback holds right now are not in memory, and must not be lost.
TEST_F(PlaybackFaultsTest, RewritingTheSettingsKeepsTheLevelsOfChannelsHeldElsewhere)
{
    patch(1, 2);
    SequenceFile made = SequenceFile::blank(2, 1);
    made.blocks[0].stepLevels(1)[0] = 100; // channel 1
    made.blocks[0].stepLevels(2)[0] = 60;
    made.blocks[0].stepLevels(1)[1] = 50; // channel 2
    made.blocks[0].flag.marks[0] = made.blocks[0].flag.marks[1] = 255;
    const QString file = path(QStringLiteral("Held.ASQ"));
    ASSERT_TRUE(made.write(file, nullptr));

    open(2, 10);
    show.channelOwner[1] = 2; // held at priority 10
    Playback &p = open(1);
    p.loadSeqenceIntoMemory(file, 0);
    ASSERT_EQ(show.channelOwner[2], 1);
    p.stepLevel(2, 1) = 70;
    p.useSequenceFadeTime = true;
    p.saveUseSequenceFadetime();

    SequenceFile saved;
    ASSERT_TRUE(SequenceFile::read(file, saved, nullptr));
    EXPECT_EQ(saved.useSequenceFadeTime, -1);
    EXPECT_EQ(saved.blocks[0].stepLevels(1)[0], 100);
    EXPECT_EQ(saved.blocks[0].stepLevels(2)[0], 60);
    EXPECT_EQ(saved.blocks[0].flag.marks[0], 255);
    EXPECT_EQ(saved.blocks[0].stepLevels(1)[1], 70); // its own channel from memory
}

} // namespace

namespace {

// The main window's scene-name box names the current step (step 0 stands for it). A step beyond
// the sequence is no step: nothing is named and no memory grows for it.
TEST_F(PlaybackFaultsTest, SceneNamesGoToTheCurrentStepAndNeverBeyondTheSequence)
{
    Playback &p = sequence(1, {{10}, {20}, {30}});
    p.setCurrentStep(2);
    const int capacity = p.stepCapacity;
    manager->setSceneName(1, 0, QStringLiteral("Chorus"));
    EXPECT_EQ(manager->getSceneName(1, 2), QStringLiteral("Chorus"));
    EXPECT_TRUE(p.stepSceneName[0].isEmpty());
    manager->setSceneName(1, 3, QStringLiteral("Outro"));
    EXPECT_EQ(p.stepSceneName[3], QStringLiteral("Outro"));
    for (const int step : {4, -1, 1 << 30, std::numeric_limits<int>::max()})
        manager->setSceneName(1, step, QStringLiteral("Lost"));
    EXPECT_EQ(p.stepCapacity, capacity);
    EXPECT_EQ(manager->getSceneName(1, 4), QString());
}

} // namespace
