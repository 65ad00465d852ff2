/*
 * Joins the fog controller to its timer, its output channels and its window. Timer ticks go to the
 * controller, which gets this object as both its output and its timer switch, so its calls come
 * back here and on to the channels or the timer. The window is made only when needed and works on
 * the same controller.
 */
#include "live/ui/FogWindows.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/UserModeLock.h"
#include "core/ui/HiTime.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Main.h"
#include "core/ui/WindowPlacement.h"
#include "live/ui/StrobeWindows.h"
#include "live/ui/frmFogControl.h"
#include "live/ui/frmStrobe.h"

// m_timer and m_channels are declared before m_control, so both exist when the controller is
// handed this object.
FogWindows::FogWindows(Console &console, Main &main, StrobeWindows &strobe)
    : QObject(&console), m_console(console), m_main(main), m_strobe(strobe),
      m_timer(new HiTime(this, &console.clock())), m_channels(console.showModel()),
      m_control(new FogControl(console.clock(), console.dataRoot().ruzIni(), *this, *this, this))
{
    setObjectName(QStringLiteral("fogWindows"));
    m_timer->setObjectName(QStringLiteral("fogTimer"));
    m_timer->setInterval(FogControl::TickMs);
    connect(m_timer, &HiTime::Timer, m_control, &FogControl::fogTimer_Timer);
    connect(&console.showModel(), &ShowModel::channelsResized, this,
            [this](int32_t count) { m_channels.redimFoggers(count); });
    // The lock reports whether the control is enabled while lockControl takes the opposite, so
    // enabled = false becomes lockControl(true).
    console.userModeLock().registerLockable(UserModeLock::FogController, this,
                                            [this](bool enabled) { m_control->lockControl(!enabled); });
}

FogWindows::~FogWindows()
{
    // The window refers to the controller, so it has to go first; if it was destroyed earlier the
    // QPointer is null and the delete does nothing.
    delete m_window.data();
}

frmFogControl *FogWindows::fogWindow() const
{
    return m_window;
}

frmFogControl &FogWindows::showFogWindow()
{
    fogWindowMade().show();
    return *m_window;
}

frmFogControl &FogWindows::fogWindowMade()
{
    if (!m_window) {
        m_window = new frmFogControl(*m_control, m_console.windowPositions(), &m_main);
        m_main.keyRouter().registerWindow(m_window, KeyRouter::Route::ThroughPages);
        m_window->placeAt(m_strobe.strobeWindowMade().geometry().top());
    }
    return *m_window;
}

void FogWindows::openFromMenu()
{
    // Opened by the operator it takes a place clear of the others; start-up docks it at the strobe
    // window's top.
    m_main.windowPlacement().addToolWindow(&fogWindowMade());
    showFogWindow();
}

// Both arguments are ignored: the levels written are the controller's fogValue and fanValue at the
// time of the call.
void FogWindows::hitFog(int16_t, int16_t)
{
    m_channels.hitFog(m_control->fogValue, m_control->fanValue);
}

void FogWindows::releaseFog()
{
    m_channels.releaseFog();
}

void FogWindows::setFogTimerEnabled(bool enabled)
{
    m_timer->setEnabled(enabled);
}

bool FogWindows::fogTimerEnabled() const
{
    return m_timer->enabled();
}
