#pragma once
// The one door for a level set by hand. Every fader, wheel, pad, preset, strobe, fog, master, shape,
// matrix effect, patch test, profile test and desk command outside the engine that changes a
// channel's live level (channelValues), its owner (channelOwner) or its edited mark (channelEdited)
// does it here, so the rule is kept in one place. A set, in this order:
//   1. ask: may the current playback take the channel? (ShowModel::checkPriorities, which may make
//      the channel's owner the current playback); a refused channel is left as it is;
//   2. owner: the current playback, read after the ask;
//   3. level: held to 0 .. 255;
//   4. tell: the current playback takes the level into its steps (adjustPlayBackValuesInRealTime);
//   5. mark: edited while the current playback runs and the palette is not in live mode, so the
//      running playback leaves the channel alone from then on;
// and at the end of a gesture (a fader's release, a preset's press, a pick) the main desk's
// auto-record, once (AutoRecordCommand).
//
// The defaults of LiveEdit::How are that whole rule. A caller whose rule differs (no ask, the owner
// kept or given, no playback told, another mark) says so in the How it passes, at the call; no
// caller writes the arrays itself (scripts/check-layers rejects it).
//
// One writer per show: LiveEdits::of(show) finds it (made on first asking, a child of the show
// model); the playback manager binds itself to it when made, and without one nobody is told,
// nothing runs and nothing is recorded. The calls are plain values and nothing here allocates or
// looks a hook up per call, so they can be applied under a lock or from a queue at the start of a
// frame without changing a caller. Each call reads and writes the engine's levels: a debug build asserts
// that the calling thread holds the engine lock (EngineLock::assertHeld).
#include "core/HookRegistry.h"
#include "core/ShowModel.h"
#include "platform/EngineLock.h"
#include <QObject>
#include <algorithm>
#include <cstdint>
#include <limits>

class AutoRecordCommand;

namespace LiveEdit
{

// Who may take the channel.
enum class Ask : uint8_t {
    Priority,    // the current playback, when its priority is at least the owner's (it may switch)
    FollowOwner, // the attribute wheels' rule: an unowned channel becomes the current playback's, an
                 // owned one makes its owner the current playback; never refused
    Nobody,      // no question: the channel is written whoever holds it
};

// What becomes of channelEdited.
enum class Mark : uint8_t {
    IfRunning,         // set while the current playback runs and the palette is not in live mode
    IfRunningEvenLive, // set while the current playback runs, live mode or not
    Kept,              // left as it is
    Set,               // set: running playbacks leave the channel alone
    Cleared,           // cleared: the playbacks have the channel again
};

// The owner values besides a playback number (0: no owner).
constexpr int CurrentPlayback = -1; // the current playback, read after the ask
constexpr int KeptOwner = -2;       // left as it is
// The told playback takes the level written (playbackLevel below).
constexpr int SameLevel = std::numeric_limits<int>::min();

struct How {
    Ask ask = Ask::Priority;
    int owner = CurrentPlayback;
    bool tell = true; // the current playback takes the channel's level
    Mark mark = Mark::IfRunning;
    // A level the told playback takes while the output shows another (a preset under its level
    // slider): the playback reads its level from the output, so this one is shown to it first.
    int playbackLevel = SameLevel;
};

// A level held to 0 .. 255 (one compare for a level already in range: this runs for every level a
// frame's effects set).
constexpr int clampLevel(int level)
{
    return unsigned(level) <= 255u ? level : level < 0 ? 0 : 255;
}

// The whole rule.
constexpr How byHand()
{
    return {};
}
// The level alone: no question, owner and mark kept, no playback told (effects that drive the
// output: the grand master, strobe and matrix effects, a test output).
constexpr How levelOnly()
{
    return {.ask = Ask::Nobody, .owner = KeptOwner, .tell = false, .mark = Mark::Kept};
}
// The level, held against the running playbacks (fog, strobe, locate).
constexpr How held()
{
    return {.ask = Ask::Nobody, .owner = KeptOwner, .tell = false, .mark = Mark::Set};
}
// The current playback takes the channel's present level, nothing else changing (touch).
constexpr How intoPlayback()
{
    return {.ask = Ask::Nobody, .owner = KeptOwner, .tell = true, .mark = Mark::Kept};
}
// The level, and the channel given back to the playbacks.
constexpr How letGo()
{
    return {.ask = Ask::Nobody, .owner = KeptOwner, .tell = false, .mark = Mark::Cleared};
}

} // namespace LiveEdit

class LiveEdits : public QObject
{
    Q_OBJECT
public:
    // What the writer asks of the playbacks; the playback manager answers it.
    class Playbacks
    {
    public:
        virtual ~Playbacks() = default;
        virtual bool playbackRuns(int playback) const = 0;
        virtual bool paletteInLiveMode() const = 0;
        // The playback takes the channel's present level (owner and level read from the output).
        virtual void takeLiveLevel(int playback, int channel) = 0;
    };

    // The show's writer, made the first time it is asked for.
    static LiveEdits &of(ShowModel &show);
    ~LiveEdits() override;

    ShowModel &show() const { return m_show; }

    // The channel (1 .. channelCount) set to level as how says; false when it lies outside the show
    // or the ask refused it (nothing written then).
    bool set(int channel, int level, const LiveEdit::How &how)
    {
        const Cells cells = tables();
        return apply(cells, channel, &level, how);
    }
    // The same for the channel's owner, telling and mark, its level left as it is.
    bool touch(int channel, const LiveEdit::How &how)
    {
        const Cells cells = tables();
        return apply(cells, channel, nullptr, how);
    }
    // The priority question alone: may the current playback take the channel (it may switch)?
    bool mayTake(int channel);

private:
    // The show's per-channel tables a set writes, channels 1 .. channels.
    struct Cells {
        int32_t *values;
        int16_t *owner;
        uint8_t *edited;
        size_t channels;
        // Channel 0 and below wrap round to a large number.
        bool holds(int channel) const { return size_t(channel) - 1 < channels; }
    };

public:
    // The levels one effect sets on a frame (a spectrum drawn into the matrix, a strobe or master
    // step), each with no question, its owner kept and nobody told: the level alone (set), held
    // against the playbacks (hold) or the channel given back to them (letGo). Each is set() or
    // touch() with LiveEdit::levelOnly(), held() or letGo(), the same steps; only the show's tables
    // are looked up once for the run, so a frame's thousands of levels cost what writing the
    // arrays did. Take one for a frame's work and let it go: a resize or a show load moves the
    // tables between frames.
    class Run
    {
    public:
        void set(int channel, int level) { m_edits.apply(m_cells, channel, &level, LiveEdit::levelOnly()); }
        void hold(int channel, int level) { m_edits.apply(m_cells, channel, &level, LiveEdit::held()); }
        // The channel given back to the playbacks, its level as it is.
        void letGo(int channel) { m_edits.apply(m_cells, channel, nullptr, LiveEdit::letGo()); }

    private:
        friend class LiveEdits;
        explicit Run(LiveEdits &edits) : m_edits(edits), m_cells(edits.tables()) {}
        LiveEdits &m_edits;
        const Cells m_cells;
    };
    Run run() { return Run(*this); }
    // The operator's gesture ended: the main desk's auto-record, once.
    void endGesture();

    // The playbacks (the playback manager) that are told and asked whether the current one runs
    // and whether the palette is in live mode, and the console's hooks for the auto-record; until
    // they are bound nobody is told, no playback runs and nothing is recorded. The manager unbinds
    // itself when it goes.
    void attach(Playbacks &playbacks, HookRegistry &hooks);
    void detach(const Playbacks &playbacks);

private:
    explicit LiveEdits(ShowModel &show);
    Cells tables() const
    {
        EngineLock::assertHeld("LiveEdits");
        const size_t rows = std::min({m_show.channelValues.size(), m_show.channelOwner.size(),
                                      m_show.channelEdited.size()});
        return {m_show.channelValues.data(), m_show.channelOwner.data(), m_show.channelEdited.data(),
                rows ? std::min(size_t(std::max(0, m_show.channelCount)), rows - 1) : 0};
    }
    // Ask, owner, level, tell, mark: the playback reads the owner and the level from the output, so
    // both are in place before it is told. Inline, so that a call's How (a constant at nearly every
    // call) leaves only its own steps.
    bool apply(const Cells &cells, int channel, const int *level, const LiveEdit::How &how)
    {
        if (!cells.holds(channel))
            return false;
        const auto c = size_t(channel);
        switch (how.ask) {
        case LiveEdit::Ask::Priority:
            if (!m_show.checkPriorities(channel))
                return false;
            break;
        case LiveEdit::Ask::FollowOwner:
            if (cells.owner[c] == 0)
                cells.owner[c] = int16_t(m_show.currentPlayback);
            else
                m_show.setCurrentPlayback(cells.owner[c]);
            break;
        case LiveEdit::Ask::Nobody:
            break;
        }
        if (how.owner != LiveEdit::KeptOwner)
            cells.owner[c] = int16_t(how.owner == LiveEdit::CurrentPlayback ? m_show.currentPlayback : how.owner);
        const bool ownLevel = how.tell && how.playbackLevel != LiveEdit::SameLevel;
        if (level)
            cells.values[c] = LiveEdit::clampLevel(ownLevel ? how.playbackLevel : *level);
        if (how.tell)
            tell(channel);
        if (level && ownLevel)
            cells.values[c] = LiveEdit::clampLevel(*level);
        switch (how.mark) {
        case LiveEdit::Mark::Kept:
            break;
        case LiveEdit::Mark::Set:
        case LiveEdit::Mark::Cleared:
            cells.edited[c] = how.mark == LiveEdit::Mark::Set;
            break;
        case LiveEdit::Mark::IfRunning:
        case LiveEdit::Mark::IfRunningEvenLive:
            if (currentRuns(how.mark == LiveEdit::Mark::IfRunningEvenLive))
                cells.edited[c] = 1;
            break;
        }
        return true;
    }
    // The current playback takes the channel's level.
    void tell(int channel);
    // The current playback runs (and the palette is out of live mode, unless evenLive).
    bool currentRuns(bool evenLive) const;

    ShowModel &m_show;
    Playbacks *m_playbacks = nullptr;
    HookSlot<AutoRecordCommand> m_autoRecord; // unbound until a manager is attached
};
