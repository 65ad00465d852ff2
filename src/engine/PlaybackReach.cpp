/*
 * Keeps bit masks of 64-channel blocks and ors four of them into the plan a step change walks: the
 * two steps' levels, what the playback holds, and what it owns. Each mask is rebuilt only when its
 * mark, flag or generation says it is out of date. resize must come first; until then plan falls
 * back to every channel. After the walk, heldInPlan and setHeld carry its result into the next
 * plan.
 */
#include "engine/PlaybackReach.h"

void PlaybackReach::resize(int channels, int steps)
{
    // Until every block is sized, every walk is a walk of everything.
    m_channels = -1;
    m_blocks = m_words = 0;
    m_planAll = true;
    m_heldStale = true;
    m_ownedBy = -1;
    // Channel numbers run up to and including the count, hence the extra block: 512 channels give
    // 9 blocks, channel 512 being alone in block 8.
    const size_t blocks = (size_t(std::max(channels, 0)) >> BlockShift) + 1;
    const size_t words = (blocks + 63) / 64;
    const size_t stepCount = size_t(std::max(steps, 0));
    m_stepBlocks.assign(stepCount * words, 0);
    // The generation starts at 1 and only grows, so mark 0 forces a scan.
    m_stepSeen.assign(stepCount, 0);
    m_held.assign(words, 0);
    m_owned.assign(words, 0);
    m_plan.assign(words, 0);
    m_blocks = blocks;
    m_words = words;
    m_channels = std::max(channels, 0);
}

void PlaybackReach::plan(int channels, int from, int to, const int32_t *fromRow, const int32_t *toRow,
                         const Held &held, const std::vector<int32_t> &owned, uint64_t ownedGeneration)
{
    m_planChannels = std::max(channels, 0);
    const auto inMemory = [this](int step) { return step >= 0 && size_t(step) < m_stepSeen.size(); };
    m_planAll = channels != m_channels || !fromRow || !toRow || !inMemory(from) || !inMemory(to);
    if (m_planAll)
        return;
    refreshStep(from, fromRow);
    refreshStep(to, toRow);
    if (m_heldStale)
        readHeld(held);
    refreshOwned(owned, ownedGeneration, held.me);
    const uint64_t *a = stepBlocks(from), *b = stepBlocks(to);
    for (size_t w = 0; w < m_words; ++w)
        m_plan[w] = a[w] | b[w] | m_held[w] | m_owned[w];
}

void PlaybackReach::heldInPlan()
{
    // m_plan was not filled for a full walk, so there are no bits to merge.
    if (m_planAll) {
        m_heldStale = true;
        return;
    }
    for (size_t w = 0; w < m_words; ++w)
        m_held[w] |= m_plan[w];
}

void PlaybackReach::setHeld(int block, bool held)
{
    // With differing channel counts the walked block may have been cut short, and clearing its bit
    // could lose a held channel.
    if (block < 0 || size_t(block) >= m_blocks || m_planChannels != m_channels) {
        m_heldStale = true;
        return;
    }
    const uint64_t bit = uint64_t(1) << (block & 63);
    uint64_t &word = m_held[size_t(block) >> 6];
    word = held ? word | bit : word & ~bit;
}

// A block holds a level when any of its levels is not 0 (or-ed together: the loop vectorises).
void PlaybackReach::refreshStep(int step, const int32_t *row)
{
    if (m_stepSeen[size_t(step)] == m_generation)
        return;
    uint64_t *mask = stepBlocks(step);
    std::fill(mask, mask + m_words, 0);
    for (size_t b = 0; b < m_blocks; ++b) {
        const int first = std::max(int(b << BlockShift), 1);
        const int last = std::min(int(((b + 1) << BlockShift) - 1), m_channels);
        int32_t any = 0;
        for (int c = first; c <= last; ++c)
            any |= row[c];
        if (any != 0)
            mask[b >> 6] |= uint64_t(1) << (b & 63);
    }
    m_stepSeen[size_t(step)] = m_generation;
    ++m_stepScans;
}

void PlaybackReach::readHeld(const Held &held)
{
    std::fill(m_held.begin(), m_held.end(), 0);
    // Channel 4100 lies in block 64, which is word 1, bit 0.
    for (int c = 1; c <= m_channels; ++c)
        if (holds(held, c))
            m_held[size_t(c) >> (BlockShift + 6)] |= uint64_t(1) << ((size_t(c) >> BlockShift) & 63);
    m_heldStale = false;
    ++m_heldReads;
}

void PlaybackReach::refreshOwned(const std::vector<int32_t> &owned, uint64_t generation, int me)
{
    // The number counts too: another playback number owns other channels under the same
    // generation.
    if (m_ownedBy == me && m_ownedGeneration == generation)
        return;
    std::fill(m_owned.begin(), m_owned.end(), 0);
    for (const int32_t c : owned) {
        const size_t block = size_t(c) >> BlockShift;
        if (c >= 0 && block < m_blocks)
            m_owned[block >> 6] |= uint64_t(1) << (block & 63);
    }
    m_ownedBy = me;
    m_ownedGeneration = generation;
}
