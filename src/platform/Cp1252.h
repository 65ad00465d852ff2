#pragma once
// Windows-1252, the code page of every stored text of the console. Our own table: Qt has no
// cp1252 codec without ICU. Byte-preserving: the five unassigned bytes (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to U+0081 … and back, so a round trip never changes a file.
#include <QByteArray>
#include <QString>

namespace Cp1252 {
QString toUnicode(const QByteArray &bytes);
QString toUnicode(const char *bytes, int length);
// Characters that cp1252 cannot hold become '?'.
QByteArray fromUnicode(const QString &text);
// A fixed-length field: the text encoded, cut to length, padded with pad (blank by default).
QByteArray fixedField(const QString &text, int length, char pad = ' ');
} // namespace Cp1252
