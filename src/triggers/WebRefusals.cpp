/*
 * Counts every event by kind and, once the span allows, writes the counts as one warning and
 * restarts them from zero.
 */
#include "triggers/WebRefusals.h"
#include "platform/ConsoleClock.h"
#include <QStringList>
#include <QtDebug>

void WebRefusals::note(Kind kind)
{
    ++m_counts[size_t(kind)];
    const qint64 now = m_clock.monotonicMs();
    // With a span of 60000, an event 59999 ms after the last line is only counted; no timer runs,
    // so a later call must report it.
    if (m_logged && now - m_lastLine < m_spanMs)
        return;
    QStringList said;
    const auto say = [&](Kind k, const QString &what) {
        // Kinds at zero are left out.
        if (const int n = m_counts[size_t(k)])
            said << QString::number(n) + what;
    };
    say(Kind::Refused, QStringLiteral(" connection(s) refused with all %1 places taken").arg(m_places));
    say(Kind::Yielded, QStringLiteral(" closed to make room for another address"));
    say(Kind::LongHead, QStringLiteral(" let go for a request head beyond the bound"));
    say(Kind::Idle, QStringLiteral(" let go standing idle"));
    say(Kind::Unfinished, QStringLiteral(" let go leaving a request unfinished"));
    qWarning().noquote() << QStringLiteral("web remote: ") + said.join(QStringLiteral(", "));
    m_counts.fill(0);
    m_lastLine = now;
    m_logged = true;
}
