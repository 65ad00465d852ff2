/*
 * Passes the timeouts of an inner timer on as Timer signals, one at a time and only while enabled.
 */
#include "core/ui/HiTime.h"
#include "platform/ConsoleTimer.h"
#include <QScopedValueRollback>
#include <algorithm>

HiTime::HiTime(QObject *parent, const ConsoleClock *clock)
    : QObject(parent), m_timer(new ConsoleTimer(clock, this))
{
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(m_interval);
    connect(m_timer, &QTimer::timeout, this, &HiTime::fire);
}

void HiTime::setInterval(int milliseconds)
{
    m_interval = std::max(1, milliseconds);
    m_timer->setInterval(m_interval);
}

void HiTime::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (enabled)
        m_timer->start();
    else
        m_timer->stop();
}

void HiTime::fire()
{
    if (m_inTick || !m_enabled)
        return;
    // Puts the flag back when the scope ends, even if a handler throws, so later ticks are not
    // blocked.
    const QScopedValueRollback<bool> inTick(m_inTick, true);
    emit Timer();
}
