#include "live/ui/SubmasterWindows.h"
#include "core/Console.h"
#include "core/Rounding.h"
#include "core/ui/Formontop.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Main.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "live/ui/Submaster.h"

SubmasterWindows::SubmasterWindows(Console &console, Main &main, PlaybackManager &manager)
    : QObject(&console), m_console(console), m_main(main), m_manager(manager), m_panel(new SubmasterPanel(*this, this)),
      m_faders(console.hooks().install<SubmasterFaderPort>(*this))
{
    setObjectName(QStringLiteral("submasterWindows"));
    // Playbacks opened before the panel was there get their columns too.
    for (int i = 1; i <= manager.DocumentCount(); ++i)
        if (const Playback *p = manager.playbackAt(i))
            m_panel->loadAnotherFader(p->myPlaybackNumber, p->PlaybackAlias, QString::number(p->myPlaybackNumber));
}

SubmasterWindows::~SubmasterWindows()
{
    delete m_window.data();
}

Submaster *SubmasterWindows::submasterWindow() const
{
    return m_window;
}

Submaster &SubmasterWindows::showSubmaster()
{
    if (!m_window) {
        m_window = new Submaster(*m_panel, m_console.windowPositions(), &m_main);
        m_main.keyRouter().registerWindow(m_window, KeyRouter::Route::Direct);
    }
    Formontop::setFormOnTop(m_window, true);
    m_window->show();
    return *m_window;
}

void SubmasterWindows::setDimmerValue(int value, int playback)
{
    m_manager.setDimmerValue(value, playback, false);
}

bool SubmasterWindows::running(int playback) const
{
    return m_manager.getChaserFlag(playback);
}

void SubmasterWindows::play(int playback, bool fadeFrom)
{
    m_manager.playLoadedSequence(playback, fadeFrom, false, false);
}

void SubmasterWindows::stop(int playback)
{
    m_manager.stopLoadedSequence(playback);
}

void SubmasterWindows::setAutoTrigger(int playback)
{
    m_manager.setChaseMode(playback, 0, false);
}

void SubmasterWindows::showPlaybackMenu(int playback)
{
    m_manager.showPlaybackMenu(playback);
}

int SubmasterWindows::faderCount() const
{
    return m_panel->faderCount() - 1;
}

void SubmasterWindows::setFaderValue(int fader, double value)
{
    m_panel->VSlider1_Scroll(fader, int(roundHalfEven(value)));
}
