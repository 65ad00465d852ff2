#include "pages/ButtonFaceLayout.h"
#include "core/Rounding.h"
#include "core/libParsePath.h"
#include <QFont>
#include <QFontMetricsF>
#include <algorithm>

ButtonFaceLayout::TextWidth ButtonFaceLayout::defaultTextWidth()
{
    return [](const QString &text, int size) {
        QFont font(QStringLiteral("Sans Serif"));
        font.setPointSize(size);
        return QFontMetricsF(font).horizontalAdvance(text) * 15.0;
    };
}

namespace {
constexpr int NamePoints = 8; // the name's font size

// A line of the name centred on the button by its width in the font it is printed in (a fixed 42
// twips a character, the width of a narrower font, started a name that nearly fills the button so
// far left that its end was cut off at the right edge); a line wider than the button starts at its
// left edge.
FaceText line(const QString &text, double width, double y, const ButtonFaceLayout::TextWidth &textWidth)
{
    return {text, std::max(0.0, (width - textWidth(text, NamePoints)) / 2), y, NamePoints, ButtonFaceLayout::NameColour};
}

void layoutName(ButtonFace &face, const QString &name, double width, double height,
                const ButtonFaceLayout::TextWidth &textWidth)
{
    const double y = height / 2.7;
    if (textWidth(name, NamePoints) >= width) {
        const int half = int(roundHalfEven(name.size() / 2.0));
        face.nameLines[0] = line(name.left(half), width, y, textWidth);
        face.nameLines[1] = line(name.mid(half), width, y + 195, textWidth);
        face.nameLineCount = 2;
        return;
    }
    // A name that fits shows without its last dot and what follows.
    face.nameLines[0] = line(libParsePath::parsePath(name, 4), width, y, textWidth);
    face.nameLineCount = 1;
}
} // namespace

ButtonFace ButtonFaceLayout::layout(const QString &name, double width, double height, bool fading,
                                    const QString &keyText, bool timer, const TextWidth &textWidth)
{
    ButtonFace face;
    layoutName(face, name, width, height, textWidth);
    face.fading = fading;
    if (fading)
        face.fadingText = {QStringLiteral("FADING OUT"), width / 2 - 38.0 * 12, height / 11, 8, FadingColour};
    if (!keyText.isEmpty()) {
        const bool single = keyText.size() <= 1;
        const double perChar = single ? 50 : 30;
        face.keyText = {keyText, width / 2 - keyText.size() * perChar, 775, single ? 10 : 7, KeyColour};
    }
    face.timerMark = timer;
    return face;
}
