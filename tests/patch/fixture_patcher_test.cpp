// Whole patch runs on a console with the show files: channels, names, classification, placement,
// matrix addresses, groups, the show saved, and refusals that leave the show untouched.
#include "PatchTestKit.h"
#include "patch/FixturePatcher.h"
#include "patch/StrobeClassification.h"

namespace
{

const QStringList Spot3 = {"pan", "tilt", "dimmer"};

// What a refused patch must leave as it was.
struct Snapshot {
    std::vector<QString> functions, names, profiles, layers;
    std::vector<uint8_t> fades, inverts;
    int fixtureCount, typeCount;
    size_t typeSlots;

    explicit Snapshot(const ShowModel &s)
        : functions(s.channelFunction), names(s.channelFixtureName), profiles(s.channelProfileName),
          layers(s.layerNames), fades(s.channelFades), inverts(s.channelInvert), fixtureCount(s.fixtureCount),
          typeCount(s.fixtureProfileCount), typeSlots(s.fixtureProfiles.size())
    {
    }
    bool operator==(const Snapshot &) const = default;
};

} // namespace

using FixturePatch = PatchRig;

TEST_F(FixturePatch, TwoSpotsAtBoxTenOfUniverseTwoTakeChannels522To527AndTheShowIsSaved)
{
    universes(2);
    show().channelPilotStep[1] = 9; // the operator's scene interval elsewhere stays
    ASSERT_EQ(FixturePatcher(*service).newOKbutton_Click(patchOf(QStringLiteral("Spot"), Spot3, 2, 10, 2)),
              FixturePatcher::Outcome::Patched);
    const ShowModel &s = show();
    EXPECT_EQ(s.fixtureCount, 2);
    EXPECT_EQ(s.channelFixtureName[522], QStringLiteral("Spot 1"));
    EXPECT_EQ(s.channelFixtureName[525], QStringLiteral("Spot 2"));
    for (int c = 522; c <= 527; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(s.channelProfileName[size_t(c)], QStringLiteral("Spot"));
        EXPECT_EQ(s.channelFunction[size_t(c)], Spot3[(c - 522) % 3]);
        if (c != 522 && c != 525) {
            EXPECT_TRUE(s.channelFixtureName[size_t(c)].isEmpty());
        }
    }
    EXPECT_EQ(s.channelFunction[521], QStringLiteral("none"));
    EXPECT_EQ(s.channelFunction[528], QStringLiteral("none"));
    // The analysis found them again from their names.
    EXPECT_EQ(s.fixtureStartChannel[1], 522);
    EXPECT_EQ(s.fixtureStartChannel[2], 525);
    EXPECT_EQ(s.fixtureDimmerChannel[2], 527);
    EXPECT_EQ(s.fixturePanChannel[1], 522);
    const int k = s.fixtureProfileIndex[1];
    ASSERT_GE(k, 1);
    EXPECT_EQ(s.fixtureProfiles[size_t(k)]->Name, QStringLiteral("Spot"));
    EXPECT_EQ(s.fixtureProfiles[size_t(k)]->ChannelsUsed, 3);
    // ZID-Iziva steps for the new channels.
    EXPECT_EQ(s.channelPilotStep[522], 1);
    EXPECT_EQ(s.channelPilotStep[524], 5);
    EXPECT_EQ(s.channelPilotStep[1], 9);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("2 Spot(s) loaded"));
    EXPECT_FALSE(s.showChanged);
    EXPECT_FALSE(readAll(savedShow()).isEmpty());
}

TEST_F(FixturePatch, NamesCountOnAndNeverRepeatAnExistingName)
{
    FixturePatcher patcher(*service);
    ASSERT_EQ(patcher.newOKbutton_Click(patchOf(QStringLiteral("Spot"), Spot3, 2, 1)), FixturePatcher::Outcome::Patched);
    // The same type again: the operator keeps one profile for both runs.
    prompter.answers = {Prompter::Answer::Yes};
    ASSERT_EQ(patcher.newOKbutton_Click(patchOf(QStringLiteral("Spot "), Spot3, 2, 20)), FixturePatcher::Outcome::Patched);
    EXPECT_EQ(show().fixtureName[3], QStringLiteral("Spot 3 1"));
    EXPECT_EQ(show().fixtureName[4], QStringLiteral("Spot 4 2"));

    // "Spot 1" and "Spot 3 1" go (their channels cleared, the rest renumbered): with two left of
    // the type, the second new fixture would be "Spot 4 2" again.
    for (int first : {1, 20})
        for (int c = first; c < first + 3; ++c) {
            show().channelFunction[size_t(c)] = QStringLiteral("none");
            show().channelFixtureName[size_t(c)].clear();
            show().channelProfileName[size_t(c)].clear();
        }
    show().fixtureName[1] = QStringLiteral("Spot 2");
    show().fixtureName[2] = QStringLiteral("Spot 4 2");
    show().fixtureCount = 2;
    prompter.answers = {Prompter::Answer::Yes};
    ASSERT_EQ(patcher.newOKbutton_Click(patchOf(QStringLiteral("Spot"), Spot3, 2, 40)), FixturePatcher::Outcome::Patched);
    EXPECT_EQ(show().fixtureName[3], QStringLiteral("Spot 3 1"));
    EXPECT_EQ(show().fixtureName[4], QStringLiteral("Spot 5 2"));
}

TEST(FixtureNames, RaiseTheCountPastTakenNames)
{
    const QSet<QString> taken = {QStringLiteral("Spot 1"), QStringLiteral("Spot 3 1")};
    EXPECT_EQ(FixturePatcher::fixtureNameFor(QStringLiteral("Spot"), 2, 0, taken), QStringLiteral("Spot 2"));
    EXPECT_EQ(FixturePatcher::fixtureNameFor(QStringLiteral("Spot"), 1, 0, taken), QStringLiteral("Spot 2 1"));
    EXPECT_EQ(FixturePatcher::fixtureNameFor(QStringLiteral(" Spot "), 1, 2, taken), QStringLiteral("Spot 4 1"));
}

TEST_F(FixturePatch, ClassifiesEveryChannelAndOverwritesWhatAnEarlierFixtureLeft)
{
    // A shutter whose ranges (one channel index up, as the editor keeps them) name the strobe part.
    auto profile = makeType(QStringLiteral("Head"), {"dimmer", "shutter", "pan", "tilt", "red", "strobe rate"});
    profile->setProperties(1, 3, QStringLiteral("closed"));
    profile->setProperties(2, 3, QStringLiteral(" Strobe slow-fast "));
    profile->setFrom(2, 3, 16);
    profile->setToo(2, 3, 131);
    PatchInputs in = patchOf(QStringLiteral("Head"), {"dimmer", "shutter", "pan", "tilt", "red", "strobe rate"}, 2, 1);
    in.profile = profile.get();
    in.options.fadePanTilt = true;
    in.options.inverseTilt = true;
    // Left behind on the channels by a fixture removed before.
    for (int c = 1; c <= 12; ++c) {
        show().channelInvert[size_t(c)] = true;
        show().channelPilotAuto[size_t(c)] = true;
        show().channelStrobeIntensity[size_t(c)] = true;
    }
    ASSERT_EQ(FixturePatcher(*service).newOKbutton_Click(in), FixturePatcher::Outcome::Patched);
    const ShowModel &s = show();
    const struct {
        int channel;
        bool fades, invert, strobeIntensity, strobeRate;
        int low, high;
    } expected[] = {
        {1, false, false, true, false, 0, 0},   // the dimmer: its type has a strobe channel, after it
        {2, false, false, false, true, 16, 131}, // the shutter's strobe range
        {3, true, false, false, false, 0, 0},   // pan: fades, not inverted
        {4, true, true, false, false, 0, 0},    // tilt: fades and inverted
        {5, false, false, false, false, 0, 0},  // red: colour fades not asked for
        {6, false, false, false, true, 0, 255}, // strobe rate without strobe ranges
        {7, false, false, true, false, 0, 0},   // the second fixture's dimmer alike
    };
    for (const auto &e : expected) {
        SCOPED_TRACE(e.channel);
        const size_t c = size_t(e.channel);
        EXPECT_EQ(bool(s.channelFades[c]), e.fades);
        EXPECT_EQ(bool(s.channelInvert[c]), e.invert);
        EXPECT_EQ(bool(s.channelStrobeIntensity[c]), e.strobeIntensity);
        EXPECT_EQ(bool(s.channelStrobeRate[c]), e.strobeRate);
        EXPECT_EQ(s.strobeRateLow[c], e.low);
        EXPECT_EQ(s.strobeRateHigh[c], e.high);
        EXPECT_FALSE(s.channelPilotAuto[c]);
    }
}

// A type strobes by any of its channels, wherever it stands; a shutter only by a range named for it.
TEST(StrobeTypes, ATypesDimmerIsStrobeIntensityWhenTheTypeHasAStrobeChannel)
{
    const struct {
        std::vector<QString> functions;
        const char *shutterRange; // the range name of a shutter at channel 2
        bool strobes;
    } cases[] = {
        {{"dimmer", "shutter"}, " Strobe slow-fast ", true},
        {{"dimmer", "shutter"}, "STRB", true},
        {{"dimmer", "shutter"}, "open", false},
        {{"dimmer", "strobe rate"}, "", true},
        {{"strobe intensity", "dimmer"}, "", true},
        {{"dimmer", "pan"}, "strobe", false}, // a strobe range on a channel that is no shutter
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.functions[1].toStdString() + " / " + c.shutterRange);
        auto type = makeType(QStringLiteral("Head"), {c.functions[0], c.functions[1]});
        type->setProperties(1, 3, QString::fromLatin1(c.shutterRange));
        EXPECT_EQ(StrobeClassification::typeStrobes(c.functions, type.get()), c.strobes);
        EXPECT_EQ(StrobeClassification::of(QStringLiteral("dimmer"), 1, type.get(), c.strobes).intensity, c.strobes);
    }
}

TEST_F(FixturePatch, AMatrixIsFilledRowByRowAndTheFirstFixtureOfAShowStaysPut)
{
    PatchInputs in = patchOf(QStringLiteral("Pixel"), {"red", "green", "blue"}, 6, 1);
    in.matrix = true;
    in.widthText = QStringLiteral("3");
    in.matrixName = QStringLiteral("Wall");
    ASSERT_EQ(FixturePatcher(*service).newOKbutton_Click(in), FixturePatcher::Outcome::Patched);
    const ShowModel &s = show();
    const int rows[] = {1, 1, 1, 2, 2, 2}, columns[] = {1, 2, 3, 1, 2, 3};
    for (int f = 1; f <= 6; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(s.fixtureMatrixRow[size_t(f)], rows[f - 1]);
        EXPECT_EQ(s.fixtureMatrixColumn[size_t(f)], columns[f - 1]);
        EXPECT_EQ(s.fixtureMatrixFlag[size_t(f)], QStringLiteral("YesMatrix"));
        EXPECT_EQ(s.fixtureLayer[size_t(f)], QStringLiteral("Wall"));
    }
    EXPECT_EQ(s.layerNames[1], QStringLiteral("Wall"));
    EXPECT_EQ(s.fixturePositionX[1], -1200);
    EXPECT_EQ(s.fixturePositionY[1], 100);
    // Cells 270 apart, a new row 270 lower.
    EXPECT_EQ(s.fixturePositionY[2], 370);
    EXPECT_EQ(s.fixturePositionY[4], 100);
    EXPECT_EQ(s.fixturePositionX[4], -930);
}

// A taken view name asks for another; an empty or cancelled answer patches nothing.
TEST_F(FixturePatch, AMatrixWithoutANameIsRefused)
{
    show().fixtureProfiles[1] = makeType(QStringLiteral("Old"), {"dimmer"});
    patchByHand(show(), 1, 1, 1, QStringLiteral("Old 1"));
    patchByHand(show(), 2, 2, 1, QStringLiteral("Old 2"));
    show().layerNames[1] = QStringLiteral("Wall"); // view 2 is free, its name taken
    for (const std::optional<QString> &answer : {std::optional<QString>(QString()), std::optional<QString>(QStringLiteral("  ")),
                                                 std::optional<QString>()}) {
        PatchInputs in = patchOf(QStringLiteral("Pixel"), {"red"}, 4, 10);
        in.matrix = true;
        in.matrixName = QStringLiteral("Wall");
        prompter.inputs = {answer};
        const Snapshot before(show());
        EXPECT_EQ(FixturePatcher(*service).newOKbutton_Click(in), FixturePatcher::Outcome::Stopped);
        EXPECT_EQ(prompter.lastMessage(), QStringLiteral(" Please Enter Matrix Name and Try Again"));
        EXPECT_TRUE(Snapshot(show()) == before);
        EXPECT_EQ(show().fixtureCount, 2);
    }
}

TEST_F(FixturePatch, PlainFixturesRunToTheRightAndOneFixtureMakesOneGroup)
{
    prompter.answers = {Prompter::Answer::Yes}; // groups
    ASSERT_EQ(FixturePatcher(*service).newOKbutton_Click(patchOf(QStringLiteral("Par"), {"red"}, 1, 1)),
              FixturePatcher::Outcome::Patched);
    EXPECT_EQ(show().fixtureGroupNames[1], QStringLiteral("Par"));
    EXPECT_EQ(show().fixtureGroupMembers[1], QStringLiteral("1,"));
    EXPECT_TRUE(show().fixtureGroupNames[2].isEmpty());

    show().fixtureGroupMembers[3] = QStringLiteral("9,"); // a group the operator made
    prompter.answers = {Prompter::Answer::Yes};
    ASSERT_EQ(FixturePatcher(*service).newOKbutton_Click(patchOf(QStringLiteral("Dim"), {"dimmer"}, 3, 10)),
              FixturePatcher::Outcome::Patched);
    EXPECT_EQ(show().fixturePositionY[3], show().fixturePositionY[2] + 4000);
    EXPECT_EQ(show().fixtureGroupMembers[2], QStringLiteral("2,3,4,"));
    EXPECT_EQ(show().fixtureGroupMembers[3], QStringLiteral("9,"));
    EXPECT_EQ(show().fixtureGroupNames[4], QStringLiteral("Dim Even"));
    EXPECT_EQ(show().fixtureGroupMembers[4], QStringLiteral("3,"));
    EXPECT_EQ(show().fixtureGroupMembers[5], QStringLiteral("2,4,"));
}

TEST_F(FixturePatch, ABadInputIsRefusedBeforeAnythingIsWritten)
{
    show().fixtureProfiles[1] = makeType(QStringLiteral("Old"), {"dimmer"});
    patchByHand(show(), 1, 1, 1, QStringLiteral("Old 1"));
    show().layerNames[1] = QStringLiteral("Stage");
    const struct Case {
        const char *what;
        PatchInputs in;
    } cases[] = {
        {"matrix width 0",
         [] {
             PatchInputs in = patchOf(QStringLiteral("Pixel"), {"red"}, 4, 10);
             in.matrix = true, in.widthText = QStringLiteral("0"), in.matrixName = QStringLiteral("Wall");
             return in;
         }()},
        {"no free view",
         [] {
             PatchInputs in = patchOf(QStringLiteral("Pixel"), {"red"}, 4, 10);
             in.matrix = true, in.matrixName = QStringLiteral("Wall");
             return in;
         }()},
        {"end beyond 32767", patchOf(QStringLiteral("Spot"), Spot3, 3, 32766)},
        {"count no number",
         [] {
             PatchInputs in = patchOf(QStringLiteral("Spot"), Spot3, 1, 10);
             in.countText = QStringLiteral("two");
             return in;
         }()},
        {"negative count", patchOf(QStringLiteral("Spot"), Spot3, -2, 10)},
        {"grid row missing",
         [] {
             PatchInputs in = patchOf(QStringLiteral("Spot"), Spot3, 1, 10);
             in.rows.pop_back();
             return in;
         }()},
        // Fixtures find their type by name: "Old 1" would take a second channel (channel 2, which
        // the next fixture may hold) whether the operator updates the type or keeps it.
        {"patched type of that name with another channel count",
         patchOf(QStringLiteral("Old "), {"dimmer", "pan"}, 1, 10)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Snapshot before(show());
        prompter.shown.clear();
        EXPECT_EQ(FixturePatcher(*service).newOKbutton_Click(c.in), FixturePatcher::Outcome::Failed);
        EXPECT_TRUE(Snapshot(show()) == before);
        EXPECT_TRUE(prompter.lastMessage().startsWith(FixturePatcher::GeneralFailure));
        EXPECT_TRUE(readAll(savedShow()).isEmpty());
    }
}

TEST_F(FixturePatch, TakenChannelsAreRefusedWithoutPatchingAndTheShowIsSaved)
{
    show().fixtureProfiles[1] = makeType(QStringLiteral("Old"), {"dimmer"});
    patchByHand(show(), 1, 12, 1, QStringLiteral("Old 1"));
    EXPECT_EQ(FixturePatcher(*service).newOKbutton_Click(patchOf(QStringLiteral("Spot"), Spot3, 2, 10)),
              FixturePatcher::Outcome::Refused);
    EXPECT_EQ(prompter.messages(),
              (QStringList{QStringLiteral("Not all channels are available, you will need to remove fixtures to load "
                                          "them with current starting channel."),
                           QStringLiteral("All channels needed are not available, please retry at different start "
                                          "channel.")}));
    EXPECT_EQ(show().channelFunction[10], QStringLiteral("none"));
    EXPECT_EQ(show().fixtureCount, 1);
    EXPECT_FALSE(readAll(savedShow()).isEmpty());
}

TEST_F(FixturePatch, AnUpdateOfNoFixturesRewritesThePatchedTypeFromTheEditor)
{
    FixturePatcher patcher(*service);
    ASSERT_EQ(patcher.newOKbutton_Click(patchOf(QStringLiteral("Spot"), Spot3, 2, 1)), FixturePatcher::Outcome::Patched);
    auto edited = makeType(QStringLiteral("Spot"), {"pan", "tilt", "intensity"});
    edited->iconpath = QStringLiteral("\\Fixture Icons\\Moving Head.png");
    PatchInputs in = patchOf(QStringLiteral("Spot"), {"pan", "tilt", "intensity"}, 0, 1);
    in.profile = edited.get();

    prompter.answers = {Prompter::Answer::No}; // "Do you want to only UPDATE the present profile?"
    EXPECT_EQ(patcher.newOKbutton_Click(in), FixturePatcher::Outcome::Stopped);
    EXPECT_EQ(show().channelFunction[3], QStringLiteral("dimmer"));

    prompter.answers = {Prompter::Answer::Yes};
    EXPECT_EQ(patcher.newOKbutton_Click(in), FixturePatcher::Outcome::Patched);
    EXPECT_EQ(show().fixtureCount, 2);
    EXPECT_EQ(show().channelFunction[3], QStringLiteral("intensity"));
    EXPECT_EQ(show().channelFunction[6], QStringLiteral("intensity"));
    const ClsFixture &type = *show().fixtureProfiles[size_t(show().fixtureProfileIndex[1])];
    EXPECT_EQ(type.iconpath, edited->iconpath);
    EXPECT_EQ(type.Channel_prop(3), QStringLiteral("intensity"));
    EXPECT_EQ(show().fixtureDimmerChannel[2], 6);
}

namespace
{

// The progress window as the operator sees it, and whether it stood over any question or message.
class ProgressWatch : public PatchWindowSide, public ScriptedPrompter::Watcher
{
public:
    bool visible = false;
    int barMoves = 0;
    QStringList coveredPrompts;

    void showProgress(const QString &, int) override { visible = true; }
    void setProgress(int) override { barMoves += visible ? 1 : 0; }
    void hideProgress() override { visible = false; }
    void whileShown(const ScriptedPrompter::Shown &shown) override
    {
        if (visible)
            coveredPrompts << shown.text;
    }
};

} // namespace

// The progress window keeps itself on top: no question or message of a patch may come up while it
// is shown, or the operator cannot see the buttons to answer it.
TEST_F(FixturePatch, NoQuestionOrMessageComesUpUnderTheProgressWindow)
{
    ProgressWatch watch;
    service->setWindowSide(&watch);
    prompter.watch(&watch);
    FixturePatcher patcher(*service);
    // A patch as large as the whole show is refused with a message.
    EXPECT_EQ(patcher.newOKbutton_Click(patchOf(QStringLiteral("Dimmer"), {"dimmer"}, 512, 1)),
              FixturePatcher::Outcome::Refused);
    ASSERT_EQ(patcher.newOKbutton_Click(patchOf(QStringLiteral("Spot"), Spot3, 2, 1)),
              FixturePatcher::Outcome::Patched);
    // The same type again asks whether to update it, then the groups question and "loaded".
    prompter.answers = {Prompter::Answer::Yes, Prompter::Answer::Yes};
    ASSERT_EQ(patcher.newOKbutton_Click(patchOf(QStringLiteral("Spot"), Spot3, 2, 20)),
              FixturePatcher::Outcome::Patched);
    service->setWindowSide(nullptr);
    prompter.watch(nullptr);

    EXPECT_TRUE(
        prompter.messages().contains(QStringLiteral("This Fixture type is already Patched. Do you want to "
                                                    "UPDATE the present profile? If you chose no your new "
                                                    "Fixtures will have a different profile.")));
    EXPECT_TRUE(prompter.messages().contains(
        QStringLiteral("Please enter a number, or Lower the amount of fixtures you are adding")));
    EXPECT_EQ(watch.coveredPrompts.join(QLatin1Char('\n')).toStdString(), "");
    // The bar still moves while the channels are written.
    EXPECT_GE(watch.barMoves, 12);
}

TEST(FixturesAcrossUniverses, FindTheFirstFixtureThatWouldTakeTwoUniverses)
{
    const struct {
        int start, channels, count, expected;
    } cases[] = {
        {510, 3, 1, 0},   // 510 to 512: the last channels of universe 1
        {511, 3, 1, 1},   // 511 to 513
        {1, 3, 200, 171}, // 511 to 513 again, the 171st of a long run
        {3, 3, 200, 0},   // the 170th ends on 512, the 171st starts on 513
        {1, 4, 256, 0},   // two universes filled exactly
        {1023, 2, 1, 0},  // the end of universe 2
        {1024, 2, 1, 1},  // 1024 and 1025
        {1, 512, 3, 0},   // a universe each
        {5, 3, 0, 0},     // no fixtures, nothing across
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.channels << " x" << c.count);
        EXPECT_EQ(FixturePatcher::fixtureAcrossUniverses(c.start, c.channels, c.count), c.expected);
    }
}

// A fixture listens to one universe: a patch that would lay one across the end of a universe is
// refused before anything is written, with a message that names the fixture and its channels.
TEST_F(FixturePatch, AFixtureAcrossTheEndOfAUniverseIsRefused)
{
    universes(2);
    const Snapshot before(show());
    EXPECT_EQ(FixturePatcher(*service).newOKbutton_Click(
                  patchOf(QStringLiteral("Par"), {"red", "green", "blue"}, 4, 505)),
              FixturePatcher::Outcome::Stopped);
    EXPECT_EQ(
        prompter.lastMessage(),
        QStringLiteral(
            "Fixture 3 of this patch would take channels 511 to 513, across the end of universe 1: a "
            "fixture cannot use two universes. Please choose another start channel or fewer fixtures."));
    EXPECT_TRUE(Snapshot(show()) == before);
    // Two of them fit before the end; the next run may begin on universe 2.
    EXPECT_EQ(FixturePatcher(*service).newOKbutton_Click(
                  patchOf(QStringLiteral("Par"), {"red", "green", "blue"}, 2, 507)),
              FixturePatcher::Outcome::Patched);
    EXPECT_EQ(show().channelFunction[512], QStringLiteral("blue"));
    EXPECT_EQ(show().channelFunction[513], QStringLiteral("none"));
}
