/*
 * Moves a single position through the strobe channels, one step per timer tick. Each tick finds
 * the span between the outermost end points, puts the channel being left back, holds the span and
 * then writes the new current channel. The order matters because the hold pass also covers the
 * current channel, whose own level has to land last. Span and filter are worked out afresh on each
 * tick, so edits to roles or selection take effect at the next step.
 */
#include "live/StrobeChase.h"
#include "core/MiscUiHooks.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include "live/StrobeChannels.h"

StrobeChase::StrobeChase(StrobeChannels &channels, StrobeChaseTimer &timer, HookRegistry &hooks)
    : m_channels(channels), m_timer(timer), m_status(hooks.slot<StatusTextHooks>())
{
}

void StrobeChase::start()
{
    // The first tick advances before it writes, so the search for a strobe channel begins at
    // channel 2 unless the span ends at channel 1.
    strobeChaseChannel = 1;
    m_timer.setChaseEnabled(true);
}

void StrobeChase::stop()
{
    m_timer.setChaseEnabled(false);
}

void StrobeChase::tick()
{
    // The flag is not cleared again in this class, so a lasting mismatch does not fill the status
    // line on every tick.
    if (m_channels.channelLimit() < m_channels.show().channelCount && !m_failureTold) {
        m_failureTold = true;
        m_status->showStatusText(QStringLiteral(" Error getting strobe: the strobe tables are shorter than the patch"));
    }
    getnextstrobef();
    writeCurrentChannel();
}

void StrobeChase::keepPositionInShow()
{
    if (strobeChaseChannel < 1 || strobeChaseChannel > m_channels.show().channelCount)
        strobeChaseChannel = 1;
}

void StrobeChase::getnextstrobef()
{
    keepPositionInShow();
    const int32_t limit = m_channels.channelLimit();
    const bool filterActive = m_channels.selectionFilterActive();
    const Span span = findSpan(limit, filterActive);
    advance(limit, span, filterActive);
    // The sum is 0 only when findSpan met no end point; holding would then start at channel 0.
    if (span.first + span.last >= 1)
        hold(span);
}

bool StrobeChase::isEndPoint(int32_t ch, bool filterActive) const
{
    const ShowModel &s = m_channels.show();
    if (!m_channels.passesSelection(ch, filterActive))
        return false;
    const bool intensity = s.channelStrobeIntensity[size_t(ch)], rate = s.channelStrobeRate[size_t(ch)];
    // A channel with both roles, or with neither, bounds the span only while it is strobing. With
    // both roles it can still take a turn, since isCandidate accepts either role.
    return intensity != rate || s.channelStrobing[size_t(ch)];
}

bool StrobeChase::isCandidate(int32_t ch, bool filterActive) const
{
    return m_channels.isStrobeChannel(ch) && m_channels.passesSelection(ch, filterActive);
}

StrobeChase::Span StrobeChase::findSpan(int32_t limit, bool filterActive) const
{
    // Both searches use the same test, so first and last are either both 0 or both set; with a
    // single end point they are equal.
    Span span;
    for (int32_t ch = limit; ch >= 1 && !span.last; --ch)
        if (isEndPoint(ch, filterActive))
            span.last = ch;
    for (int32_t ch = 1; ch <= limit && !span.first; ++ch)
        if (isEndPoint(ch, filterActive))
            span.first = ch;
    return span;
}

void StrobeChase::restore(int32_t ch)
{
    const ShowModel &s = m_channels.show();
    // The position is checked against channelCount elsewhere, but the tables may be shorter, so
    // the limit is tested again before the saved value is read.
    if (ch >= 1 && ch <= m_channels.channelLimit())
        m_channels.edits().set(ch, restsDark ? 0 : s.strobeSavedValues[size_t(ch)], LiveEdit::levelOnly());
}

void StrobeChase::advance(int32_t limit, const Span &span, bool filterActive)
{
    const int32_t cur = strobeChaseChannel;
    if (span.last == 0)
        return; // nothing to chase: the position stays
    // With end points 5 and 12 and a further candidate at 8, the position runs 1, 5, 8, 12 and
    // then back to 5.
    if (cur < span.last) {
        int32_t next = span.last; // last is a candidate itself, so the search ends there at worst
        for (int32_t ch = cur + 1; ch <= span.last && ch <= limit; ++ch)
            if (isCandidate(ch, filterActive)) {
                next = ch;
                break;
            }
        restore(cur);
        strobeChaseChannel = next;
        return;
    }
    // Reached at the last channel, or beyond it when a changed selection or role has shortened the
    // span. The old channel is put back before the position wraps.
    restore(cur);
    strobeChaseChannel = span.first;
}

// Every channel of the span is held, selected or not; the intensity role comes first here.
void StrobeChase::hold(const Span &span)
{
    const ShowModel &s = m_channels.show();
    LiveEdits::Run out = m_channels.edits().run();
    const int32_t level = m_channels.intensity;
    for (int32_t j = span.first; j <= span.last; ++j) {
        int32_t wanted;
        if (s.channelStrobeIntensity[size_t(j)]) {
            if (!chaseIntensity)
                continue;
            wanted = level;
        } else if (s.channelStrobeRate[size_t(j)]) {
            if (!chaseRate)
                continue;
            wanted = m_channels.mappedRate(j);
        } else if (s.channelStrobing[size_t(j)]) {
            // A strobing channel without either role rests at its low end whatever the two modes
            // say.
            wanted = s.strobeRateLow[size_t(j)];
        } else {
            continue;
        }
        // Channels already at their level are not written again, so a steady hold costs only the
        // comparison.
        if (s.channelValues[size_t(j)] != wanted)
            out.hold(j, wanted);
    }
}

// The current channel's own level; here the rate role comes before the intensity role.
void StrobeChase::writeCurrentChannel()
{
    const int32_t cur = strobeChaseChannel;
    if (cur < 1 || cur > m_channels.channelLimit())
        return;
    const ShowModel &s = m_channels.show();
    int32_t level;
    // The strobing flag wins over both roles. A rate channel ranging from 50 to 200 gets 102 here
    // at a rate of 40, while hold gives it 110 when chaseRate is on.
    if (s.channelStrobing[size_t(cur)])
        level = s.strobeRateLow[size_t(cur)];
    else if (s.channelStrobeRate[size_t(cur)])
        level = m_channels.chaseRateLevel();
    else if (s.channelStrobeIntensity[size_t(cur)])
        level = m_channels.intensity;
    else
        return;
    m_channels.edits().set(cur, level, LiveEdit::held());
}
