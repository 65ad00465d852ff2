#pragma once
// Which windows are loaded, by name.
#include <QString>

namespace LoadedWindows {
// Main.checkIfForIsLoaded: true when a loaded window's objectName is exactly theName (case counts).
bool checkIfForIsLoaded(const QString &theName);
} // namespace LoadedWindows
