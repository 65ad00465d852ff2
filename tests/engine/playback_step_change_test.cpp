// A step change walks only the blocks of channels the playback's steps and arrays can touch. A write
// made outside them between two step changes (a level recorded into a channel the sequence never
// used, a row written through its first cell, the raw memory, a channel handed over, a level of the
// playback's own, a fine channel taken on the frame of the change) must show in the frame exactly as
// if the step change had walked every channel of the show.
#include "common/CrossfadeShow.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackManager.h"
#include "engine/PlaybackReach.h"
#include "platform/ConsoleClock.h"
#include "platform/Prompter.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackStepEdits.h"
#include <QDateTime>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

// One universe of four-channel fixtures; playback 1 crossfades channels 1 .. 32 and playback 2
// channels 129 .. 160 between their two steps over one second (20 frames), frame by frame through
// the manager's own tick.
struct Rig {
    ConsoleClock clock;
    HookRegistry hooks;
    ShowModel show{nullptr, &hooks};
    ScriptedPrompter prompter;
    std::unique_ptr<PlaybackManager> manager;
    Playback *one = nullptr;

    Rig()
    {
        clock.useManualTime(QDateTime(QDate(2026, 3, 7), QTime(21, 0)));
        show.redimForMoreUniverses(ShowModel::UniverseSize);
        manager = std::make_unique<PlaybackManager>(show, prompter, hooks, nullptr, &clock);
        manager->HiResTimer1().setInterval(50);
        crossfade::patchFourChannelFixtures(show);
        one = &crossfade::startCrossfade(*manager, show, 1, 1, 32);
        crossfade::startCrossfade(*manager, show, 2, 129, 160);
    }
    void tick()
    {
        clock.advance(50);
        manager->HiResTimer1_Timer();
    }
    // Read only: a write through the playback would be noted as one.
    const Playback &first() const { return *one; }
};

// The first channel whose output or playback 1's own level or fade change differs between the two,
// 0 for none.
int firstDifference(const Rig &a, const Rig &b)
{
    const Playback &p = a.first(), &q = b.first();
    for (size_t c = 1; c <= size_t(a.show.channelCount); ++c)
        if (a.show.channelValues[c] != b.show.channelValues[c] ||
            p.myChannelLevels[c] != q.myChannelLevels[c] ||
            p.channelFadeUpStep[c] != q.channelFadeUpStep[c] ||
            p.channelFadeDownStep[c] != q.channelFadeDownStep[c])
            return int(c);
    return 0;
}

TEST(StepChangeWalk, AWriteOutsideThePlaybacksChannelsShowsAsIfEveryChannelWereWalked)
{
    const struct {
        const char *edit;
        std::function<void(ShowModel &, Playback &)> apply;
        int channel;
        int value;   // the channel's output on the frame of the step change, -1: not looked at
        float level; // playback 1's own level of it then
    } cases[] = {
        {"a level recorded into the next step of a channel the sequence never used",
         [](ShowModel &, Playback &p) { p.stepEdits().updateChaserValue(300, 2, 150, 1); }, 300, 150, 150},
        // Levels of channels the playback does not own: its own levels follow them, not the output.
        {"a level recorded into a channel the other playback owns",
         [](ShowModel &, Playback &p) { p.stepLevel(150, 2) = 200; }, 150, -1, 200},
        {"levels written into the next step through the first cell of its row",
         [](ShowModel &, Playback &p) { std::fill_n(&p.stepLevel(0, 2) + 320, 8, 90); }, 320, 0, 90},
        {"the raw step memory written",
         [](ShowModel &, Playback &p) { p.stepLevels.data()[2 * size_t(p.levelStride()) + 450] = 60; },
         450, 0, 60},
        // Channels that snap rather than fade: only the step change writes them.
        {"a channel handed to the playback, lit by its last owner",
         [](ShowModel &s, Playback &) {
             s.channelFades[400] = 0;
             s.channelOwner[400] = 1;
             s.channelValues[400] = 123;
         },
         400, 0, 0},
        {"a channel taken from the other playback",
         [](ShowModel &s, Playback &) {
             s.channelFades[140] = 0;
             s.channelOwner[140] = 1;
         },
         140, 0, 0},
        {"a level of the playback's own where its steps hold nothing",
         [](ShowModel &, Playback &p) { p.myChannelLevels[350] = 77; }, 350, -1, 0},
        {"a channel taken with a level out of range",
         [](ShowModel &s, Playback &p) {
             s.channelOwner[500] = 1;
             p.myChannels[500] = 1;
             p.myChannelLevels[500] = 300;
             s.channelValues[500] = 44;
         },
         500, 0, 0},
        {"a fine pan channel taken on the frame of the step change (its coarse channel at 0)",
         [](ShowModel &s, Playback &) {
             s.fixturePanChannel[1] = 33;
             s.fixturePanFineChannel[1] = 460;
             s.fixtureTiltChannel[1] = 34;
             s.fixtureTiltFineChannel[1] = 461;
             s.channelOwner[33] = s.channelOwner[34] = 1;
             s.channelValues[460] = 123;
         },
         460, 0, 0},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.edit);
        // The same frames twice: once as the playback goes, once with every channel read afresh
        // after the write (the memory sized again, as a resize does).
        Rig walked, reread;
        for (int frame = 1; frame < 20; ++frame) {
            walked.tick();
            reread.tick();
        }
        ASSERT_EQ(walked.one->currentStep, 1);
        k.apply(walked.show, *walked.one);
        k.apply(reread.show, *reread.one);
        reread.one->loader().setMaxSequenceSteps(reread.one->stepCount);
        walked.tick();
        reread.tick();
        ASSERT_EQ(walked.one->currentStep, 2) << "the frame of the step change";
        if (k.value >= 0) {
            EXPECT_EQ(walked.show.channelValues[size_t(k.channel)], k.value);
        }
        EXPECT_EQ(walked.first().myChannelLevels[size_t(k.channel)], k.level);
        // Through the fade back to step 1 and the next step change.
        for (int frame = 20; frame <= 41; ++frame) {
            if (const int c = firstDifference(walked, reread)) {
                ADD_FAILURE() << "channel " << c << " differs on frame " << frame;
                break;
            }
            walked.tick();
            reread.tick();
        }
    }
}

// What the grand master is handed on each step change: the step's levels and the blocks of 64
// channels it holds them in. A block left out would keep the grand master on an older level there.
struct StepHandOvers : GrandMasterStepLevels {
    int handOvers = 0, unnamed = 0;
    int missed = 0; // the first channel with a level outside the blocks named
    void setMyValuemem(const int32_t *levels, int channelCount, const uint64_t *blocks) override
    {
        ++handOvers;
        if (!blocks) {
            ++unnamed;
            return;
        }
        for (int c = 1; c <= channelCount && !missed; ++c) {
            const size_t b = size_t(c) >> PlaybackReach::BlockShift;
            if (levels[c] != 0 && !((blocks[b >> 6] >> (b & 63)) & 1))
                missed = c;
        }
    }
};

TEST(StepChangeWalk, TheStepHandedToTheGrandMasterNamesEveryBlockItHoldsALevelIn)
{
    const struct {
        const char *edit;
        std::function<void(Playback &)> apply;
    } cases[] = {
        {"a level recorded into the next step of a channel the sequence never used",
         [](Playback &p) { p.stepEdits().updateChaserValue(300, 2, 150, 1); }},
        {"a level written into the next step", [](Playback &p) { p.stepLevel(150, 2) = 200; }},
        {"levels written into the next step through the first cell of its row",
         [](Playback &p) { std::fill_n(&p.stepLevel(0, 2) + 320, 8, 90); }},
        {"the raw step memory written",
         [](Playback &p) { p.stepLevels.data()[2 * size_t(p.levelStride()) + 450] = 60; }},
        {"a level written into the step the fade comes back to", [](Playback &p) { p.stepLevel(511, 1) = 5; }},
        {"the step memory sized again", [](Playback &p) {
             p.loader().setMaxSequenceSteps(p.stepCount);
             p.stepLevel(200, 1) = 7;
         }},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.edit);
        Rig rig;
        StepHandOvers seen;
        const HookRegistration answer = rig.hooks.install<GrandMasterStepLevels>(seen);
        for (int frame = 1; frame < 20; ++frame)
            rig.tick();
        k.apply(*rig.one);
        // The change to step 2, the fade back and the change to step 1.
        for (int frame = 20; frame <= 41; ++frame)
            rig.tick();
        EXPECT_GE(seen.handOvers, 4) << "both playbacks, both step changes";
        EXPECT_EQ(seen.unnamed, 0) << "the blocks are known to every step change";
        EXPECT_EQ(seen.missed, 0) << "a level outside the blocks named";
    }
}

// A fade that runs with nothing written from outside reads every channel's hold and scans each step's
// row once; later step changes use what the notes kept. A part that touches the watched arrays
// through a writing accessor on every tick (noted as a write, never a wrong level) makes each step
// change read everything again: the tick then costs up to twice as much at 63 universes.
TEST(StepChangeWalk, ARunningFadeReadsTheHoldsAndStepsAfreshOnlyAfterAWriteItCannotPlace)
{
    Rig rig;
    const auto reads = [&rig] {
        const PlaybackReach &r = rig.first().reach();
        return std::pair{r.heldReads(), r.stepScans()};
    };
    for (int frame = 1; frame <= 20; ++frame)
        rig.tick();
    ASSERT_EQ(rig.first().currentStep, 2) << "the first step change";
    const auto first = reads();
    EXPECT_GE(first.first, 1u);
    // Three more step changes: 2 -> 1 -> 2 -> 1.
    for (int frame = 21; frame <= 80; ++frame)
        rig.tick();
    EXPECT_EQ(rig.first().currentStep, 1);
    EXPECT_EQ(reads(), first) << "a step change read everything again with nothing written from outside";
    // A write that cannot be placed (the step memory sized again) is read afresh at the next change.
    rig.one->loader().setMaxSequenceSteps(rig.one->stepCount);
    for (int frame = 81; frame <= 100; ++frame)
        rig.tick();
    EXPECT_GT(reads().first, first.first);
    EXPECT_GT(reads().second, first.second);
}

} // namespace
