/*
 * Exercises the ShowModel tables directly, without a window or a file on screen: resizing by
 * universes, channel ownership, file lookup, fixture positions and the change signals. The tests
 * write into the model's public tables, call one method, then read back both the tables and the
 * signals recorded by QSignalSpy. Tables are indexed by channel or fixture number starting at 1,
 * so a show of 512 channels has tables of 513 entries. Playback priorities reach the model through
 * a HookRegistry, which the priority test fills with a fake. Each test builds its own model, so no
 * state passes from one to the next.
 */
#include "core/ShowModel.h"
#include "core/HookRegistry.h"
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace {

// Fills every per-channel table that the show keeps with a recognisable value per channel.
void markChannels(ShowModel &m, int from, int to)
{
    for (int ch = from; ch <= to; ++ch) {
        // The remainder keeps the value within 0 to 255: channel 300 gets 44. Channels 256 and 512
        // get 0, the same as an untouched channel, so for those two the other tables have to show
        // that the data survived.
        m.channelValues[ch] = ch % 256;
        m.channelOwner[ch] = 3;
        m.channelFunction[ch] = QStringLiteral("dimmer");
        m.channelFixtureName[ch] = QStringLiteral("Spot %1").arg(ch);
        m.channelInvert[ch] = 1;
        m.strobeRateHigh[ch] = ch;
        m.fixtureName[ch] = QStringLiteral("F%1").arg(ch);
        m.fadeSlope(ch, 8) = float(ch);
    }
}

} // namespace

TEST(ShowModel, StartsWithOneUniverseOfUnpatchedChannels)
{
    ShowModel m;
    EXPECT_EQ(m.channelCount, 512);
    EXPECT_EQ(m.universeCount(), 1);
    EXPECT_EQ(m.currentPlayback, 1);
    EXPECT_EQ(m.fixtureProfiles.size(), size_t(26));
    // ASSERT stops the test here if the size is wrong, because the lines below index up to entry
    // 512.
    ASSERT_EQ(m.channelFunction.size(), size_t(513));
    EXPECT_EQ(m.channelFunction[1], "none");
    EXPECT_EQ(m.channelFunction[512], "none");
    EXPECT_EQ(m.channelSpotlight.size(), size_t(513));
    // Nine slopes are kept for each entry, the unused entry 0 included: 513 * 9 = 4617.
    EXPECT_EQ(m.channelFadeSlope.size(), size_t(513 * 9));
}

TEST(ShowModel, GrowingKeepsChannelsAndGivesNewOnesStartValues)
{
    ShowModel m;
    markChannels(m, 1, 512);
    // Set to something other than 0, so that the clearing checked at the end of the test can be
    // seen.
    m.spotlightChannels[7] = 1;
    QSignalSpy resized(&m, &ShowModel::channelsResized);

    m.redimForMoreUniverses(1024);

    EXPECT_EQ(m.channelCount, 1024);
    ASSERT_EQ(resized.count(), 1);
    EXPECT_EQ(resized.at(0).at(0).toInt(), 1024);
    // First, middle and last of the old channels, so that a copy that stops one short shows up at
    // 512.
    for (int ch : {1, 300, 512}) {
        EXPECT_EQ(m.channelValues[ch], ch % 256);
        EXPECT_EQ(m.channelOwner[ch], 3);
        EXPECT_EQ(m.channelFunction[ch], "dimmer") << ch;
        EXPECT_EQ(m.channelFixtureName[ch], QStringLiteral("Spot %1").arg(ch));
        EXPECT_EQ(m.channelInvert[ch], 1);
        EXPECT_EQ(m.strobeRateHigh[ch], ch);
        EXPECT_EQ(m.fixtureName[ch], QStringLiteral("F%1").arg(ch));
        EXPECT_EQ(m.fadeSlope(ch, 8), float(ch));
    }
    // 513 is the first channel of the added universe and 1024 the last.
    for (int ch : {513, 800, 1024}) {
        EXPECT_EQ(m.channelFunction[ch], "none");
        EXPECT_EQ(m.channelValues[ch], 0);
        EXPECT_EQ(m.channelOwner[ch], 0);
        EXPECT_EQ(m.channelInvert[ch], 0);
        EXPECT_EQ(m.channelFixtureName[ch], QString());
        EXPECT_EQ(m.fixtureName[ch], QString());
        EXPECT_EQ(m.fadeSlope(ch, 8), 0.0f);
    }
    EXPECT_EQ(m.channelSpotlight.size(), size_t(1025));
    EXPECT_EQ(m.fixtureAreaPanMax.size(), size_t(1025));
    EXPECT_EQ(m.layerNames.size(), size_t(1025));
    // The main window's spotlight table starts empty after every resize.
    ASSERT_EQ(m.spotlightChannels.size(), size_t(1025));
    EXPECT_EQ(m.spotlightChannels[7], 0);
}

TEST(ShowModel, GrowingByTwoUniversesLeavesNoNewChannelWithoutFunction)
{
    ShowModel m;
    m.redimForMoreUniverses(1536);
    // Covers both edges of each added universe: 513 to 1024 is the second and 1025 to 1536 the
    // third. Start values given to just one added universe would fail from 1025 on.
    for (int ch : {513, 700, 1024, 1025, 1536})
        EXPECT_EQ(m.channelFunction[ch], "none") << ch;
}

TEST(ShowModel, ResizingToOneUniverseResetsEveryFunction)
{
    ShowModel m;
    m.redimForMoreUniverses(1024);
    markChannels(m, 1, 1024);

    // Going down to 512 treats the tables differently: channelFunction goes back to "none" even
    // for channels that remain, while channelValues keeps its entries.
    m.redimForMoreUniverses(512);

    EXPECT_EQ(m.channelFunction.size(), size_t(513));
    for (int ch : {1, 256, 512})
        EXPECT_EQ(m.channelFunction[ch], "none");
    EXPECT_EQ(m.channelValues[100], 100) << "other tables keep what remains";
    EXPECT_EQ(m.channelFadeSlope.size(), size_t(513 * 9));
}

TEST(ShowModel, RefusesChannelCountsThatAreNotWholeUniverses)
{
    ShowModel m;
    markChannels(m, 1, 512);
    QSignalSpy resized(&m, &ShowModel::channelsResized);
    // 0 and -512 are multiples of 512 but not positive, 511 and 700 are not multiples, and the
    // last is a whole number of universes but one above MaxUniverses.
    for (int n : {0, -512, 511, 700, (ShowModel::MaxUniverses + 1) * 512})
        EXPECT_THROW(m.redimForMoreUniverses(n), std::invalid_argument) << n;
    // The refusal has to come before any table is touched: count, sizes and contents are as they
    // were, and no listener was told of a resize.
    EXPECT_EQ(m.channelCount, 512);
    EXPECT_EQ(m.channelFunction.size(), size_t(513));
    EXPECT_EQ(m.channelFunction[1], "dimmer");
    EXPECT_EQ(resized.count(), 0);
}

namespace {

// Stands in for the playback manager and answers from two maps that a test fills. A playback
// without an entry has priority 0 and an empty sequence name. The lookups use find because the
// methods are const and operator[] would insert.
class FakePlaybacks : public PlaybackPriorityQueries
{
public:
    std::map<int, int> priority;
    std::map<int, QString> sequence;
    int reportPlayBackPriority(int playback) const override
    {
        const auto it = priority.find(playback);
        return it == priority.end() ? 0 : it->second;
    }
    QString getCurrentSequence(int playback) const override
    {
        const auto it = sequence.find(playback);
        return it == sequence.end() ? QString() : it->second;
    }
};

} // namespace

TEST(ShowModel, CheckPriorities)
{
    // One row per situation. Playback 1 is current at the start of every row, so currentPriority
    // belongs to playback 1, and ownerPriority counts only when the owner is another playback.
    struct Case {
        const char *name;
        int owner;
        int ownerPriority;
        int currentPriority;
        // Decides whether the current playback may change. With owner 2 at priority 7 against 5,
        // the channel is refused in both such rows, but playback 2 becomes current only in the row
        // where playback 1 has a sequence.
        bool currentHasSequence;
        bool writable;
        int currentAfter;
    };
    const Case cases[] = {
        {"equal priority takes the channel", 2, 5, 5, false, true, 1},
        {"higher priority takes the channel", 2, 5, 7, false, true, 1},
        {"lower priority is refused", 2, 7, 5, false, false, 1},
        {"an unowned channel is free", 0, 0, 1, true, true, 1},
        {"own channel", 1, 5, 5, true, true, 1},
        {"refused, and the owner becomes current", 2, 7, 5, true, false, 2},
        {"taken, and the owner still becomes current", 2, 3, 5, true, true, 2},
    };
    for (const Case &c : cases) {
        // Registry, model and fake are made anew for each row, since checkPriorities can change
        // currentPlayback. Locals are destroyed in reverse order, so the registration goes first,
        // while the fake and the registry it refers to still exist.
        HookRegistry hooks;
        ShowModel m(nullptr, &hooks);
        FakePlaybacks playbacks;
        playbacks.priority = {{1, c.currentPriority}};
        // Owner 0 means nobody and owner 1 is the current playback, whose priority is already set
        // and must not be overwritten.
        if (c.owner > 1)
            playbacks.priority[c.owner] = c.ownerPriority;
        if (c.currentHasSequence)
            playbacks.sequence[1] = QStringLiteral("Chase.ASQ");
        const HookRegistration registration = hooks.install<PlaybackPriorityQueries>(playbacks);
        m.channelOwner[40] = int16_t(c.owner);

        EXPECT_EQ(m.checkPriorities(40), c.writable) << c.name;
        EXPECT_EQ(m.currentPlayback, c.currentAfter) << c.name;
    }
}

TEST(ShowModel, CheckPrioritiesWithoutPlaybackManager)
{
    ShowModel m;
    m.channelOwner[10] = 4;
    // Every playback reads priority 0 and none has a sequence: writable, and nothing switches.
    EXPECT_TRUE(m.checkPriorities(10));
    EXPECT_EQ(m.currentPlayback, 1);
    // Channels run from 1 to 512 here, so 0 and 513 lie just outside and are answered with false.
    EXPECT_FALSE(m.checkPriorities(0));
    EXPECT_FALSE(m.checkPriorities(513));
}

TEST(ShowModel, FileExists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString empty = dir.filePath(QStringLiteral("Empty.ACF"));
    const QString full = dir.filePath(QStringLiteral("Show.ACF"));
    // The temporary QFile creates the file and closes it again at the end of the statement,
    // leaving zero bytes.
    QFile(empty).open(QIODevice::WriteOnly);
    QFile f(full);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Folder")));

    // An empty file counts as existing; the size plays no part.
    EXPECT_TRUE(ShowModel::FileExists(empty));
    EXPECT_TRUE(ShowModel::FileExists(full));
    EXPECT_TRUE(ShowModel::FileExists(dir.filePath(QStringLiteral("show.acf")))) << "case of a stored name";
    EXPECT_FALSE(ShowModel::FileExists(dir.filePath(QStringLiteral("Missing.ACF"))));
    // Here the folder itself is missing, not just the file, and the answer is still a plain false.
    EXPECT_FALSE(ShowModel::FileExists(dir.filePath(QStringLiteral("Nowhere/Show.ACF"))));
    EXPECT_FALSE(ShowModel::FileExists(dir.filePath(QStringLiteral("Folder"))));
    EXPECT_FALSE(ShowModel::FileExists(QString()));
}

TEST(ShowModel, OriginalPositionsAndAreaLimits)
{
    ShowModel m;
    m.fixtureCount = 3;
    m.fixturePanChannel[1] = 10;
    m.fixtureTiltChannel[1] = 11;
    m.fixturePanChannel[2] = 0; // no pan: left alone
    m.fixtureTiltChannel[2] = 20;
    // A marker value: it must still be 77 afterwards, which shows that a fixture without a pan
    // channel is not overwritten with 0 or with the value of channel 0.
    m.fixtureOriginalPan[2] = 77;
    m.fixturePanChannel[3] = 600; // beyond the show: skipped
    m.channelValues[10] = 128;
    m.channelValues[11] = 64;
    m.channelValues[20] = 200;

    // Copies the current channel value into the original position, pan and tilt each on its own.
    // Fixture 1 pans on channel 10, which holds 128, so its original pan becomes 128; fixture 2
    // has no pan, yet its tilt still takes 200 from channel 20.
    m.setOriginalPostionForAllFixtures();

    EXPECT_EQ(m.fixtureOriginalPan[1], 128);
    EXPECT_EQ(m.fixtureOriginalTilt[1], 64);
    EXPECT_EQ(m.fixtureOriginalPan[2], 77);
    EXPECT_EQ(m.fixtureOriginalTilt[2], 200);
    EXPECT_EQ(m.fixtureOriginalPan[3], 0);

    // Moved away from 0 first, so that the reset to the full range of 0 to 255 has something to
    // undo.
    m.fixtureAreaPanMin[2] = 40;
    m.resetAreaLimitsForFixture(2);
    EXPECT_EQ(m.fixtureAreaPanMax[2], 255);
    EXPECT_EQ(m.fixtureAreaTiltMax[2], 255);
    EXPECT_EQ(m.fixtureAreaPanMin[2], 0);
    EXPECT_EQ(m.fixtureAreaTiltMin[2], 0);
    m.resetAreaLimitsForFixture(0);
    m.resetAreaLimitsForFixture(513); // out of range: nothing happens
}

TEST(ShowModelChanges, EachChangeIsToldOnceByItsOwnSignal)
{
    ShowModel show;
    QSignalSpy patch(&show, &ShowModel::fixturePatchChanged);
    QSignalSpy added(&show, &ShowModel::fixtureAdded);
    QSignalSpy removed(&show, &ShowModel::fixtureRemoved);
    QSignalSpy groups(&show, &ShowModel::groupChanged);
    QSignalSpy universes(&show, &ShowModel::universeCountChanged);

    // The return value is the new fixture's number, counted from 1, which is also its index in the
    // fixture tables.
    EXPECT_EQ(show.addFixture(QStringLiteral("Spot"), 1, 1), 1);
    EXPECT_EQ(show.addFixture(QStringLiteral("Wash"), 2, 17), 2);
    ASSERT_TRUE(show.setFixturePatch(1, 1, 33));
    EXPECT_FALSE(show.setFixturePatch(1, 1, 33)); // the same patch again says nothing
    EXPECT_FALSE(show.setFixturePatch(3, 1, 1));  // no such fixture
    ASSERT_TRUE(show.setGroup(4, QStringLiteral("Front"), QStringLiteral("1,2")));
    EXPECT_FALSE(show.setGroup(ShowModel::GroupCount + 1, QStringLiteral("x"), QString()));
    show.redimForMoreUniverses(2 * ShowModel::UniverseSize);
    show.redimForMoreUniverses(2 * ShowModel::UniverseSize); // the same count: resized, not changed

    ASSERT_EQ(added.count(), 2);
    EXPECT_EQ(added.at(1).at(0).toInt(), 2);
    // Only the real move from channel 1 to 33 counts. The two additions are told by fixtureAdded
    // alone, and the repeated and the unknown patch are silent.
    ASSERT_EQ(patch.count(), 1);
    EXPECT_EQ(patch.at(0).at(0).toInt(), 1);
    EXPECT_EQ(show.fixtureStartChannel[1], 33);
    ASSERT_EQ(groups.count(), 1);
    EXPECT_EQ(groups.at(0).at(0).toInt(), 4);
    EXPECT_EQ(show.fixtureGroupNames[4], QStringLiteral("Front"));
    ASSERT_EQ(universes.count(), 1);
    EXPECT_EQ(universes.at(0).at(0).toInt(), 2);

    // Removing the first fixture moves the second into its place.
    ASSERT_TRUE(show.removeFixture(1));
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(show.fixtureCount, 1);
    EXPECT_EQ(show.fixtureName[1], QStringLiteral("Wash"));
    EXPECT_EQ(show.fixtureStartChannel[1], 17);
    // The place left free at the end is cleared, so no second copy of "Wash" remains at 2.
    EXPECT_EQ(show.fixtureStartChannel[2], 0);
    // One fixture is left, so number 2 no longer names one.
    EXPECT_FALSE(show.removeFixture(2));
}

// Writes to the patch in a scope are told once when the outermost scope ends: for the one fixture
// every scope named, else for 0.
TEST(ShowModelChanges, APatchEditIsToldOnceWhenItsOutermostScopeEnds)
{
    ShowModel show;
    QSignalSpy patch(&show, &ShowModel::fixturePatchChanged);
    {
        ShowModel::PatchEdit edit(show, 3);
        edit.tables().fixtureStartChannel[3] = 9;
        {
            ShowModel::PatchEdit inner(show, 3);
            inner.tables().channelFunction[9] = QStringLiteral("dimmer");
        }
        EXPECT_EQ(patch.count(), 0) << "the inner scope says nothing of its own";
    }
    ASSERT_EQ(patch.count(), 1);
    EXPECT_EQ(patch.at(0).at(0).toInt(), 3);
    {
        // Neither scope writes anything, yet the end of the outer one still sends the signal:
        // opening a scope is enough. Fixtures 3 and 4 disagree, so the number sent is 0.
        ShowModel::PatchEdit edit(show, 3);
        ShowModel::PatchEdit other(show, 4);
    }
    ASSERT_EQ(patch.count(), 2);
    EXPECT_EQ(patch.at(1).at(0).toInt(), 0) << "two fixtures: any fixture";
    {
        ShowModel::PatchEdit edit(show);
    }
    EXPECT_EQ(patch.at(2).at(0).toInt(), 0);
}

// Fewer universes drop the per-fixture entries above the new channel count: the fixtures on them
// are gone, and neither the model nor anyone told of the resize may reach past the tables for them.
TEST(ShowModelChanges, FewerUniversesForgetTheFixturesAboveTheTables)
{
    ShowModel show;
    show.redimForMoreUniverses(2 * ShowModel::UniverseSize);
    // 600 fixtures need the second universe, because the fixture tables grow with the channel
    // count and end at 512 with a single one. They may share channels, so the start channel can
    // simply be the number.
    for (int f = 1; f <= 600; ++f)
        ASSERT_EQ(show.addFixture(QStringLiteral("F%1").arg(f), 1, int16_t(f)), f);
    // Stays -1 if the signal never comes, which no real fixture count could be mistaken for.
    int countWhenTold = -1;
    // The lambda runs inside the resize call, so it records the count a listener sees at that
    // moment. It has to be 512 already, not 600 with a correction afterwards.
    QObject::connect(&show, &ShowModel::channelsResized, [&] { countWhenTold = show.fixtureCount; });

    show.redimForMoreUniverses(ShowModel::UniverseSize);

    ASSERT_EQ(show.fixtureName.size(), size_t(513));
    EXPECT_EQ(show.fixtureCount, 512);
    EXPECT_EQ(countWhenTold, 512);
    // Every later fixture moves down by one: F2 goes to 1 and F512 to 511, and entry 512 is
    // cleared. The tables are full at this point, so the shift must not read an entry 513.
    ASSERT_TRUE(show.removeFixture(1));
    EXPECT_EQ(show.fixtureCount, 511);
    EXPECT_EQ(show.fixtureName[1], QStringLiteral("F2"));
    EXPECT_EQ(show.fixtureName[511], QStringLiteral("F512"));
    EXPECT_EQ(show.fixtureName[512], QString());
    // The freed last place is used again: 511 fixtures plus one gives number 512, the highest the
    // tables can hold.
    EXPECT_EQ(show.addFixture(QStringLiteral("New"), 1, 1), 512);
}
