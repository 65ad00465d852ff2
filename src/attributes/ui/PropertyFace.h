#pragma once
// How a property (a value range's name) shows on a label and a picture beside it, for the fader's
// property display and the entries of the property picker: a picture name (".bmp", ".ico") whose
// file is in the images folder shows the picture; a colour number makes the label a plain swatch of
// that colour; any other text shows as text. A picture name with no file changes nothing.
#include <QString>

class QLabel;

namespace PropertyFace {

// How a colour number is read: the whole text must be a number (the fader), or its leading number
// is taken (the picker).
enum class ColourRead { WholeText, LeadingNumber };
enum class Outcome { Shown, Unchanged, Failed };

Outcome show(QLabel &label, QLabel &picture, const QString &text, const QString &imagesFolder, ColourRead read);

// Back and text colour of a label (0x00BBGGRR), kept as its "BackColor" / "ForeColor" properties.
void setColours(QLabel &label, int back, int fore);
int backColour(const QLabel &label);
int foreColour(const QLabel &label);

} // namespace PropertyFace
