#pragma once
// What the strobe engine, its chase and the strobe window's faders share: the show's strobe tables,
// the faders' rate R (percent of a channel's strobe range) and intensity I (a DMX level), the
// fixture selection as a filter, and the locks of playbacks at priority 10 and more.
//
// Every question here reads plain arrays (and, per owned channel, the playback manager through a
// slot taken once), so the chase can ask it on every tick without allocating.
//
// The show's strobe tables, the rate and intensity faders, the selection filter and the lock of
// priority-10 playbacks, as plain questions.
#include "core/HookRegistry.h"
#include <cstdint>

class FixtureSelection;
class LiveEdits;
class PlaybackPriorityQueries;
class ShowModel;

class StrobeChannels
{
public:
    // A playback at this priority or above locks its channels against the strobe.
    static constexpr int LockingPriority = 10;

    StrobeChannels(ShowModel &show, const FixtureSelection &selection, HookRegistry &hooks);

    ShowModel &show() const { return m_show; }
    // The show's writer: every level and edited mark the strobe sets goes through it.
    LiveEdits &edits() const { return m_edits; }

    // The rate fader (percent, its minimum .. 100) and the intensity fader (its minimum .. 255).
    int rate = 1;
    int intensity = 0;

    // The channels 1 .. count every loop may walk: channelCount, or fewer while a table is short
    // (never beyond what every strobe table holds).
    int32_t channelLimit() const;

    // low + R x (high - low) / 100, rounded half to even.
    int32_t mappedRate(int32_t ch) const;
    // 2.55 x R rounded half to even: the chase's level for its current rate channel.
    int32_t chaseRateLevel() const;

    // True when some fixture 1 .. fixtureCount is selected: only the channels of selected fixtures
    // then take part.
    bool selectionFilterActive() const;
    bool passesSelection(int32_t ch, bool filterActive) const;
    // Owned by a playback at LockingPriority or above; an unowned channel never is.
    bool isProtected(int32_t ch) const;
    // The channel belongs to no fixture (function "none"): whatever flags it kept, it is left alone.
    bool isUnpatched(int32_t ch) const;
    bool isStrobeChannel(int32_t ch) const;
    // A head's position: pan, tilt and their fine channels.
    bool holdsPosition(int32_t ch) const;

private:
    ShowModel &m_show;
    LiveEdits &m_edits;
    const FixtureSelection &m_selection;
    HookSlot<PlaybackPriorityQueries> m_playbacks;
};
