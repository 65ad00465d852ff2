#pragma once
// What the main desk's playback panel asks of the subsystems built after playback programming. Each
// interface is answered by the one subsystem its comment names, installed on the console's hooks in
// that subsystem's install function; until then the defaults answer as if it were not there.
#include <QString>
#include <string_view>

// Live control surfaces: the control wing's lamps by name ("autogo") and the grand master window.
class DeskLivePort
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~DeskLivePort() = default;
    virtual void switchWingButton(const QString & /*name*/, bool /*on*/) {}
    // Shows the grand master window, modeless and on top.
    virtual void showMasterFader() {}
};

// The palette window: its shown tab rebuilt, its value display refreshed.
class DeskPalettePort
{
public:
    static constexpr std::string_view answeredBy = "palette";
    virtual ~DeskPalettePort() = default;
    virtual void refreshButtons() {}
    virtual void updateDMXValueDisplay(bool /*all*/) {}
};

// The preset library: the preset events of the active palette category on a step are removed before
// the step is stored again.
class DeskPresetPort
{
public:
    static constexpr std::string_view answeredBy = "presets";
    virtual ~DeskPresetPort() = default;
    virtual void removeEventIfInCurrentStep(int /*step*/, bool /*all*/) {}
};

// The button triggers: every running button and multi button released; the multi-button wizard.
class DeskTriggerPort
{
public:
    static constexpr std::string_view answeredBy = "triggers";
    virtual ~DeskTriggerPort() = default;
    virtual void removeAllButtonCollections() {}
    // Shows the multi-button wizard in the given mode without blocking.
    virtual void showMultiWizard(const QString & /*mode*/) {}
};

// The shape generator: the step range of the current playback.
class DeskShapePort
{
public:
    static constexpr std::string_view answeredBy = "shapes";
    virtual ~DeskShapePort() = default;
    virtual void setStepRange(int /*stepStart*/, int /*stepEnd*/) {}
};

// The scheduler and the sound window: the schedule's relative clock, the sound window's tempo
// emulation.
class DeskAutomationPort
{
public:
    static constexpr std::string_view answeredBy = "automation";
    virtual ~DeskAutomationPort() = default;
    virtual bool relativeClockRunning() const { return false; }
    virtual void stopScheduleRun() {}
    virtual void stopTempoEmulation() {}
};

// The video output: every layer removed.
class DeskVideoPort
{
public:
    static constexpr std::string_view answeredBy = "visual";
    virtual ~DeskVideoPort() = default;
    virtual void clearall() {}
};
