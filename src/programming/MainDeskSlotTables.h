#pragma once
// The main desk's per-slot step tables: for each of the playbacks 1 to 8 (their desk slots) and each
// step, the fade up, fade down, delay up, delay down and follow times and the next step, as the
// loader of a desk playback copies them from its sequence. New tables hold steps 0 to 30, all 0.
#include "engine/PlaybackHooks.h"
#include <vector>

class MainDeskSlotTables
{
public:
    static constexpr int Slots = 8;
    static constexpr int StartSteps = 30;
    // A sequence holds at most 32,767 steps; the tables never grow past that.
    static constexpr int MostSteps = 32767;

    MainDeskSlotTables() { reset(StartSteps); }

    // New tables for steps 0 .. steps, all 0.
    void reset(int steps);
    // Steps 0 .. steps, keeping what the tables hold (a smaller size drops the steps beyond it).
    void reDim(int steps);
    int steps() const { return m_steps; }

    // A slot outside 1 .. 8 or a negative step changes nothing; a step beyond the tables grows them.
    void setStepTimes(int slot, int step, const StepTimes &times);
    void clearStepFades(int slot, int step, bool fadeUp, bool fadeDown);

private:
    bool fits(int slot, int step);
    StepTimes *cell(int slot, int step);

    std::vector<StepTimes> m_cells; // slot-major: (slot - 1) * (m_steps + 1) + step
    int m_steps = 0;
};
