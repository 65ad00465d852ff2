#include "engine/ArtPollPace.h"
#include <algorithm>

// The longest-known sources that kept to their pace hold the new window's reservations.
void ArtPollPace::startWindow(qint64 nowMs)
{
    m_started = true;
    m_windowStart = nowMs;
    m_answered = 0;
    std::array<Source *, Sources> candidates{};
    int count = 0;
    for (Source &s : m_sources) {
        s.heard = s.answered = 0;
        s.reserved = false;
        if (known(s, nowMs) && nowMs - s.lastHeard < ForgottenAfterMs)
            candidates[size_t(count++)] = &s;
    }
    const int taken = std::min(count, Reserved);
    std::partial_sort(candidates.begin(), candidates.begin() + taken, candidates.begin() + count,
                      [](const Source *a, const Source *b) { return a->keptPaceSince < b->keptPaceSince; });
    for (int i = 0; i < taken; ++i)
        candidates[size_t(i)]->reserved = true;
}

// A new source takes, in this order, a free place, the place of one not heard for long (the one heard
// longest ago), of one not known yet or too fast, of a known one without a reservation (of these the
// one that kept to its pace the shortest time, so that a flood of new addresses takes its own places
// in turn and leaves the sources heard before it alone); never a reservation's.
ArtPollPace::Source &ArtPollPace::entryFor(uint32_t source, qint64 nowMs)
{
    Source *victim = nullptr;
    int victimRank = 5;
    for (Source &s : m_sources) {
        if (s.used && s.address == source)
            return s;
        const int rank = !s.used                                   ? 0
                         : nowMs - s.lastHeard >= ForgottenAfterMs ? 1
                         : !known(s, nowMs)                        ? 2
                         : !s.reserved                             ? 3
                                                                   : 4;
        const bool before = rank < victimRank ||
                            (rank == victimRank && (rank == 1 ? s.lastHeard < victim->lastHeard
                                                              : s.keptPaceSince > victim->keptPaceSince));
        if (before) {
            victim = &s;
            victimRank = rank;
        }
    }
    *victim = Source{source, nowMs, nowMs, 0, 0, false, true};
    return *victim;
}

bool ArtPollPace::allow(uint32_t source, qint64 nowMs)
{
    if (!m_started || nowMs - m_windowStart >= WindowMs)
        startWindow(nowMs);
    Source &s = entryFor(source, nowMs);
    s.lastHeard = nowMs;
    // Beyond a controller's pace: known again only after keeping to it for a while.
    if (++s.heard > PerSource)
        s.keptPaceSince = nowMs;
    if (s.answered >= PerSource) {
        ++m_dropped;
        return false;
    }
    if (s.reserved && s.answered == 0) {
        ++s.answered;
        return true;
    }
    if (m_answered >= AllSources) {
        ++m_dropped;
        return false;
    }
    ++s.answered;
    ++m_answered;
    return true;
}
