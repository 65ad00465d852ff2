/*
 * Keeps the steps of all slots in one flat vector, one row per slot. Both writers reach a cell
 * through cell(), which checks the indices and grows the tables first.
 */
#include "programming/MainDeskSlotTables.h"
#include <algorithm>

void MainDeskSlotTables::reset(int steps)
{
    m_steps = std::clamp(steps, 0, MostSteps);
    m_cells.assign(size_t(Slots) * size_t(m_steps + 1), StepTimes{});
}

void MainDeskSlotTables::reDim(int steps)
{
    steps = std::clamp(steps, 0, MostSteps);
    std::vector<StepTimes> cells(size_t(Slots) * size_t(steps + 1));
    const int kept = std::min(steps, m_steps);
    // Row width follows the step count, so each row moves to a new offset: growing from 30 to 40
    // steps takes row 2 from 62 to 82.
    for (int slot = 0; slot < Slots; ++slot)
        std::copy_n(m_cells.begin() + slot * (m_steps + 1), kept + 1, cells.begin() + slot * (steps + 1));
    m_cells = std::move(cells);
    m_steps = steps;
}

bool MainDeskSlotTables::fits(int slot, int step)
{
    if (slot < 1 || slot > Slots || step < 0 || step > MostSteps)
        return false;
    if (step > m_steps)
        reDim(step);
    return true;
}

StepTimes *MainDeskSlotTables::cell(int slot, int step)
{
    // fits() may change m_steps, so it must run before the offset is worked out.
    return fits(slot, step) ? &m_cells[size_t(slot - 1) * size_t(m_steps + 1) + size_t(step)] : nullptr;
}

void MainDeskSlotTables::setStepTimes(int slot, int step, const StepTimes &times)
{
    if (StepTimes *c = cell(slot, step))
        *c = times;
}

void MainDeskSlotTables::clearStepFades(int slot, int step, bool fadeUp, bool fadeDown)
{
    StepTimes *c = cell(slot, step);
    if (!c)
        return;
    if (fadeUp)
        c->fadeUp = 0;
    if (fadeDown)
        c->fadeDown = 0;
}

