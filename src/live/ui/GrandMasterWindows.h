#pragma once
// The grand master in the running console: its model and 50 ms fade timer (alive as long as the
// console, since every playback hands it the levels of each step it starts) and the window, opened
// by the main desk's Master (DeskLivePort::showMasterFader) and View › "Grand Master". Answers the
// playbacks' SubmasterHooks: the step levels reach the grand master.
#include "core/HookRegistry.h"
#include "engine/PlaybackHooks.h"
#include "live/GrandMaster.h"
#include <QObject>
#include <QPointer>

class Console;
class HiTime;
class Main;
class MasterFader;
class PlaybackManager;

class GrandMasterWindows : public QObject, public GrandMasterHost, public SubmasterHooks
{
    Q_OBJECT
public:
    GrandMasterWindows(Console &console, Main &main, PlaybackManager &manager);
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

    void setMyValuemem(const int32_t *levels, int channelCount) override;

private:
    Console &m_console;
    Main &m_main;
    HiTime *m_timer;
    GrandMaster *m_master;
    QPointer<MasterFader> m_window;
    HookRegistration m_submasters;
};
