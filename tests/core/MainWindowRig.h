#pragma once
// A console with its main window, the show-file flows and recording stand-ins for the later
// subsystems the main window's commands reach (live controls, tempo, button pages, the main desk).
#include "core/Console.h"
#include "core/LiveKeyCommands.h"
#include "core/HookRegistry.h"
#include "core/MainPlaybackLink.h"
#include "core/PageKeyHandling.h"
#include "core/ShowFileFlows.h"
#include "core/ShowHooks.h"
#include "core/ShowModel.h"
#include "core/TapTempoCommand.h"
#include "core/ui/Main.h"
#include "platform/Prompter.h"
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <set>

// Every command reached is written into one log, in order.
struct CommandLog {
    // Nothing clears this on its own; a test that wants only the entries of its next step clears
    // it first.
    QStringList entries;
    void add(const QString &entry) { entries << entry; }
};

class RecordingLive : public LiveKeyCommands
{
public:
    explicit RecordingLive(CommandLog &log) : m_log(log) {}
    bool blackout = false;
    void strobeButtonDown() override { m_log.add(QStringLiteral("strobe down")); }
    void strobeButtonUp() override { m_log.add(QStringLiteral("strobe up")); }
    void cmdBlackOut_Click() override
    {
        // Each click flips the flag before logging, so from the start value the first click gives
        // "blackout on" and the second "blackout off". A test may also set the flag beforehand.
        blackout = !blackout;
        m_log.add(blackout ? QStringLiteral("blackout on") : QStringLiteral("blackout off"));
    }
    void cmdMasterPause_Click() override { m_log.add(QStringLiteral("master pause")); }
    void pressFog() override { m_log.add(QStringLiteral("fog on")); }
    void releaseFog() override { m_log.add(QStringLiteral("fog off")); }

private:
    CommandLog &m_log;
};

class RecordingTempo : public TapTempoCommand
{
public:
    explicit RecordingTempo(CommandLog &log) : m_log(log) {}
    void cmdBPM_Click() override { m_log.add(QStringLiteral("tap tempo")); }

private:
    CommandLog &m_log;
};

// Keys in `assigned` belong to a button of the current page.
class RecordingPages : public PageKeyHandling
{
public:
    explicit RecordingPages(CommandLog &log) : m_log(log) {}
    std::set<int> assigned;
    bool Form_KeyDown(int keyCode, int) override
    {
        // An unassigned key returns false and leaves no entry. With 65 in the set, key 65 logs
        // "button down 65" and returns true. The second argument is ignored.
        if (!assigned.count(keyCode))
            return false;
        m_log.add(QStringLiteral("button down %1").arg(keyCode));
        return true;
    }
    bool Form_KeyUp(int keyCode, int) override
    {
        // The set is looked up again on release, so a key taken out while held down logs no
        // "button up".
        if (!assigned.count(keyCode))
            return false;
        m_log.add(QStringLiteral("button up %1").arg(keyCode));
        return true;
    }
    void pressActivePageButton() override { m_log.add(QStringLiteral("page reloaded")); }

private:
    CommandLog &m_log;
};

class RecordingDesk : public ShowProgrammerHooks
{
public:
    explicit RecordingDesk(CommandLog &log) : m_log(log) {}
    void cmdCreateNew_Click(int index) override { m_log.add(QStringLiteral("desk button %1").arg(index)); }

private:
    CommandLog &m_log;
};

// Playback windows as the engine would report them.
class ListedPlaybacks : public MainPlaybackLink
{
public:
    // Handed out as a copy, so a change made here shows only at the next call of
    // playbackWindows().
    std::vector<Window> windows;
    std::vector<Window> playbackWindows() const override { return windows; }
};

struct MainWindowRig {
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<Console> console = std::make_unique<Console>(dir.path(), &prompter);
    ShowFileFlows *flows = new ShowFileFlows(*console);
    CommandLog log;
    RecordingLive live{log};
    RecordingTempo tempo{log};
    RecordingPages pages{log};
    RecordingDesk desk{log};
    ListedPlaybacks playbacks;
    std::unique_ptr<Main> main = std::make_unique<Main>(*console);

    MainWindowRig()
    {
        HookRegistry &hooks = console->hooks();
        liveRegistration = hooks.install<LiveKeyCommands>(live);
        tempoRegistration = hooks.install<TapTempoCommand>(tempo);
        pagesRegistration = hooks.install<PageKeyHandling>(pages);
        playbacksRegistration = hooks.install<MainPlaybackLink>(playbacks);
        programmerRegistration = console->hooks().install<ShowProgrammerHooks>(desk);
    }
    // A test that answers one of these itself resets the rig's registration first.
    HookRegistration liveRegistration, tempoRegistration, pagesRegistration, playbacksRegistration;
    HookRegistration programmerRegistration;
    ~MainWindowRig()
    {
        liveRegistration.reset();
        tempoRegistration.reset();
        pagesRegistration.reset();
        playbacksRegistration.reset();
        programmerRegistration.reset();
        main.reset();
    }
};
