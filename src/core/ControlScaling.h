#pragma once
// The arithmetic of keeping a window's tagged controls in proportion to the window: the design
// placement of each control, scaled by the ratio of the window's present size to its design size.
// Twips in, twips out; the window glue (ui/clsSizeFormControls) converts at the widget edge.
#include <QString>
#include <cstdint>

struct controlPlacement {
    int16_t tabIndex = 0;
    QString controlName;
    int16_t left = 0;
    int16_t top = 0;
    int16_t width = 0;
    int16_t height = 0;
    float fontSize = 0; // labels and text boxes only
};

namespace ControlScaling {

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// ResizeControls for one control: left and width by the width ratio, top and height by the height
// ratio; a combo box keeps its height (it sizes itself to its font).
Box scale(const controlPlacement &design, double widthRatio, double heightRatio, bool keepHeight,
          int currentHeight);

// SetFontSize: the standard 8-point font times the whole height ratio; 0 while the window is
// shorter than designed, so fonts only ever grow.
int16_t fontSizeFor(double heightRatio);

// SetFontSizeNew: the whole part of the design size times the ratio; 0 while the window is shorter.
int16_t fontSizeFor(float originalSize, double heightRatio);

// Whether a scaled font size is worth applying (anything under 4 points leaves the font alone).
inline bool appliesFont(int16_t size) { return size >= 4; }

// CenterForm: the offset that centres a length in another, rounded to twips and halved toward 0.
int centredOffset(double outerLength, double innerLength);

} // namespace ControlScaling
