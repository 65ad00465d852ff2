#pragma once
// The console's fast timer (the strobe chase, the output monitor, the profile editor's test output):
// an interval in milliseconds and an enabled switch. Its tick runs on the user-interface thread
// between other events and never overlaps itself: a tick that starts while one is still running
// (a handler that pumps events) is dropped, not nested. Given the console's clock, its ticks are held
// with the console's timers (ConsoleTimer): a test that holds them gives each tick by hand.
#include <QObject>

class ConsoleClock;
class QTimer;

class HiTime : public QObject
{
    Q_OBJECT
public:
    explicit HiTime(QObject *parent = nullptr, const ConsoleClock *clock = nullptr);

    int interval() const { return m_interval; }
    // At least 1 ms; a running timer goes on at the new pace.
    void setInterval(int milliseconds);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // One tick, as the clock gives it (tests call it by hand); nothing while a tick is running.
    void fire();

signals:
    void Timer();

private:
    QTimer *m_timer;
    int m_interval = 1000;
    bool m_enabled = false;
    bool m_inTick = false;
};
