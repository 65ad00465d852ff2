#include "core/ui/newDoEvents.h"

#include <QCoreApplication>

namespace {

bool inside = false;

// Clears the flag however the pump is left, an exception from a handler included.
struct InsideGuard {
    InsideGuard() { inside = true; }
    ~InsideGuard() { inside = false; }
    InsideGuard(const InsideGuard &) = delete;
    InsideGuard &operator=(const InsideGuard &) = delete;
};

} // namespace

namespace newDoEvents {

void doEventsIfNeeded()
{
    // Qt cannot tell whether events wait, so the pump always runs once; with none waiting that costs
    // next to nothing.
    if (inside)
        return;
    InsideGuard guard;
    QCoreApplication::processEvents();
}

bool insideDoEvents()
{
    return inside;
}

} // namespace newDoEvents
