#pragma once
// What the control palette window asks of the panels that later subsystems hang into it. Each
// interface is answered by one later subsystem, installed on the console's hooks in its install
// function; until then the defaults answer as if that panel were not built: the tab shows an empty
// panel and the mouse wheel finds nothing to turn there.
#include <string_view>

// Attribute controls: the channel faders of the Faders tab.
class PaletteFaderPanel
{
public:
    static constexpr std::string_view answeredBy = "attributes";
    virtual ~PaletteFaderPanel() = default;
    // One fader per channel of each distinct fixture type among the selected fixtures.
    virtual void loadFaderPanel() {}
    // Removes the faders (the start of every panel build).
    virtual void clearFaders() {}
    // Brings the faders in step with the output frame: only those whose level differs, or every
    // one when firstTime is true. Runs on every frame tick, so it never opens a box.
    virtual void updateDMXValueDisplay(bool /*firstTime*/) {}
    // True while at least one fader is shown.
    virtual bool hasVisibleFaders() const { return false; }
    // One notch of the mouse wheel for the fader last touched (rotation < 0: one level down).
    virtual void stepLastTouchedFader(int /*rotation*/) {}
};

// Attribute controls: the row of eleven attribute wheels under the panel.
class PaletteAttributeWheels
{
public:
    static constexpr std::string_view answeredBy = "attributes/wheels";
    virtual ~PaletteAttributeWheels() = default;
    virtual void drawAttributeWheel(int /*index*/) {}
    // Applies the wheel's value (its Tag) to its target.
    virtual void applyAttributeWheel(int /*index*/) {}
    // The drag handler with button 1 after the mouse-wheel routing stored the rotation.
    virtual void oneWheel_MouseMove(int /*index*/, int /*button*/, int /*shift*/, int /*x*/, int /*y*/) {}
};

// Live controls: the top bar, under which the palette docks.
class PaletteTopBar
{
public:
    static constexpr std::string_view answeredBy = "live/topbar";
    virtual ~PaletteTopBar() = default;
    // Top + Height of the top bar in twips; 0 while there is none.
    virtual double topBarBottom() const { return 0; }
};
