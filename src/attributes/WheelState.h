#pragma once
// The state and the stepping rules of one channel fader (the Wheel control): its level, the limits
// that stepping keeps to, the ridge lines that scroll while it is held and the press-and-hold
// timing that speeds the stepping up. No widgets: the control shows it, tests drive it directly.
//
// Positions are twips of the fader area (design 570 x 1300, the divider at half its height).
#include <QString>
#include <array>
#include <cstdint>

class WheelState
{
public:
    static constexpr int LineTop = 120;       // a line moving up wraps to the bottom here
    static constexpr int LineBottom = 1215;   // a line moving down wraps to the top here
    static constexpr int FrameHeight = 1300;
    static constexpr int DesignInterval = 1;  // ms, the hold timer's interval before its first tick
    static constexpr int StepTwips = 5;       // how far the lines move per step

    // --- fields the container reads and sets by name ----------------------------------------------------
    bool mouseDownFlag = false;
    QString channelName;
    int32_t myChannelNumber = 0;            // absolute channel
    int32_t channelLightClass = 0;          // the fixture type's index among the show's types
    int32_t myChannelNumberLightClass = 0;  // channel number within the type, from 1
    bool colorMixChannel = false;
    int32_t minValue = 0;
    int32_t maxValue = 255;
    int32_t myFixtureStartChannel = 0;
    int32_t myFixtureNumber = 0;

    int32_t value() const { return m_value; }
    // Stored unchecked: the control may show what it was given (the output is clamped by writers).
    void setValue(int32_t v) { m_value = v; }

    const std::array<int, 6> &lines() const { return m_lines; }
    int scrollStep() const { return m_scrollStep; }
    int interval() const { return m_interval; }
    int64_t pressTime() const { return m_pressTime; }

    // One scroll step: the ridge lines move by upOrDown twips (negative: upward) and the level moves
    // one toward its limits (up for a negative argument). True when the level changed.
    bool moveLines(int upOrDown);

    // A press (or a move with the left button held) at height y of the fader area: the upper half
    // steps up, the lower half down. nowMs is the injected clock's time.
    void press(double y, int64_t nowMs, double frameHeight = FrameHeight);
    void release();
    // A tick of the hold timer: the interval is chosen again by the time held (100 ms during the
    // first half second, 50 ms from one to two seconds, 1 ms after that, unchanged in between).
    // Returns the step to scroll with (0 when released).
    int tick(int64_t nowMs);

    // Limits for stepping; refused (false, nothing changed) unless min >= 0 and max <= 255. Their
    // order is not checked.
    bool updateMinMax(int32_t min, int32_t max);
    void resetLimits()
    {
        minValue = 0;
        maxValue = 255;
    }

    // Stores the name and marks a colour-mixing channel ("red", "green", "blue", "cya", "magen",
    // "yell" at its start, case-sensitive); the mark is never cleared.
    void changeChannelName(const QString &name);

    // "0%" for level 0, else level / 255 in whole per cent, then "%".
    static QString percentText(int32_t level);
    // How a property text is shown: 0 empty, 1 a picture (".bmp" / ".ico"), 2 plain text, 3 a colour
    // number (the first of its last four characters is a digit).
    static int propertyDisplayKind(const QString &text);

private:
    int32_t m_value = 0;
    std::array<int, 6> m_lines{1080, 915, 723, 537, 366, 180};
    int m_scrollStep = 0;
    int m_interval = DesignInterval;
    int64_t m_pressTime = 0;
};
