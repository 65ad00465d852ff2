// The colour chase builder and its shift: the level tables, the role channels of RGB, multi-cell and
// CMY fixtures, who takes part, ownership, the step count and GO, and the shift across fixtures.
#include "ColourChaseRig.h"

namespace {

class ColourChaseBuilderTest : public ColourChaseRig
{
};

TEST_F(ColourChaseBuilderTest, TablesAndAnRgbwFixtureAdvancedByOneStep)
{
    const int rgbw = addColourType({"dimmer", "red", "green", "blue", "white", "amber"});
    const int f = addFixture(rgbw, 1);
    selectOnly({f});
    const std::vector<int32_t> colours{colour(255, 128, 0), colour(0, 0, 255)};

    const ColourChaseBuilder::LevelTables t = ColourChaseBuilder::levelTables(colours, 6);
    ASSERT_EQ(t.length(), 12);
    for (int j = 1; j <= 12; ++j) {
        EXPECT_EQ(t.chaseRed[size_t(j)], j % 2 ? 255 : 0) << j;
        EXPECT_EQ(t.chaseGreen[size_t(j)], j % 2 ? 128 : 0) << j;
        EXPECT_EQ(t.chaseBlue[size_t(j)], j % 2 ? 0 : 255) << j;
        EXPECT_EQ(t.chaseWhite[size_t(j)], 0) << j;
        EXPECT_EQ(t.chaseAmber[size_t(j)], t.chaseRed[size_t(j)]) << j;
    }

    const ColourChaseBuilder::Written w = builder->createRGBChase(1, colours, 6, QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_TRUE(w.rgb);
    EXPECT_FALSE(w.multi || w.cmy);
    // The shift starts at 1: the fixture runs one step ahead.
    EXPECT_EQ(levels(channelOf(f, QStringLiteral("red")), 6), (std::vector<int>{0, 255, 0, 255, 0, 255}));
    EXPECT_EQ(levels(channelOf(f, QStringLiteral("blue")), 6), (std::vector<int>{255, 0, 255, 0, 255, 0}));
    EXPECT_EQ(levels(channelOf(f, QStringLiteral("amber")), 6), levels(channelOf(f, QStringLiteral("red")), 6));
    EXPECT_EQ(levels(channelOf(f, QStringLiteral("white")), 6), std::vector<int>(6, 0));
    EXPECT_EQ(steps(), 6);
    EXPECT_TRUE(manager->queries().getChaserFlag(1));

    const ColourChaseBuilder::LevelTables mixed = ColourChaseBuilder::levelTables({colour(60, 180, 120)}, 1);
    EXPECT_EQ(mixed.chaseWhite[1], 60);
    EXPECT_EQ(mixed.chaseWhite1[1], 60);
    EXPECT_EQ(mixed.chaseAmber[1], 60);
    EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.lastMessage().toStdString();
}

TEST_F(ColourChaseBuilderTest, MultiCellFixturesShowTheStepsAheadAtAnyLength)
{
    const int multi = addColourType({"red", "green", "blue", "white", "red1", "green1", "blue1", "red2", "green2",
                                     "blue2", "red3", "green3", "blue3"});
    const int f = addFixture(multi, 1);
    selectOnly({f});
    const std::vector<int32_t> three{colour(10, 0, 0), colour(20, 0, 0), colour(30, 0, 0)};
    builder->createRGBChase(1, three, 6, QStringLiteral("1"), QStringLiteral("1"));
    const std::vector<int> red = levels(channelOf(f, QStringLiteral("red")), 6);
    for (int cell = 1; cell <= 3; ++cell) {
        const std::vector<int> ahead = levels(channelOf(f, QStringLiteral("red%1").arg(cell)), 6);
        for (int j = 1; j <= 6; ++j)
            EXPECT_EQ(ahead[size_t(j - 1)], red[size_t((j - 1 + cell) % 6)]) << "cell " << cell << " step " << j;
    }

    // Two steps: every cell is still written (the tables are read round their end).
    const ColourChaseBuilder::Written w = builder->createRGBChase(1, three, 2, QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_TRUE(w.multi);
    EXPECT_EQ(steps(), 2);
    EXPECT_GT(at(channelOf(f, QStringLiteral("red3")), 1) + at(channelOf(f, QStringLiteral("red3")), 2), 0);
    EXPECT_FALSE(prompter.messages().join(QString()).contains(QStringLiteral("Error in RGB CHase Create")));

    // Nine colours over four steps: the four steps are written, and the button turns green.
    for (int i = 1; i <= 9; ++i)
        editor->addColorToList(colour(i * 20, 0, 0));
    editor->hsldrNumberOfSteps.setMaximum(250);
    editor->hsldrNumberOfSteps.setValue(4);
    EXPECT_TRUE(editor->cmdCreateChase_Click());
    EXPECT_TRUE(editor->chaseBuilt);
    EXPECT_EQ(steps(), 4);
    EXPECT_EQ(levels(channelOf(f, QStringLiteral("red")), 4), (std::vector<int>{40, 60, 80, 20}));

    // Nothing selected: nothing written, the button stays red.
    selectOnly({});
    EXPECT_FALSE(editor->cmdCreateChase_Click());
    EXPECT_FALSE(editor->chaseBuilt);
}

// "Create Chase" with only fixtures that mix no colour selected (a moving head, a dimmer): the
// operator is told, and the playback keeps its steps and does not start (a playback stretched to
// the chase's length with nothing in the new steps would take the selected fixtures' looks away).
TEST_F(ColourChaseBuilderTest, ABuildThatReachesNoColourFixtureLeavesThePlaybackAlone)
{
    const int dimmerOnly = addColourType({"dimmer", "pan", "tilt"});
    const int f = addFixture(dimmerOnly, 1);
    const int dimmer = channelOf(f, QStringLiteral("dimmer"));
    withSteps(2).stepLevel(dimmer, 1) = 255;
    selectOnly({f});
    editor->addColorToList(colour(255, 0, 0));
    editor->hsldrNumberOfSteps.setMaximum(250);
    editor->hsldrNumberOfSteps.setValue(12);
    const size_t before = prompter.shown.size();
    EXPECT_FALSE(editor->cmdCreateChase_Click());
    EXPECT_FALSE(editor->chaseBuilt);
    EXPECT_EQ(steps(), 2);
    EXPECT_EQ(at(dimmer, 1), 255);
    EXPECT_FALSE(manager->queries().getChaserFlag(1));
    ASSERT_EQ(prompter.shown.size(), before + 1);
    EXPECT_EQ(prompter.lastMessage(), QString::fromLatin1(ColourChaseBuilder::NoColourFixture));
}

TEST_F(ColourChaseBuilderTest, WhoTakesPartAndOwnership)
{
    const int plainRgb = addColourType({"red", "green", "blue"});
    const int both = addColourType({"red", "green", "blue", "cyan", "magenta", "yellow"});
    const int cmy = addColourType({"cyan", "magenta", "yellow"});
    const int rgbw = addColourType({"red", "green", "blue", "white"});
    const int a = addFixture(plainRgb, 1);  // no white, amber or mixer flag: nothing
    const int b = addFixture(both, 10);     // mixer flag: RGB only
    const int c = addFixture(cmy, 20);      // mixer flag: CMY
    const int d = addFixture(rgbw, 30);     // red owned by a priority-8 playback
    show().fixtureColourFromMixer[size_t(b)] = 1;
    show().fixtureColourFromMixer[size_t(c)] = 1;
    const int ownedRed = channelOf(d, QStringLiteral("red"));
    playback(2).setPriority(8);
    show().channelOwner[size_t(ownedRed)] = 2;
    // Each alone: the shift copies the last selected fixture's pattern into every selected one.
    const auto build = [&](int fixture) {
        selectOnly({});
        selection().setSelected(fixture, true);
        return builder->createRGBChase(1, {colour(200, 100, 50)}, 3, QStringLiteral("0"), QStringLiteral("1"));
    };
    EXPECT_FALSE(build(a).any());
    EXPECT_EQ(levels(channelOf(a, QStringLiteral("red")), 3), std::vector<int>(3, 0));
    EXPECT_TRUE(build(b).rgb);
    EXPECT_EQ(levels(channelOf(b, QStringLiteral("red")), 3), std::vector<int>(3, 200));
    EXPECT_EQ(levels(channelOf(b, QStringLiteral("cyan")), 3), std::vector<int>(3, 0));
    EXPECT_TRUE(build(c).cmy);
    EXPECT_EQ(levels(channelOf(c, QStringLiteral("cyan")), 3), std::vector<int>(3, 55));
    EXPECT_EQ(levels(channelOf(c, QStringLiteral("yellow")), 3), std::vector<int>(3, 205));
    build(d);
    EXPECT_EQ(levels(ownedRed, 3), std::vector<int>(3, 0));
    EXPECT_EQ(show().channelOwner[size_t(ownedRed)], 2);
    EXPECT_EQ(levels(channelOf(d, QStringLiteral("green")), 3), std::vector<int>(3, 100));
}

// Five fixtures, every one holding L1 .. Ln in its red channel (L = 10 x step); the shifted levels.
struct ShiftCase {
    int steps, phase, group;
    std::vector<int> shifts; // per fixture: step k then shows L((k + s - 1) mod n + 1)
};

TEST_F(ColourChaseBuilderTest, TheShiftWalksGroupsAcrossTheSelection)
{
    const int rgbw = addColourType({"red", "green", "blue", "white"});
    const int noRed = addColourType({"green", "blue", "white"});
    const ShiftCase cases[] = {{6, 2, 2, {1, 1, 3, 3, 5}}, {12, 3, 1, {1, 4, 7, 10, 1}}, {4, 0, 1, {1, 1, 1, 1, 1}}};
    std::vector<int> fixtures;
    for (int i = 0; i < 5; ++i)
        fixtures.push_back(addFixture(rgbw, 1 + 4 * i));
    for (const ShiftCase &k : cases) {
        for (int f = 1; f <= show().fixtureCount; ++f)
            selection().setSelected(f, true);
        for (int f : fixtures)
            for (int s = 1; s <= k.steps; ++s)
                manager->commands().recieveChaserValueData(channelOf(f, QStringLiteral("red")), s, 10 * s, 1);
        builder->rgbShiftShape(QStringLiteral("red"), k.steps, QString::number(k.phase), QString::number(k.group));
        for (size_t i = 0; i < fixtures.size(); ++i)
            for (int s = 1; s <= k.steps; ++s)
                EXPECT_EQ(at(channelOf(fixtures[i], QStringLiteral("red")), s),
                          10 * ((s + k.shifts[i] - 1) % k.steps + 1))
                    << k.steps << " steps, fixture " << i + 1 << ", step " << s;
    }

    // A selected fixture without the channel still counts in its group: with f = 1 and p = 1 the
    // fixture after it takes shift 2.
    const int gap = addFixture(noRed, 40);
    const int after = addFixture(rgbw, 50);
    for (int s = 1; s <= 4; ++s)
        manager->commands().recieveChaserValueData(channelOf(after, QStringLiteral("red")), s, 10 * s, 1);
    selectOnly({gap, after});
    builder->rgbShiftShape(QStringLiteral("red"), 4, QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(levels(channelOf(after, QStringLiteral("red")), 4), (std::vector<int>{30, 40, 10, 20}));
}

} // namespace
