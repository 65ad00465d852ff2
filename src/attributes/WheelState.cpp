/*
 * Keeps one fader's level and scroll animation as plain numbers, with the time passed in by the
 * caller. A press sets a signed step and the start time, tick picks the interval and returns that
 * step, and moveLines takes such a step to shift the lines and the level. A release zeroes the
 * step, so later ticks return 0.
 */
#include "attributes/WheelState.h"
#include <cmath>

bool WheelState::moveLines(int upOrDown)
{
    for (int &y : m_lines) {
        if (y < LineBottom && upOrDown > 0) {
            // A line that reaches a limit jumps to the other end: 1213 plus 5 passes 1215 and
            // becomes 120.
            y += upOrDown;
            if (y >= LineBottom)
                y = LineTop;
        } else if (y > LineTop && upOrDown < 0) {
            y += upOrDown;
            if (y <= LineTop)
                y = LineBottom;
        }
    }
    // A level already below the lower limit keeps falling to 0.
    if (m_value != minValue && upOrDown > 0 && m_value > 0) {
        --m_value;
        return true;
    }
    if (m_value < maxValue && upOrDown < 0) {
        ++m_value;
        return true;
    }
    return false;
}

void WheelState::press(double y, int64_t nowMs, double frameHeight)
{
    // The sign carries the direction: moveLines raises the level for a negative step and lowers it
    // for a positive one.
    m_scrollStep = y < frameHeight / 2 ? -StepTwips : StepTwips;
    mouseDownFlag = true;
    m_pressTime = nowMs;
}

void WheelState::release()
{
    m_scrollStep = 0;
    mouseDownFlag = false;
    m_pressTime = 0;
}

int WheelState::tick(int64_t nowMs)
{
    const double elapsed = double(nowMs - m_pressTime) / 1000.0;
    if (elapsed < 0.5)
        m_interval = 100;
    else if (elapsed > 2)
        m_interval = 1;
    else if (elapsed > 1)
        m_interval = 50;
    return m_scrollStep;
}

bool WheelState::updateMinMax(int32_t min, int32_t max)
{
    if (min < 0 || max > 255)
        return false;
    minValue = min;
    maxValue = max;
    return true;
}

void WheelState::changeChannelName(const QString &name)
{
    channelName = name;
    for (const char *start : {"red", "green", "blue", "cya", "magen", "yell"})
        if (name.startsWith(QLatin1String(start)))
            colorMixChannel = true;
}

QString WheelState::percentText(int32_t level)
{
    const long percent = level == 0 ? 0 : std::lround(double(level) / 255.0 * 100.0);
    return QString::number(percent) + QLatin1Char('%');
}

int WheelState::propertyDisplayKind(const QString &text)
{
    if (text.isEmpty())
        return 0;
    // Texts under four characters come back whole, so at(0) exists once empty text is ruled out.
    // The text 16711680 is judged by the first digit of 1680; digits outside ASCII do not count.
    const QString last = text.right(4);
    if (last.at(0).isDigit() && last.at(0).unicode() < 128)
        return 3;
    const QString ext = last.trimmed().toLower();
    if (ext == QLatin1String(".bmp") || ext == QLatin1String(".ico"))
        return 1;
    return 2;
}
