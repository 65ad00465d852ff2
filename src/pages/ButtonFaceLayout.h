#pragma once
// Where the texts of a sequence button's face go (twips inside the face), the console's own
// centring by character count: the name at a third of the height, split in two lines when it is
// wider than the button, the fading notice near the top, the key text near the bottom.
#include "pages/PageButtonState.h"
#include <functional>

class ButtonFaceLayout
{
public:
    // The width in twips of a text in the face font at a size (points).
    using TextWidth = std::function<double(const QString &text, int size)>;
    static TextWidth defaultTextWidth();

    static ButtonFace layout(const QString &name, double width, double height, bool fading, const QString &keyText,
                             bool timer, const TextWidth &textWidth);

    static constexpr int NameColour = 0;
    static constexpr int KeyColour = 0x400000;
    static constexpr int FadingColour = 0x404040;
};
