#pragma once
// The channels a playback's step change can touch, as blocks of 64 channels, so that the step change
// (the snap to the new step, the fade changes, the list of active channels) walks those blocks and
// not every channel of the show. A step change writes a channel only where one of its two steps
// holds a level other than 0, where the playback holds something of the channel (a fade change, the
// channel taken, a level of its own other than 0) or where it owns the channel; anywhere else each
// of its loops would write what is already there.
//
// The blocks only ever widen on a write; they narrow only when a walk saw for itself what a block
// holds. Every write is noted: the step memory through Playback::stepLevel (the step is scanned
// again before it is next walked) and the per-channel arrays through PlaybackWatchedArray (the
// channel's block joins the walk); a write that cannot be placed (the raw arrays, a resize) has
// every step scanned or the arrays read afresh once. A write noted needlessly costs a scan, never a
// wrong level. The walk's own writes stay inside the blocks it walks (heldInPlan).
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

class PlaybackReach
{
public:
    // Channels 0 .. 63 make block 0, 64 .. 127 block 1, and so on.
    static constexpr int BlockShift = 6;

    // What the playback holds per channel, read when the arrays are read afresh.
    struct Held {
        const uint8_t *mine;  // myChannels
        const float *level;   // myChannelLevels
        const float *up;      // channelFadeUpStep
        const float *down;    // channelFadeDownStep
        const int16_t *owner; // the show's channelOwner
        int me;               // the playback's number
    };

    // The step memory's new shape (channels 1 .. channels, steps 0 .. steps - 1). The blocks are sized
    // here, outside the tick, and everything is seen afresh.
    void resize(int channels, int steps);

    // --- the notes of the writers ---------------------------------------------------------------------
    // A level of the step may have changed (any of them: a row of levels is written through its
    // first cell).
    void stepWritten(int step)
    {
        if (step >= 0 && size_t(step) < m_stepSeen.size())
            m_stepSeen[size_t(step)] = 0;
        else
            allStepsWritten();
    }
    void allStepsWritten() { ++m_generation; }
    // An element of a per-channel array may have changed.
    void channelWritten(size_t channel)
    {
        const size_t block = channel >> BlockShift;
        if (block < m_blocks)
            m_held[block >> 6] |= uint64_t(1) << (block & 63);
        else
            m_heldStale = true;
    }
    void allChannelsWritten() { m_heldStale = true; }

    // --- the walk of a step change ----------------------------------------------------------------------
    // Works out the blocks of a step change from step `from` toward step `to` (their rows of levels,
    // nullptr for a step outside the memory), given what the playback holds and the channels it owns
    // now. Every channel of the show when the memory is not of the show's shape or a step is outside it.
    void plan(int channels, int from, int to, const int32_t *fromRow, const int32_t *toRow, const Held &held,
              const std::vector<int32_t> &owned, uint64_t ownedGeneration);
    // f(block, first, last) for each block of the plan, ascending: its channels first .. last.
    template <class F>
    void forEachBlock(F &&f) const
    {
        if (m_planAll) {
            for (int b = 0; (b << BlockShift) <= m_planChannels; ++b)
                f(b, std::max(b << BlockShift, 1), std::min(((b + 1) << BlockShift) - 1, m_planChannels));
            return;
        }
        for (size_t w = 0; w < m_words; ++w)
            for (uint64_t bits = m_plan[w]; bits != 0; bits &= bits - 1) {
                const int b = int(w * 64) + std::countr_zero(bits);
                f(b, std::max(b << BlockShift, 1), std::min(((b + 1) << BlockShift) - 1, m_planChannels));
            }
    }
    // The blocks where the step holds a level other than 0 (a bit per block, as the plan's), when its
    // row was scanned for the last plan and not written since; nullptr when that is not known.
    const uint64_t *levelBlocks(int step) const
    {
        if (m_planAll || m_planChannels != m_channels || step < 0 || size_t(step) >= m_stepSeen.size() ||
            m_stepSeen[size_t(step)] != m_generation)
            return nullptr;
        return m_stepBlocks.data() + size_t(step) * m_words;
    }
    // The walk wrote into the blocks of the plan: they may hold something now.
    void heldInPlan();
    // A walk of the whole block saw whether the playback holds anything there.
    void setHeld(int block, bool held);
    // Whether the playback holds anything of channel c (see Held).
    static bool holds(const Held &h, int c)
    {
        return (std::bit_cast<uint32_t>(h.up[c]) | std::bit_cast<uint32_t>(h.down[c]) |
                std::bit_cast<uint32_t>(h.level[c])) != 0 ||
               h.mine[c] != 0 || h.owner[c] == h.me;
    }

    // How often a plan read every channel's hold afresh and scanned a step's row: the walks the notes
    // spare. A running fade with nothing written from outside reads the holds once, not every step
    // change (the tick bench reports both per tick).
    uint64_t heldReads() const { return m_heldReads; }
    uint64_t stepScans() const { return m_stepScans; }

private:
    void refreshStep(int step, const int32_t *row);
    void readHeld(const Held &held);
    void refreshOwned(const std::vector<int32_t> &owned, uint64_t generation, int me);
    uint64_t *stepBlocks(int step) { return m_stepBlocks.data() + size_t(step) * m_words; }

    int m_channels = -1;
    size_t m_blocks = 0, m_words = 0;
    // Per step the blocks where it holds a level other than 0, good while its mark is the generation.
    std::vector<uint64_t> m_stepBlocks;
    std::vector<uint64_t> m_stepSeen;
    uint64_t m_generation = 1;
    // The blocks where the playback holds something (read afresh while m_heldStale).
    std::vector<uint64_t> m_held;
    bool m_heldStale = true;
    // The blocks of the channels owned, as of the owners' generation.
    std::vector<uint64_t> m_owned;
    uint64_t m_ownedGeneration = 0;
    int m_ownedBy = -1;
    std::vector<uint64_t> m_plan;
    bool m_planAll = true;
    int m_planChannels = 0;
    uint64_t m_heldReads = 0, m_stepScans = 0;
};
