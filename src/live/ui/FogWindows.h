#pragma once
// Fog in the running console: the fog controller with its 500 ms timer and the fog and fan channels
// it writes (both live as long as the console, so the Insert key and timed fog need no window), and
// the fog window, shown at start-up beside the strobe window. The user-mode lock reaches the
// controller's lock.
//
// The 500 ms fog timer, the fog window `frmFogControl` with the control `fogController`, from View
// › "Fog Control"; the user-mode lock's fog controller.
#include "live/FogChannels.h"
#include "live/FogControl.h"
#include <QObject>
#include <QPointer>

class Console;
class HiTime;
class Main;
class StrobeWindows;
class frmFogControl;

class FogWindows : public QObject, public FogOutput, public FogTimerSwitch
{
    Q_OBJECT
public:
    FogWindows(Console &console, Main &main, StrobeWindows &strobe);
    ~FogWindows() override;

    FogControl &control() const { return *m_control; }
    FogChannels &channels() { return m_channels; }
    HiTime &fogTimer() const { return *m_timer; }

    // The fog window, made on first use (its top at the strobe window's) and shown.
    frmFogControl &showFogWindow();
    // View › "Fog Control": shown, and shown again at the next start.
    void openFromMenu();
    frmFogControl *fogWindow() const;

    void hitFog(int16_t intensity, int16_t fogDuration) override;
    void releaseFog() override;
    void setFogTimerEnabled(bool enabled) override;
    bool fogTimerEnabled() const override;

private:
    frmFogControl &fogWindowMade();
    Console &m_console;
    Main &m_main;
    StrobeWindows &m_strobe;
    HiTime *m_timer;
    FogChannels m_channels;
    FogControl *m_control;
    QPointer<frmFogControl> m_window;
};
