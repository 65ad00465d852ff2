#include "core/DisplayThrottle.h"

DisplayThrottle::DisplayThrottle(std::function<void()> show, QObject *parent)
    : QObject(parent), m_show(std::move(show))
{
    m_interval.setSingleShot(true);
    m_interval.setInterval(IntervalMs);
    connect(&m_interval, &QTimer::timeout, this, &DisplayThrottle::intervalOver);
}

void DisplayThrottle::request()
{
    if (m_interval.isActive()) {
        m_pending = true;
        return;
    }
    m_show();
    m_interval.start();
}

void DisplayThrottle::flush()
{
    if (!m_pending)
        return;
    m_pending = false;
    m_show();
}

void DisplayThrottle::intervalOver()
{
    if (!m_pending)
        return;
    m_pending = false;
    m_show();
    m_interval.start();
}
