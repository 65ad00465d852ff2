#pragma once
// What step commands and DMX-input triggers ask of subsystems built after playback programming.
// Each interface is answered by one later subsystem, installed on the console's hooks; until then
// the defaults answer as if that window were not there.
#include <QString>
#include <string_view>

// The sequence shortcut window (button triggers): a press of one of its buttons 1 .. 511, given as
// the window's ShortcutCommand_MouseDown (x = 22222222 marks a press that did not come from the
// mouse: it neither stops a running schedule nor is recorded into one).
class ShortcutWindowPort
{
public:
    static constexpr std::string_view answeredBy = "triggers";
    static constexpr double NotFromMouse = 22222222;
    virtual ~ShortcutWindowPort() = default;
    virtual void ShortcutCommand_MouseDown(int /*index*/, int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
};

// The submaster window (live control surfaces): its faders, one per playback, in percent.
class SubmasterFaderPort
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~SubmasterFaderPort() = default;
    virtual int faderCount() const { return 0; }
    virtual double faderMaximum(int /*fader*/) const { return 100; }
    // Sets VSlider1(fader) and runs VSlider1_Scroll(fader), as a hand on the fader would.
    virtual void setFaderValue(int /*fader*/, double /*value*/) {}
};

// The scheduler window (show automation).
class StepSchedulePort
{
public:
    static constexpr std::string_view answeredBy = "automation";
    virtual ~StepSchedulePort() = default;
    // Loads the schedule, presses the Scheduler's start button and shows it. It runs on the
    // playbacks' tick: a schedule that cannot be loaded (an empty name among them) is told on the
    // status line, never asked for.
    virtual void startSchedule(const QString & /*scheduleFile*/) {}
};

// The video output (3D visualiser and video output): frmMediaPlayer.setFileName.
class StepMediaPort
{
public:
    static constexpr std::string_view answeredBy = "visual";
    virtual ~StepMediaPort() = default;
    virtual void setFileName(const QString & /*fileName*/, const QString & /*theSequence*/, int /*theFadeTime*/,
                             const QString & /*notes*/)
    {
    }
};
