// Scene editing in a playback: the clipboard shared by every playback, inserting steps (plain and
// dark) and deleting them, with every per-step field and the preset events moving with their step.
#include "ProgrammingTestSupport.h"
#include "programming/PresetEventSteps.h"
#include "engine/PlaybackLoader.h"

namespace {

// Drives the scene copy, paste, insert and delete handlers on real playbacks and reads the
// per-step arrays back. steps() stamps each step with values computed from its number, and
// expectMoved() recomputes them from the old number, so a field left behind shows up as a mismatch
// at the new place. Preset events are tagged alike: addEvent() writes the original step into the
// name and eventNames() prints it beside the present one. The handlers act on currentStep, so it
// is set after steps() and before the call that depends on it.
class SceneEditingTest : public ProgrammingTest
{
protected:
    // A playback of n steps; step s holds level 10 * s on channel 1 (owned by it) and carries its
    // own name, times, command, link, wait flag and spare value, so a moved step is recognised.
    Playback &steps(int number, int n)
    {
        Playback &p = open(number);
        // Set before the loop, which writes indexes 1 to n of the per-step arrays; step 0 gets no
        // values.
        p.loader().setMaxSequenceSteps(n);
        own(number, {{1, 0}});
        for (int s = 1; s <= n; ++s) {
            const size_t j = size_t(s);
            p.stepLevel(1, s) = 10 * s;
            p.stepSceneName[j] = QStringLiteral("S%1").arg(s);
            p.stepFadeUp[j] = p.stepFadeUpStored[j] = float(s);
            p.stepFadeDown[j] = p.stepFadeDownStored[j] = float(s) + 0.5f;
            p.stepDelayUp[j] = float(s) / 10;
            p.stepDelayDown[j] = float(s) / 100;
            p.stepFollow[j] = float(s) * 2;
            p.stepCommandText[j] = QStringLiteral("4,%1").arg(s);
            // Only step 2 carries a link, to step 1. expectMoved() compares the link as stored and
            // expects no renumbering of its target.
            p.stepNextStep[j] = s == 2 ? 1 : 0;
            // Odd steps wait and even ones do not, so neighbouring steps always differ in this
            // flag.
            p.stepWaitForGo[j] = s % 2;
            p.stepSpareValue[j] = float(s) / 4;
        }
        show.currentPlayback = int16_t(number);
        return p;
    }
    // Step `at` carries everything the fixture gave step `was`.
    static void expectMoved(const Playback &p, int at, int was)
    {
        const size_t j = size_t(at);
        // The step number is streamed into each check because the helper runs in loops, where the
        // line alone would not tell which step failed.
        EXPECT_EQ(p.stepLevel(1, at), 10 * was) << at;
        EXPECT_EQ(p.stepSceneName[j], QStringLiteral("S%1").arg(was)) << at;
        EXPECT_FLOAT_EQ(p.stepFadeUp[j], float(was)) << at;
        EXPECT_FLOAT_EQ(p.stepFadeUpStored[j], float(was)) << at;
        EXPECT_FLOAT_EQ(p.stepFadeDownStored[j], float(was) + 0.5f) << at;
        EXPECT_FLOAT_EQ(p.stepDelayUp[j], float(was) / 10) << at;
        EXPECT_FLOAT_EQ(p.stepDelayDown[j], float(was) / 100) << at;
        EXPECT_FLOAT_EQ(p.stepFollow[j], float(was) * 2) << at;
        EXPECT_EQ(p.stepCommandText[j], QStringLiteral("4,%1").arg(was)) << at;
        EXPECT_EQ(p.stepNextStep[j], was == 2 ? 1 : 0) << at;
        EXPECT_EQ(p.stepWaitForGo[j], was % 2) << at;
        EXPECT_FLOAT_EQ(p.stepSpareValue[j], float(was) / 4) << at;
    }
    void addEvent(int step, const char *type)
    {
        clsEvent e;
        e.eventStepNumber = step;
        e.eventType = QString::fromLatin1(type);
        // The name keeps the old step while eventStepNumber may change: an event added as Gobo on
        // step 3 reads "Gobo@3:4" in eventNames() once it has moved to step 4.
        e.eventName = QStringLiteral("%1@%2").arg(QString::fromLatin1(type)).arg(step);
        events->eventCollection().push_back(e);
    }
    QStringList eventNames()
    {
        QStringList names;
        for (const clsEvent &e : events->eventCollection())
            names << QStringLiteral("%1:%2").arg(e.eventName).arg(e.eventStepNumber);
        return names;
    }
};

TEST_F(SceneEditingTest, CopyAndPasteCarryEveryLevelAndTheTimesAcrossPlaybacks)
{
    Playback &from = steps(1, 2);
    from.stepLevel(2, 2) = 77; // a channel playback 1 does not own
    show.channelFunction[2] = QStringLiteral("red");
    from.currentStep = 2;
    programming->clkCopyScene_Click(from);
    EXPECT_EQ(programming->sceneMemoryBelongsToPlayBackNumber, 1);
    EXPECT_EQ(programming->sceneCopiedFrom, 2);

    Playback &to = steps(3, 5);
    show.channelOwner[1] = 3;
    to.currentStep = 4;
    programming->clkPasteScene_Click(to);
    // All expected values are those of the copied step 2: level 10 * 2 = 20 replaces the 40 of
    // step 4, the delays are 2 / 10 and 2 / 100, and follow is 2 * 2.
    EXPECT_EQ(to.stepLevel(1, 4), 20);
    EXPECT_EQ(to.stepLevel(2, 4), 77);
    EXPECT_EQ(show.channelOwner[2], 3); // the paste takes the channel
    EXPECT_FLOAT_EQ(to.stepFadeUp[4], 2);
    EXPECT_FLOAT_EQ(to.stepFadeDownStored[4], 2.5f);
    EXPECT_FLOAT_EQ(to.stepDelayUp[4], 0.2f);
    EXPECT_FLOAT_EQ(to.stepDelayDown[4], 0.02f);
    EXPECT_FLOAT_EQ(to.stepFollow[4], 4);
    EXPECT_EQ(to.currentStep, 4); // entered again: it fades up on stage
    // The neighbours keep 30 and 50, so a paste overwrites one step and shifts nothing.
    EXPECT_EQ(to.stepLevel(1, 3), 30);
    EXPECT_EQ(to.stepLevel(1, 5), 50);

    to.currentStep = 0; // a paste on step 0 goes to step 1
    programming->clkPasteScene_Click(to);
    EXPECT_EQ(to.stepLevel(2, 1), 77);
    EXPECT_EQ(to.stepLevel(1, 0), 0);
}

TEST_F(SceneEditingTest, PasteBeforeAnyCopyTakesNoChannels)
{
    Playback &p = steps(1, 3);
    p.currentStep = 2;
    // With nothing copied, step 2 must keep its 10 * 2 = 20. Channel 100, which this test gives to
    // no playback, must stay without an owner.
    programming->clkPasteScene_Click(p);
    EXPECT_EQ(p.stepLevel(1, 2), 20);
    EXPECT_EQ(show.channelOwner[100], 0);
}

TEST_F(SceneEditingTest, InsertBeforeMovesWholeStepsWithTheirEvents)
{
    Playback &p = steps(1, 5);
    addEvent(2, "Color");
    addEvent(3, "Gobo");
    addEvent(5, "Color");
    p.currentStep = 3;
    // Differs from the 30 stored in step 3, so the check below can tell a live look from a copied
    // step; 33.4 is stored as 33.
    p.myChannelLevels[1] = 33.4f; // what the playback shows now
    // The first flag puts the new step after (true) or before (false) the current one; the second
    // asks for a dark step.
    programming->insertscene(p, false, false);

    ASSERT_EQ(p.stepCount, 6);
    expectMoved(p, 2, 2);
    for (int s = 3; s <= 5; ++s)
        expectMoved(p, s + 1, s);
    EXPECT_EQ(p.stepLevel(1, 3), 33); // the present look
    EXPECT_EQ(p.stepSceneName[3], QString());
    EXPECT_EQ(p.stepCommandText[3], QString());
    EXPECT_EQ(p.stepNextStep[3], 0);
    EXPECT_EQ(p.currentStep, 3);
    // The event on step 2 lies before the insertion point and stays; those on 3 and 5 follow their
    // steps to 4 and 6.
    EXPECT_EQ(eventNames(), (QStringList{"Color@2:2", "Gobo@3:4", "Color@5:6"}));
}

TEST_F(SceneEditingTest, InsertAfterPutsTheNewStepBehindTheCurrentOne)
{
    Playback &p = steps(1, 5);
    addEvent(3, "Color");
    addEvent(4, "Gobo");
    p.currentStep = 3;
    // Neither the 30 of step 3 nor the 40 of step 4, so the new step can only have got it from the
    // live levels.
    p.myChannelLevels[1] = 31;
    programming->insertscene(p, true, false);

    ASSERT_EQ(p.stepCount, 6);
    expectMoved(p, 3, 3);
    expectMoved(p, 5, 4);
    expectMoved(p, 6, 5);
    EXPECT_EQ(p.stepLevel(1, 4), 31);
    // The current step goes on to the new one, whereas an insert before leaves the number as it
    // was.
    EXPECT_EQ(p.currentStep, 4);
    EXPECT_EQ(eventNames(), (QStringList{"Color@3:3", "Gobo@4:5"}));
}

TEST_F(SceneEditingTest, BlackoutInsertDarkensDimmerAndColoursOnly)
{
    Playback &p = steps(1, 3);
    const char *functions[] = {"dimmer", "red", "green", "blue", "gobo"};
    for (int c = 1; c <= 5; ++c) {
        own(1, {{c, 0}});
        show.channelFunction[size_t(c)] = QString::fromLatin1(functions[c - 1]);
        p.stepLevel(c, 2) = 100 + c;
    }
    show.channelOwner[9] = 4; // another playback's channel stays out of the dark step
    p.stepLevel(9, 1) = 66;
    // Starts at 0, so the 1 this step carries after moving to step 3 was set by the insert.
    p.stepWaitForGo[2] = 0;
    p.currentStep = 2;
    programming->insertscene(p, false, true);

    ASSERT_EQ(p.stepCount, 4);
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(p.stepLevel(c, 2), 0) << c;
    // The gobo channel is neither dimmer nor colour and keeps the 100 + 5 stored in the step that
    // was current.
    EXPECT_EQ(p.stepLevel(5, 2), 105);
    // 66 was written to step 1 only, and the new step is expected to show it too.
    EXPECT_EQ(p.stepLevel(9, 2), 66);
    EXPECT_EQ(p.stepLevel(1, 3), 101); // the step that was current ...
    EXPECT_EQ(p.stepWaitForGo[3], 1);  // ... now waits for GO
}

TEST_F(SceneEditingTest, DeleteMovesEverythingDownAndClearsTheVacatedStep)
{
    Playback &p = steps(1, 5);
    addEvent(2, "Color");
    // Two events share the doomed step, because a delete has to remove both, not just the first it
    // meets.
    addEvent(2, "Gobo");
    addEvent(3, "Color");
    addEvent(5, "Gobo");
    p.currentStep = 2;
    programming->clkDeleteScene_Click(p);

    ASSERT_EQ(p.stepCount, 4);
    expectMoved(p, 1, 1);
    for (int s = 2; s <= 4; ++s)
        expectMoved(p, s, s + 1);
    // Step 5 now lies beyond stepCount, but its slots can still be read, so they must not keep the
    // old scene.
    EXPECT_EQ(p.stepLevel(1, 5), 0);
    EXPECT_EQ(p.stepSceneName[5], QString());
    EXPECT_EQ(p.stepCommandText[5], QString());
    EXPECT_FLOAT_EQ(p.stepFadeUpStored[5], 0);
    EXPECT_EQ(eventNames(), (QStringList{"Color@3:2", "Gobo@5:4"}));

    p.currentStep = 0; // removes step 1
    programming->clkDeleteScene_Click(p);
    ASSERT_EQ(p.stepCount, 3);
    // The first delete left the original steps 1, 3, 4 and 5; removing the first of them brings
    // the original 3 to the front.
    expectMoved(p, 1, 3);

    Playback &empty = open(2);
    programming->clkDeleteScene_Click(empty);
    // Deleting from a playback without steps must not take the count below zero.
    EXPECT_EQ(empty.stepCount, 0);
}

TEST(PresetEventStepsTest, RenumberAndRemoveTouchOnlyTheirStep)
{
    EventCollection events(4);
    const int stepsOf[] = {3, 4, 4, 5};
    // The padded " Gobo " has to match the plain "Gobo" given to the removal below.
    const char *types[] = {"Color", "Color", " Gobo ", "Color"};
    for (size_t i = 0; i < events.size(); ++i) {
        events[i].eventStepNumber = stepsOf[i];
        events[i].eventType = QString::fromLatin1(types[i]);
    }
    // Moves both events of step 4 to step 3, where one already sits, so the steps become 3, 3, 3
    // and 5.
    PresetEventSteps::changeMyStepNumber(events, 4, 3);
    EXPECT_EQ(events[1].eventStepNumber, 3);
    EXPECT_EQ(events[2].eventStepNumber, 3);
    EXPECT_EQ(events[3].eventStepNumber, 5);

    // With false only the named type leaves the step (4 - 1 = 3 events); with true the type is not
    // needed and the remaining two go as well.
    PresetEventSteps::removeEventIfInCurrentStep(events, 3, false, QStringLiteral("Gobo"));
    ASSERT_EQ(events.size(), 3u);
    PresetEventSteps::removeEventIfInCurrentStep(events, 3, true);
    ASSERT_EQ(events.size(), 1u); // only the event of step 5 is left
    EXPECT_EQ(events[0].eventStepNumber, 5);
}

} // namespace
