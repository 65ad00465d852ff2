#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/MidiLamps.h"
#include "core/ShowModel.h"
#include "core/StartupSettings.h"
#include "core/UserModeLock.h"
#include "platform/EngineLock.h"
#include "platform/Prompter.h"
#include "platform/WindowPositionStore.h"
#include <QCoreApplication>
#include <QPointer>
#include <vector>

Console::Console(const QString &dataRoot, Prompter *prompter, QObject *parent)
    : QObject(parent),
      m_engineLock(QCoreApplication::instance()
                       ? QCoreApplication::instance()->findChild<EngineLock *>(QString(), Qt::FindDirectChildrenOnly)
                       : nullptr),
      m_dataRoot(dataRoot),
      m_prompter(prompter),
      m_showModel(new ShowModel(this, &m_hooks)),
      m_memoryPositions(std::make_unique<MemoryWindowPositionStore>()),
      m_windowPositions(m_memoryPositions.get())
{
    if (!m_prompter) {
        m_ownPrompter = std::make_unique<ScriptedPrompter>();
        m_prompter = m_ownPrompter.get();
    }
    m_mainState.loadFromIni(m_dataRoot.ruzIni());
    // Made before any later subsystem, so that they are deleted after all of them (the lamps, which
    // the selection reads, last of all).
    m_midiLamps = new MidiLamps(this);
    m_fixtureSelection = new FixtureSelection(*m_showModel, this, m_midiLamps);
    m_fixtureSelection->readWindowColours(m_dataRoot.ruzIni());
    m_startupSettings = new StartupSettings(this);
    m_userModeLock = new UserModeLock(this);
}

Console::~Console()
{
    // Later subsystems go first, in the reverse order of their making: each may still reach the
    // earlier ones (the show model above all) while it closes.
    std::vector<QPointer<QObject>> made;
    for (QObject *child : children())
        made.emplace_back(child);
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        delete it->data(); // null when an earlier one took it along
}

void Console::setWindowPositionStore(WindowPositionStore *store)
{
    m_windowPositions = store ? store : m_memoryPositions.get();
}
