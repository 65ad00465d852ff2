#include "core/Console.h"
#include "core/ShowModel.h"
#include "platform/Prompter.h"
#include "platform/WindowPositionStore.h"

Console::Console(const QString &dataRoot, Prompter *prompter, QObject *parent)
    : QObject(parent),
      m_dataRoot(dataRoot),
      m_prompter(prompter),
      m_showModel(new ShowModel(this)),
      m_memoryPositions(std::make_unique<MemoryWindowPositionStore>()),
      m_windowPositions(m_memoryPositions.get())
{
    if (!m_prompter) {
        m_ownPrompter = std::make_unique<ScriptedPrompter>();
        m_prompter = m_ownPrompter.get();
    }
    m_mainState.loadFromIni(m_dataRoot.ruzIni());
}

Console::~Console() = default;

void Console::setWindowPositionStore(WindowPositionStore *store)
{
    m_windowPositions = store ? store : m_memoryPositions.get();
}
