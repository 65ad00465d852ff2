#pragma once
// The small text rules of the profile editor: trimming that removes blanks only, never zero bytes.
// Numbers in its boxes and files are read by core/NumberText.h.
#include <QString>

namespace ProfileText {

// Leading and trailing blanks (0x20) removed; zero bytes and other characters stay.
QString trimBlanks(const QString &text);
// Trailing blanks removed.
QString trimTrailingBlanks(const QString &text);

} // namespace ProfileText
