// The channel-class analysis over small shows: role channels and fade-out flags from function
// names, the start channel and type found from the fixture's name, and the sync masters.
#include "PatchTestKit.h"
#include "patch/ChannelAnalysis.h"

namespace
{

// One fixture of the given functions at channel 5, analysed as an icon rebuild and the dimmer
// finder do it.
struct OneFixture {
    ScriptedPrompter prompter;
    ShowModel show;
    ChannelAnalysis analysis{show, prompter};

    explicit OneFixture(const QStringList &functions, int start = 5)
    {
        show.fixtureProfiles[1] = makeType(QStringLiteral("Thing"), functions);
        patchByHand(show, 1, start, 1, QStringLiteral("Thing 1"));
        analysis.analyseRebuiltFixture(1);
        analysis.getFixtureDimmersandFoggers();
    }
};

} // namespace

TEST(ChannelAnalysis, FindsTheRoleChannelsFromTheFunctionNames)
{
    const struct Case {
        const char *what;
        QStringList functions;
        int dimmer, fog, fan, pan, panFine, tilt, tiltFine, shutter, goboRotation;
    } cases[] = {
        // The six-letter test takes a dimmer fine channel too, and the last match wins.
        {"dimmer then fine", {"dimmer", "dimmer fine"}, 6, 0, 0, 0, 0, 0, 0, 0, 0},
        {"capital D", {"Dimmer"}, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"intensity", {"red", "intensity"}, 6, 0, 0, 0, 0, 0, 0, 0, 0},
        {"blanks round the shutter", {" shutter ", "rotating gobo"}, 0, 0, 0, 0, 0, 0, 0, 5, 6},
        {"pan with a blank before it", {" pan", "tilt", "panfine", "tiltfine"}, 0, 0, 0, 0, 7, 6, 8, 0, 0},
        {"pan fine with a blank", {"pan", "pan fine"}, 0, 0, 0, 5, 0, 0, 0, 0, 0},
        {"haze then fog", {"haze", "fog", "haze fan"}, 0, 6, 7, 0, 0, 0, 0, 0, 0},
        {"gobo spin", {"gobospin"}, 0, 0, 0, 0, 0, 0, 0, 0, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        OneFixture f(c.functions);
        const ShowModel &s = f.show;
        EXPECT_EQ(s.fixtureStartChannel[1], 5);
        EXPECT_EQ(s.fixtureProfileIndex[1], 1);
        EXPECT_EQ(s.fixtureDimmerChannel[1], c.dimmer);
        EXPECT_EQ(s.fixtureFogChannel[1], c.fog);
        EXPECT_EQ(s.fixtureFanChannel[1], c.fan);
        EXPECT_EQ(s.fixturePanChannel[1], c.pan);
        EXPECT_EQ(s.fixturePanFineChannel[1], c.panFine);
        EXPECT_EQ(s.fixtureTiltChannel[1], c.tilt);
        EXPECT_EQ(s.fixtureTiltFineChannel[1], c.tiltFine);
        EXPECT_EQ(s.fixtureShutterChannel[1], c.shutter);
        EXPECT_EQ(s.fixtureGoboRotationChannel[1], c.goboRotation);
        EXPECT_TRUE(f.prompter.shown.empty());
    }
}

TEST(ChannelAnalysis, ANoneChannelInsideAFixtureBelongsToNoFixture)
{
    OneFixture f({"red", "none", "blue"});
    EXPECT_EQ(f.show.channelFixture[5], 1);
    EXPECT_EQ(f.show.channelFixture[6], 0);
    EXPECT_EQ(f.show.channelFixture[7], 1);
}

TEST(ChannelAnalysis, FadeOutFlagsFollowTheDimmerOfTheType)
{
    const struct Case {
        const char *what;
        QStringList functions;
        std::vector<int> before; // flags set before the analysis, by channel within the fixture
        std::vector<int> after;
        bool mixer;
    } cases[] = {
        // Without a dimmer the colour channels carry the brightness; everything else loses the flag.
        {"RGBW without dimmer", {"red", "green", "blue", "white", "gobo"}, {0, 0, 0, 0, 1}, {1, 1, 1, 1, 0}, true},
        // With one, only the dimmer fades; the colours keep whatever they had.
        {"RGBW with dimmer", {"dimmer", "red", "green", "blue", "white"}, {0, 1, 0, 1, 0}, {1, 1, 0, 1, 0}, true},
        // CMY never changes; without red, green or blue the dimmer-named channels fade.
        {"CMY without dimmer", {"cyan", "magenta", "yellow", "dimmer fine"}, {1, 0, 1, 0}, {1, 0, 1, 1}, true},
        {"blanks round the names", {" red ", " green", "blue "}, {0, 0, 0}, {1, 1, 1}, true},
        {"no colour", {"pan", "tilt", "strobe"}, {1, 1, 1}, {0, 0, 0}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedPrompter prompter;
        ShowModel show;
        ChannelAnalysis analysis(show, prompter);
        show.fixtureProfiles[1] = makeType(QStringLiteral("Thing"), c.functions);
        patchByHand(show, 1, 5, 1, QStringLiteral("Thing 1"));
        for (size_t i = 0; i < c.before.size(); ++i)
            show.channelFadeOut[5 + i] = c.before[i];
        analysis.analyseRebuiltFixture(1);
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(show.channelFadeOut[5 + i], c.after[i]) << "channel " << i + 1;
        EXPECT_EQ(bool(show.fixtureColourFromMixer[1]), c.mixer);
    }
}

TEST(ChannelAnalysis, AFixtureWhoseNameIsOnNoChannelKeepsItsPlaceAndMayGetTypeOne)
{
    ScriptedPrompter prompter;
    ShowModel show;
    ChannelAnalysis analysis(show, prompter);
    show.fixtureProfiles[1] = makeType(QStringLiteral("Par"), {"red", "green", "blue"});
    patchByHand(show, 1, 1, 1, QStringLiteral("Par 1"));
    show.fixtureName[1] = QStringLiteral("Lost");
    show.fixtureStartChannel[1] = 40;
    analysis.findlightclass(1);
    EXPECT_EQ(show.fixtureStartChannel[1], 40);
    EXPECT_EQ(show.fixtureProfileIndex[1], 1);
    EXPECT_EQ(prompter.messages(), QStringList{QStringLiteral("Show File May Be Corrupt! Fixture:Lost")});

    // Blanks around the names do not matter; the type is found by its trimmed name.
    show.fixtureName[1] = QStringLiteral(" Par 1 ");
    show.fixtureProfiles[2] = makeType(QStringLiteral("Par "), {"red"});
    show.fixtureProfileCount = 2;
    show.channelProfileName[1] = QStringLiteral("Par");
    show.fixtureProfiles[1]->Name = QStringLiteral("Other");
    analysis.findlightclass(1);
    EXPECT_EQ(show.fixtureStartChannel[1], 1);
    EXPECT_EQ(show.fixtureProfileIndex[1], 2);
}

TEST(ChannelAnalysis, AFixtureOfNoChannelsHasNoRolesAndKeepsItsMixerFlag)
{
    ScriptedPrompter prompter;
    ShowModel show;
    ChannelAnalysis analysis(show, prompter);
    show.fixtureProfiles[1] = makeType(QStringLiteral("Empty"), {});
    show.fixtureName[1] = QStringLiteral("Empty 1");
    show.channelFixtureName[3] = QStringLiteral("Empty 1");
    show.channelProfileName[3] = QStringLiteral("Empty");
    show.fixtureCount = 1;
    show.fixtureProfileCount = 1;
    show.fixtureColourFromMixer[1] = true;
    show.fixtureDimmerChannel[1] = 9;
    analysis.analyseRebuiltFixture(1);
    analysis.getFixtureDimmersandFoggers();
    EXPECT_TRUE(show.fixtureColourFromMixer[1]);
    EXPECT_EQ(show.fixtureDimmerChannel[1], 0);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST(ChannelAnalysis, AFixtureRunningPastTheChannelsIsReportedAndStopsTheDimmerFinder)
{
    ScriptedPrompter prompter;
    ShowModel show;
    ChannelAnalysis analysis(show, prompter);
    show.fixtureProfiles[1] = makeType(QStringLiteral("Dim"), {"dimmer", "dimmer"});
    patchByHand(show, 1, 1, 1, QStringLiteral("Dim 1"));
    patchByHand(show, 2, 10, 1, QStringLiteral("Dim 2"));
    analysis.findlightclass(1);
    analysis.findlightclass(2);
    show.fixtureStartChannel[2] = 512; // its second channel would be 513
    show.fixtureDimmerChannel[2] = 7;
    analysis.getFixtureDimmersandFoggers();
    EXPECT_EQ(show.fixtureDimmerChannel[1], 2);
    EXPECT_EQ(show.fixtureDimmerChannel[2], 0);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("error in getDimmersandFoggers: Subscript out of range"));
}

TEST(ChannelAnalysis, TheLastChannelNamingASourceDecidesItsSyncMaster)
{
    ScriptedPrompter prompter;
    ShowModel show;
    ChannelAnalysis analysis(show, prompter);
    show.channelSyncSource[10] = 5;
    show.channelSynced[10] = true;
    analysis.findSyncChannels();
    EXPECT_TRUE(show.channelSyncMaster[5]);
    show.channelSyncSource[20] = 5;
    analysis.findSyncChannels();
    EXPECT_FALSE(show.channelSyncMaster[5]);
}

// A pass over every fixture finds each one's channels by name once for all of them: it must give
// what the one-by-one scan gives, blanks, a name on two channels (the last wins) and a lost name included.
TEST(ChannelAnalysis, AWholeShowPassFindsWhatTheOneByOneScanFinds)
{
    auto build = [](ShowModel &show) {
        show.fixtureProfiles[1] = makeType(QStringLiteral("Par"), {"red", "green", "blue"});
        show.fixtureProfiles[2] = makeType(QStringLiteral("Spot"), {"dimmer", "pan", "tilt", "shutter"});
        patchByHand(show, 1, 1, 1, QStringLiteral("Par 1"));
        patchByHand(show, 2, 10, 2, QStringLiteral(" Spot 1"));
        patchByHand(show, 3, 20, 1, QStringLiteral("Twice"));
        patchByHand(show, 4, 30, 2, QStringLiteral("Twice "));
        show.fixtureName[3] = QStringLiteral("Twice");
        show.fixtureName[4] = QStringLiteral("Nowhere");
    };
    ScriptedPrompter onePrompter, allPrompter;
    ShowModel one, all;
    build(one);
    build(all);
    ChannelAnalysis byOne(one, onePrompter), byAll(all, allPrompter);
    for (int f = 1; f <= 4; ++f)
        byOne.analyseRebuiltFixture(f);
    byAll.analyseRebuiltFixtures(1, 4);
    EXPECT_EQ(all.fixtureStartChannel[3], 30);
    for (int f = 1; f <= 4; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(all.fixtureStartChannel[size_t(f)], one.fixtureStartChannel[size_t(f)]);
        EXPECT_EQ(all.fixtureProfileIndex[size_t(f)], one.fixtureProfileIndex[size_t(f)]);
        EXPECT_EQ(all.fixturePanChannel[size_t(f)], one.fixturePanChannel[size_t(f)]);
        EXPECT_EQ(all.fixtureShutterChannel[size_t(f)], one.fixtureShutterChannel[size_t(f)]);
    }
    EXPECT_EQ(allPrompter.messages(), onePrompter.messages());
}
