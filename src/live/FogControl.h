#pragma once
// The fog controller: the operator's fog and fan levels, the burst duration and the pause between
// timed bursts, manual fog, and timed fog on a 500 ms timer (a burst of the duration, then a pause of
// the frequency counted from the burst's end). It writes no channel itself: it tells its FogOutput
// when fog should start and stop. Its settings live in ruz.ini [Fog Controller].
//
// Times are full date-times on the console's clock, compared in whole seconds ("later than"), so a
// cycle running across midnight waits as long as any other. Switching timed fog off during a burst
// ends the burst: a fog machine is never left running.
//
// The fog controller's levels, duration and frequency from [Fog Controller], manual fog and the
// timed burst and pause cycle on the console's clock; tells a `FogOutput` and switches a
// `FogTimerSwitch`. Nothing of the strobe or the fog runs on the frame tick: the chase and the fog
// cycle run on their own timers, touch only their channels and allocate nothing; a failure there is
// told once on the status line, never in a box. Timed fog compares full date-times, and switching
// it off ends a burst.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <cstdint>

class ConsoleClock;

// Where fog goes: the fog window writes the fog and fan channels.
class FogOutput
{
public:
    virtual ~FogOutput() = default;
    virtual void hitFog(int16_t intensity, int16_t fogDuration) = 0;
    virtual void releaseFog() = 0;
};

// The 500 ms timer of timed fog (the fog window's fast timer).
class FogTimerSwitch
{
public:
    virtual ~FogTimerSwitch() = default;
    virtual void setFogTimerEnabled(bool enabled) = 0;
    virtual bool fogTimerEnabled() const = 0;
};

class FogControl : public QObject
{
    Q_OBJECT
public:
    static constexpr int TickMs = 500;
    static constexpr int Red = 255;
    static constexpr int Orange = 33023;
    static constexpr int Green = 65280;
    static constexpr int MaximumLevel = 255;
    static constexpr int MaximumDuration = 50;
    static constexpr int MaximumFrequency = 2400;
    static inline const QString EnableCaption = QStringLiteral("Enable Timed Fog / Haze");
    static inline const QString DisableCaption = QStringLiteral("Disable Timed Fog / Haze");

    FogControl(ConsoleClock &clock, QString ruzIni, FogOutput &output, FogTimerSwitch &timer,
               QObject *parent = nullptr);

    QDateTime myNextTime;
    int16_t fogValue = 1;
    int16_t fanValue = 1;
    int32_t myFrequency = 1;
    int32_t myDuration = 1;

    // The four settings from ruz.ini, held to the faders' ranges (a frequency of 0 would fire a
    // burst on every tick); a value that is no number reads as 0.
    void readSettings();

    // A fader's change: the value, held to its range, is kept and all four settings are written.
    void sldrFogIntensity_Change(int value);
    void sldrFanSpeed_Change(int value);
    void sldrFoggerDuration_Change(int value);
    // Also starts the wait for the next burst now.
    void sldrFreQuency_Change(int value);

    // Manual fog (the "FOG/ HAZE" button or the Insert key); it leaves the timed cycle alone.
    void cmdFogIt_MouseDown();
    void cmdFogIt_MouseUp();
    void cmdEnableFogTimer_Click();
    void fogTimer_Timer();

    // True disables the duration, frequency and fan faders.
    void lockControl(bool lockControls);
    bool locked() const { return m_locked; }

    bool fogging() const { return m_fogging; }
    int fogButtonColour() const { return m_fogColour; }
    int timerButtonColour() const { return m_timerColour; }
    const QString &timerCaption() const { return m_timerCaption; }
    int progressMaximum() const { return m_progressMaximum; }
    int progressValue() const { return m_progressValue; }
    // The duration and frequency in minutes, "00.00" (90 s shows 01.50).
    static QString minutesText(int seconds);

signals:
    void changed();

private:
    void saveSettings();
    void startBurst(const QDateTime &now);
    void endBurst(const QDateTime &now);
    void showProgress(const QDateTime &now);

    ConsoleClock &m_clock;
    QString m_ruzIni;
    FogOutput &m_output;
    FogTimerSwitch &m_timer;
    QDateTime m_releaseTime;
    bool m_fogging = false;
    bool m_locked = false;
    bool m_saving = true;
    int m_fogColour = Orange;
    int m_timerColour = Red;
    QString m_timerCaption = EnableCaption;
    int m_progressMaximum = 1;
    int m_progressValue = 0;
};
