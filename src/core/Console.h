#pragma once
// The root of the running console: owns the show model, the settings and the program-wide state, and
// holds the later subsystems' objects as its children (created by the program at start-up). An earlier
// subsystem reaches a later one only through an interface on hooks(); find<T>() is for reaching an
// earlier subsystem's object (or the program's own), so that core never names a later subsystem's type.
#include "core/HookRegistry.h"
#include "core/MainState.h"
#include "platform/ConsoleClock.h"
#include "platform/DataRoot.h"
#include <QObject>
#include <memory>

class EngineLock;
class FixtureSelection;
class MidiLamps;
class Prompter;
class ShowModel;
class StartupSettings;
class UserModeLock;
class WindowPositionStore;

class Console : public QObject
{
    Q_OBJECT
public:
    // Reads the start values of the program-wide state from the root's ruz.ini. Without a prompter,
    // prompts are answered as an operator pressing Enter would (and recorded nowhere).
    explicit Console(const QString &dataRoot, Prompter *prompter = nullptr, QObject *parent = nullptr);
    ~Console() override;

    const DataRoot &dataRoot() const { return m_dataRoot; }
    Prompter &prompter() const { return *m_prompter; }

    ShowModel &showModel() const { return *m_showModel; }
    MainState &mainState() { return m_mainState; }
    const MainState &mainState() const { return m_mainState; }

    // Where window positions are kept: the program sets the per-user store, the default keeps them
    // in memory. Not owned; nullptr goes back to the default.
    WindowPositionStore &windowPositions() const { return *m_windowPositions; }
    void setWindowPositionStore(WindowPositionStore *store);

    // The console's one clock (ConsoleClock.h): tests switch it to manual time before the
    // subsystems are installed and move it on by hand.
    ConsoleClock &clock() { return m_clock; }
    const ConsoleClock &clock() const { return m_clock; }

    // The lock the frame clock's thread and the user-interface thread share (EngineLock.h): the
    // application's, which the user-interface thread holds while it runs handlers. nullptr under an
    // application without one (a plain Qt application): the frame clock then ticks on the calling thread.
    EngineLock *engineLock() const { return m_engineLock; }

    // What later subsystems answer (see HookRegistry.h).
    HookRegistry &hooks() { return m_hooks; }

    // The console-wide registries, made with the console so that they go last, after every
    // subsystem that uses them.
    FixtureSelection &fixtureSelection() const { return *m_fixtureSelection; }
    StartupSettings &startupSettings() const { return *m_startupSettings; }
    UserModeLock &userModeLock() const { return *m_userModeLock; }
    MidiLamps &midiLamps() const { return *m_midiLamps; }

    // A subsystem object parented to the console, by type (nullptr when not built).
    template <class T> T *find() const { return findChild<T *>(QString(), Qt::FindDirectChildrenOnly); }
    // The child that answers the interface T (a face that is not itself a QObject), or null.
    template <class T> T *findAnswering() const
    {
        for (QObject *child : children())
            if (auto *answer = dynamic_cast<T *>(child))
                return answer;
        return nullptr;
    }

private:
    HookRegistry m_hooks; // first made, last gone: registrations may outlive nothing else
    ConsoleClock m_clock;
    EngineLock *m_engineLock; // the application's
    DataRoot m_dataRoot;
    std::unique_ptr<Prompter> m_ownPrompter;
    Prompter *m_prompter;
    ShowModel *m_showModel; // child of the console
    MainState m_mainState;
    std::unique_ptr<WindowPositionStore> m_memoryPositions;
    WindowPositionStore *m_windowPositions;
    FixtureSelection *m_fixtureSelection; // children of the console, made right after the show model
    StartupSettings *m_startupSettings;
    UserModeLock *m_userModeLock;
    MidiLamps *m_midiLamps;
};
