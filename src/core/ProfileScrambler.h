#pragma once
// The scrambler of the names stored in "Version2" fixture profiles. It is its own inverse: the
// profile writer passes each clear name through it, the reader passes each stored name through it
// again. Other version markers leave the text as it is.
#include <QByteArray>
#include <QString>

namespace miscGlobalFunctions {

// The text as Windows-1252 characters, scrambled or unscrambled.
QString scrambleProfileText(const QString &text, const QString &version);
// The same on the bytes of a profile record, as stored.
QByteArray scrambleProfileBytes(const QByteArray &text, const QString &version);

} // namespace miscGlobalFunctions
