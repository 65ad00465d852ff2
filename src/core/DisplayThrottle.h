#pragma once
// Paces a window's live values to what a screen can show. The frame clock may tick at 50 Hz; a
// window that follows it asks for a showing on each tick and gets at most one per interval (25 Hz):
// a change is shown on the first tick an interval after the last showing, so the showings ride on
// the clock's own wake-ups; a change that no later tick follows is shown by a fallback timer.
// Nothing is shown while nothing changed.
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

class ConsoleClock;

class DisplayThrottle : public QObject
{
    Q_OBJECT
public:
    static constexpr int IntervalMs = 40;
    // clock: the console's; intervals are measured on its steady count.
    DisplayThrottle(std::function<void()> show, const ConsoleClock &clock, QObject *parent = nullptr);

    // Something shown has changed.
    void request();
    // A pending showing happens now.
    void flush();
    bool pending() const { return m_pending; }

private:
    void showNow();

    std::function<void()> m_show;
    const ConsoleClock &m_clock;
    QTimer m_fallback;
    bool m_pending = false;
    bool m_shownOnce = false;
    int64_t m_lastShown = 0;
};
