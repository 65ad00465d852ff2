#pragma once
// Lets waiting events run during a long loop, never from inside itself: a handler that runs
// meanwhile and calls it again returns at once. Timers, the frame clock among them, run too.
// One per console, kept by WindowHelpers.
class newDoEvents
{
public:
    void doEventsIfNeeded();
    // True while doEventsIfNeeded lets events run.
    bool insideDoEvents() const { return m_inside; }

private:
    bool m_inside = false;
};
