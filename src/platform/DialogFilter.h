#pragma once
// File-dialog filters as the console's windows give them: "description|patterns|description|…"
// with patterns separated by ";", or a bare pattern or extension ("*.ASQ", "ASQ", "asc"). Turned into
// Qt's form, each pattern in both letter cases (stored names come in any case).
#include <QString>

namespace DialogFilter {
QString toQt(const QString &filter);
} // namespace DialogFilter
