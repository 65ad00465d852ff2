#pragma once
// What loading, saving, clearing and starting a show ask of the windows and engines of later
// subsystems. Each interface is answered by one later subsystem, which installs its implementation on
// the console's hooks (Console::hooks()) in its install function; until then the defaults below
// answer, which do nothing, as if those windows were not open.
#include <QString>
#include <string_view>

// Playback engine (frmPlayBackManager and its playback windows).
class ShowPlaybackHooks
{
public:
    static constexpr std::string_view answeredBy = "engine";
    virtual ~ShowPlaybackHooks() = default;
    // The master frame clock HiResTimer1; off while a show is read or resized.
    virtual void setFrameClockEnabled(bool) {}
    // Every playback window's step tables back to 20 steps after a resize.
    virtual void resizeMyArrays() {}
    virtual void refreshShortcuts(int /*thePlaybackNumber*/, bool /*allPlaybacks*/) {}
    virtual void clkAddPlaybackControl(int /*forceNumber*/, bool /*fromMain*/, bool /*makeVisible*/,
                                       bool /*livePlayback*/)
    {
    }
    // True while the playback runs.
    virtual bool getChaserFlag(int /*playback*/) const { return false; }
    virtual void clearSequenceInChaser(int /*playback*/) {}
    virtual void hidePlayback(int /*playback*/) {}
};

// Patch and fixture programming: the channel-class analysis of the patched fixtures.
class ShowPatchHooks
{
public:
    static constexpr std::string_view answeredBy = "patch";
    virtual ~ShowPatchHooks() = default;
    // Rebuilds the layout window's fixture icons from this fixture on (Main.fixture_layout).
    virtual void fixture_layout(int /*fromFixture*/) {}
    // findPanandTilt, findIfBeamHasShutter, findifcolormixer, findlightclass, findPanandTilt for one
    // fixture, in that order.
    virtual void analyseFixture(int /*fixture*/) {}
    virtual void getFixtureDimmersandFoggers() {}
    virtual void findSyncChannels() {}
    virtual void refreshLoadedFixtureTypes() {}
};

// Playback programming: the main window's playback panel and its group menu.
class ShowProgrammerHooks
{
public:
    static constexpr std::string_view answeredBy = "programming";
    virtual ~ShowProgrammerHooks() = default;
    // Rebuilds the "Groups" menu from fixtureGroupNames.
    virtual void loadsyncmem() {}
    // Takes the group entries (all but "Deselect All Groups ") off that menu.
    virtual void removeGroupMenuItems() {}
    virtual void cmdCreateNew_Click(int /*index*/) {}
    // Empties the sequence-details box txtSequenceDetails.
    virtual void clearSequenceDetails() {}
    // The caption of the current playback; also sets the panel's blackout, blind and
    // all-playbacks buttons to its state.
    virtual QString returnSequenceNameForCurrentChaser() { return {}; }
    virtual void setAllPlaybacksCaption(const QString &) {}
    // Drops the preset events being assembled for a step (Main.eventCollection): clearing the
    // current playback starts them afresh, whatever the operator answers.
    virtual void dropEventCollection() {}
};

// Stage layout and fixture list.
class ShowLayoutHooks
{
public:
    static constexpr std::string_view answeredBy = "stage";
    virtual ~ShowLayoutHooks() = default;
    virtual void setSimulationTimerEnabled(bool) {}
    virtual void unloadFixtureList() {}
    virtual void showFixtureList() {}
    // Unloads icon `fixture` of the layout window (fixture.Flable).
    virtual void unloadFixtureIcon(int /*fixture*/) {}
    virtual void unloadLayoutWindow() {}
    // Closes the layout window and shows it again, rebuilt without icons.
    virtual void reopenLayoutWindow() {}
};

// The 3D visualiser window. Changes to the rig or the show unload it (its next load builds the scene
// anew); the main window's and the top bar's "3D" open it.
class ShowVisualiserHooks
{
public:
    static constexpr std::string_view answeredBy = "visual";
    virtual ~ShowVisualiserHooks() = default;
    virtual void unloadVisualiser() {}
    virtual bool visualiserLoaded() const { return false; }
    // Unloads the window, loads it again, shows it on top.
    virtual void quillonVisualizer_Click() {}
};

// The web remote's server.
class WebRemoteHooks
{
public:
    static constexpr std::string_view answeredBy = "triggers";
    virtual ~WebRemoteHooks() = default;
    virtual void StopServer() {}
};

// Sequence button pages (frmSequenceShortcuts, Shortcuts).
class ShowPageHooks
{
public:
    static constexpr std::string_view answeredBy = "pages";
    virtual ~ShowPageHooks() = default;
    virtual void loadPageButtons() {}
    virtual void deleteAllPages() {}
    virtual void refreshCurrentlyPlaying() {}
    // Unloads Shortcuts and frmSequenceShortcuts.
    virtual void unloadPageWindows() {}
    // frmSequenceShortcuts.backgroundOverride: the operator's own picture is in use.
    virtual bool backgroundOverride() const { return false; }
    // The pictures after a load: the button window takes the operator's picture (true) or the
    // edition's own; the fixture window always takes the edition's own.
    virtual void setBackgroundPictures(bool /*operatorPicture*/) {}
};

// The preset library.
class ShowPresetHooks
{
public:
    static constexpr std::string_view answeredBy = "presets";
    virtual ~ShowPresetHooks() = default;
    virtual void unloadPresetData() {}
};

// The palette window.
class ShowPaletteHooks
{
public:
    static constexpr std::string_view answeredBy = "palette";
    virtual ~ShowPaletteHooks() = default;
    virtual void makePalleteDirectories() {}
    virtual void createPalletes(const QString & /*argument*/) {}
    virtual void cmdColor_Click() {}
};

// The top bar (frmTop): programming and playback mode.
class ShowTopBarHooks
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~ShowTopBarHooks() = default;
    virtual void switchSoftwareMode() {}
    virtual void cmdProgramingMode_Click() {}
    virtual void cmdPlaybackMode_Click() {}
    // frmTop.programingMode: the console is in programming mode.
    virtual bool programingMode() const { return false; }
};
