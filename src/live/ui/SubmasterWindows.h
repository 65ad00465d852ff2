#pragma once
// The playback submaster panel in the running console: its model (a column for every playback the
// manager opens, from start-up on, whether or not the window was ever shown) and the window, shown on
// top from View › "Playback Sub-Master Panel". Answers the step commands' SubmasterFaderPort and the
// playback windows' ActivePlaybackHooks (the activated window marks its column); gives the panel's
// menu bar the shortcut buttons' sequences and the current playback window's menu.
//
// The panel `Submaster` from View › "Playback Sub-Master Panel", with its menu bar: "Menu" pops up
// the current playback window's menu, "SequenceList" names the shortcut buttons' sequences; answers
// the step commands' `SubmasterFaderPort` and the playback windows' `ActivePlaybackHooks`, so the
// activated playback window marks its column.
#include "core/HookRegistry.h"
#include "engine/PlaybackHooks.h"
#include "live/SubmasterPanel.h"
#include "live/ui/SubmasterMenuLinks.h"
#include "programming/StepCommandPorts.h"
#include <QObject>
#include <QPointer>

class Console;
class Main;
class PlaybackCommandRouter;
class PlaybackQueries;
class Submaster;

class SubmasterWindows : public QObject,
                         public SubmasterPlaybacks,
                         public SubmasterFaderPort,
                         public ActivePlaybackHooks,
                         public SubmasterMenuLinks
{
    Q_OBJECT
public:
    SubmasterWindows(Console &console, Main &main, const PlaybackQueries &queries, PlaybackCommandRouter &commands);
    ~SubmasterWindows() override;

    SubmasterPanel &panel() const { return *m_panel; }
    Submaster &showSubmaster();
    Submaster *submasterWindow() const;

    void setDimmerValue(int value, int playback) override;
    bool running(int playback) const override;
    void play(int playback, bool fadeFrom) override;
    void stop(int playback) override;
    void setAutoTrigger(int playback) override;
    void showPlaybackMenu(int playback) override;

    int faderCount() const override;
    double faderMaximum(int fader) const override;
    // Sets the column's fader and runs its move, as the operator's hand would.
    void setFaderValue(int fader, double value) override;

    void showActivePlayback(int playback) override;

    QStringList sequenceList() const override;
    QMenu *playbackMenu() const override;

private:
    Console &m_console;
    Main &m_main;
    const PlaybackQueries &m_queries;
    PlaybackCommandRouter &m_commands;
    SubmasterPanel *m_panel;
    QPointer<Submaster> m_window;
    HookRegistration m_faders;
    HookRegistration m_active;
};
