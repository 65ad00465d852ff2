// Removing fixtures: group lists renumbered, unused types dropped (slot 25 kept), removed channels
// left with nothing of their fixture, the question naming every fixture that goes, and no removal
// (not even of the last fixture) without a selection and a Yes.
#include "PatchTestKit.h"
#include "core/FixtureSelection.h"
#include "core/MainState.h"
#include "patch/FixtureRemoval.h"

namespace {

// A group list is text in which a comma follows each number, the last one included. Renumbering
// works on whole entries: the entry equal to the removed number goes, higher ones drop by one and
// lower ones stay.
TEST(FixtureRemovalGroups, RenumbersWholeEntriesAndKeepsTheForm)
{
    struct Case {
        const char *members;
        int removed;
        const char *expected;
    };
    // "2,4,9," without 4 loses its 4 and turns 9 into 8. In "13,23," without 3, the digit 3 inside
    // an entry is no match, so both entries only move down. Removing the sole entry gives an empty
    // string, and a number above all entries changes nothing.
    for (const Case c : {Case{"2,4,9,", 4, "2,8,"}, Case{"13,23,", 3, "12,22,"}, Case{"4,", 4, ""},
                         Case{"1,3,12,", 3, "1,11,"}, Case{"11,21,", 1, "10,20,"}, Case{"5,6,", 9, "5,6,"}})
        EXPECT_EQ(FixtureRemoval::renumberGroup(QLatin1String(c.members), c.removed), QLatin1String(c.expected))
            << c.members << " without " << c.removed;
}

class FixtureRemovalTest : public PatchRig
{
protected:
    FixtureRemoval *removal = nullptr;

    void SetUp() override
    {
        PatchRig::SetUp();
        removal = new FixtureRemoval(*service);
        // 26 entries make index 25 valid. Slots 4 to 24 stay null, so patch() may only be given a
        // type that is filled in below.
        show().fixtureProfiles.assign(26, nullptr);
        show().fixtureProfiles[1] = makeType(QStringLiteral("Spot"), {"dimmer", "pan", "tilt"});
        show().fixtureProfiles[2] = makeType(QStringLiteral("Dim"), {"dimmer"});
        show().fixtureProfiles[3] = makeType(QStringLiteral("Wash"), {"red", "green", "blue"});
        show().fixtureProfiles[25] = makeType(QStringLiteral("Editor"), {"dimmer"});
    }
    // Fixtures named after their type and number, patched one after the other from channel 1.
    void patch(std::initializer_list<int> types)
    {
        // The next start is the running sum of the channels used: types {1, 2, 1, 3} take 3, 1, 3
        // and 3 channels and so start at 1, 4, 5 and 8.
        int f = 0, channel = 1;
        for (int t : types) {
            ++f;
            patchByHand(show(), f, channel, t, show().fixtureProfiles[size_t(t)]->Name + QString::number(f));
            channel += show().fixtureProfiles[size_t(t)]->ChannelsUsed;
        }
        // The count covers slots 1 to 3 whichever types were patched; the type in slot 25 lies
        // outside it.
        show().fixtureProfileCount = 3;
        service->refreshLoadedFixtureTypes();
        // This comes after the loop because it needs the final fixture count; tests call select()
        // only afterwards.
        selection().resizeIcons(show().fixtureCount);
    }
    FixtureSelection &selection() const { return FixtureSelection::of(*console); }
    void select(std::initializer_list<int> fixtures)
    {
        for (int f : fixtures)
            selection().setSelected(f, true);
    }
};

TEST_F(FixtureRemovalTest, TheQuestionNamesEveryFixtureAndYesRemovesThemAndSaves)
{
    patch({1, 2, 1, 3});
    show().setGroup(1, QStringLiteral("Spots"), QStringLiteral("1,3,4,"));
    select({1, 3});
    // The answer has to be queued before the click, since the question is asked and answered
    // inside that call.
    prompter.answers = {Prompter::Answer::Yes};

    removal->removefixture_Click();

    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown[0].text, FixtureRemoval::SelectedQuestion + QStringLiteral("Spot1, Spot3"));
    ShowModel &s = show();
    ASSERT_EQ(s.fixtureCount, 2);
    EXPECT_EQ(s.fixtureName[1], QStringLiteral("Dim2"));
    EXPECT_EQ(s.fixtureName[2], QStringLiteral("Wash4"));
    // Removal renumbers fixtures but does not move them on the channels: Wash4 becomes fixture 2
    // and still starts at 8.
    EXPECT_EQ(s.fixtureStartChannel[2], 8);
    // Fixtures 1 and 3 leave the list, and 4 drops by one for each of them, giving 2.
    EXPECT_EQ(s.fixtureGroupMembers[1], QStringLiteral("2,"));
    // The type no channel names any more is dropped; the later one moves down, slot 25 stays.
    EXPECT_EQ(s.fixtureProfiles[1]->Name, QStringLiteral("Dim"));
    EXPECT_EQ(s.fixtureProfiles[2]->Name, QStringLiteral("Wash"));
    // The vacated slot still holds an object, marked as not taken, rather than a null pointer.
    EXPECT_FALSE(s.fixtureProfiles[3]->taken);
    EXPECT_EQ(s.fixtureProfiles[25]->Name, QStringLiteral("Editor"));
    EXPECT_EQ(s.fixtureProfileCount, 2);
    // The fixtures' type indexes must follow the types that moved: Dim went from slot 2 to 1, Wash
    // from 3 to 2.
    EXPECT_EQ(s.fixtureProfileIndex[1], 1);
    EXPECT_EQ(s.fixtureProfileIndex[2], 2);
    EXPECT_TRUE(QFile::exists(savedShow()));
    EXPECT_FALSE(s.showChanged);
}

TEST_F(FixtureRemovalTest, RemovedChannelsKeepNothingOfTheirFixture)
{
    patch({1, 2});
    ShowModel &s = show();
    // Channels 1 to 3 belong to the Spot. They get non-zero values first, so that the zeros
    // checked later can only come from the removal.
    for (int c = 1; c <= 3; ++c) {
        s.channelInvert[size_t(c)] = s.channelFadeOut[size_t(c)] = s.channelStrobing[size_t(c)] = 1;
        s.channelFades[size_t(c)] = s.channelPilotAuto[size_t(c)] = s.channelSynced[size_t(c)] = 1;
        s.channelPilotMax[size_t(c)] = 200;
        s.channelOwner[size_t(c)] = 3;
        s.channelFixture[size_t(c)] = 1;
    }
    select({1});
    prompter.answers = {Prompter::Answer::Yes};
    removal->removefixture_Click();

    ASSERT_EQ(s.fixtureCount, 1);
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(s.channelFunction[size_t(c)], QStringLiteral("none"));
        EXPECT_EQ(s.channelInvert[size_t(c)] + s.channelFadeOut[size_t(c)] + s.channelStrobing[size_t(c)] +
                      s.channelFades[size_t(c)] + s.channelPilotAuto[size_t(c)] + s.channelSynced[size_t(c)],
                  0)
            << c;
        EXPECT_EQ(s.channelPilotMax[size_t(c)], 0);
        EXPECT_EQ(s.channelOwner[size_t(c)], 0);
        EXPECT_EQ(s.channelFixture[size_t(c)], 0);
        EXPECT_EQ(s.channelMixedColour[size_t(c)], 0);
    }
    // Channel 4 belongs to the Dim that stays, so clearing must stop at the removed fixture's last
    // channel.
    EXPECT_EQ(s.channelFunction[4], QStringLiteral("dimmer"));
}

TEST_F(FixtureRemovalTest, TheOnlyFixtureGoesOnlyWhenSelectedAndAfterYes)
{
    patch({1});
    removal->removefixture_Click();
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(show().fixtureCount, 1);

    select({1});
    prompter.answers = {Prompter::Answer::No};
    removal->removefixture_Click();
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(show().fixtureCount, 1);

    // Nothing is selected again here: the selection outlives a No, and the same click now goes
    // through.
    prompter.answers = {Prompter::Answer::Yes};
    removal->removefixture_Click();
    EXPECT_EQ(show().fixtureCount, 0);
    EXPECT_EQ(show().channelFunction[1], QStringLiteral("none"));
}

TEST_F(FixtureRemovalTest, RemovingTheMatrixKeepsFixturesThatOnlyCarryItsName)
{
    patch({2, 2, 2, 1});
    ShowModel &s = show();
    for (int f : {1, 2}) {
        s.fixtureMatrixName[size_t(f)] = QStringLiteral("Wall");
        s.fixtureMatrixFlag[size_t(f)] = QStringLiteral("YesMatrix");
        s.fixtureMatrixColumn[size_t(f)] = f;
    }
    // Fixture 3 has the matrix name but not the YesMatrix flag, so the name alone must not get it
    // removed.
    s.fixtureMatrixName[3] = QStringLiteral("Wall");
    s.fixtureMatrixRow[3] = 4;
    console->mainState().matrixToDelete = QStringLiteral("Wall");
    prompter.answers = {Prompter::Answer::Yes};

    removal->ClkDeleteMatrix_Click();

    EXPECT_EQ(prompter.shown[0].text, FixtureRemoval::MatrixQuestion + QStringLiteral("Wall"));
    ASSERT_EQ(s.fixtureCount, 2);
    EXPECT_EQ(s.fixtureName[1], QStringLiteral("Dim3"));
    // The surviving Dim3, now fixture 1, also loses its leftover matrix name and row, so nothing
    // refers to the deleted matrix.
    EXPECT_TRUE(s.fixtureMatrixName[1].isEmpty());
    EXPECT_EQ(s.fixtureMatrixRow[1], 0);
    EXPECT_EQ(s.fixtureName[2], QStringLiteral("Spot4"));
    EXPECT_TRUE(console->mainState().matrixToDelete.isEmpty());
}

// patch() is not called, so no channel names a type and each one would look unused. In that state
// the types must be left alone instead of all being dropped.
TEST_F(FixtureRemovalTest, NoTypeIsDroppedWhenNoChannelIsPatched)
{
    ShowModel &s = show();
    s.fixtureProfileCount = 3;
    FixtureRemoval::dropUnusedFixtureTypes(s);
    EXPECT_EQ(s.fixtureProfiles[2]->Name, QStringLiteral("Dim"));
    EXPECT_EQ(s.fixtureProfileCount, 3);
}

} // namespace
