// Opening playbacks by number, loading sequences into them, and routing by number.
#include "EngineTestSupport.h"
#include "core/ClsFixture.h"
#include "engine/PlaybackEditing.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackFrameIndex.h"
#include "platform/IniFile.h"
#include "engine/PlaybackTempo.h"
#include "engine/PlaybackDimmer.h"
#include <QSignalSpy>
#include <array>
#include <functional>
#include <vector>

namespace {

// Drives the playback manager through its commands and queries, then checks the registry, the
// show's channel tables and the frame index. Playbacks opened by number start hidden, and many
// tests turn on that: a hidden one can be reused, while a desk full of visible ones forces a new
// one. The registry is read both by position, counted from 1, and by playback number, and the two
// part as soon as numbers are skipped. The frame index tests edit the show between frames and
// expect the next beginFrame to bring the tables up to date.
class ManagerTest : public EngineTest
{
protected:
    // Opened in order into an empty registry, so position and number agree for all eight. With the
    // three flags false they stay hidden.
    void openEight()
    {
        for (int i = 1; i <= 8; ++i)
            manager->commands().clkAddPlaybackControl(i, false, false, false);
    }
    // Takes away the hidden playbacks that an opening without a number would otherwise reuse.
    // Registry positions run from 1 to DocumentCount inclusive.
    void showAll()
    {
        for (int i = 1; i <= manager->registry().DocumentCount(); ++i)
            manager->registry().playbackAt(i)->show();
    }
};

// The tick's channel classes are kept until the show model tells of a patch change, and the news
// alone refreshes them: no one else has to poke the frame index.
TEST_F(ManagerTest, TheFrameIndexFollowsThePatchNewsAlone)
{
    PlaybackFrameIndex &index = manager->frameIndex();
    EXPECT_FALSE(index.patched()[5]);
    {
        // The inner scope matters: the edit ends at its closing brace, and until then the index
        // still answers from the old classes.
        ShowModel::PatchEdit edit(show, 1);
        show.channelFunction[5] = QStringLiteral("pan");
        EXPECT_FALSE(index.patched()[5]) << "kept until the edit ends";
    }
    EXPECT_TRUE(index.patched()[5]);
    EXPECT_TRUE(index.panOrTilt()[5]);
    // Channel 600 lies in the second universe, so reading it is in range only once the index has
    // followed the resize. Channel 5 must keep its class through that.
    show.redimForMoreUniverses(2 * ShowModel::UniverseSize); // a resize is news too
    EXPECT_FALSE(index.patched()[600]);
    EXPECT_TRUE(index.patched()[5]);
}

// A transition's refresh works out again only the channels whose function is no longer the text the
// classes came from, and misses none, however the function was written since.
TEST_F(ManagerTest, TheChannelClassesFollowEveryWriteOfAFunction)
{
    PlaybackFrameIndex &index = manager->frameIndex();
    // Writing through this reference goes round PatchEdit, so no news is sent and each refresh has
    // to be asked for by hand.
    QString &function = show.channelFunction[5];
    function = QString::fromLatin1("red");
    index.refreshChannelClasses();
    ASSERT_TRUE(index.patched()[5]);
    // The rows run in order on one string, each starting from the text the row before left: red,
    // pan, red, none, tilt, tilt fine, empty, empty. Reordering them changes what they test.
    // Several swaps keep the length, such as "red" to "pan" or "none" to "tilt", so comparing
    // lengths would miss them. "none" counts as unpatched, but an empty text counts as patched.
    const struct {
        const char *write;
        std::function<void(QString &)> apply;
        bool patched, panOrTilt;
    } cases[] = {
        {"a new text of the same length", [](QString &f) { f = QString::fromLatin1("pan"); }, true, true},
        {"the text changed in place",
         [](QString &f) { f[0] = QLatin1Char('r'), f[1] = QLatin1Char('e'), f[2] = QLatin1Char('d'); }, true,
         false},
        {"a literal", [](QString &f) { f = QStringLiteral("none"); }, false, false},
        {"another literal of the same length", [](QString &f) { f = QStringLiteral("tilt"); }, true, true},
        {"appended to", [](QString &f) { f.append(QLatin1String(" fine")); }, true, true},
        {"emptied", [](QString &f) { f.clear(); }, true, false},
        {"nothing: the same text stands", [](QString &) {}, true, false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.write);
        k.apply(function);
        index.refreshChannelClasses();
        EXPECT_EQ(bool(index.patched()[5]), k.patched);
        EXPECT_EQ(bool(index.panOrTilt()[5]), k.panOrTilt);
    }
}

// The owned channels are kept from frame to frame while the ownership stands, and an owner written
// straight into the show (no invalidate) is seen on the next frame.
TEST_F(ManagerTest, TheOwnedChannelsFollowTheOwnershipFromFrameToFrame)
{
    PlaybackFrameIndex &index = manager->frameIndex();
    // An owner entry holds a playback number, with 0 for no owner, so channel 3 goes to playback 1
    // and channel 9 to playback 2.
    show.channelOwner[3] = 1;
    show.channelOwner[9] = 2;
    index.beginFrame();
    EXPECT_EQ(index.ownedBy(1), std::vector<int32_t>{3});
    // The generation is read after the lists were first asked for, so an equal number in the next
    // frame means they were not built again.
    const uint64_t built = index.ownersGeneration();
    index.endFrame();
    index.beginFrame();
    EXPECT_EQ(index.ownedBy(2), std::vector<int32_t>{9});
    EXPECT_EQ(index.ownersGeneration(), built) << "nothing changed: the lists stand";
    index.endFrame();
    // One edit adds a channel to playback 1 and the other frees playback 2's only channel, so both
    // a growing and an emptied list are covered. Playback 1's list comes out in channel order, 3
    // before 7.
    show.channelOwner[7] = 1;
    show.channelOwner[9] = 0;
    index.beginFrame();
    EXPECT_EQ(index.ownedBy(1), (std::vector<int32_t>{3, 7}));
    EXPECT_TRUE(index.ownedBy(2).empty());
    EXPECT_NE(index.ownersGeneration(), built);
    index.endFrame();
}

// The colour groups are kept from frame to frame, and whatever they were built from, changed by any
// edit without news (an owner, a fixture's start, a type's colour channel in place), is seen on the
// next frame.
TEST_F(ManagerTest, TheColourGroupsFollowOwnersPatchAndTypesFromFrameToFrame)
{
    PlaybackFrameIndex &index = manager->frameIndex();
    // The show shares this object with the test, so the later writes through the pointer change
    // the type inside the show without any notice to the index.
    auto type = std::make_shared<ClsFixture>();
    type->ChannelsUsed = 3;
    type->rgbFixture = true;
    // Colour channels count from 1 within the fixture. With the fixture starting at 11, red is 11
    // + 1 - 1 = 11, green 12 and blue 13.
    type->redChannel = 1, type->greenChannel = 2, type->blueChannel = 3;
    show.fixtureProfiles[1] = type;
    show.fixtureCount = 1;
    show.fixtureProfileIndex[1] = 1;
    show.fixtureStartChannel[1] = 11;
    // Runs one check inside a frame of its own. Edits made between two calls therefore fall
    // between frames, which is where the index has to notice them.
    const auto groupOn = [&](auto &&check) {
        index.beginFrame();
        check();
        index.endFrame();
    };
    groupOn([&] {
        ASSERT_EQ(index.colourGroups().size(), 1u);
        EXPECT_EQ(index.colourGroups()[0].channel, (std::array<int32_t, 3>{11, 12, 13}));
        // The list holds positions in colourGroups(), not channel numbers: 0 is the first and only
        // group.
        EXPECT_EQ(index.colourGroupsForAnyone(), std::vector<int32_t>{0});
    });
    // Owning the red channel alone is enough to move the whole group from the list for anyone to
    // playback 2's list.
    show.channelOwner[11] = 2;
    groupOn([&] {
        EXPECT_TRUE(index.colourGroupsForAnyone().empty());
        EXPECT_EQ(index.colourGroupsOf(2), std::vector<int32_t>{0});
    });
    show.fixtureStartChannel[1] = 21;
    groupOn([&] { EXPECT_EQ(index.colourGroups()[0].channel, (std::array<int32_t, 3>{21, 22, 23})); });
    // A colour channel of 0 means the fixture lacks that colour. It has to stay 0 in the group and
    // not be worked out as 21 + 0 - 1 = 20, which is a channel outside the fixture.
    type->blueChannel = 0;
    groupOn([&] { EXPECT_EQ(index.colourGroups()[0].channel, (std::array<int32_t, 3>{21, 22, 0})); });
    type->rgbFixture = false;
    groupOn([&] { EXPECT_TRUE(index.colourGroups().empty()); });
}

// The tables a tick reads are kept from frame to frame; after any edit, with the patch's news or
// written straight into the show, the next frame's tables are those an index built afresh gives.
TEST_F(ManagerTest, AfterEveryEditTheNextFramesTablesAreWhatAFreshIndexBuilds)
{
    PlaybackFrameIndex &index = manager->frameIndex();
    auto type = std::make_shared<ClsFixture>();
    type->ChannelsUsed = 6;
    type->rgbFixture = true;
    type->redChannel = 2, type->greenChannel = 3, type->blueChannel = 4;
    show.fixtureProfiles[1] = type;
    // Three fixtures of six channels: pan, pan fine, red, green, blue, tilt; fixture 2 fine.
    show.fixtureCount = 3;
    for (int f = 1; f <= 3; ++f) {
        // The starts are 1, 7 and 13, and tilt is the sixth channel of each: 6, 12 and 18.
        const int start = (f - 1) * 6 + 1;
        show.fixtureProfileIndex[size_t(f)] = 1;
        show.fixtureStartChannel[size_t(f)] = int16_t(start);
        show.fixturePanChannel[size_t(f)] = int16_t(start);
        show.fixtureTiltChannel[size_t(f)] = int16_t(start + 5);
    }
    show.fixturePanFineChannel[2] = 8;
    // 13 is also fixture 3's pan channel, so the tables have to cope with one channel named by two
    // fixtures.
    show.fixtureTiltFineChannel[2] = 13;
    open(1).timerStatus = true;
    show.currentPlayback = 1;

    using Fine = PlaybackFrameIndex::FineFixture;
    // Flattens the entries into plain arrays, so that two tables can be compared whole and a
    // failure prints the channel numbers.
    const auto fineOf = [](const std::vector<Fine> &fine) {
        std::vector<std::array<int32_t, 4>> out;
        for (const Fine &f : fine)
            out.push_back({f.pan, f.panFine, f.tilt, f.tiltFine});
        return out;
    };
    // Takes in the colour indexes and the anyone flag as well as the channels, so a change of
    // owner that leaves the channels alone still shows up as a difference.
    const auto groupsOf = [](PlaybackFrameIndex &i) {
        std::vector<std::array<int32_t, 7>> out;
        for (const auto &g : i.colourGroups())
            out.push_back({g.channel[0], g.channel[1], g.channel[2], g.colourIndex[0], g.colourIndex[1],
                           g.colourIndex[2], int(g.anyoneTakes)});
        return out;
    };
    // The edits pile up on one show, and the check after the loop depends on all of them. A row
    // added, dropped or moved may change that last table.
    const struct {
        const char *edit;
        std::function<void()> apply;
    } edits[] = {
        {"nothing", [] {}},
        {"fine channels given to fixture 1 in a patch edit", [&] {
             // The edit object ends with the lambda, so the patch news is out before the next
             // frame begins.
             ShowModel::PatchEdit edit(show, 1);
             edit.tables().fixturePanFineChannel[1] = 2;
             edit.tables().fixtureTiltFineChannel[1] = 7;
         }},
        {"a fine channel written without news", [&] { show.fixtureTiltFineChannel[3] = 14, show.fixturePanFineChannel[3] = 15; }},
        {"the coarse pan channel of a fine fixture moved", [&] { show.fixturePanChannel[2] = 9; }},
        {"a fine channel outside the show", [&] { show.fixtureTiltFineChannel[1] = int16_t(show.channelCount + 1); }},
        {"a level set by hand takes a channel", [&] { LiveEdits::of(show).set(4, 200, LiveEdit::byHand()); }},
        {"an owner written straight into the show", [&] { show.channelOwner[10] = 2; }},
        {"a fourth fixture counted", [&] {
             // The count goes up together with fixture 4's entries. The row after it writes
             // fixture 5 while the count stays at 4, the case of entries filled in beyond the
             // count.
             show.fixtureProfileIndex[4] = 1;
             show.fixtureStartChannel[4] = 19;
             show.fixturePanFineChannel[4] = 20, show.fixtureTiltFineChannel[4] = 24;
             show.fixtureCount = 4;
         }},
        {"a fixture beyond the count written", [&] { show.fixtureStartChannel[5] = 100, show.fixturePanFineChannel[5] = 3; }},
        {"fixtures given up", [&] { show.fixtureCount = 2; }},
        {"the show resized", [&] { show.redimForMoreUniverses(2 * ShowModel::UniverseSize); }},
        {"a fine channel in the new universe", [&] { show.fixturePanFineChannel[1] = 600; }},
    };
    // Each round lets the index build and keep its tables, makes one edit with no frame open, then
    // compares the next frame with an index that has nothing kept from before.
    for (const auto &k : edits) {
        SCOPED_TRACE(k.edit);
        index.beginFrame(); // the frame before the edit builds and keeps its tables
        (void)index.fineFixtures(), (void)index.colourGroups(), (void)index.ownedBy(1);
        index.endFrame();
        k.apply();
        // Made after the edit, so it cannot hold anything older. A new one is needed each round,
        // since it would otherwise keep tables of its own.
        PlaybackFrameIndex fresh(show);
        index.beginFrame();
        EXPECT_EQ(fineOf(index.fineFixtures()), fineOf(fresh.fineFixtures()));
        EXPECT_EQ(groupsOf(index), groupsOf(fresh));
        for (int n : {1, 2})
            EXPECT_EQ(index.ownedBy(n), fresh.ownedBy(n)) << "playback " << n;
        index.endFrame();
    }
    // Fixture 1 has the fine pan 600 from the last row. Its fine tilt is 513 because channelCount
    // + 1 was worked out while the show had 512 channels; the later resize brought that channel
    // inside the show. Fixture 2 has its coarse pan moved from 7 to 9. Fixtures 3 and 4 are gone
    // because the count went down to 2.
    EXPECT_EQ(fineOf(index.fineFixtures()), (std::vector<std::array<int32_t, 4>>{{1, 600, 6, 513}, {9, 8, 12, 13}}))
        << "the last edit's table, as a check on the fresh builds";
}

TEST_F(ManagerTest, OpeningNineByNumberPutsTheFirstEightOnTheMainDesk)
{
    for (int n = 1; n <= 9; ++n)
        manager->commands().clkAddPlaybackControl(n, false, false, false);
    ASSERT_EQ(manager->registry().DocumentCount(), 9);
    // Position and number match here only because the playbacks were opened in order from 1.
    for (int i = 1; i <= 9; ++i) {
        const Playback &p = *manager->registry().playbackAt(i);
        EXPECT_EQ(p.myPlaybackNumber, i);
        EXPECT_FALSE(p.isVisible());
        EXPECT_EQ(p.index(), i);
        EXPECT_EQ(p.originalHeading, QStringLiteral("  Playback #: %1").arg(i));
        EXPECT_EQ(p.onMainDesk, i <= 8);
        // The ninth playback also answers slot 1 although it is not on the main desk, so the slot
        // means something only when onMainDesk is true.
        EXPECT_EQ(p.mainDeskSlot, i <= 8 ? i : 1);
    }
}

TEST_F(ManagerTest, OpeningByNumberAndReusingHiddenPlaybacks)
{
    openEight();
    // Opening number 5 again must find the same playback and clear its live mark, not add a second
    // number 5.
    manager->registry().findPlayback(5)->iAmLivePlayback = true;
    manager->commands().clkAddPlaybackControl(5, false, false, false);
    EXPECT_EQ(manager->registry().DocumentCount(), 8);
    EXPECT_FALSE(manager->registry().findPlayback(5)->iAmLivePlayback);

    // A hidden playback is there to be reused: nothing is made, nothing is shown.
    manager->commands().clkAddPlaybackControl(0, false, false, false);
    EXPECT_EQ(manager->registry().DocumentCount(), 8);
    EXPECT_EQ(manager->queries().returnNumberOfPlaybacksActive(), 0);

    // A number far past the count is taken as asked: the playback sits at position 9 but carries
    // number 12, so position and number differ from here on.
    manager->commands().clkAddPlaybackControl(12, false, false, false);
    ASSERT_EQ(manager->registry().DocumentCount(), 9);
    EXPECT_EQ(manager->registry().playbackAt(9)->myPlaybackNumber, 12);
    EXPECT_FALSE(manager->registry().playbackAt(9)->isVisible());
    EXPECT_EQ(manager->registry().playbackAt(9)->originalHeading, QStringLiteral("  Playback #: 12"));

    // With no hidden playback left, an opening without a number has to make a new one.
    showAll();
    // Nine playbacks are open, so numbering goes on at 10 although 9 is free. The next is 11, and
    // the one after skips 12 and gets 13.
    for (int expected : {10, 11, 13}) { // 12 is taken: no two playbacks share a number
        manager->commands().clkAddPlaybackControl(0, false, false, false);
        EXPECT_EQ(manager->registry().playbackAt(manager->registry().DocumentCount())->myPlaybackNumber, expected);
        // A playback made because none was hidden is shown at once, unlike one opened by its
        // number.
        EXPECT_TRUE(manager->registry().playbackAt(manager->registry().DocumentCount())->isVisible());
    }
    EXPECT_EQ(manager->registry().DocumentCount(), 12);

    // From the main window, with every playback visible, nothing is made.
    manager->commands().clkAddPlaybackControl(0, true, false, false);
    EXPECT_EQ(manager->registry().DocumentCount(), 12);
}

TEST_F(ManagerTest, OpeningALivePlaybackTakesTheFirstHiddenOne)
{
    openEight();
    showAll();
    Playback &three = *manager->registry().findPlayback(3);
    // Number 3 is the only hidden playback, so it is the one the live opening has to pick. The
    // step count and file name set next stand for leftovers of earlier use, which must be wiped.
    three.hide();
    three.stepCount = 4;
    three.theSequenceFilename = QStringLiteral("x.ASQ");
    manager->commands().clkAddPlaybackControl(0, false, true, true);
    EXPECT_TRUE(three.isVisible());
    // The reused playback also becomes the current one.
    EXPECT_EQ(show.currentPlayback, 3);
    EXPECT_EQ(three.stepCount, 0);
    EXPECT_TRUE(three.theSequenceFilename.isEmpty());
    EXPECT_TRUE(three.iAmLivePlayback);
    EXPECT_EQ(three.livePlaybackName, QStringLiteral("Use Presets to Create"));
    EXPECT_EQ(three.originalHeading, QStringLiteral("LIVE Playback:3"));
}

TEST_F(ManagerTest, LoadedCaptionCarriesTheLabelOfTheFirstEight)
{
    patch(1, 20);
    openEight();
    manager->commands().clkAddPlaybackControl(9, false, false, false);
    show.playbackLabels[3] = QStringLiteral("Bar");
    const QString file = oneStepFile(QStringLiteral("Strobe.ASQ"), 1, 255);
    // Number 3 shows its label, number 4 shows empty quotes for a label that was never set, and
    // number 9, past the first eight, has no label part at all.
    for (const auto &[number, caption] : {std::pair{3, "Strobe  ( Playback3)'Bar'"},
                                          std::pair{4, "Strobe  ( Playback4)''"},
                                          std::pair{9, "Strobe  ( Playback9)"}}) {
        // The load takes this by reference and can write the number it chose into it, so each
        // round starts with its own variable.
        int doc = number;
        EXPECT_EQ(manager->commands().loadSequenceInDoc(doc, file, true, false, 0), number);
        EXPECT_EQ(manager->registry().findPlayback(number)->caption(), QString::fromLatin1(caption));
    }
}

TEST_F(ManagerTest, LoadIntoAnyPlaybackFindsAFreeOneOrMakesOne)
{
    patch(1, 20);
    openEight();
    const QString plain = oneStepFile(QStringLiteral("Plain.ASQ"), 1, 255);
    // A file name marks a playback as taken. Clearing number 6 leaves exactly one free, so the
    // answer 6 cannot come from simply taking the first.
    for (int i = 1; i <= 8; ++i)
        manager->registry().playbackAt(i)->theSequenceFilename = QStringLiteral("busy.ASQ");
    manager->registry().playbackAt(6)->theSequenceFilename.clear();
    // 0 asks for any playback, where a positive number names the one to load into.
    int doc = 0;
    EXPECT_EQ(manager->commands().loadSequenceInDoc(doc, plain, false, false, 80), 6);
    const Playback &six = *manager->registry().findPlayback(6);
    EXPECT_TRUE(six.getTimerStatus()); // not a fade-from-current sequence: GO
    EXPECT_EQ(six.dimmer().getDimmerValue(), 80);

    // Every playback busy and visible: a new one is made and loaded.
    showAll();
    // Set back to 0 because the first load may have left its choice here, and that would name a
    // target for the second.
    doc = 0;
    EXPECT_EQ(manager->commands().loadSequenceInDoc(doc, plain, false, false, 0), 9);
    EXPECT_EQ(manager->registry().DocumentCount(), 9);
}

TEST_F(ManagerTest, LoadWithABusyHiddenPlaybackAddsAVisibleOne)
{
    patch(1, 20);
    openEight();
    // All eight are hidden but hold a file. Being hidden does not make them free for a load, so a
    // ninth has to be made.
    for (int i = 1; i <= 8; ++i)
        manager->registry().playbackAt(i)->theSequenceFilename = QStringLiteral("busy.ASQ");
    int doc = 0;
    const int loaded = manager->commands().loadSequenceInDoc(doc, oneStepFile(QStringLiteral("P.ASQ"), 1, 9), false, true, 70);
    EXPECT_EQ(loaded, 9);
    // The number of the new playback comes back through the argument as well as the return value.
    EXPECT_EQ(doc, 9);
    const Playback &nine = *manager->registry().findPlayback(9);
    EXPECT_TRUE(nine.isVisible());
    // The 70 passed in does not reach the dimmer here, whereas the load in the test above, with
    // its fourth argument false, set the dimmer to the 80 it was given.
    EXPECT_EQ(nine.dimmer().getDimmerValue(), 0);
}

TEST_F(ManagerTest, FadeFromCurrentSequenceStartsWithoutGo)
{
    patch(1, 20);
    // The four records are a step, its flags, the timings and a closing set of flags. Levels are
    // added to a record by its number, so level 100 on channel 1 belongs to the step.
    AsqBytes f(4);
    f.stepRecord(1, 1, 0.5f, "", 0);
    f.level(1, 1, 100);
    // The text "3" in the flag records is what the last check finds as a fade-down time of 3.0.
    f.flagRecord(2, 1, 2.0f, "3", -1, 0, 1, "1");
    f.timingRecord(3, 0, 0, 0, 0, 0, 0, 0, "");
    f.flagRecord(4, 1, 2.0f, "3", -1, 0, 1, "1");
    const QString file = path(QStringLiteral("Fade.ASQ"));
    ASSERT_TRUE(f.save(file));
    openEight();
    int doc = 2;
    manager->commands().loadSequenceInDoc(doc, file, false, false, 100);
    // The crossfade from the present output runs the playback by itself, with no GO.
    EXPECT_TRUE(manager->registry().findPlayback(2)->getTimerStatus());
    EXPECT_TRUE(manager->registry().findPlayback(2)->fadingFromCurrent);
    EXPECT_FLOAT_EQ(manager->registry().findPlayback(2)->fadeFromCurrentFadeDownTime, 3.0f);
}

TEST_F(ManagerTest, UnknownNumbersAnswerTheirDefaults)
{
    openEight();
    // Eight playbacks are open and none has this number, so a query that fell back on some open
    // playback would have one to answer from.
    constexpr int Nobody = 77;
    EXPECT_EQ(manager->queries().returnCurrentStep(Nobody), 0);
    EXPECT_EQ(manager->queries().getSceneName(Nobody, 1), QString());
    EXPECT_FALSE(manager->queries().returnIfPlaybackIsBlind(Nobody));
    EXPECT_FALSE(manager->queries().returnGoMode(Nobody));
    EXPECT_FALSE(manager->queries().getRecordPlusLast(Nobody));
    EXPECT_EQ(manager->commands().undo(Nobody), 0);
    EXPECT_EQ(manager->commands().addUndo(Nobody), 0);
    EXPECT_EQ(manager->queries().returnChaseType(Nobody), 0);
    EXPECT_FALSE(manager->queries().returnFadeOutStatus(Nobody));
    EXPECT_FALSE(manager->queries().getSequencefadetimeStatus(Nobody));
    EXPECT_FALSE(manager->queries().checkForShowPlaybackShortcuts(Nobody));
    EXPECT_EQ(manager->queries().getPlaybackAlias(Nobody), QString());
    EXPECT_EQ(manager->queries().getDimmerValue(Nobody), 0);
    // A starting value that no playback number can have shows that the argument was left untouched
    // and not set to 0. The two fade times further down work the same way.
    int number = -3;
    EXPECT_EQ(manager->queries().getCurrentSequence(Nobody, number), QString());
    EXPECT_EQ(number, -3);
    EXPECT_EQ(manager->queries().getSceneStringLong(Nobody, 1), QString());
    EXPECT_EQ(manager->queries().thecurrentStep(Nobody), 0);
    EXPECT_EQ(manager->queries().theNextStep(Nobody), 0);
    EXPECT_FALSE(manager->queries().getChaserFlag(Nobody));
    EXPECT_FALSE(manager->queries().getCurrentAutoGo(Nobody));
    EXPECT_FALSE(manager->queries().getFadeInStatus(Nobody));
    EXPECT_EQ(manager->queries().getSliderValue(Nobody), 0.0);
    EXPECT_FALSE(manager->queries().getUseMotionfade(Nobody));
    float up = 1.5f, down = 2.5f;
    manager->queries().getfadeInStatusfadeTimes(up, down, Nobody);
    EXPECT_FLOAT_EQ(up, 1.5f);
    EXPECT_FLOAT_EQ(down, 2.5f);
    EXPECT_EQ(manager->queries().reportPlayBackPriority(Nobody), 0);
    EXPECT_EQ(manager->queries().reportPlayBackPriority(0), 0);
    EXPECT_FALSE(manager->queries().reportBlackoutStatus(Nobody));
    EXPECT_EQ(manager->queries().getMaxSteps(Nobody), 0);
    // These two answer 1, not 0, when they find nothing, so a caller cannot tell that from a real
    // first playback.
    EXPECT_EQ(manager->queries().returnDocNumberWithCaption(QStringLiteral("nothing")), 1);
    EXPECT_EQ(manager->queries().returnFirstPlayback(), 1);
    // An open playback without an alias answers "No", while an unknown number answers an empty
    // text.
    EXPECT_EQ(manager->queries().getPlaybackAlias(2), QStringLiteral("No"));
    // Members that act do nothing at all.
    manager->commands().setPause(Nobody, false);
    manager->commands().stopLoadedSequence(Nobody);
    manager->commands().hidePlayback(Nobody);
    // None of the eight was running before, so a command that fell back on an open playback and
    // started it would show here.
    for (int i = 1; i <= 8; ++i)
        EXPECT_FALSE(manager->registry().playbackAt(i)->getTimerStatus());
}

TEST_F(ManagerTest, StopSparesPriorityTenAndDisplayDataSparesHiddenPlaybacks)
{
    openEight();
    Playback &four = *manager->registry().findPlayback(4);
    // Stopping is refused at 10 and works at 9, so the same playback is tried on both sides of the
    // limit.
    four.setPriority(10);
    four.cmdGo_Click();
    manager->commands().stopLoadedSequence(4);
    EXPECT_TRUE(four.getTimerStatus());
    four.setPriority(9);
    manager->commands().stopLoadedSequence(4);
    EXPECT_FALSE(four.getTimerStatus());

    // The spy counts from here to the end of the test. The final 1 therefore also proves that
    // show() does not send the signal itself.
    QSignalSpy refills(&four, &Playback::sequenceDataChanged);
    manager->commands().updateDisplayData(4);
    EXPECT_EQ(refills.count(), 0);
    four.show();
    manager->commands().updateDisplayData(4);
    EXPECT_EQ(refills.count(), 1);
}

TEST_F(ManagerTest, PlayingAnUnknownNumberPlaysTheCurrentPlayback)
{
    openEight();
    // Number 40 is not open, so the play goes to playback 6.
    show.currentPlayback = 6;
    int redraws = 0;
    struct Buttons : ButtonPageHooks {
        int &redraws;
        explicit Buttons(int &r) : redraws(r) {}
        void refreshPageOnly() override { ++redraws; }
    } buttons{redraws};
    struct Schedule : SchedulerHooks {
        bool scheduleRunning() override { return true; }
    } schedule;
    // The hook objects are declared before their registrations and so outlive them when the test
    // ends.
    const HookRegistration buttonsRegistration = hooks.install<ButtonPageHooks>(buttons);
    manager->commands().playLoadedSequence(40, true, false, false);
    EXPECT_TRUE(manager->registry().findPlayback(6)->getTimerStatus());
    EXPECT_EQ(redraws, 1);
    // Put in only after the first play, which had to redraw the button page. With a schedule
    // reported as running, the second play leaves the count at 1.
    const HookRegistration scheduleRegistration = hooks.install<SchedulerHooks>(schedule);
    manager->commands().playLoadedSequence(6, false, true, false);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(manager->registry().findPlayback(6)->tempo().getTriggerType(), 2);
}

TEST_F(ManagerTest, BlindStoreKeepsTheNewestStamp)
{
    // The last argument is the stamp, and the show keeps it in channelAux. Stamp 5 is older than
    // the kept 7, so its 50 is dropped. A second write with stamp 7 is let through, so an equal
    // stamp replaces the value.
    manager->commands().setBlindVal(3, 100, 7);
    manager->commands().setBlindVal(3, 50, 5);
    EXPECT_EQ(show.blindChannelValues[3], 100);
    manager->commands().setBlindVal(3, 60, 7);
    EXPECT_EQ(show.blindChannelValues[3], 60);
    EXPECT_EQ(show.channelAux[3], 7);
    manager->commands().setBlindVal(0, 1, 99); // outside the channels: ignored
    manager->commands().setBlindVal(513, 1, 99);
}

TEST_F(ManagerTest, ChaserValuesOpenTheCurrentPlaybackWhenNoneExists)
{
    show.currentPlayback = 2;
    // Even a read opens a playback when the registry is empty. It gets the current number, 2,
    // while standing at position 1.
    EXPECT_EQ(manager->commands().getChaserValueTotal(1, 5, 1), 0);
    ASSERT_EQ(manager->registry().DocumentCount(), 1);
    EXPECT_EQ(manager->registry().playbackAt(1)->myPlaybackNumber, 2);
    // Step 2 is written before step 1, which makes the sequence two steps long at once. The total
    // is then 10 + 40 = 50.
    manager->commands().recieveChaserValueData(3, 2, 40, 2);
    manager->commands().recieveChaserValueData(3, 1, 10, 2);
    EXPECT_EQ(manager->commands().sendChaserValueFromPlayback(3, 2, 2), 40);
    EXPECT_EQ(manager->commands().getChaserValueTotal(3, 2, 1), 50);
    EXPECT_EQ(manager->queries().getMaxSteps(2), 2);
    // A read beyond the last step answers 0 and leaves the sequence as long as it was.
    EXPECT_EQ(manager->commands().sendChaserValueFromPlayback(3, 30, 2), 0);
    EXPECT_EQ(manager->queries().getMaxSteps(2), 2);
}

TEST_F(ManagerTest, PressRecordOpensAMissingPlaybackVisiblyAndRecordsIntoIt)
{
    // Takes the place of the recording itself and notes the playback number and the add flag of
    // each call, so the test can see that one request arrived with both intact.
    struct Recorder : PlaybackEditing {
        std::vector<std::pair<int, bool>> calls;
        void recordScene(Playback &p, bool add) override { calls.emplace_back(p.myPlaybackNumber, add); }
    } recorder;
    HookRegistration editing = hooks.install<PlaybackEditing>(recorder);
    // Neither a current playback nor number 14 exists, so pressing record has to open it, show it
    // and make it current before recording.
    show.currentPlayback = 0;
    manager->commands().pressRecord(14, true);
    EXPECT_EQ(show.currentPlayback, 14);
    ASSERT_NE(manager->registry().findPlayback(14), nullptr);
    EXPECT_TRUE(manager->registry().findPlayback(14)->isVisible());
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0], std::make_pair(14, true));
    editing.reset();
}

TEST_F(ManagerTest, PriorityQueriesReachTheShowModel)
{
    openEight();
    manager->registry().findPlayback(2)->setPriority(7);
    // The channel belongs to playback 2 at priority 7, while the current playback 1 was never
    // given a priority and still has the 5 it was opened with.
    show.channelOwner[9] = 2;
    show.currentPlayback = 1;
    EXPECT_FALSE(show.checkPriorities(9)); // 5 is below the owner's 7
}

} // namespace

TEST_F(ManagerTest, LargestStepCountIsOneAboveTheLongestOpenPlaybackByNumber)
{
    EXPECT_EQ(manager->queries().largestStepCount(), 0) << "no playback window";
    open(1);
    EXPECT_EQ(manager->queries().largestStepCount(), 1) << "an empty playback counts as 1";
    // Opening number 1 again gives back the same playback, so this sets its length and adds
    // nothing to the count.
    open(1).stepCount = 7;
    open(2).stepCount = 19;
    EXPECT_EQ(manager->queries().largestStepCount(), 20);
    // Windows numbered 1, 2 and 5: DocumentCount is 3, so playback 5 is not looked at.
    open(5).stepCount = 40;
    // The answer stays 19 + 1 = 20. Had playback 5 been looked at, it would be 41.
    EXPECT_EQ(manager->queries().largestStepCount(), 20);
}
