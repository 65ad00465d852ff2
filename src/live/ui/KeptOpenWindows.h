#pragma once
// Whether a live window comes up at start: ruz.ini [Windows] "<window name>" = "True" once the
// operator opened it from the menu, "False" once the operator closed it. A first start opens none
// of them, so they never cover the windows of the first-start arrangement; closing at the program's
// end keeps the key as it is.
#include <QString>

namespace KeptOpenWindows {
bool keptOpen(const QString &ruzIni, const QString &window);
void keepOpen(const QString &ruzIni, const QString &window, bool open);
} // namespace KeptOpenWindows
