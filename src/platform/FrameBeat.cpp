#include "platform/FrameBeat.h"
#include <initializer_list>

FrameBeat::~FrameBeat()
{
    for (Waiter *list : {m_first, m_waking}) {
        while (Waiter *w = list) {
            list = w->m_nextWaiter;
            w->m_nextWaiter = nullptr;
            w->m_waiting = false;
        }
    }
}

void FrameBeat::tick(qint64 ms)
{
    m_lastTickMs = ms;
    wakeAll();
}

void FrameBeat::stop()
{
    m_lastTickMs = -1;
    wakeAll();
}

void FrameBeat::wakeAll()
{
    // The list is taken whole first: a waiter that waits again joins the next tick's list. The
    // rest of the taken list stays reachable for cancel(), so a waiter that goes away while others
    // hear the tick is never called. A tick inside a waiter's call leaves the waking to this one.
    if (m_waking)
        return;
    m_waking = m_first;
    m_first = nullptr;
    while (Waiter *w = m_waking) {
        m_waking = w->m_nextWaiter;
        w->m_nextWaiter = nullptr;
        w->m_waiting = false;
        w->frameTicked();
    }
}

void FrameBeat::wait(Waiter &waiter)
{
    if (waiter.m_waiting)
        return;
    waiter.m_waiting = true;
    waiter.m_nextWaiter = m_first;
    m_first = &waiter;
}

void FrameBeat::cancel(Waiter &waiter)
{
    if (!waiter.m_waiting)
        return;
    for (Waiter **list : {&m_first, &m_waking}) {
        for (Waiter **link = list; *link; link = &(*link)->m_nextWaiter) {
            if (*link == &waiter) {
                *link = waiter.m_nextWaiter;
                waiter.m_nextWaiter = nullptr;
                waiter.m_waiting = false;
                return;
            }
        }
    }
    waiter.m_nextWaiter = nullptr;
    waiter.m_waiting = false;
}
