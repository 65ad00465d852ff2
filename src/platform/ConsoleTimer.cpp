/*
 * Drops this timer's own events while timers are held; others reach QTimer.
 */
#include "platform/ConsoleTimer.h"
#include "platform/ConsoleClock.h"
#include <QTimerEvent>

void ConsoleTimer::timerEvent(QTimerEvent *event)
{
    if (m_clock && m_clock->timersHeld() && event->timerId() == timerId())
        return;
    QTimer::timerEvent(event);
}
