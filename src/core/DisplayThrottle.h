#pragma once
// Paces a window's live values to what a screen can show. The frame clock may tick at 50 Hz; a
// window that follows it asks for a showing on each tick and gets at most one per interval (25 Hz):
// the first change at once, later ones coalesced into one showing of the newest state when the
// interval is over. Nothing is shown while nothing changed.
#include <QObject>
#include <QTimer>
#include <functional>

class DisplayThrottle : public QObject
{
    Q_OBJECT
public:
    static constexpr int IntervalMs = 40;

    DisplayThrottle(std::function<void()> show, QObject *parent = nullptr);

    // Something shown has changed.
    void request();
    // A pending showing happens now.
    void flush();
    bool pending() const { return m_pending; }

private:
    void intervalOver();

    std::function<void()> m_show;
    QTimer m_interval;
    bool m_pending = false;
};
