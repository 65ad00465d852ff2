#include "engine/ArtPollPace.h"

ArtPollPace::Source &ArtPollPace::entryFor(uint32_t source, qint64 nowMs)
{
    Source *oldest = &m_sources[0];
    for (Source &s : m_sources) {
        if (s.used && s.address == source)
            return s;
        if (!s.used || (oldest->used && s.lastHeard < oldest->lastHeard))
            oldest = &s;
    }
    *oldest = Source{source, nowMs, nowMs, 0, true};
    return *oldest;
}

bool ArtPollPace::allow(uint32_t source, qint64 nowMs)
{
    if (!m_started || nowMs - m_windowStart >= WindowMs) {
        m_started = true;
        m_windowStart = nowMs;
        m_answered = 0;
    }
    Source &s = entryFor(source, nowMs);
    s.lastHeard = nowMs;
    if (nowMs - s.windowStart >= WindowMs) {
        s.windowStart = nowMs;
        s.answered = 0;
    }
    if (s.answered >= PerSource || m_answered >= AllSources) {
        ++m_dropped;
        return false;
    }
    ++s.answered;
    ++m_answered;
    return true;
}
