#pragma once
// A ruz.ini that start-up could not use is moved aside rather than deleted: the next start runs on
// the defaults, and the operator's lock, password and settings can still be brought back by hand.
#include <QDateTime>
#include <QString>

namespace RuzIniAside {
// Renames the file to "<name>.bad-<yyyyMMdd-HHmmss>" (with "-2", "-3" … when that exists) and returns
// the new file name without its folder. Empty when there was no file, or when it could not be moved
// (then error says why and the file stays as it is).
QString moveAside(const QString &ruzIni, const QDateTime &now, QString *error = nullptr);
} // namespace RuzIniAside
