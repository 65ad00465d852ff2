// The show's one writer for levels set by hand: the priority question and the switch of the current
// playback it may make, the level held to 0 .. 255, the owner, the playback told, the edited mark,
// and the auto-record once at the end of a gesture; and each difference a caller asks for.
#include "EngineTestSupport.h"
#include "core/AutoRecordCommand.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackEditing.h"
#include "engine/PlaybackHooks.h"
#include <algorithm>

namespace
{
using LiveEdit::Ask;
using LiveEdit::Mark;

// What the playback told would read: the output's level and owner of the channel at that moment.
struct Told {
    int playback = 0, channel = 0, level = -1, owner = -1;
    bool operator==(const Told &) const = default;
};

// Takes the place of the playbacks' own editing and reads the show at the moment of the call, so
// an entry proves what was already written by then, not what stands after the set.
class RecordingEditing : public PlaybackEditing
{
public:
    explicit RecordingEditing(const ShowModel &show) : m_show(show) {}
    void adjustChaserValuesInRealTime(Playback &p, int channel, int) override
    {
        told.push_back({p.myPlaybackNumber, channel, m_show.channelValues[size_t(channel)],
                        m_show.channelOwner[size_t(channel)]});
    }
    std::vector<Told> told;

private:
    const ShowModel &m_show;
};

class LiveModePalette : public PaletteWindowHooks
{
public:
    bool live = false;
    bool paletteLiveMode() override { return live; }
};

class CountingAutoRecord : public AutoRecordCommand
{
public:
    int records = 0;
    void autoRecord() override { ++records; }
};

// Playbacks 1 and 2 are open, and the three fakes answer through the hooks. The registrations come
// last among the members, so they are destroyed first, before the fakes they were made for.
class LiveEditsTest : public EngineTest
{
protected:
    static constexpr int Channel = 10;

    void SetUp() override
    {
        EngineTest::SetUp();
        registrations.push_back(hooks.install<PlaybackEditing>(editing));
        registrations.push_back(hooks.install<PaletteWindowHooks>(palette));
        registrations.push_back(hooks.install<AutoRecordCommand>(recorder));
        patch(1, 20);
        open(1);
        open(2);
    }
    LiveEdits &edits() { return LiveEdits::of(show); }
    Playback &playback(int n) { return *manager->registry().findPlayback(n); }

    RecordingEditing editing{show};
    LiveModePalette palette;
    CountingAutoRecord recorder;
    std::vector<HookRegistration> registrations;
};

// Each row runs one set on a channel that stands at 40: Before describes the playbacks and the
// channel, How the rule asked for, After what must be left. The defaults are the plain case, a
// free channel taken by playback 1 at 200, so a row names just what differs from it.
TEST_F(LiveEditsTest, OneSetKeepsTheRuleAndEachDifferenceAskedFor)
{
    // Playback 1 is current at priority 5; the channel stands at 40.
    struct Before {
        // Owner 0 means a free channel. Playback 1 has priority 5 in each row, so a priority2 of 5
        // is a tie and 7 or 9 outranks it.
        int owner = 0, priority2 = 5;
        bool runs1 = false, runs2 = false;
        bool loaded1 = false; // the current playback works on a loaded sequence
        bool live = false;    // the palette's live mode
        bool edited = false;
    };
    struct After {
        bool written = true;
        int level = 200, owner = 1, current = 1;
        bool edited = false;
        int told = 1; // the playback told, 0: none
        // The level in the output when the playback is told. Where one is told, it differs from
        // level in the last row alone: told at 90, the output ends at 30, so the preset's own
        // level is written first and the override after the call.
        int toldLevel = 200;
    };
    struct Case {
        const char *name;
        Before before;
        LiveEdit::How how;
        int level;
        After after;
    };
    const LiveEdit::How byHand = LiveEdit::byHand();
    const Case cases[] = {
        {"a free channel takes the level and the current playback", {}, byHand, 200, {}},
        {"above full is held at 255", {}, byHand, 300, {.level = 255, .toldLevel = 255}},
        {"below 0 is held at 0", {}, byHand, -7, {.level = 0, .toldLevel = 0}},
        {"a higher-priority owner refuses: nothing changes", {.owner = 2, .priority2 = 7}, byHand, 200,
         {.written = false, .level = 40, .owner = 2, .told = 0}},
        {"an owner of equal priority gives way to the current playback", {.owner = 2}, byHand, 200, {}},
        {"working on a loaded sequence, the current playback switches to the owner",
         {.owner = 2, .loaded1 = true}, byHand, 200, {.owner = 2, .current = 2, .told = 2}},
        {"the switch is made even when the owner refuses", {.owner = 2, .priority2 = 7, .loaded1 = true},
         byHand, 200, {.written = false, .level = 40, .owner = 2, .current = 2, .told = 0}},
        {"running out of live mode: marked edited", {.runs1 = true}, byHand, 200, {.edited = true}},
        {"running in live mode: not marked", {.runs1 = true, .live = true}, byHand, 200, {}},
        {"running in live mode, marked by a rule that ignores live mode", {.runs1 = true, .live = true},
         {.mark = Mark::IfRunningEvenLive}, 200, {.edited = true}},
        {"stopped: an edited mark is left as it was", {.edited = true}, byHand, 200, {.edited = true}},
        {"the mark follows the playback the check switched to", {.owner = 2, .runs2 = true, .loaded1 = true},
         byHand, 200, {.owner = 2, .current = 2, .edited = true, .told = 2}},
        {"the wheels' rule: an owned channel makes its owner current, whatever its priority",
         {.owner = 2, .priority2 = 9}, {.ask = Ask::FollowOwner, .mark = Mark::Kept}, 200,
         {.owner = 2, .current = 2, .told = 2}},
        {"the wheels' rule: a free channel becomes the current playback's", {},
         {.ask = Ask::FollowOwner, .mark = Mark::Kept}, 200, {}},
        {"no question: a higher-priority owner's channel is written",
         {.owner = 2, .priority2 = 9, .runs1 = true}, {.ask = Ask::Nobody}, 200, {.edited = true}},
        {"the level alone: owner and mark kept, nobody told",
         {.owner = 2, .priority2 = 9, .runs1 = true, .runs2 = true, .edited = true}, LiveEdit::levelOnly(),
         200, {.owner = 2, .edited = true, .told = 0}},
        {"held against the playbacks", {.owner = 2}, LiveEdit::held(), 200,
         {.owner = 2, .edited = true, .told = 0}},
        {"let go to the playbacks", {.owner = 2, .edited = true}, LiveEdit::letGo(), 200,
         {.owner = 2, .told = 0}},
        {"a given owner, none", {.owner = 2}, {.owner = 0}, 200, {.owner = 0}},
        {"the playback takes the preset's own level while the output shows the override", {},
         {.playbackLevel = 90}, 30, {.level = 30, .toldLevel = 90}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Before &b = c.before;
        // All of this is set anew for each row, because the set before may have switched the
        // current playback, the owner and the mark.
        playback(1).setPriority(5);
        playback(2).setPriority(b.priority2);
        playback(1).timerStatus = b.runs1;
        playback(2).timerStatus = b.runs2;
        // A file name on playback 1 is what makes it count as working on a loaded sequence. A set
        // by hand on a channel of playback 2 then makes 2 current, even at priority 7, where the
        // level itself is refused.
        playback(1).theSequenceFilename = b.loaded1 ? QStringLiteral("Look.ASQ") : QString();
        palette.live = b.live;
        show.currentPlayback = 1;
        show.channelValues[Channel] = 40;
        show.channelOwner[Channel] = int16_t(b.owner);
        show.channelEdited[Channel] = b.edited;
        editing.told.clear();

        const After &a = c.after;
        EXPECT_EQ(edits().set(Channel, c.level, c.how), a.written);
        EXPECT_EQ(show.channelValues[Channel], a.level);
        EXPECT_EQ(show.channelOwner[Channel], a.owner);
        EXPECT_EQ(show.currentPlayback, a.current);
        EXPECT_EQ(show.channelEdited[Channel] != 0, a.edited);
        // At most one playback is told, and it already reads the new owner, so the owner has to be
        // written before the call. A refused set, or a rule that tells nobody, leaves the list
        // empty.
        const std::vector<Told> told =
            a.told ? std::vector<Told>{{a.told, Channel, a.toldLevel, a.owner}} : std::vector<Told>{};
        EXPECT_EQ(editing.told, told);
    }
}

TEST_F(LiveEditsTest, TouchLeavesTheLevelAndMayTakeOnlyAsks)
{
    // Playback 1 works on a loaded sequence and the channel belongs to playback 2 at priority 9,
    // so the one question both switches and refuses.
    playback(1).theSequenceFilename = QStringLiteral("Look.ASQ");
    show.channelValues[Channel] = 40;
    show.channelOwner[Channel] = 2;
    playback(2).setPriority(9);

    // The question alone refuses and switches, and writes nothing.
    EXPECT_FALSE(edits().mayTake(Channel));
    EXPECT_EQ(show.currentPlayback, 2);
    EXPECT_EQ(show.channelOwner[Channel], 2);

    // A touch sets owner and mark as a set would, and the playback takes the level standing there.
    show.currentPlayback = 1;
    playback(1).timerStatus = true;
    // Nobody is asked, so the priority of 9 does not matter; playback 1 is running, so the channel
    // is also marked edited. The entry {1, 10, 40, 0} shows owner 0 already in place when the
    // playback is told.
    EXPECT_TRUE(edits().touch(Channel, {.ask = Ask::Nobody, .owner = 0}));
    EXPECT_EQ(show.channelValues[Channel], 40);
    EXPECT_EQ(show.channelOwner[Channel], 0);
    EXPECT_TRUE(show.channelEdited[Channel]);
    EXPECT_EQ(editing.told, (std::vector<Told>{{1, Channel, 40, 0}}));

    // Nothing outside the show's channels is written or asked.
    for (int outside : {0, -1, show.channelCount + 1}) {
        // Channels count from 1 to channelCount; 0, negatives and the one past the end are
        // answered with false instead of being used as an index.
        EXPECT_FALSE(edits().set(outside, 5, LiveEdit::byHand())) << outside;
        EXPECT_FALSE(edits().touch(outside, LiveEdit::held())) << outside;
        EXPECT_FALSE(edits().mayTake(outside)) << outside;
    }
}

TEST_F(LiveEditsTest, ARunOfAnEffectsLevelsWritesWhatTheLevelAloneHeldAndLetGoWrite)
{
    // Each of a run's writes against the one call it stands for, at the show's edges and with
    // levels out of range, from marked and unmarked channels.
    using One = void (*)(LiveEdits &, int, int);
    using InRun = void (*)(LiveEdits::Run &, int, int);
    // Each kind pairs a single call with the method of a run that must do the same. The lambdas
    // capture nothing, so they convert to plain function pointers. Letting go writes no level and
    // ignores the one it is handed.
    const struct {
        const char *name;
        One one;
        InRun run;
    } kinds[] = {
        {"the level alone", [](LiveEdits &e, int c, int l) { e.set(c, l, LiveEdit::levelOnly()); },
         [](LiveEdits::Run &r, int c, int l) { r.set(c, l); }},
        {"held", [](LiveEdits &e, int c, int l) { e.set(c, l, LiveEdit::held()); },
         [](LiveEdits::Run &r, int c, int l) { r.hold(c, l); }},
        {"let go", [](LiveEdits &e, int c, int) { e.touch(c, LiveEdit::letGo()); },
         [](LiveEdits::Run &r, int c, int) { r.letGo(c); }},
    };
    const int last = show.channelCount;
    for (const auto &kind : kinds)
        for (int channel : {0, 1, last, last + 1})
            for (int level : {-5, 0, 77, 255, 300}) {
                SCOPED_TRACE(testing::Message() << kind.name << ", channel " << channel << ", level " << level);
                const auto reset = [&] {
                    std::fill(show.channelValues.begin(), show.channelValues.end(), 40);
                    // The whole array is filled alike, by the channel under test: channel 1 starts
                    // with all channels marked, channel 0 with none.
                    std::fill(show.channelEdited.begin(), show.channelEdited.end(), uint8_t(channel % 2));
                    std::fill(show.channelOwner.begin(), show.channelOwner.end(), int16_t(2));
                };
                reset();
                kind.one(edits(), channel, level);
                // Copies of what the single call left; the arrays are then reset so that the run
                // starts from the same state. Whole arrays are compared, so a write into a
                // neighbouring channel would show as well.
                const auto values = show.channelValues;
                const auto marks = show.channelEdited;
                reset();
                // The run is still alive when the arrays are compared, so its writes have to land
                // at once and not wait for its end.
                LiveEdits::Run run = edits().run();
                kind.run(run, channel, level);
                EXPECT_EQ(show.channelValues, values);
                EXPECT_EQ(show.channelEdited, marks);
                EXPECT_TRUE(std::all_of(show.channelOwner.begin(), show.channelOwner.end(),
                                        [](int16_t owner) { return owner == 2; }));
            }
    EXPECT_TRUE(editing.told.empty()) << "an effect's levels are nobody's to take";
}

TEST_F(LiveEditsTest, AGestureRecordsOnceAtItsEnd)
{
    // A fader drag: forty steps, then the release.
    for (int step = 1; step <= 40; ++step)
        edits().set(Channel, step, LiveEdit::byHand());
    EXPECT_EQ(recorder.records, 0) << "a step records nothing";
    // The sets leave the recording to this call: forty steps and one end make one record, where
    // recording in each set would make forty.
    edits().endGesture();
    EXPECT_EQ(recorder.records, 1);
    EXPECT_EQ(show.channelValues[Channel], 40);
}

TEST(LiveEditsAlone, AShowWithoutPlaybacksIsWrittenAndNobodyIsTold)
{
    HookRegistry hooks;
    ShowModel show{nullptr, &hooks};
    LiveEdits &edits = LiveEdits::of(show);
    EXPECT_EQ(&LiveEdits::of(show), &edits) << "one writer per show";
    EXPECT_TRUE(edits.set(3, 120, LiveEdit::byHand()));
    EXPECT_EQ(show.channelValues[3], 120);
    // With no manager there is no playback to ask, yet the channel still takes the number in
    // currentPlayback as its owner.
    EXPECT_EQ(show.channelOwner[3], show.currentPlayback);
    EXPECT_FALSE(show.channelEdited[3]);
    edits.endGesture(); // nothing to record into

    // A manager binds itself while it lives and lets go when it goes.
    CountingAutoRecord recorder;
    HookRegistration registration = hooks.install<AutoRecordCommand>(recorder);
    ScriptedPrompter prompter;
    {
        PlaybackManager manager(show, prompter, hooks);
        edits.endGesture();
        EXPECT_EQ(recorder.records, 1);
    }
    // The recorder is still installed here, so the count staying at 1 shows that recording depends
    // on a living manager.
    edits.endGesture();
    EXPECT_EQ(recorder.records, 1);
    // Writing goes on without the manager, so the writer must not still reach for the one just
    // destroyed.
    EXPECT_TRUE(edits.set(3, 60, LiveEdit::byHand()));
}

} // namespace
