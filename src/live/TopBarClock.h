#pragma once
// The top bar's clock: "hh:mm AM/PM", shown in playback mode only. It is asked every 26th frame; the
// text is made again only when the minute has changed, so most asks cost a comparison.
#include <QDateTime>
#include <QString>

class TopBarClock
{
public:
    // showTime: false when nothing changed (hidden stays hidden, the caption stays).
    bool showTime(bool programingMode, const QDateTime &now);
    bool visible() const { return m_visible; }
    const QString &caption() const { return m_caption; }
    // How many times the caption was formatted (the tests watch that a minute is formatted once).
    int formatted() const { return m_formatted; }

private:
    bool m_visible = false;
    QString m_caption;
    qint64 m_minute = -1;
    int m_formatted = 0;
};
