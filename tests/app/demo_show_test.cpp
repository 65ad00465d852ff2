// The demo show a new operator starts into: data/Configurations/Demo.ACF and data/ruz.ini, made by our
// own show writer from the starter library. The test patches the show in memory as the patch window
// leaves it, checks every shipped file against what the writer makes now, loads the show back, and
// starts a console on a data root seeded from data/. To (re)write the files, run this test with
// CALVERO_WRITE_DEMO_SHOW=1 set.
#include "SourcePaths.h"
#include "StartupRig.h"
#include "core/ClsFixture.h"
#include "platform/DataRoot.h"
#include "profiles/FixtureProfileFile.h"
#include "profiles/ProfileText.h"
#include "core/NumberText.h"
#include "patch/StrobeClassification.h"
#include "stage/FixtureIconModel.h"
#include "stage/FixtureLayout.h"

namespace
{

const QString DemoFile = QStringLiteral("Demo.ACF");
const QString View1 = QStringLiteral("View 1");

// A place on the layout plan: x runs down the plan, y across it (twips).
struct PlanPlace {
    int32_t x, y;
};

// One run of the patch window: fixtures of a starter-library profile from a start channel, renamed
// afterwards to alias and their number (the patch's own names, type and number, do not fit an icon).
struct DemoPatch {
    const char *profile; // below data/Fixtures, without .FIX
    const char *alias;
    int start;
    std::vector<PlanPlace> places; // one per fixture
};

// Heads upstage, the pars on the front truss, the dimmer (house light) and the fog machine on the floor.
const std::vector<DemoPatch> &demoPatch()
{
    static const std::vector<DemoPatch> patch = {
        {"Generic/RGB Par 3ch", "Par", 1, {{1500, 100}, {1500, 4100}, {1500, 8100}, {1500, 12100}}},
        {"Stagecraft/Spot 250 Moving Head 14ch", "Spot", 13, {{100, 4100}, {100, 8100}}},
        {"Generic/Dimmer 1ch", "Dimmer", 41, {{2900, 100}}},
        {"Generic/Fog Machine 1ch", "Fog", 42, {{2900, 12100}}},
    };
    return patch;
}

struct DemoGroup {
    const char *name;
    const char *members; // fixture numbers, each followed by a comma
};
const DemoGroup demoGroups[] = {{"Pars", "1,2,3,4,"}, {"Heads", "5,6,"}};

QString shippedData(const QString &relative)
{
    return QStringLiteral(CALVERO_SOURCE_DATA_DIR "/") + relative;
}

// The show's fixture type as the patch copies it from the profile editor: function names at their
// channel, value ranges one channel index up (where the editor keeps them).
std::shared_ptr<ClsFixture> showTypeOf(const ProfileFileContent &file)
{
    auto type = std::make_shared<ClsFixture>();
    type->taken = true;
    type->Name = file.name;
    type->ChannelsUsed = file.channelCount;
    type->iconpath = file.iconFile;
    type->fixtureType = file.fixtureType;
    const auto number = [](const QString &text) {
        return roundToInt<int16_t>(NumberText::leadingNumber(text)).value_or(0);
    };
    type->beamAngle = number(file.beamAngle);
    type->panRange = number(file.panRange);
    type->tiltRange = number(file.tiltRange);
    for (int c = 1; c <= int(file.channels.size()); ++c) {
        const ProfileFileChannel &channel = file.channels[size_t(c - 1)];
        type->setChannel_prop(c, channel.name);
        for (int r = 1; r <= FixtureProfileRecord::Ranges; ++r) {
            type->setProperties(r, c + 1, channel.rangeNames[size_t(r - 1)]);
            type->setFrom(r, c + 1, channel.from[size_t(r - 1)]);
            type->setToo(r, c + 1, channel.to[size_t(r - 1)]);
        }
    }
    return type;
}

// The patch's fade options as the demo is patched: "Fade  Pan and Tilt", "Fade  CMY and RGB Channels"
// and "Fade  Dimmer Channels" ticked (invert and ZID-iziva left off), so the demo chases crossfade.
bool patchFades(const QString &function)
{
    const QString &t = function;
    return t == QLatin1String("pan") || t == QLatin1String("tilt") || t.startsWith(QLatin1String("white")) ||
           t.startsWith(QLatin1String("amber")) || t.startsWith(QLatin1String("uv")) ||
           t.startsWith(QLatin1String("red")) || t.startsWith(QLatin1String("blue")) ||
           t.startsWith(QLatin1String("green")) || t == QLatin1String("magenta") ||
           t == QLatin1String("cyan") || t == QLatin1String("yellow") || t == QLatin1String("intensity") ||
           t == QLatin1String("dimmer");
}

// The patch's strobe settings of one channel, as the patch gives them.
void classifyStrobe(ShowModel &show, int a, int c, const QString &function, const ClsFixture &type, bool typeStrobes)
{
    const StrobeClassification::Settings strobe = StrobeClassification::of(function, c, &type, typeStrobes);
    show.channelStrobeIntensity[size_t(a)] = strobe.intensity;
    show.channelStrobeRate[size_t(a)] = strobe.rate;
    show.strobeRateLow[size_t(a)] = strobe.low;
    show.strobeRateHigh[size_t(a)] = strobe.high;
}

// One patch run: the type takes the next slot, each fixture its channels, name, view and place.
void patchRun(ShowModel &show, const DemoPatch &run)
{
    ProfileFailure failure;
    const auto file = FixtureProfileFile::read(
        shippedData(QStringLiteral("Fixtures/%1.FIX").arg(QLatin1String(run.profile))), &failure);
    ASSERT_TRUE(file) << failure.description.toStdString();
    const int k = show.fixtureProfileCount + 1;
    show.fixtureProfiles[size_t(k)] = showTypeOf(*file);
    show.fixtureProfileCount = k;
    const ClsFixture &type = *show.fixtureProfiles[size_t(k)];
    const QString profileName = ProfileText::trimBlanks(file->name);
    std::vector<QString> functions;
    for (int c = 1; c <= type.ChannelsUsed; ++c)
        functions.push_back(file->channels[size_t(c - 1)].name);
    const bool typeStrobes = StrobeClassification::typeStrobes(functions, &type);
    for (int n = 1; n <= int(run.places.size()); ++n) {
        const int g = show.fixtureCount + 1;
        const int first = run.start + (n - 1) * type.ChannelsUsed;
        for (int c = 1; c <= type.ChannelsUsed; ++c) {
            const int a = first + c - 1;
            const ProfileFileChannel &channel = file->channels[size_t(c - 1)];
            show.channelFunction[size_t(a)] = c == 1 ? channel.name : ProfileText::trimBlanks(channel.name);
            show.channelProfileName[size_t(a)] = profileName;
            show.channelFixture[size_t(a)] = int16_t(g);
            show.channelFades[size_t(a)] = patchFades(ProfileText::trimBlanks(channel.name));
            classifyStrobe(show, a, c, ProfileText::trimBlanks(channel.name), type, typeStrobes);
        }
        const QString name = QLatin1String(run.alias) + QLatin1Char(' ') + QString::number(n);
        show.channelFixtureName[size_t(first)] = name;
        show.fixtureName[size_t(g)] = name;
        show.fixtureLayer[size_t(g)] = View1;
        show.fixturePositionX[size_t(g)] = run.places[size_t(n - 1)].x;
        show.fixturePositionY[size_t(g)] = run.places[size_t(n - 1)].y;
        show.fixtureRotationY[size_t(g)] = type.fixtureType == QLatin1String("Moving Mirror") ? 27000 : 0;
        show.fixtureStartChannel[size_t(g)] = int16_t(first);
        show.fixtureProfileIndex[size_t(g)] = int16_t(k);
        show.resetAreaLimitsForFixture(g);
        show.fixtureCount = int16_t(g);
    }
}

// The demo show, saved by the console's own writer as Configurations/Demo.ACF of root (which also
// names it the start-up show in root's ruz.ini).
void writeDemoShow(const QString &root)
{
    ScriptedPrompter prompter;
    Console console(root, &prompter);
    auto *flows = new ShowFileFlows(console);
    ShowModel &show = console.showModel();
    ASSERT_TRUE(flows->clear(1, show.channelCount, true)); // a new show, as the patch meets it
    for (const DemoPatch &run : demoPatch())
        patchRun(show, run);
    // The patch's last step: ZID-iziva steps of 1 for pan and tilt, 5 for everything else.
    for (int32_t ch = 1; ch <= show.channelCount; ++ch) {
        const QString f = show.channelFunction[size_t(ch)].trimmed();
        show.channelPilotStep[size_t(ch)] = f == QLatin1String("pan") || f == QLatin1String("tilt") ? 1 : 5;
    }
    for (size_t g = 0; g < std::size(demoGroups); ++g) {
        show.fixtureGroupNames[g + 1] = QLatin1String(demoGroups[g].name);
        show.fixtureGroupMembers[g + 1] = QLatin1String(demoGroups[g].members);
    }
    show.showFilePath = DemoFile;
    ASSERT_TRUE(flows->saveConfiguration(false, false, false)) << prompter.lastMessage().toStdString();
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

} // namespace

TEST(DemoShow, ShippedFilesAreWhatOurWriterMakes)
{
    QTemporaryDir built;
    ASSERT_TRUE(built.isValid());
    writeDemoShow(built.path());
    if (HasFatalFailure())
        return;
    const bool write = qEnvironmentVariableIsSet("CALVERO_WRITE_DEMO_SHOW");
    for (const QString &file : {QStringLiteral("Configurations/Demo.ACF"), QStringLiteral("ruz.ini")}) {
        SCOPED_TRACE(file.toStdString());
        const QByteArray bytes = readAll(built.filePath(file));
        ASSERT_FALSE(bytes.isEmpty());
        if (write)
            writeAll(shippedData(file), bytes);
        EXPECT_TRUE(readAll(shippedData(file)) == bytes)
            << "run with CALVERO_WRITE_DEMO_SHOW=1 to rewrite it";
    }
    // ruz.ini names the show and nothing else: every other setting keeps its default.
    IniFile ini(shippedData(QStringLiteral("ruz.ini")));
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.sections(), QStringList{QStringLiteral("StartupConfig")});
    EXPECT_EQ(ini.keys(QStringLiteral("StartupConfig")), QStringList{QStringLiteral("File")});
    EXPECT_EQ(ini.value(QStringLiteral("StartupConfig"), QStringLiteral("File")), DemoFile);
}

TEST(DemoShow, LoadsBackThroughTheShowReader)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    writeAll(root.filePath(QStringLiteral("Configurations/Demo.ACF")),
              readAll(shippedData(QStringLiteral("Configurations/Demo.ACF"))));
    ScriptedPrompter prompter;
    Console console(root.path(), &prompter);
    auto *flows = new ShowFileFlows(console);
    flows->loadTheConfiguration(false, root.filePath(QStringLiteral("Configurations/Demo.ACF")));
    ASSERT_TRUE(console.showModel().showLoadSucceeded) << prompter.lastMessage().toStdString();
    EXPECT_TRUE(prompter.shown.empty());

    const ShowModel &show = console.showModel();
    EXPECT_EQ(show.showName, QStringLiteral("Demo"));
    EXPECT_EQ(show.channelCount, 512);
    EXPECT_EQ(show.fixtureCount, 8);
    EXPECT_EQ(show.fixtureProfileCount, 4);
    const struct {
        int fixture, channel;
        const char *name, *type, *function;
    } fixtures[] = {
        {1, 1, "Par 1", "RGB Par 3ch", "red"},
        {4, 10, "Par 4", "RGB Par 3ch", "red"},
        {5, 13, "Spot 1", "Spot 250 Moving Head 14ch", "pan"},
        {6, 27, "Spot 2", "Spot 250 Moving Head 14ch", "pan"},
        {7, 41, "Dimmer 1", "Dimmer 1ch", "dimmer"},
        {8, 42, "Fog 1", "Fog Machine 1ch", "fog"},
    };
    for (const auto &f : fixtures) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(show.fixtureName[size_t(f.fixture)], QLatin1String(f.name));
        EXPECT_EQ(show.channelFixtureName[size_t(f.channel)], QLatin1String(f.name));
        EXPECT_EQ(show.channelProfileName[size_t(f.channel)], QLatin1String(f.type));
        EXPECT_EQ(show.channelFunction[size_t(f.channel)], QLatin1String(f.function));
        EXPECT_EQ(show.fixtureLayer[size_t(f.fixture)], View1);
    }
    EXPECT_EQ(show.channelFunction[43], QStringLiteral("none"));
    EXPECT_EQ(show.fixturePositionY[4], 12100);
    EXPECT_EQ(show.fixturePositionX[5], 100);
    EXPECT_EQ(show.fixtureGroupNames[1], QStringLiteral("Pars"));
    EXPECT_EQ(show.fixtureGroupMembers[2], QStringLiteral("5,6,"));
    EXPECT_TRUE(show.fixtureGroupNames[3].isEmpty());

    // The heads' shutter strobes between its "strobe slow to fast" values; its ranges sit one
    // channel index up, as the patch copies them from the editor.
    EXPECT_TRUE(show.channelStrobeRate[19]);
    EXPECT_EQ(show.strobeRateLow[19], 16);
    EXPECT_EQ(show.strobeRateHigh[19], 131);
    // Its dimmer, before the shutter, strobes on both heads alike.
    EXPECT_TRUE(show.channelStrobeIntensity[18]);
    EXPECT_TRUE(show.channelStrobeIntensity[32]);
    const ClsFixture &head = *show.fixtureProfiles[2];
    EXPECT_TRUE(head.taken);
    EXPECT_EQ(head.ChannelsUsed, 14);
    EXPECT_EQ(head.fixtureType, QStringLiteral("Moving Yoke"));
    EXPECT_EQ(head.panRange, 540);
    EXPECT_EQ(head.Channel_prop(7), QStringLiteral("shutter"));
    EXPECT_EQ(head.properties(3, 8), QStringLiteral("strobe slow to fast"));
    EXPECT_EQ(head.too(3, 8), 131);
    EXPECT_EQ(head.dimmmerChannel, 6);
    EXPECT_FALSE(show.fixtureProfiles[5]->taken);
}

using DemoShowStartup = StartupRig;

TEST_F(DemoShowStartup, AFirstStartOpensTheDemoShowWithItsIconsOnTheLayout)
{
    QString error;
    ASSERT_TRUE(DataRoot(root).ensure(QStringLiteral(CALVERO_SOURCE_DATA_DIR), &error))
        << error.toStdString();
    start();

    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString(); // no show dialog
    EXPECT_EQ(show().showFilePath, DemoFile);
    EXPECT_EQ(show().fixtureCount, 8);
    EXPECT_EQ(
        IniFile::read(ruzIni(), QStringLiteral("ArtNet"), QStringLiteral("Enabled"), QStringLiteral("False")),
        QStringLiteral("False"));
    const auto *layout = console->find<FixtureLayout>();
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->flableCount(), 9);
    for (int f = 1; f <= 8; ++f) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(layout->Flable(f)->Visible);
        EXPECT_EQ(layout->Flable(f)->myFixtureName, show().fixtureName[size_t(f)]);
    }
    // Spread on the plan: no two icons in the same place.
    for (int f = 1; f <= 8; ++f)
        for (int g = f + 1; g <= 8; ++g)
            EXPECT_FALSE(layout->Flable(f)->Top == layout->Flable(g)->Top &&
                         layout->Flable(f)->Left == layout->Flable(g)->Left)
                << f << " and " << g;
}
