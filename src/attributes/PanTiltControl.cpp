/*
 * Steps the selected fixtures' pan or tilt, fanned across the selection, and flips their pan.
 * nudgePanTilt raises one of the palette's moving flags, runs initFan and then fanStep, and lowers
 * the flag again. fanStep needs that order: it takes the fan's middle and end fixtures from
 * initFan and the direction from the flags, and passes each fixture's offset to moveChannels
 * through fanOffset. movePlaybacks is a separate path that hands its moves to the playbacks
 * instead of setting live levels. flipSelectedFixtures uses none of the fan's state.
 */
#include "attributes/PanTiltControl.h"
#include "attributes/FaderChannels.h"
#include "core/ClsFixture.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackQueries.h"
#include "palette/PaletteState.h"
#include <algorithm>

using PanTiltMoves::FanMode;
using PanTiltMoves::Levels;

PanTiltControl::PanTiltControl(ShowModel &show, const FixtureSelection &selection, const PlaybackQueries *queries,
                               PlaybackCommands *manager, PaletteState &state)
    : m_show(show), m_selection(selection), m_queries(queries), m_manager(manager), m_state(state),
      m_edits(LiveEdits::of(show))
{
}

bool PanTiltControl::isChannel(int c) const
{
    return c >= 1 && c <= m_show.channelCount;
}

int PanTiltControl::level(int c) const
{
    return isChannel(c) ? m_show.channelValues[size_t(c)] : 0;
}

void PanTiltControl::initFan()
{
    int count = 0;
    for (int f = 1; f <= m_show.fixtureCount; ++f) {
        if (!m_selection.isSelected(f))
            continue;
        // Selected fixtures 3, 5 and 9 give first 3, last 9 and a count of 3; with none selected,
        // first and last keep their earlier values.
        if (count++ == 0)
            fanFirstFixture = f;
        fanLastFixture = f;
    }
    fanMiddle = PanTiltMoves::fanMiddle(count);
    // Room for two moves per fixture, so movePlaybacks can then fill m_moves without allocating;
    // the max keeps a negative count from becoming a huge size_t.
    m_moves.reserve(2 * size_t(std::max<int>(m_show.fixtureCount, 0)));
}

int PanTiltControl::movePlaybacks(std::optional<Direction> held)
{
    int first = 0;
    m_moves.clear();
    for (int f = 1; f <= m_show.fixtureCount; ++f) {
        if (!m_selection.isSelected(f))
            continue;
        const int pan = m_show.fixturePanChannel[size_t(f)], tilt = m_show.fixtureTiltChannel[size_t(f)];
        if (pan > 0 && tilt > 0 && held) {
            // Left and up raise the level, right and down lower it; the other axis moves by 0.
            const bool panMoves = *held == Right || *held == Left;
            const int step = *held == Left || *held == Up ? 1 : -1;
            // Holding Right with pan 11 and tilt 13 pushes -1 for channel 11 and 0 for channel 13.
            m_moves.push_back({step, panMoves ? pan : tilt});
            m_moves.push_back({0, panMoves ? tilt : pan});
        }
        // Taken even from a fixture without pan and tilt channels, or when no direction is held; 0
        // means nothing is selected.
        if (first == 0)
            first = f;
    }
    // All at once: each owning playback fades again once, not once per channel.
    if (m_manager && !m_moves.empty())
        m_manager->movePanAndTilt(m_moves.data(), m_moves.size());
    return first;
}

void PanTiltControl::moveChannels(int coarse, int fine, bool up, int step)
{
    if (!isChannel(coarse))
        return;
    const bool hasFine = isChannel(fine);
    // Both levels are read before either is written, since the new pair is worked out from the two
    // together.
    const Levels now{level(coarse), hasFine ? level(fine) : 0};
    const Levels next = up ? PanTiltMoves::increase(now, hasFine, step, fanOffset)
                           : PanTiltMoves::decrease(now, hasFine, step, fanOffset);
    // The live levels alone: the held nudge moves the owning playbacks itself (movePlaybacks).
    m_edits.set(coarse, next.coarse, LiveEdit::levelOnly());
    if (hasFine)
        m_edits.set(fine, next.fine, LiveEdit::levelOnly());
}

void PanTiltControl::fanStep(int step, FanMode mode)
{
    int ordinal = 0;
    for (int f = 1; f <= m_show.fixtureCount; ++f) {
        if (!m_selection.isSelected(f))
            continue;
        // Counts each selected fixture, with or without channels, as initFan does; otherwise the
        // ordinals would not fit fanMiddle.
        ++ordinal;
        const int pan = m_show.fixturePanChannel[size_t(f)], panFine = m_show.fixturePanFineChannel[size_t(f)];
        const int tilt = m_show.fixtureTiltChannel[size_t(f)], tiltFine = m_show.fixtureTiltFineChannel[size_t(f)];
        if (isChannel(pan) && isChannel(tilt)) {
            // The pan channel's owner becomes the current playback, which then holds pan and tilt;
            // no priority is asked, nothing is marked and the playback takes no level here.
            m_edits.touch(pan,
                          {.ask = LiveEdit::Ask::FollowOwner, .tell = false, .mark = LiveEdit::Mark::Kept});
            m_edits.touch(tilt, {.ask = LiveEdit::Ask::Nobody, .tell = false, .mark = LiveEdit::Mark::Kept});
        }
        // moveChannels reads this member, so it must be set for each fixture before the move.
        fanOffset = PanTiltMoves::fanOffset(mode, ordinal, fanMiddle, fanFirstFixture, fanLastFixture);
        if (m_state.movingRight)
            moveChannels(pan, panFine, false, step);
        else if (m_state.movingLeft)
            moveChannels(pan, panFine, true, step);
        else if (m_state.movingDown)
            moveChannels(tilt, tiltFine, false, step);
        else if (m_state.movingUp)
            moveChannels(tilt, tiltFine, true, step);
    }
}

bool PanTiltControl::nudgePanTilt(int vertical, int horizontal, int step, FanMode mode)
{
    const bool running = m_queries && m_queries->getChaserFlag(m_show.currentPlayback);
    for (int f = 1; f <= m_show.fixtureCount; ++f) {
        const int pan = m_show.fixturePanChannel[size_t(f)], tilt = m_show.fixtureTiltChannel[size_t(f)];
        if (!m_selection.isSelected(f) || !isChannel(pan) || !isChannel(tilt))
            continue;
        // Sideways wins: horizontal -1 with vertical 1 moves pan only.
        const bool sideways = horizontal == 1 || horizontal == -1;
        if (!sideways && vertical != 1 && vertical != -1)
            continue;
        const int channel = sideways ? pan : tilt;
        bool &flag = sideways ? (horizontal == 1 ? m_state.movingRight : m_state.movingLeft)
                              : (vertical == 1 ? m_state.movingDown : m_state.movingUp);
        // Marked by the run flag read before the step, whatever the palette's live mode.
        if (running)
            m_edits.touch(channel, LiveEdit::held());
        // fanStep reads its direction from this flag; left raised, it could steer later steps, as
        // right is tested before the others.
        flag = true;
        initFan();
        fanStep(step, mode);
        flag = false;
        // The fan step may have made the pan channel's owner the current playback: that one takes it.
        if (running)
            m_edits.touch(channel, LiveEdit::intoPlayback());
        // One pass is enough, since fanStep has already gone through the whole selection; going on
        // would step it again for each further fixture.
        return true;
    }
    return false;
}

void PanTiltControl::flipSelectedFixtures()
{
    for (int f = 1; f <= m_show.fixtureCount; ++f) {
        const int pan = m_show.fixturePanChannel[size_t(f)], panFine = m_show.fixturePanFineChannel[size_t(f)];
        if (!m_selection.isSelected(f) || !isChannel(pan))
            continue;
        const ClsFixture *type = FaderChannels::typeAt(m_show, m_show.fixtureProfileIndex[size_t(f)]);
        if (!type)
            continue;
        const bool hasFine = isChannel(panFine);
        const std::optional<Levels> turned =
            PanTiltMoves::flip(type->panRange, {level(pan), hasFine ? level(panFine) : 0}, hasFine);
        // Without a result from flip the fixture keeps its levels and the loop goes on to the
        // next.
        if (!turned)
            continue;
        m_edits.set(pan, turned->coarse, LiveEdit::levelOnly());
        if (hasFine)
            m_edits.set(panFine, turned->fine, LiveEdit::levelOnly());
    }
}
