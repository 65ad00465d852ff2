#pragma once
// A timer of the console's own whose slot the tests call by hand (the buttons' restore and hold, the
// schedule's tick and its rows' own times, a wheel's scroll, AutoPilot's lapse): a QTimer, started,
// stopped and asked as any, whose time-outs go nowhere while its console's timers are held
// (ConsoleClock::holdTimers, the start-up tests' rig). Held, it stays armed and fires nothing: a test
// that calls the slot is its one caller, so no real time-out, early or late on a loaded machine,
// lands between the test's own steps. Without a clock it is an ordinary timer.
#include <QTimer>

class ConsoleClock;

class ConsoleTimer : public QTimer
{
public:
    explicit ConsoleTimer(const ConsoleClock *clock, QObject *parent = nullptr) : QTimer(parent), m_clock(clock) {}

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    const ConsoleClock *m_clock;
};
