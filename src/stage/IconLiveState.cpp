/*
 * Holds each icon's shown level, grey and colour in parallel arrays that grow and shrink together,
 * so one fixture number indexes them all. takeChange() gathers changed fixtures into m_changed,
 * with m_seen as its duplicate guard, until forgetChanges() empties both.
 */
#include "stage/IconLiveState.h"
#include <algorithm>

int32_t IconLiveState::grey(int level)
{
    level = std::clamp(level, 0, 255);
    // The level fills all three bytes: 128 gives 128 + 32768 + 8388608 = 0x808080.
    return level + level * 256 + level * 65536;
}

void IconLiveState::reset(int i)
{
    const size_t needed = size_t(std::max(i, 0)) + 1;
    if (m_level.size() < needed) {
        m_colour.resize(needed, 0);
        m_intensityBack.resize(needed, UnlitBack);
        m_level.resize(needed, 0);
        m_flags.resize(needed, 0);
        m_shape.resize(needed, 0);
        m_seen.resize(needed, 0);
        if (m_changed.capacity() < needed) // the icons come one by one: room grows by halves
            m_changed.reserve(std::max(needed, m_changed.capacity() * 3 / 2));
    }
    const auto k = size_t(std::max(i, 0));
    m_colour[k] = 0;
    m_intensityBack[k] = UnlitBack;
    m_level[k] = 0;
    m_flags[k] = 0;
    // A reused element gets a new stamp too, so a painter drops what it kept from the old icon.
    reshape(int(k));
    if (m_seen[k]) { // a rebuild during a step: the number stands for the new icon now
        m_seen[k] = 0;
        m_changed.erase(std::remove(m_changed.begin(), m_changed.end(), i), m_changed.end());
    }
}

void IconLiveState::truncate(int count)
{
    const auto keep = size_t(std::max(count, 0));
    if (keep >= m_level.size())
        return;
    m_changed.erase(std::remove_if(m_changed.begin(), m_changed.end(), [keep](int i) { return size_t(i) >= keep; }),
                    m_changed.end());
    m_colour.resize(keep);
    m_intensityBack.resize(keep);
    m_level.resize(keep);
    m_flags.resize(keep);
    m_shape.resize(keep);
    m_seen.resize(keep);
}

void IconLiveState::forgetChanges()
{
    // Only listed fixtures can have a mark, so the whole array need not be cleared.
    for (const int i : m_changed)
        m_seen[size_t(i)] = 0;
    m_changed.clear();
}
