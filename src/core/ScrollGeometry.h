#pragma once
// The arithmetic of a window that scrolls its own controls with two scroll bars it carries itself.
// Everything is in twips; the window glue (ui/clsScrolling) converts at the widget edge.
#include <cstdint>
#include <optional>
#include <vector>

namespace ScrollGeometry {

// The margin added below and right of the controls so the operator can scroll a little past them.
constexpr int Margin = 4000;

struct ControlBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
};

struct Extents {
    int16_t contentHeight = -25;
    int16_t contentWidth = -25;
};

// initializeMe's measure: the margin goes on at the moment a maximum is raised, so a later control
// less than the margin further out does not raise it again. Hidden controls and edges beyond 16 bits
// are passed over.
Extents measure(const std::vector<ControlBox> &controls);

// GetFullSize's measure: the plain largest edges of every control, visible or not, plus the bars.
Extents fullSize(const std::vector<ControlBox> &controls, int hScrollHeight, int vScrollWidth);

struct FitInput {
    int outerWidth = 0;  // W
    int outerHeight = 0; // H
    int clientWidth = 0; // SW
    int clientHeight = 0; // SH
    int vScrollWidth = 0;
    bool vScrollEnabled = true;
    int hScrollHeight = 0;
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
    Extents extents;
};

struct BarRange {
    int min = 0;
    int max = 0;
    int smallChange = 0;
    int largeChange = 0;
};

struct Fit {
    int vScrollLeft = 0;
    bool vScrollVisible = false;
    // Nothing below is set when the window is too small to hold the bars.
    bool sized = false;
    bool hScrollEnabled = false;
    int hScrollWidth = 0;
    std::optional<BarRange> hRange; // only when the horizontal bar is enabled
    int vScrollHeight = 0;
    std::optional<BarRange> vRange; // only when the vertical bar is enabled
};

// formResize: places and sizes both bars for the window's present size.
Fit fit(const FitInput &in);


} // namespace ScrollGeometry
