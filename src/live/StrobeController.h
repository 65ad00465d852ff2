#pragma once
// The strobe controller: the state of the strobe window's action buttons, chase-mode buttons and
// faders, and the presses that drive the strobe engine. It lives as long as the console, so the
// space bar strobes whether or not the window is open; the window shows it and turns its presses
// into these calls.
//
// The two action buttons: "Strobe  ALL" (index 1; its on state is the latch of Strobe All) and
// "Chase" (index 0; on while the chase runs). A left press of Strobe ALL strobes while held and
// interrupts a running chase, which starts again at release; a right press latches Strobe All until
// the next right press or left click; each press of Chase starts or stops the chase.
//
// The window's settings are kept in ruz.ini [Strobe]: "Rate", "Intensity" and "Chase Speed" (read
// when loaded, held to the faders' ranges; written when a fader is let go and when the window
// closes) and "Chase Rate" / "Chase Intensity" (the chase-mode buttons).
//
// The strobe window's buttons, faders and [Strobe] keys, alive without the window.
#include "live/StrobeChannels.h"
#include "live/StrobeChase.h"
#include "live/StrobeEngine.h"
#include <QObject>
#include <QString>
#include <array>

class Console;
class IniFile;
class Prompter;

class StrobeController : public QObject
{
    Q_OBJECT
public:
    static constexpr int Red = 255;
    static constexpr int DarkGrey = 4210752;
    static constexpr int Green = 65280;
    static constexpr int Silver = 0xC0C0C0;
    static constexpr int16_t ChaseButton = 0;
    static constexpr int16_t StrobeAllButton = 1;
    static constexpr int LeftButton = 1;
    static constexpr int RightButton = 2;
    // The chase-speed fader runs from 50 (slow) down to 5; a step lasts V x 10 ms.
    static constexpr int SlowestChaseSpeed = 50;
    static constexpr int FastestChaseSpeed = 5;

    enum class Fader { Rate, Intensity, ChaseSpeed };

    StrobeController(Console &console, StrobeChaseTimer &timer, QObject *parent = nullptr);

    StrobeChannels &channels() { return m_channels; }
    StrobeChase &chase() { return m_chase; }
    StrobeEngine &engine() { return m_engine; }

    // --- the action buttons ------------------------------------------------------------------------
    void StrobeButton_MouseDown(int16_t index, int16_t button);
    void StrobeButton_MouseUp(int16_t index, int16_t button);
    // The space bar: a left press and release of Strobe ALL, shown as the button held down.
    void spaceBarDown();
    void spaceBarUp();

    bool strobeAllLatched() const { return m_on[StrobeAllButton]; }
    bool chaseOn() const { return m_on[ChaseButton]; }
    int buttonColour(int16_t index) const { return m_colour.at(size_t(index)); }
    bool strobeAllPressedLook() const { return m_pressedLook; }
    const QString &caption(int16_t index) const { return m_caption.at(size_t(index)); }
    // The layout window's selection names what the buttons act on.
    void setCaptions(const QString &strobeCaption, const QString &chaseCaption);

    // --- the " BlackOut " label: red while the next strobe takes the rest of the rig dark ----------
    void blackOutLabel_Click();
    bool blackOut() const { return m_engine.blackOutVariant(); }
    int blackOutColour() const { return blackOut() ? Red : Silver; }

    // --- the chase-mode buttons: 0 "Intensity" (the rate channels hold), 1 " Rate" ----------------
    void btnChase_Click();
    bool chaseModeLit(int index) const { return m_modeLit.at(size_t(index)); }
    int chaseModeColour(int index) const { return m_modeLit.at(size_t(index)) ? Green : DarkGrey; }

    // --- the faders --------------------------------------------------------------------------------
    int rate() const { return m_channels.rate; }
    int intensity() const { return m_channels.intensity; }
    int chaseSpeed() const { return m_chaseSpeed; }
    int rateMinimum() const { return m_rateMinimum; }
    int intensityMinimum() const { return m_intensityMinimum; }
    // A change of the fader (by the operator or the program), held to its range; while Strobe All
    // is latched the strobe channels follow at once.
    void rate_Change(int value);
    void intensity_Change(int value);
    void chaseSpeed_Change(int value);
    // A right press: asks to make the present value the fader's minimum (kept with the show).
    void rate_RightPress();
    void intensity_RightPress();
    // The operator let go of a fader: its ruz.ini key is written.
    void faderReleased(Fader fader);
    // The confirmation dialog's reset: both minimums 0.
    void resetMinimums();

    QString rateLabel() const;
    QString intensityLabel() const;
    QString chaseSpeedLabel() const;

    // --- settings ----------------------------------------------------------------------------------
    // The window's load: the chase-mode buttons light from ruz.ini and the faders take their kept
    // values; with [Strobe] "Use Min" the show's minimums hold the faders.
    void loadSettings();
    // The window's unload: "Intensity", "Chase Speed" and "Rate" are written.
    void saveSettings();
    // The show's minimums reach the faders (when "Use Min" asks for it).
    void applyShowMinimums();

signals:
    // Anything the window shows changed.
    void changed();

private:
    void chaseFunction(int16_t state) { m_engine.strobeFunction(StrobeEngine::ChaseKind, state); }
    void strobeAllFunction(int16_t state) { m_engine.strobeFunction(StrobeEngine::StrobeAllKind, state); }
    void pressStrobeAll(int16_t button);
    void pressChase();
    void colourPressed(int16_t index);
    void setRateMinimum(int minimum);
    void setIntensityMinimum(int minimum);
    void writeKey(const QString &key, const QString &value);
    static int keptValue(const IniFile &ini, const QString &key, const QString &def);

    Console &m_console;
    Prompter &m_prompter;
    StrobeChannels m_channels;
    StrobeChase m_chase;
    StrobeEngine m_engine;
    StrobeChaseTimer &m_timer;
    QString m_ruzIni;

    std::array<bool, 2> m_on{};
    std::array<int, 2> m_colour{DarkGrey, DarkGrey};
    std::array<QString, 2> m_caption{QStringLiteral("Chase"), QStringLiteral("Strobe  ALL")};
    std::array<bool, 2> m_modeLit{};
    bool m_pressedLook = false;
    bool m_chaseWasRunning = false;
    int m_chaseSpeed = SlowestChaseSpeed;
    int m_rateMinimum = 1;
    int m_intensityMinimum = 0;
};
