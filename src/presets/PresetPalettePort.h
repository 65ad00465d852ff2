#pragma once
// What the preset library asks of the control palette window, which is built after it: the category
// of the tab shown, the shape controls that a sequence's shape events go to, and a category tab
// brought up to date once a preset was written into its folder. Until the palette answers, no tab
// is shown (an empty category), and shape events and refreshes go nowhere.
#include "programming/clsEvent.h"
#include <QString>
#include <string_view>

class PresetPalettePort
{
public:
    static constexpr std::string_view answeredBy = "palette";

    virtual ~PresetPalettePort() = default;
    // The category name of the palette tab now shown ("Color", "Position" ...).
    virtual QString getpaletteCurrentlyActive() { return {}; }
    // A shape event's centre, size and offset into the shape controls and the shape generator.
    virtual void loadShapeDataFromPreset(const clsEvent & /*theEvent*/) {}
    // Shows the tab of the category ("position", "color", "gobo", "beam", "rotation", "shutter" or
    // "function") and rebuilds its preset buttons from its folder.
    virtual void refreshPresetTab(const QString & /*category*/) {}
};
