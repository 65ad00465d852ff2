#pragma once
// The root of the running console: owns the show model, the settings and the program-wide state, and
// holds the later subsystems' objects as its children (created by the program at start-up, found
// with find<T>()), so that core never names a later subsystem's type.
#include "core/MainState.h"
#include "platform/DataRoot.h"
#include <QObject>
#include <memory>

class Prompter;
class ShowModel;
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

    // A subsystem object parented to the console, by type (nullptr when not built).
    template <class T> T *find() const { return findChild<T *>(QString(), Qt::FindDirectChildrenOnly); }

private:
    DataRoot m_dataRoot;
    std::unique_ptr<Prompter> m_ownPrompter;
    Prompter *m_prompter;
    ShowModel *m_showModel; // child of the console
    MainState m_mainState;
    std::unique_ptr<WindowPositionStore> m_memoryPositions;
    WindowPositionStore *m_windowPositions;
};
