#pragma once
// The strobe in the running console: the strobe controller with its chase timer (both live as long
// as the console, so the space bar and a running chase need no window), the strobe window, shown at
// start-up and from View › "Strobe Controller", and the strobe settings window of the fixture menu's
// "Strobe Settings". Answers the confirmation dialog's reset of the strobe minimums.
//
// The chase timer `HiTime`, the strobe window `frmStrobe` from View › "Strobe Controller", the
// settings window `frmEditStrobeChannels` of Edit Current Fixture › "Strobe Settings"; answers
// `StrobeMinimumHooks`.
#include "core/HookRegistry.h"
#include "core/StrobeMinimumHooks.h"
#include "live/StrobeChase.h"
#include <QObject>
#include <QPointer>

class Console;
class HiTime;
class Main;
class StrobeController;
class frmEditStrobeChannels;
class frmStrobe;

class StrobeWindows : public QObject, public StrobeChaseTimer, public StrobeMinimumHooks
{
    Q_OBJECT
public:
    StrobeWindows(Console &console, Main &main);
    ~StrobeWindows() override;

    StrobeController &controller() const { return *m_controller; }
    HiTime &chaseTimer() const { return *m_timer; }

    // The strobe window, made (and placed) on first use.
    frmStrobe &strobeWindowMade();
    frmStrobe &showStrobeWindow();
    // The main window is on the screen: the row the strobe, fog and sound windows take lies below it.
    bool mainWindowShown() const;
    // View › "Strobe Controller": shown, and shown again at the next start.
    void openFromMenu();
    frmStrobe *strobeWindow() const;
    // The fixture menu's "Strobe Settings": the settings of the fixture selected last, at the layout
    // window's top-left corner.
    void clkViewStrobeSettings_Click();
    frmEditStrobeChannels *settingsWindow() const;

    void setChaseEnabled(bool enabled) override;
    bool chaseEnabled() const override;
    void setChaseInterval(int milliseconds) override;

    void resetStrobeMinimums() override;

private:
    int settingsFixture() const;

    Console &m_console;
    Main &m_main;
    HiTime *m_timer;
    StrobeController *m_controller;
    QPointer<frmStrobe> m_window;
    QPointer<frmEditStrobeChannels> m_settings;
    HookRegistration m_minimums;
};
