/*
 * Connects the grand master model to its fade timer, its window, the grand blackout and the
 * submaster panel. The timer ticks the model, and the model gets this object as its host, through
 * which the timer is switched and the blackout read or toggled. The window comes and goes without
 * touching the model, which showMasterFader hands to each new window.
 */
#include "live/ui/GrandMasterWindows.h"
#include "core/Console.h"
#include "core/ui/Formontop.h"
#include "core/ui/HiTime.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Main.h"
#include "core/ui/WindowPlacement.h"
#include "live/SubmasterPanel.h"
#include "live/ui/MasterFader.h"
#include "programming/ui/GrandBlackout.h"

// The model is made before the hooks are installed because the second one is answered by the model
// itself. Both registrations are members, so they are destroyed before QObject deletes its
// children.
GrandMasterWindows::GrandMasterWindows(Console &console, Main &main, const PlaybackQueryRouter &queries,
                                       SubmasterPanel &submasters)
    : QObject(&console), m_console(console), m_main(main), m_panel(submasters),
      m_timer(new HiTime(this, &console.clock())),
      m_master(new GrandMaster(console.showModel(), queries, console.dataRoot().ruzIni(), *this, this)),
      m_submasters(console.hooks().install<SubmasterHooks>(*this)),
      m_stepLevels(console.hooks().install<GrandMasterStepLevels>(*m_master))
{
    setObjectName(QStringLiteral("grandMasterWindows"));
    m_timer->setObjectName(QStringLiteral("FadeOutTimer"));
    m_timer->setInterval(GrandMaster::TickMs);
    connect(m_timer, &HiTime::Timer, m_master, &GrandMaster::FadeOutTimer_Timer);
}

GrandMasterWindows::~GrandMasterWindows()
{
    delete m_window.data();
}

MasterFader *GrandMasterWindows::masterFader() const
{
    return m_window;
}

MasterFader &GrandMasterWindows::showMasterFader()
{
    if (!m_window) {
        m_window = new MasterFader(m_console, *m_master, m_console.prompter(), m_console.windowPositions(),
                                   m_main.popupMenu(QStringLiteral("Groups")), &m_main);
        // Closing destroys the window and clears the QPointer, so the next call builds a new one.
        // That is why key routing and placement are set up in this branch, once for each window
        // made.
        m_window->setAttribute(Qt::WA_DeleteOnClose);
        m_main.keyRouter().registerWindow(m_window, KeyRouter::Route::Direct);
        m_main.windowPlacement().addToolWindow(m_window);
    }
    Formontop::setFormOnTop(m_window, true);
    m_window->show();
    return *m_window;
}

// The blackout state is kept by GrandBlackout; without that object the answer is false and
// switching does nothing.
bool GrandMasterWindows::grandBlackoutOn() const
{
    const GrandBlackout *blackout = m_console.find<GrandBlackout>();
    return blackout && blackout->returnGrandBlackoutState();
}

void GrandMasterWindows::switchGrandBlackout()
{
    if (GrandBlackout *blackout = m_console.find<GrandBlackout>())
        blackout->lblBlackout_Click();
}

void GrandMasterWindows::setFadeTimerEnabled(bool enabled)
{
    m_timer->setEnabled(enabled);
}

bool GrandMasterWindows::fadeTimerEnabled() const
{
    return m_timer->enabled();
}

void GrandMasterWindows::loadAnotherFader(int playback, const QString &alias, const QString &numberText)
{
    m_panel.loadAnotherFader(playback, alias, numberText);
}
