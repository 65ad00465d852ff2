/*
 * Looks the helpers up in the console and makes them on first request.
 */
#include "core/ui/WindowHelpers.h"
#include "core/Console.h"
#include "core/ui/WheelHookFilter.h"

WindowHelpers::WindowHelpers(QObject *parent) : QObject(parent), m_wheelHooks(new WheelHookFilter(this))
{
    setObjectName(QStringLiteral("WindowHelpers"));
}

WindowHelpers &WindowHelpers::of(Console &console)
{
    if (auto *helpers = console.find<WindowHelpers>())
        return *helpers;
    // Parented to the console, which deletes them with itself.
    return *new WindowHelpers(&console);
}
