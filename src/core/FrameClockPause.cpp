/*
 * Pairs the switch-off with a single switch-on; an empty m_switch means none is owed.
 */
#include "core/FrameClockPause.h"
#include <utility>

FrameClockPause::FrameClockPause(Switch clockSwitch) : m_switch(std::move(clockSwitch))
{
    if (m_switch)
        m_switch(false);
}

FrameClockPause::~FrameClockPause()
{
    release();
}

// A moved-from std::function need not be empty, so exchange empties it explicitly.
FrameClockPause::FrameClockPause(FrameClockPause &&other) noexcept : m_switch(std::exchange(other.m_switch, {})) {}

void FrameClockPause::release()
{
    if (Switch clockSwitch = std::exchange(m_switch, {}))
        clockSwitch(true);
}
