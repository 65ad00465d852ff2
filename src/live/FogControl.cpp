/*
 * Keeps the fog settings within their ranges and turns button presses and timer ticks into start
 * and stop calls on a `FogOutput`. Every setter stores its value, goes through saveSettings, which
 * writes ruz.ini unless the settings are just being read, and emits changed. Timed fog alternates
 * on two date-times: myNextTime, when the pause is over, and m_releaseTime, when the burst is,
 * with m_fogging telling which one counts. Manual fog uses the same output but leaves that state
 * untouched.
 */
#include "live/FogControl.h"
#include "core/NumberText.h"
#include "platform/ConsoleClock.h"
#include "platform/IniFile.h"
#include <algorithm>

namespace {
const QString Section = QStringLiteral("Fog Controller");

// A missing key counts as 1. The clamp comes before the cast to int, so a huge number in the file
// cannot overflow it: a Duration of 99999999999 gives 50.
int kept(const IniFile &ini, const QString &key, int minimum, int maximum)
{
    const double value = roundHalfEven(NumberText::leadingNumber(ini.value(Section, key, QStringLiteral("1"))));
    return int(std::clamp(value, double(minimum), double(maximum)));
}

// An unset time counts as 0, so any present-day time is later than it.
qint64 seconds(const QDateTime &time)
{
    return time.isValid() ? time.toSecsSinceEpoch() : 0;
}
} // namespace

FogControl::FogControl(ConsoleClock &clock, QString ruzIni, FogOutput &output, FogTimerSwitch &timer, QObject *parent)
    : QObject(parent), m_clock(clock), m_ruzIni(std::move(ruzIni)), m_output(output), m_timer(timer)
{
    setObjectName(QStringLiteral("fogControl"));
    readSettings();
}

void FogControl::readSettings()
{
    IniFile ini(m_ruzIni);
    ini.load();
    // Setting the faders is not an operator's change: nothing is written back.
    m_saving = false;
    sldrFoggerDuration_Change(kept(ini, QStringLiteral("Duration"), 0, MaximumDuration));
    sldrFogIntensity_Change(kept(ini, QStringLiteral("Output"), 0, MaximumLevel));
    sldrFreQuency_Change(kept(ini, QStringLiteral("Frequency"), 1, MaximumFrequency));
    sldrFanSpeed_Change(kept(ini, QStringLiteral("Fan"), 0, MaximumLevel));
    m_saving = true;
}

void FogControl::sldrFogIntensity_Change(int value)
{
    fogValue = int16_t(std::clamp(value, 0, MaximumLevel));
    saveSettings();
}

void FogControl::sldrFanSpeed_Change(int value)
{
    fanValue = int16_t(std::clamp(value, 0, MaximumLevel));
    saveSettings();
}

void FogControl::sldrFoggerDuration_Change(int value)
{
    myDuration = std::clamp(value, 0, MaximumDuration);
    saveSettings();
}

void FogControl::sldrFreQuency_Change(int value)
{
    myFrequency = std::clamp(value, 1, MaximumFrequency);
    m_progressMaximum = myFrequency;
    // The next burst is due at once, not after a pause: with timed fog on and no burst under way,
    // it starts on the first tick of a later second.
    myNextTime = m_clock.now();
    saveSettings();
}

void FogControl::saveSettings()
{
    if (m_saving) {
        IniFile ini(m_ruzIni);
        ini.load();
        ini.setValue(Section, QStringLiteral("Output"), QString::number(fogValue));
        ini.setValue(Section, QStringLiteral("Duration"), QString::number(myDuration));
        ini.setValue(Section, QStringLiteral("Frequency"), QString::number(myFrequency));
        ini.setValue(Section, QStringLiteral("Fan"), QString::number(fanValue));
        // A failed save is only logged; the new values stay in force for this run.
        QString error;
        if (!ini.save(&error))
            qWarning("Fog Controller settings not saved: %s", qPrintable(error));
    }
    emit changed();
}

void FogControl::cmdFogIt_MouseDown()
{
    m_output.hitFog(fogValue, int16_t(myDuration));
    m_fogColour = Red;
    emit changed();
}

void FogControl::cmdFogIt_MouseUp()
{
    m_output.releaseFog();
    m_fogColour = Orange;
    emit changed();
}

void FogControl::cmdEnableFogTimer_Click()
{
    const QDateTime now = m_clock.now();
    if (!m_timer.fogTimerEnabled()) {
        // Handing the setters their own values holds the public fields to their ranges again and
        // writes them to ruz.ini.
        sldrFoggerDuration_Change(myDuration);
        sldrFogIntensity_Change(fogValue);
        sldrFreQuency_Change(myFrequency);
        m_timer.setFogTimerEnabled(true);
        m_timerCaption = DisableCaption;
        m_timerColour = Green;
    } else {
        m_timer.setFogTimerEnabled(false);
        m_timerColour = Red;
        m_timerCaption = EnableCaption;
        m_releaseTime = QDateTime();
        if (m_fogging) {
            // The burst under way ends with the timer.
            m_fogging = false;
            m_output.releaseFog();
            m_fogColour = Orange;
        }
    }
    myNextTime = now;
    emit changed();
}

void FogControl::fogTimer_Timer()
{
    // Both tests need a strictly later second. With duration 5 and frequency 10, a burst begun in
    // second 100 ends in second 106 and the next begins in second 117.
    const QDateTime now = m_clock.now();
    if (seconds(now) > seconds(myNextTime) && !m_fogging)
        startBurst(now);
    if (seconds(now) > seconds(m_releaseTime) && m_fogging)
        endBurst(now);
    showProgress(now);
    emit changed();
}

void FogControl::startBurst(const QDateTime &now)
{
    m_output.hitFog(fogValue, int16_t(myDuration));
    // Provisional: endBurst sets it again, so the pause counts from the burst's end.
    myNextTime = now.addSecs(myFrequency);
    m_releaseTime = now.addSecs(myDuration);
    m_fogging = true;
    m_fogColour = Red;
}

void FogControl::endBurst(const QDateTime &now)
{
    m_output.releaseFog();
    m_fogging = false;
    myNextTime = now.addSecs(myFrequency);
    m_fogColour = Orange;
}

// Counts down the seconds left of the pause or the burst. A burst longer than the pause raises the
// maximum: duration 50 and frequency 10 start at 50 of 50. A value out of range, such as -1 on an
// overdue tick, leaves the last one shown.
void FogControl::showProgress(const QDateTime &now)
{
    qint64 left;
    if (!m_fogging) {
        m_progressMaximum = myFrequency;
        left = seconds(myNextTime) - seconds(now);
    } else {
        m_progressMaximum = std::max(m_progressMaximum, myDuration);
        left = seconds(m_releaseTime) - seconds(now);
    }
    if (left >= 0 && left <= m_progressMaximum)
        m_progressValue = int(left);
}

void FogControl::lockControl(bool lockControls)
{
    m_locked = lockControls;
    emit changed();
}

QString FogControl::minutesText(int seconds)
{
    // Decimal minutes, not minutes and seconds: 50 s gives 00.83.
    return QString::asprintf("%05.2f", seconds / 60.0);
}
