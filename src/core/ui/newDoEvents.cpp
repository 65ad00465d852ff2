#include "core/ui/newDoEvents.h"

#include <QCoreApplication>

namespace {

// Clears the flag however the pump is left, an exception from a handler included.
struct InsideGuard {
    explicit InsideGuard(bool &inside) : m_inside(inside) { m_inside = true; }
    ~InsideGuard() { m_inside = false; }
    InsideGuard(const InsideGuard &) = delete;
    InsideGuard &operator=(const InsideGuard &) = delete;
    bool &m_inside;
};

} // namespace

void newDoEvents::doEventsIfNeeded()
{
    // Qt cannot tell whether events wait, so the pump always runs once; with none waiting that costs
    // next to nothing.
    if (m_inside)
        return;
    InsideGuard guard(m_inside);
    QCoreApplication::processEvents();
}
