/*
 * Turns live pan and tilt levels into dot places, and pad points back into levels. load fills
 * m_dots, refresh gives those dots their places for the pad's size, and dotAt tests a point
 * against the stored places, so the three must run in that order. writePadPosition goes the other
 * way without using the dots: it looks up types and channels afresh and sends the levels through
 * LiveEdits, so the dots follow only at a later refresh.
 */
#include "attributes/PadPositions.h"
#include "attributes/FaderChannels.h"
#include "attributes/PadGeometry.h"
#include "core/ClsFixture.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackQueries.h"
#include "palette/PaletteState.h"

PadPositions::PadPositions(ShowModel &show, const FixtureSelection &selection, const PlaybackQueries *manager,
                           PaletteState &state)
    : m_show(show), m_selection(selection), m_manager(manager), m_state(state), m_edits(LiveEdits::of(show))
{
}

bool PadPositions::isChannel(int c) const
{
    return c >= 1 && c <= m_show.channelCount;
}

void PadPositions::load()
{
    m_dots.clear();
    for (int f = 1; f <= m_show.fixtureCount; ++f) {
        const ClsFixture *type = FaderChannels::typeAt(m_show, m_show.fixtureProfileIndex[size_t(f)]);
        if (!type || type->panChannel < 1 || !m_selection.isSelected(f))
            continue;
        const int start = m_show.fixtureStartChannel[size_t(f)];
        Dot dot;
        dot.fixture = f;
        // Channel numbers within a type count from 1, so start 101 and pan channel 3 give 103.
        dot.pan = start + type->panChannel - 1;
        // A type without a tilt channel shows its dot at tilt 0 rather than at a neighbour's level.
        dot.tilt = type->tiltChannel >= 1 ? start + type->tiltChannel - 1 : 0;
        // refresh indexes the show's tables by dot.pan without a check and relies on this one.
        if (!isChannel(dot.pan))
            continue;
        m_dots.push_back(dot);
    }
}

bool PadPositions::refresh(double w, double h, int draggedFixture)
{
    bool changed = false;
    for (Dot &dot : m_dots) {
        if (draggedFixture != 0 && dot.fixture != draggedFixture)
            continue;
        const int pan = m_show.channelValues[size_t(dot.pan)];
        const int tilt = isChannel(dot.tilt) ? m_show.channelValues[size_t(dot.tilt)] : 0;
        const double left = PadGeometry::dotPlace(pan, w), top = PadGeometry::dotPlace(tilt, h);
        // The spotlight outranks a hand edit when the pan channel has both.
        const Picture picture = m_show.channelSpotlight[size_t(dot.pan)] ? Solo
                                : m_show.channelEdited[size_t(dot.pan)] ? Edited
                                                                        : Normal;
        if (left != dot.left || top != dot.top || picture != dot.picture) {
            dot.left = left;
            dot.top = top;
            dot.picture = picture;
            changed = true;
        }
    }
    return changed;
}

int PadPositions::dotAt(double x, double y) const
{
    // Where boxes overlap the lowest-numbered fixture wins, as load adds the dots in fixture
    // order; the result is an index into m_dots, not a fixture number.
    for (size_t i = 0; i < m_dots.size(); ++i) {
        const Dot &d = m_dots[i];
        if (d.left <= x && x <= d.left + PadGeometry::DotGrabSize && d.top <= y && y <= d.top + PadGeometry::DotGrabSize)
            return int(i);
    }
    return -1;
}

// v must be in travel: 127.5 writes coarse 127 and fine 128 (32640 less 127 x 256).
void PadPositions::writeAxis(int coarse, int fine, float v, bool running)
{
    // The pad marks by the run flag it read at the start of the drag step, whatever the palette's
    // live mode.
    const LiveEdit::How how{.mark = running ? LiveEdit::Mark::Set : LiveEdit::Mark::Kept};
    // The check may hand the editing to the playback that holds the channel, which then owns both.
    if (!isChannel(coarse) || !m_edits.set(coarse, PadGeometry::coarseLevel(v), how))
        return;
    // The fine channel goes with its coarse one: it is not asked about separately.
    if (isChannel(fine))
        m_edits.set(fine, PadGeometry::fineLevel(v), {.ask = LiveEdit::Ask::Nobody, .mark = how.mark});
}

PadPositions::Labels PadPositions::writePadPosition(double x, double y, double w, double h, int draggedFixture)
{
    Labels labels;
    // Read once, before any write, so each fixture in this step is marked alike even if an edit
    // changes the current playback.
    const bool running = m_manager && m_manager->getChaserFlag(m_show.currentPlayback);
    // On a pad 5420 wide, x = 2560 gives 128 and x = 20 gives 255, while x = 0 gives 256, which
    // inTravel refuses.
    const float panV = PadGeometry::levelAt(x, w), tiltV = PadGeometry::levelAt(y, h);
    const int first = draggedFixture != 0 ? draggedFixture : 1;
    const int last = draggedFixture != 0 ? draggedFixture : m_show.fixtureCount;
    for (int f = first; f <= last && f <= m_show.fixtureCount; ++f) {
        const ClsFixture *type = FaderChannels::typeAt(m_show, m_show.fixtureProfileIndex[size_t(f)]);
        // Stricter than load: a fixture with pan but no tilt has a dot, yet is not written.
        if (!type || type->panChannel < 1 || type->tiltChannel < 1 || !m_selection.isSelected(f))
            continue;
        const int start = m_show.fixtureStartChannel[size_t(f)];
        // A role of 0 must become channel 0, which isChannel refuses; start + 0 - 1 would be the
        // channel before the fixture's own.
        const auto channel = [start](int role) { return role >= 1 ? start + role - 1 : 0; };
        if (PadGeometry::inTravel(panV) && !m_state.panLocked) {
            writeAxis(channel(type->panChannel), channel(type->panFineChannel), panV, running);
            labels.pan = PadGeometry::labelText(panV, QStringLiteral("PAN"));
        }
        if (PadGeometry::inTravel(tiltV) && !m_state.tiltLocked) {
            writeAxis(channel(type->tiltChannel), channel(type->tiltFineChannel), tiltV, running);
            labels.tilt = PadGeometry::labelText(tiltV, QStringLiteral("TILT"));
        }
    }
    return labels;
}
