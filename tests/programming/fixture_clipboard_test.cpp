// The fixture clipboard: a fixture's scene or sequence pasted onto another fixture of its type in
// the current playback; another type gets nothing (and no extra steps), channels a higher playback
// owns are left alone, big types and long sequences copy whole, a paste drops only its step's events.
#include "core/ClsFixture.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "engine/PlaybackManager.h"
#include "platform/Prompter.h"
#include "programming/FixtureClipboard.h"
#include "programming/MainEventCollection.h"
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace {

class FixtureClipboardTest : public ::testing::Test
{
protected:
    // The registry comes first because the show is given its address and the manager a reference
    // to it. The clipboard comes last, as it draws on nearly all the members above it.
    HookRegistry hooks;
    ShowModel show{nullptr, &hooks};
    ScriptedPrompter prompter;
    PlaybackManager manager{show, prompter, hooks};
    FixtureSelection selection{show};
    MainEventCollection events{show, prompter};
    FixtureClipboard clipboard{show, selection, manager.commands(), manager.queries(), prompter, &events};

    static constexpr int A = 1, B = 11, C = 21; // start channels: A and B of type 1, C of type 2

    void SetUp() override
    {
        // Types 1 and 2 have the same functions in the same order. When a paste from A to C is
        // refused, the type number is therefore the only thing that can have caused it.
        addType(1, {"dimmer", "pan", "tilt", "panfine", "tiltfine", "red"});
        addType(2, {"dimmer", "pan", "tilt", "panfine", "tiltfine", "red"});
        for (int c = 1; c <= 6; ++c)
            for (int start : {A, B, C})
                show.channelFunction[size_t(start + c - 1)] = show.fixtureProfiles[1]->Channel_prop(c);
        manager.commands().clkAddPlaybackControl(1, false, false, false);
        show.currentPlayback = 1;
    }
    void addType(int slot, const QStringList &functions)
    {
        // The list only grows, so adding a type leaves the others in place. The slot is the index,
        // and channel numbers within a type start at 1 while the list of functions starts at 0.
        if (show.fixtureProfiles.size() <= size_t(slot))
            show.fixtureProfiles.resize(size_t(slot) + 1);
        auto type = std::make_shared<ClsFixture>();
        type->taken = true;
        type->Name = QStringLiteral("Type %1").arg(slot);
        type->ChannelsUsed = int16_t(functions.size());
        for (int c = 1; c <= int(functions.size()); ++c)
            type->setChannel_prop(c, functions[c - 1]);
        show.fixtureProfiles[size_t(slot)] = type;
    }
    void pick(int type, int start)
    {
        // A fixture is selected by both values together, its type and its first channel. A and B
        // differ in the second alone.
        selection.selectedFixtureProfile = type;
        selection.selectedFixtureStartChannel = start;
    }
    // Fixture A's levels in steps 1 .. steps of playback 1: 10 × step + channel.
    void recordA(int steps, int channels = 6)
    {
        // Step 3 of A's third channel gets 10 * 3 + 2 = 32. With six channels no two cells share a
        // level and none is 0, so a 0 found in a target means that nothing was written there. At
        // eight steps the highest level is 85 and the modulo has no effect.
        for (int s = 1; s <= steps; ++s)
            for (int k = 0; k < channels; ++k)
                manager.commands().recieveChaserValueData(A + k, s, (10 * s + k) % 256, 1);
    }
    int level(int channel, int step) { return manager.commands().sendChaserValueFromPlayback(channel, step, 1); }
};

TEST_F(FixtureClipboardTest, SequencePastedWithYesOnTheLastStepIsAppended)
{
    recordA(8);
    pick(1, A);
    clipboard.copyfixturesequence_Click();
    // The playback has to stand on its last step for the answer Yes to append. The eight copied
    // steps then become steps 9 .. 16.
    manager.commands().setCurrentStep(1, 8);
    pick(1, B);
    prompter.answers = {Prompter::Answer::Yes};

    clipboard.pastefixturesequence_Click();

    EXPECT_EQ(prompter.shown[0].text, FixtureClipboard::PasteQuestion);
    EXPECT_EQ(manager.queries().getMaxSteps(1), 16);
    for (int s = 1; s <= 8; ++s)
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(level(B + k, 8 + s), level(A + k, s)) << "step " << s << " channel " << k;
            // Steps 1 .. 8 of B stay empty: the paste adds its levels behind them and does not
            // fill the steps that were there.
            EXPECT_EQ(level(B + k, s), 0);
        }
}

TEST_F(FixtureClipboardTest, AnotherTypeGetsNothingAndTheSequenceKeepsItsLength)
{
    recordA(8);
    pick(1, A);
    clipboard.copyfixturesequence_Click();
    clipboard.copyfixturescene_Click();
    manager.commands().setCurrentStep(1, 8);
    pick(2, C);
    // Yes is queued just as for a paste that works, so an append would be possible. The length has
    // to stay at 8, which means the type must be compared before any steps are added.
    prompter.answers = {Prompter::Answer::Yes};

    clipboard.pastefixturesequence_Click();
    clipboard.pastefixturescene_Click();

    EXPECT_EQ(manager.queries().getMaxSteps(1), 8);
    for (int s = 1; s <= 8; ++s)
        EXPECT_EQ(level(C, s), 0);
}

TEST_F(FixtureClipboardTest, SceneWithoutPanAndTiltLeavesThemAndHigherPlaybacksAlone)
{
    for (int k = 0; k < 6; ++k)
        show.channelValues[size_t(A + k)] = 100 + k;
    pick(1, A);
    clipboard.copyfixturescene_Click();
    manager.commands().clkAddPlaybackControl(2, false, false, false);
    // Playback 2 gets priority 9 so that it outranks playback 1, whose priority was not raised.
    // Owning the channels would not be enough to show the rule.
    manager.commands().setPlaybackPriority(2, 9, 0);
    manager.commands().setCurrentStep(1, 1);
    // Channels 1 .. 4 from B are pan, tilt and their fine channels, which this paste skips anyway.
    // Channel 5 is red, which the copied scene does contain, so red alone shows that the higher
    // playback is respected.
    for (int k = 1; k <= 5; ++k) { // pan .. tiltfine held by playback 2 at 7, red too
        show.channelOwner[size_t(B + k)] = 2;
        show.channelValues[size_t(B + k)] = 7;
    }
    pick(1, B);

    clipboard.pastefixscenewopanandtilt_Click();

    EXPECT_EQ(show.channelValues[size_t(B)], 100);
    // The dimmer belonged to no one, so the paste writes the level 100 and makes playback 1 its
    // owner.
    EXPECT_EQ(show.channelOwner[size_t(B)], 1);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(show.channelValues[size_t(B + k)], 7) << k;
        EXPECT_EQ(show.channelOwner[size_t(B + k)], 2) << k;
    }
}

TEST_F(FixtureClipboardTest, ABigTypeAndALongSequenceCopyWhole)
{
    QStringList dimmers;
    for (int c = 1; c <= 36; ++c)
        dimmers << QStringLiteral("dimmer");
    addType(3, dimmers);
    manager.commands().setMaxStepsValue(1, 400);
    // One level in the last channel of the last step and one in the first channel of the first
    // step mark the two corners of the block. If the copy were cut short in channels or in steps,
    // the 201 would be missing.
    manager.commands().recieveChaserValueData(36, 400, 201, 1);
    manager.commands().recieveChaserValueData(1, 1, 9, 1);
    pick(3, 1);
    clipboard.copyfixturesequence_Click();
    pick(3, 101);
    // No writes over the existing steps, so the length stays at 400. The target runs from 101 to
    // 101 + 36 - 1 = 136.
    prompter.answers = {Prompter::Answer::No};

    clipboard.pastefixturesequence_Click();

    EXPECT_EQ(level(136, 400), 201);
    EXPECT_EQ(level(101, 1), 9);
    EXPECT_EQ(manager.queries().getMaxSteps(1), 400);
}

TEST_F(FixtureClipboardTest, AScenePasteDropsOnlyTheEventsOfItsOwnStep)
{
    recordA(3);
    manager.commands().setCurrentStep(1, 2);
    // One event for the step before, one for the current step 2 and one for the step after. The
    // paste rewrites step 2 alone, so just that event goes and the other two keep their order.
    for (int step : {1, 2, 3}) {
        clsEvent e;
        e.eventStepNumber = step;
        events.eventCollection().push_back(e);
    }
    pick(1, A);
    clipboard.copyfixturescene_Click();
    pick(1, B);

    clipboard.pastefixscenewopanandtilt_Click();

    std::vector<int> left;
    for (const clsEvent &e : events.eventCollection())
        left.push_back(e.eventStepNumber);
    EXPECT_EQ(left, (std::vector<int>{1, 3}));
}

} // namespace
