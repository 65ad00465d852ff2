#pragma once
// A click on one swatch of the colour picker's RGB chart, as the operator makes it: the picker is
// turned to the RGB chart first, and the click lands in the middle of the swatch as the box shows it.
#include "attributes/ColourCharts.h"
#include "attributes/ui/ColourPaletteBox.h"
#include "attributes/ui/ColourPicker.h"

inline void pickRgbSwatch(ColourPicker &picker, int swatch)
{
    while (picker.colorPickerMode() != ColourCharts::RGB)
        picker.btnChangeColorMode_Click();
    const ColourPaletteBox &box = *picker.pctColorPalette();
    const ColourCharts::SwatchPlace place = ColourCharts::swatchPlace(ColourCharts::RGB, swatch);
    const double sx = (box.width() - 1.0) / 2160, sy = (box.height() - 2.0) / 187;
    picker.pctColorPalette_MouseDown(1, 0, (place.left + place.width / 2) * sx, (place.top + place.height / 2) * sy);
}
