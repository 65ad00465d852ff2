/*
 * Finds the console's existing registry or makes one on first request, parented to the console,
 * which then owns it.
 */
#include "core/StartupHooks.h"
#include "core/Console.h"

StartupHookRegistry::StartupHookRegistry(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("StartupHookRegistry"));
}

StartupHookRegistry &StartupHookRegistry::of(Console &console)
{
    if (auto *existing = console.find<StartupHookRegistry>())
        return *existing;
    return *new StartupHookRegistry(&console);
}
