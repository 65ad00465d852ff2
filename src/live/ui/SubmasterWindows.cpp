/*
 * Links the playback submaster panel's model to the playback engine and to the console's hooks.
 * Calls go two ways: the panel sends its fader moves and button presses through here to the
 * command router, while hook callers reach the panel's columns by the same object. The panel lives
 * as long as this object, but its window is made on first showing and is tracked by a QPointer, so
 * code here must cope with there being no window.
 */
#include "live/ui/SubmasterWindows.h"
#include "core/Console.h"
#include "core/Rounding.h"
#include "core/ui/Formontop.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Main.h"
#include "core/ui/WindowPlacement.h"
#include "core/ShowModel.h"
#include "engine/PlaybackCommandRouter.h"
#include "engine/PlaybackQueries.h"
#include "engine/ui/frmPlayBackControl.h"
#include "engine/ui/frmPlayBackManager.h"
#include "live/ui/Submaster.h"

SubmasterWindows::SubmasterWindows(Console &console, Main &main, const PlaybackQueries &queries,
                                   PlaybackCommandRouter &commands)
    : QObject(&console), m_console(console), m_main(main), m_queries(queries), m_commands(commands),
      m_panel(new SubmasterPanel(*this, this)),
      m_faders(console.hooks().install<SubmasterFaderPort>(*this)),
      m_active(console.hooks().install<ActivePlaybackHooks>(*this))
{
    // Columns are keyed by the playback's own number, not by its position i in the manager, and
    // positions without a playback are skipped.
    setObjectName(QStringLiteral("submasterWindows"));
    // Playbacks opened before the panel was there get their columns too.
    for (int i = 1; i <= queries.DocumentCount(); ++i)
        if (const PlaybackView p = queries.playbackAt(i))
            m_panel->loadAnotherFader(p.number(), p.alias(), QString::number(p.number()));
}

SubmasterWindows::~SubmasterWindows()
{
    // The window is parented to the main window, so it is not deleted along with this object's
    // children. It holds a reference to the panel and must go before it; if the main window has
    // already destroyed it, the pointer is null and the delete does nothing.
    delete m_window.data();
}

Submaster *SubmasterWindows::submasterWindow() const
{
    return m_window;
}

Submaster &SubmasterWindows::showSubmaster()
{
    // True on first use and again if the window was destroyed since, as the QPointer then clears
    // itself; the new window has to be registered again for keys and placement.
    if (!m_window) {
        m_window = new Submaster(*m_panel, m_console.windowPositions(), *this, &m_main);
        m_main.keyRouter().registerWindow(m_window, KeyRouter::Route::Direct);
        m_main.windowPlacement().addToolWindow(m_window);
    }
    Formontop::setFormOnTop(m_window, true);
    m_window->show();
    return *m_window;
}

void SubmasterWindows::setDimmerValue(int value, int playback)
{
    m_commands.setDimmerValue(value, playback, false);
}

bool SubmasterWindows::running(int playback) const
{
    return m_queries.getChaserFlag(playback);
}

void SubmasterWindows::play(int playback, bool fadeFrom)
{
    m_commands.playLoadedSequence(playback, fadeFrom, false, false);
}

void SubmasterWindows::stop(int playback)
{
    m_commands.stopLoadedSequence(playback);
}

void SubmasterWindows::setAutoTrigger(int playback)
{
    m_commands.setChaseMode(playback, 0, false);
}

void SubmasterWindows::showPlaybackMenu(int playback)
{
    m_commands.showPlaybackMenu(playback);
}

int SubmasterWindows::faderCount() const
{
    // One less than the panel's own count: a panel count of 9 is answered as 8.
    return m_panel->faderCount() - 1;
}

// Every fader runs from 0 to the same top.
double SubmasterWindows::faderMaximum(int /*fader*/) const
{
    return SubmasterPanel::FaderMaximum;
}

void SubmasterWindows::setFaderValue(int fader, double value)
{
    // Halves go to the even neighbour, so 126.5 becomes 126 and 127.5 becomes 128.
    m_panel->VSlider1_Scroll(fader, int(roundHalfEven(value)));
}

void SubmasterWindows::showActivePlayback(int playback)
{
    m_panel->showActivePlayback(playback);
}

QStringList SubmasterWindows::sequenceList() const
{
    // The shortcut buttons are numbered 1 .. 512.
    constexpr size_t LastButton = 512;
    // Entry 0 is skipped, and the vector may be shorter than the button range. Blank names are
    // dropped, so a place in the result is not a button number: "A", "", "B" on buttons 1 to 3
    // gives "A" at 0 and "B" at 1.
    const std::vector<QString> &files = m_console.showModel().sequenceShortcutFiles;
    QStringList list;
    for (size_t j = 1; j <= LastButton && j < files.size(); ++j)
        if (!files[j].trimmed().isEmpty())
            list << files[j];
    return list;
}

QMenu *SubmasterWindows::playbackMenu() const
{
    const auto *windows = m_main.findChild<frmPlayBackManager *>();
    if (!windows)
        return nullptr;
    // The current playback is known by number, but its window is fetched by position: if playback
    // 5 stands second, window 2 supplies the menu. Without a match or a window the answer is null.
    const int current = m_console.showModel().currentPlayback;
    for (int i = 1; i <= m_queries.DocumentCount(); ++i)
        if (const PlaybackView p = m_queries.playbackAt(i); p && p.number() == current)
            if (const frmPlayBackControl *window = windows->playbackWindow(i))
                return window->clkMenu();
    return nullptr;
}
