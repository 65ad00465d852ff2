#pragma once
// What the button pages ask of the engine and of subsystems built after them: the playbacks that
// run the buttons' sequences, the web remote, the scheduler, the sound-trigger window, the control
// wing's key names, the press dispatch and the live surfaces' group columns. Each later subsystem
// installs its port on the console's hooks when it is installed; until then the defaults answer as
// if that part were absent.
#include "core/HookRegistry.h"
#include "core/MiscUiHooks.h"
#include <QString>
#include <string_view>

// The playbacks, asked by sequence file. A file is named without its extension (…/Page/Name): the
// extension of the loaded file is compared without regard to case.
class PagePlaybackView
{
public:
    static constexpr std::string_view answeredBy = "pages";
    virtual ~PagePlaybackView() = default;
    // The running playback of the file: its run flag, or a cue list that has run since it was
    // loaded and waits for GO (GO flag or Play Trigger); 0 when none.
    virtual int runningPlayback(const QString &) const { return 0; }
    // The playback that has the file loaded, running or not, 0 when none.
    virtual int loadedPlayback(const QString &) const { return 0; }
    virtual int priority(int) const { return 0; }
    virtual int chaseType(int) const { return 0; }
    virtual bool fadingOut(int) const { return false; }
    virtual void refreshPlaybackChannels(int) {}
    // A renamed button's sequence leaves its playback, which becomes the current one.
    virtual void clearSequenceInChaser(int) {}
    // The first playback whose sequence has that base name takes its channels again.
    virtual void refreshPlaybackUsingSequence(const QString &) {}

    // What the group faders and the group GO do to a button's playback.
    virtual void setDimmerValue(int /*level*/, int /*playback*/, bool /*fromProportionalMidi*/) {}
    virtual void setUseSequenceFadetime(int, bool) {}
    virtual void setFadeTimeSliderValue(int, int) {}
    virtual int getMaxSteps(int) const { return 0; }
    virtual int theNextStep(int) const { return 0; }
    virtual void fadeFromCurrentOverride(int /*playback*/, int /*step*/, float /*seconds*/) {}
    virtual void setoverRideCrossFadeTimes(int, bool) {}
    virtual void setCurrentCrossfadeTime(int, float) {}
};

// The live control surfaces' side of the button groups: the submaster page's group columns and its
// grand master, the top bar's create-group button and the control wing.
class GroupSurfacePort
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~GroupSurfacePort() = default;
    virtual void loadNewSubmaster(int /*group*/, int /*colour*/, const QString & /*name*/) {}
    virtual void unloadNewSubmaster(int) {}
    virtual void showAllSubmasters() {}
    // pageSubmasterCount = 0: the page shown has no group.
    virtual void clearPageSubmasters() {}
    // Widths in twips of a column and of the grand master fader; a new group lines up with its column.
    virtual double returnFaderWidth() const { return 2520; }
    virtual double grandMasterWidth() const { return 600; }
    virtual void updateNextSequence(int /*group*/, const QString & /*name*/) {}
    // The sequence the group now runs (a press of one of its buttons).
    virtual void setGroupsCurrrentSequence(int /*group*/, const QString & /*name*/) {}
    virtual void setGroupSubMaster(int /*group*/, int /*value*/) {}
    virtual void setGrandMaster(int) {}
    // The top bar's create-group button caption: "Create Group" or "Click on Page".
    virtual void setGroupButtonText(const QString &) {}
};

// The web remote (frmSequenceShortcuts.theWebServer and its model).
class WebRemotePort
{
public:
    static constexpr std::string_view answeredBy = "triggers";
    virtual ~WebRemotePort() = default;
    // Port 0: the configured port, which is 0 while the remote is disabled.
    virtual void StartServer(int) {}
    virtual void StopServer() {}
    virtual int getPort() const { return 0; }
    // One button's state on the remote: its index, the index of the current page's button, its state.
    virtual void updateButtonState(int, int, const QString &) {}
    // Rebuilds the remote's pages and buttons.
    virtual void updateWebInterface() {}
};

// The show automation's scheduler window.
class PageSchedulerPort
{
public:
    static constexpr std::string_view answeredBy = "automation";
    virtual ~PageSchedulerPort() = default;
    virtual QString currentScheduleFile() const { return {}; }
    virtual bool scheduleRunning() const { return false; }
    virtual bool visible() const { return false; }
    virtual void listButtonsForCurrentPage() {}
};

// The sound-trigger window (BeatDetect) and its tap-tempo input.
class SoundTriggerPort
{
public:
    static constexpr std::string_view answeredBy = "automation";
    virtual ~SoundTriggerPort() = default;
    virtual bool isVisible() const { return m_visible; }
    virtual void show(int /*leftTwips*/) { m_visible = true; }
    virtual void hide() { m_visible = false; }
    virtual void cmdBPM_Click() {}

private:
    bool m_visible = false;
};

// The button triggers: the press dispatch and the wing's key names.
class ButtonTriggerPort
{
public:
    static constexpr std::string_view answeredBy = "triggers";
    virtual ~ButtonTriggerPort() = default;
    // A mouse press and release on button index (1 .. 300, 0 the release-all button), x and y in twips
    // inside the button; button 1 left, 2 right.
    virtual void cmdSequence_MouseDown(int, int, int, double, double) {}
    virtual void cmdSequence_MouseUp(int, int, int, double, double) {}
    // A double click (in place of the second press) and a key (virtual-key code, shift bits) on a button.
    virtual void cmdSequence_DblClick(int) {}
    virtual void cmdSequence_KeyDown(int, int, int) {}
    // The window was loaded (at start-up, again after a show load): the hold timer runs from now on,
    // and its first tick (every 100 ms) restores the buttons that were on when the show was last used.
    virtual void windowLoaded() {}
    virtual void buttonTimer_Timer() {}
    // The wing key name of a key text ("A::5"), empty when it names no wing key.
    virtual QString returnMidiWingString(const QString &) const { return {}; }
};

// The control wing's share of the button triggers: a newly saved button is offered a wing key.
class ControlWingPagePort
{
public:
    static constexpr std::string_view answeredBy = "triggers";
    virtual ~ControlWingPagePort() = default;
    virtual void assignBrionneWing(const QString & /*buttonName*/) {}
};

// The key and MIDI bindings of buttons and pages (keyboardShortcuts.ini, MIDIShortcuts.ini): they
// follow a button or page to its new name and go with it. Answered by the triggers; until then the
// files are left as they are.
class ShortcutBindingPort
{
public:
    static constexpr std::string_view answeredBy = "triggers";
    virtual ~ShortcutBindingPort() = default;
    // The key of the button on the current page stops working.
    virtual void deleteKeyboardShortcut(const QString & /*buttonName*/) {}
    // The MIDI binding note,channel of the selected button (selectedButtonName) on the current page;
    // deleteAll also takes its flags where no other page uses them.
    virtual void deleteOldMidiAssignment(const QString & /*note*/, const QString & /*channel*/, bool /*deleteAll*/) {}
    // Carries a button's binding (a key name or a MIDI name) to its new name on the current page;
    // oldPage (when longer than one character) is the page it was bound on before a page rename.
    virtual void renameButtonShortcuts(const QString & /*oldName*/, const QString & /*newName*/,
                                       const QString & /*shortcut*/, const QString & /*oldPage*/)
    {
    }
    virtual void renamePageShortcuts(const QString & /*oldPage*/, const QString & /*newPage*/,
                                     const QString & /*shortcut*/)
    {
    }
};

// The top bar (live surfaces): the caption of its release-mode button ("Default Mode", "Release
// Mode", "Stack Mode") and its button wizard.
class PageTopBarPort
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~PageTopBarPort() = default;
    virtual void setButtonModeCaption(const QString &) {}
    // frmTop.cmdButtonWizard_Click: opens the sequence wizard.
    virtual void cmdButtonWizard_Click() {}
};

// The preset library's viewer of the preset events embedded in a sequence (frmShowPresetData).
class PresetDataViewer
{
public:
    static constexpr std::string_view answeredBy = "presets";
    virtual ~PresetDataViewer() = default;
    // Fills the viewer for the sequence (show\page\button, no extension); false when it holds no event.
    virtual bool updateGridData(const QString & /*myFilename*/) { return false; }
    // Shows the viewer at top/left (twips in the pages window), not modal.
    virtual double width() const { return 0; }
    virtual void show(double /*top*/, double /*left*/) {}
};

// The ports as the console's hooks answer them: each later subsystem installs its implementation
// (console.hooks().install<T>(impl)); until then the defaults answer.
class PagePorts
{
public:
    explicit PagePorts(HookRegistry &hooks)
        : m_playbacks(hooks.slot<PagePlaybackView>()), m_web(hooks.slot<WebRemotePort>()),
          m_scheduler(hooks.slot<PageSchedulerPort>()), m_sound(hooks.slot<SoundTriggerPort>()),
          m_triggers(hooks.slot<ButtonTriggerPort>()), m_surfaces(hooks.slot<GroupSurfacePort>()),
          m_bindings(hooks.slot<ShortcutBindingPort>()), m_topBar(hooks.slot<PageTopBarPort>()),
          m_presetData(hooks.slot<PresetDataViewer>()),
          m_wing(hooks.slot<ControlWingPagePort>()), m_status(hooks.slot<StatusTextHooks>())
    {
    }
    PagePlaybackView &playbacks() const { return *m_playbacks; }
    WebRemotePort &web() const { return *m_web; }
    PageSchedulerPort &scheduler() const { return *m_scheduler; }
    SoundTriggerPort &soundTrigger() const { return *m_sound; }
    ButtonTriggerPort &triggers() const { return *m_triggers; }
    GroupSurfacePort &surfaces() const { return *m_surfaces; }
    ShortcutBindingPort &bindings() const { return *m_bindings; }
    PageTopBarPort &topBar() const { return *m_topBar; }
    PresetDataViewer &presetData() const { return *m_presetData; }
    ControlWingPagePort &wing() const { return *m_wing; }
    // The status line (core's), where what a timer path cannot put into a box is told.
    StatusTextHooks &status() const { return *m_status; }

private:
    HookSlot<PagePlaybackView> m_playbacks;
    HookSlot<WebRemotePort> m_web;
    HookSlot<PageSchedulerPort> m_scheduler;
    HookSlot<SoundTriggerPort> m_sound;
    HookSlot<ButtonTriggerPort> m_triggers;
    HookSlot<GroupSurfacePort> m_surfaces;
    HookSlot<ShortcutBindingPort> m_bindings;
    HookSlot<PageTopBarPort> m_topBar;
    HookSlot<PresetDataViewer> m_presetData;
    HookSlot<ControlWingPagePort> m_wing;
    HookSlot<StatusTextHooks> m_status;
};
