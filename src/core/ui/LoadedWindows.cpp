/*
 * Searches the application's top-level widgets by object name, so a hidden window still counts as
 * loaded but a child widget does not.
 */
#include "core/ui/LoadedWindows.h"
#include <QApplication>
#include <algorithm>
#include <QWidget>

namespace LoadedWindows {

bool checkIfForIsLoaded(const QString &theName)
{
    const auto windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [&theName](const QWidget *w) { return w->objectName() == theName; });
}

} // namespace LoadedWindows
