/*
 * A lookup on the console that finds nothing creates the registry, which its QObject parent, the
 * console, then deletes.
 */
#include "core/MainHookRegistry.h"
#include "core/Console.h"

MainHookRegistry::MainHookRegistry(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("MainHookRegistry"));
}

MainHookRegistry &MainHookRegistry::of(Console &console)
{
    if (auto *existing = console.find<MainHookRegistry>())
        return *existing;
    return *new MainHookRegistry(&console);
}
