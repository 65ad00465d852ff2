// The chase effects: the level wave createFX (its curve, the colour families, levels held to a DMX
// byte, the warning on a stopped playback) and the two-value chase (growing the playback, the pattern
// per fixture, range names and typed levels, the shift that follows), with the lists they offer.
#include "ShapeRig.h"
#include "shapes/ChannelChaseLists.h"

namespace
{

class ChaseFxTest : public ShapeRig
{
protected:
    int colourMix = 0;
    void SetUp() override
    {
        ShapeRig::SetUp();
        colourMix = addType({"dimmer", "red", "green", "blue", "cyan", "magenta", "yellow", "gobo"});
    }
    std::vector<int> column(int channel, int n = 1) const
    {
        std::vector<int> levels;
        for (int s = 1; s <= steps(n); ++s)
            levels.push_back(at(channel, s, n));
        return levels;
    }
    void running() { playback().timerStatus = true; }
};

TEST_F(ChaseFxTest, TheWaveRunsBetweenTheLowAndTheHighLevel)
{
    struct Case {
        int n, high, low, mult;
        bool sine;
        std::vector<int> first;
    };
    const Case cases[] = {
        {12, 200, 100, 1, true, {100, 150, 187, 200, 187, 150, 100, 150}},
        {12, 200, 100, 1, false, {200, 187, 150, 100}},
        {20, 255, 0, 1, true, {0, 79, 150, 206, 243, 255, 243}},
        {20, 255, 0, 1, false, {255, 243, 206}},
        {4, 0, 100, 1, false, {200, 100, 200, 100}}, // high below low: upwards from the low level
        {0, 10, 0, 1, true, {0, 3, 6}},               // no steps: 20 of them
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " steps, sine " << c.sine);
        const std::vector<int> wave = ChaseFx::levels(c.n, c.high, c.low, c.mult, c.sine);
        EXPECT_EQ(int(wave.size()), c.n == 0 ? 20 : c.n);
        EXPECT_EQ(std::vector<int>(wave.begin(), wave.begin() + long(c.first.size())), c.first);
    }
    // 100 steps: 4 degrees a step, one turn of 91 levels.
    EXPECT_EQ(ChaseFx::levels(100, 255, 0, 1, true).size(), 91u);
}

TEST_F(ChaseFxTest, CreateFXWritesTheChosenFunctionOfTheSelectedFixtures)
{
    const int a = addHead(1), b = addHead(5), c = addHead(9);
    selectOnly({a, c});
    withSteps(12);
    running();
    generator->panUsesSine = true;
    fx->createFX(200, 100, 1, 7, QStringLiteral(" dimmer "));
    const std::vector<int> expected = {100, 150, 187, 200, 187, 150, 100, 150, 187, 200, 187, 150};
    EXPECT_EQ(column(1), expected);
    EXPECT_EQ(column(9), expected);
    EXPECT_EQ(column(5), std::vector<int>(12, 0)); // not selected
    EXPECT_EQ(show().channelOwner[1], 1);
    EXPECT_TRUE(prompter.shown.empty()); // the playback runs: no warning
    (void)b;

    // A level beyond a DMX byte is written as 255, not dropped.
    fx->createFX(320, 0, 1, 1, QStringLiteral("dimmer"));
    EXPECT_EQ(at(1, 4), 255);
    EXPECT_EQ(at(1, 1), 0);
}

TEST_F(ChaseFxTest, RgbAndCmyBothDriveAllSixColours)
{
    const int f = addFixture(colourMix, 1);
    selectOnly({f});
    for (const char *family : {"RGB", "CMY"}) {
        SCOPED_TRACE(family);
        withSteps(4);
        for (int ch = 1; ch <= 8; ++ch)
            for (int s = 1; s <= 4; ++s)
                manager->commands().recieveChaserValueData(ch, s, 0, 1);
        running();
        generator->panUsesSine = false;
        fx->createFX(200, 100, 1, 1, QString::fromLatin1(family));
        for (int ch = 2; ch <= 7; ++ch)
            EXPECT_EQ(column(ch), (std::vector<int>{200, 100, 200, 100})) << ch;
        EXPECT_EQ(column(1), std::vector<int>(4, 0)); // the dimmer is no colour
        EXPECT_EQ(column(8), std::vector<int>(4, 0));
    }
}

TEST_F(ChaseFxTest, AStoppedPlaybackIsWarnedAboutAndStillWritten)
{
    const int f = addHead(1);
    selectOnly({f});
    withSteps(100);
    fx->createFX(255, 0, 1, 1, QStringLiteral("gobo"));
    EXPECT_EQ(prompter.messages(), QStringList{ChaseFx::BestResults});
    // One turn of 91 levels ends the playback before its end point.
    EXPECT_EQ(steps(), 90);
    EXPECT_EQ(at(4, 1), 255);
}

// --- the two-value chase -------------------------------------------------------------------------

class TwoValueChase : public ChaseFxTest
{
protected:
    std::vector<int> heads;
    void SetUp() override
    {
        ChaseFxTest::SetUp();
        // The gobo (profile channel 4) names its ranges in the column after it.
        ClsFixture &type = *show().fixtureProfiles[size_t(headType)];
        type.setProperties(1, 5, QStringLiteral("Open"));
        type.setFrom(1, 5, 12);
        type.setProperties(2, 5, QStringLiteral("Star.bmp"));
        type.setFrom(2, 5, 40);
        for (int start : {1, 5, 9, 13})
            heads.push_back(addHead(start));
        selectInList({1, 2, 3, 4});
    }
    int gobo(int fixture) const { return show().fixtureStartChannel[size_t(fixture)] + 3; }
};

TEST_F(TwoValueChase, GrowsThePlaybackAndRunsThePatternAcrossTheFixtures)
{
    withSteps(2);
    setLive(1, 180); // the dimmer keeps its look in every step
    ASSERT_TRUE(fx->cmdCreateChase(QStringLiteral("gobo"), {QStringLiteral("200"), false}, {QStringLiteral("100"), false},
                                   QStringLiteral("1"), QStringLiteral("1")));
    EXPECT_EQ(steps(), 4);
    EXPECT_EQ(generator->stepEnd, 4);
    EXPECT_EQ(generator->selectedFixtureCount, 4);
    // Every fixture got 200, 100, 0, 0; the shift turned it by 1, 2, 3 and 4 steps.
    EXPECT_EQ(column(gobo(1)), (std::vector<int>{100, 0, 0, 200}));
    EXPECT_EQ(column(gobo(2)), (std::vector<int>{0, 0, 200, 100}));
    EXPECT_EQ(column(gobo(3)), (std::vector<int>{0, 200, 100, 0}));
    EXPECT_EQ(column(gobo(4)), (std::vector<int>{200, 100, 0, 0}));
    EXPECT_EQ(column(1), std::vector<int>(4, 180));
    EXPECT_TRUE(manager->queries().getChaserFlag(1));
    EXPECT_EQ(prompter.messages(), QStringList{ChaseFx::BestResults});
}

TEST_F(TwoValueChase, RangeNamesAreLookedUpPerFixtureAndTypedLevelsTakenAsTheyAre)
{
    withSteps(8);
    generator->setStepRange(1, 8); // as the window shows the playback
    running();
    // Value 2 typed (its list disabled) while value 1 is a range name: the typed level counts.
    ASSERT_TRUE(fx->cmdCreateChase(QStringLiteral("gobo"), {QStringLiteral(" OPEN "), true}, {QStringLiteral("200"), false},
                                   QStringLiteral("0"), QStringLiteral("4")));
    // Four fixtures share offset 1: 200, 0, 0, 12 repeated over the eight steps.
    for (int f : heads)
        EXPECT_EQ(column(gobo(f)), (std::vector<int>{200, 0, 0, 12, 200, 0, 0, 12})) << f;
    // An unknown name gives 0; a typed level beyond a byte is held to 255.
    ASSERT_TRUE(fx->cmdCreateChase(QStringLiteral("gobo"), {QStringLiteral("nothing"), true}, {QStringLiteral("999"), false},
                                   QStringLiteral("0"), QStringLiteral("4")));
    EXPECT_EQ(column(gobo(1)), (std::vector<int>{255, 0, 0, 0, 255, 0, 0, 0}));
}

TEST_F(TwoValueChase, AShiftBoxWithoutANumberWritesNothing)
{
    withSteps(4);
    manager->commands().recieveChaserValueData(gobo(1), 1, 77, 1);
    EXPECT_FALSE(fx->cmdCreateChase(QStringLiteral("gobo"), {QStringLiteral("1"), false}, {QStringLiteral("2"), false},
                                    QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_EQ(at(gobo(1), 1), 77);
    EXPECT_FALSE(manager->queries().getChaserFlag(1));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("General error"))) << prompter.lastMessage().toStdString();
}

TEST_F(TwoValueChase, TheListsOfferWhatEverySelectedFixtureHas)
{
    ChannelChaseLists &lists = fx->lists();
    int selected = 0;
    EXPECT_EQ(lists.channelFunctionsOfSelection(selected),
              (QStringList{"dimmer", "pan", "tilt", "gobo"}));
    EXPECT_EQ(selected, 4);
    EXPECT_EQ(lists.sharedValueNames(QStringLiteral("gobo")), (QStringList{"open", "star.bmp"}));

    // A colour fixture in the selection: only what both kinds have is left.
    const int mix = addFixture(colourMix, 17);
    selectInList({1, mix});
    EXPECT_EQ(lists.channelFunctionsOfSelection(selected), (QStringList{"dimmer", "gobo"}));
    EXPECT_TRUE(lists.sharedValueNames(QStringLiteral("gobo")).isEmpty()); // the mix names none

    // A range on profile channel 36, shared by every selected fixture, is offered.
    QStringList functions;
    for (int p = 1; p <= 36; ++p)
        functions << QStringLiteral("fn%1").arg(p);
    const int wide = addType(functions);
    ClsFixture &type = *show().fixtureProfiles[size_t(wide)];
    type.setProperties(3, 37, QStringLiteral("Last"));
    type.setFrom(3, 37, 250);
    const int w1 = addFixture(wide, 100), w2 = addFixture(wide, 200);
    selectInList({w1, w2});
    EXPECT_EQ(lists.sharedValueNames(QStringLiteral("fn36")), QStringList{"last"});
    EXPECT_EQ(lists.findProfileChannel(QStringLiteral(" fn36 "), w1), 36);
    EXPECT_EQ(lists.findRangeStartValue(w2, QStringLiteral("LAST"), QStringLiteral("fn36")), 250);
    EXPECT_EQ(lists.findRangeStartValue(w2, QString(), QStringLiteral("fn36")), 0);

    // The FX channel list: every function once, then the colour families.
    EXPECT_EQ(ChannelChaseLists::fxChannelEntries(show()).mid(0, 4), (QStringList{"dimmer", "pan", "tilt", "gobo"}));
    EXPECT_EQ(ChannelChaseLists::fxChannelEntries(show()).mid(4, 7),
              (QStringList{"red", "green", "blue", "cyan", "magenta", "yellow", "fn1"}));
    EXPECT_TRUE(ChannelChaseLists::fxChannelEntries(show()).endsWith(QStringLiteral("CMY")));
}

TEST_F(ChaseFxTest, FxChannelListGainsTheFamiliesFromRedOrCyanAlone)
{
    show().fixtureProfiles[size_t(colourMix)].reset(); // red left, no cyan
    ClsFixture &colour = *show().fixtureProfiles[size_t(colourType)];
    for (const char *name : {"red", "cyan"}) {
        colour.setChannel_prop(2, QString::fromLatin1(name));
        const QStringList entries = ChannelChaseLists::fxChannelEntries(show());
        EXPECT_EQ(entries.mid(entries.size() - 2), (QStringList{"RGB", "CMY"})) << name;
    }
    colour.setChannel_prop(2, QStringLiteral("amber"));
    EXPECT_FALSE(ChannelChaseLists::fxChannelEntries(show()).contains(QStringLiteral("RGB")));
}

} // namespace
