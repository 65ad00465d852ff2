/*
 * Tells the caller whether the clock must be redrawn, comparing whole minutes since the epoch
 * before it formats anything.
 */
#include "live/TopBarClock.h"
#include <QLocale>

bool TopBarClock::showTime(bool programingMode, const QDateTime &now)
{
    if (programingMode) {
        const bool changed = m_visible;
        m_visible = false;
        return changed;
    }
    // Coming back into view counts as a change even when the kept caption is still right for this
    // minute.
    bool changed = !m_visible;
    m_visible = true;
    const qint64 minute = now.toSecsSinceEpoch() / 60;
    if (minute != m_minute) {
        m_minute = minute;
        // Two-digit 12-hour hours, two-digit minutes and the AM or PM text.
        const QString text = QLocale::c().toString(now.time(), QStringLiteral("hh:mm AP"));
        ++m_formatted;
        if (text != m_caption) {
            m_caption = text;
            changed = true;
        }
    }
    return changed;
}
