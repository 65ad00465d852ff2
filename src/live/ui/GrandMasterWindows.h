#pragma once
// The grand master in the running console: its model and 50 ms fade timer (alive as long as the
// console, since every playback hands it the levels of each step it starts) and the window `MasterFader`,
// opened by the main desk's Master (DeskLivePort::showMasterFader) and View › "Grand Master". Answers
// the playbacks' SubmasterHooks (a new playback's column reaches the submaster panel) and installs the
// model itself as their GrandMasterStepLevels: the frame clock hands it each step's levels on its own
// thread, where no window may be reached.
#include "core/HookRegistry.h"
#include "engine/PlaybackHooks.h"
#include "live/GrandMaster.h"
#include <QObject>
#include <QPointer>

class Console;
class HiTime;
class Main;
class MasterFader;
class PlaybackQueryRouter;
class SubmasterPanel;

class GrandMasterWindows : public QObject, public GrandMasterHost, public SubmasterHooks
{
    Q_OBJECT
public:
    // submasters: the playback submaster panel, which gets a column for every new playback.
    GrandMasterWindows(Console &console, Main &main, const PlaybackQueryRouter &queries, SubmasterPanel &submasters);
    ~GrandMasterWindows() override;

    GrandMaster &master() const { return *m_master; }
    HiTime &fadeTimer() const { return *m_timer; }
    // The window, made on first use, shown on top.
    MasterFader &showMasterFader();
    MasterFader *masterFader() const;

    bool grandBlackoutOn() const override;
    void switchGrandBlackout() override;
    void setFadeTimerEnabled(bool enabled) override;
    bool fadeTimerEnabled() const override;

    void loadAnotherFader(int playback, const QString &alias, const QString &numberText) override;

private:
    Console &m_console;
    Main &m_main;
    SubmasterPanel &m_panel;
    HiTime *m_timer;
    GrandMaster *m_master;
    QPointer<MasterFader> m_window;
    HookRegistration m_submasters;
    HookRegistration m_stepLevels; // answered by the model: the frame clock calls it

};
