#pragma once
// Holds the frame clock stopped for as long as it lives: the work that must not run under a tick
// (reading and swapping in a show, resizing the frame, searching the interfaces) takes one, and the
// clock runs again however that work ends, a failure or an exception included. Pauses nest (the
// clock's owner counts them). Never held while a dialog waits for the operator: the light goes on.
#include <functional>

class FrameClockPause
{
public:
    using Switch = std::function<void(bool on)>;

    // Switches the clock off through clockSwitch (nothing when it is empty).
    explicit FrameClockPause(Switch clockSwitch);
    ~FrameClockPause();
    FrameClockPause(FrameClockPause &&other) noexcept;
    FrameClockPause &operator=(FrameClockPause &&) = delete;
    FrameClockPause(const FrameClockPause &) = delete;
    FrameClockPause &operator=(const FrameClockPause &) = delete;

    // Lets the clock run again now rather than at the end of the scope.
    void release();

private:
    Switch m_switch;
};
