#pragma once
// What start-up asks of the windows of subsystems built after the core. Each interface is answered by
// one later subsystem, which installs its implementation on the console's hooks in its install
// function; until then the defaults answer, which do nothing, as if those windows were not there.
// (The top bar's mode switches, the patch analysis, the group menu and the fixture list are asked
// through the show-file hooks, which those subsystems answer anyway.)
#include <string_view>

// The main desk: its start values (step tables of playbacks 1 to 8, counter limits, the step
// display) and one press and release of its OFF button.
class StartupMainDeskHooks
{
public:
    static constexpr std::string_view answeredBy = "programming";
    virtual ~StartupMainDeskHooks() = default;
    virtual void prepareMainDesk() {}
};

// The palette window.
class StartupPaletteHooks
{
public:
    static constexpr std::string_view answeredBy = "palette";
    virtual ~StartupPaletteHooks() = default;
    // The bottom edge of the palette window in twips (top + height), loading it when needed; the main
    // window is placed just below it.
    virtual double paletteWindowBottom() { return 0; }
};

// The preset library: the preset-event window, loaded but not shown.
class StartupPresetHooks
{
public:
    static constexpr std::string_view answeredBy = "presets";
    virtual ~StartupPresetHooks() = default;
    virtual void loadPresetDataWindow() {}
};

// The shapes: builds the shape thumbnails when the first shape has none yet.
class StartupShapeHooks
{
public:
    static constexpr std::string_view answeredBy = "shapes";
    virtual ~StartupShapeHooks() = default;
    virtual void updateShapePictures() {}
};

// The working windows of the edition: the palette window, shown.
class StartupWorkingWindowHooks
{
public:
    static constexpr std::string_view answeredBy = "palette";
    virtual ~StartupWorkingWindowHooks() = default;
    virtual void showWorkingWindows() {}
};

// The sound-trigger window, shown at start-up in the main edition after the live windows (it sits
// at the strobe window's top).
class StartupSoundWindowHooks
{
public:
    static constexpr std::string_view answeredBy = "automation";
    virtual ~StartupSoundWindowHooks() = default;
    virtual void showSoundWindow() {}
};

// The live windows shown at start-up after the palette: the strobe and fog windows the operator left
// open.
class StartupLiveWindowHooks
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~StartupLiveWindowHooks() = default;
    virtual void showLiveWindows() {}
};

// The dual view (two monitors): true when two monitors are present and dual view is on, so start-up
// begins in programming mode.
class StartupDualModeHooks
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~StartupDualModeHooks() = default;
    virtual bool getDualMode() { return false; }
};
