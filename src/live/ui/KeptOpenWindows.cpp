/*
 * Stores for each window whether it is to be open at start, as True or False text in an ini
 * section; a missing or unrecognised value reads as false, and a failed write only logs a warning.
 */
#include "live/ui/KeptOpenWindows.h"
#include "core/MainState.h"
#include "platform/IniFile.h"

namespace {
const QString Section = QStringLiteral("Windows");
} // namespace

namespace KeptOpenWindows {

bool keptOpen(const QString &ruzIni, const QString &window)
{
    return MainState::flagValue(IniFile::read(ruzIni, Section, window, QStringLiteral("False"))).value_or(false);
}

void keepOpen(const QString &ruzIni, const QString &window, bool open)
{
    QString error;
    if (!IniFile::write(ruzIni, Section, window, open ? QStringLiteral("True") : QStringLiteral("False"), &error))
        qWarning("[Windows] %s not kept: %s", qPrintable(window), qPrintable(error));
}

} // namespace KeptOpenWindows
