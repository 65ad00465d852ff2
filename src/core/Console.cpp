#include "core/Console.h"
#include "platform/Prompter.h"

Console::Console(const QString &dataRoot, Prompter *prompter, QObject *parent)
    : QObject(parent), m_dataRoot(dataRoot), m_prompter(prompter)
{
}

Console::~Console() = default;
