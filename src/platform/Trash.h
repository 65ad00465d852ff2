#pragma once
#include <QString>

namespace Trash {
// Moves a file or folder to the desktop's trash so it can be brought back; false with the reason.
bool moveToTrash(const QString &path, QString *error = nullptr);
} // namespace Trash
