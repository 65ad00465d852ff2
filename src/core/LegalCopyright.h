#pragma once
// The legal copyright line of the program's version information, shown by the about box and the
// splash windows.
#include <QString>

inline QString legalCopyright()
{
    return QStringLiteral("Copyright \u00A9 2004-2024 Calvero Lighting. All rights reserved.");
}
