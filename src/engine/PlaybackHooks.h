#pragma once
// What the playbacks ask of, and tell, the subsystems built after the engine. Each interface is
// answered by one later subsystem, which installs its implementation on the console's hooks
// (HookRegistry) in its install function; until then the defaults answer as if that subsystem were
// absent. The playback manager keeps a HookSlot of each (PlaybackHookSlots), so the tick pays no lookup.
#include "core/HookRegistry.h"
#include <QString>
#include <cstdint>
#include <string_view>

class Playback;
class FrameOutputPort;
class MatrixViewPort;
class SoundToMatrixPort;
class StepCommandExecutor;

struct StepTimes {
    float fadeUp = 0, fadeDown = 0, delayUp = 0, delayDown = 0, follow = 0;
    int nextStep = 0;
};

// The main desk's playback panel (playback programming): its grand blackout, motion-fade box, time
// boxes and per-slot step tables of playbacks 1 to 8 while loading, and its progress bars, step
// label and dimmer slider while the current playback runs.
class MainDeskHooks
{
public:
    static constexpr std::string_view answeredBy = "programming";
    virtual ~MainDeskHooks() = default;
    virtual bool grandBlackoutState() { return false; }
    virtual void setMainMotionFade(bool /*on*/) {}
    // Time box 0 fade up, 1 fade down, 2 delay up, 3 delay down, 4 follow.
    virtual QString mainDeskTimeText(int /*box*/) { return QStringLiteral("0"); }
    virtual void setMainDeskTimeText(int /*box*/, const QString & /*text*/) {}
    // Progress bars pBar 0 .. 4 (0 fade out, 1 fade in, 2 delay out, 3 delay in, 4 follow).
    virtual void setMainProgressValue(int /*bar*/, int /*value*/) {}
    virtual void setMainProgressMaximum(int /*bar*/, int /*maximum*/) {}
    virtual void showMainStepNumber(const QString & /*text*/, int /*colour*/) {}
    virtual void setMainDimmer(int /*position*/) {}
    // The pause button's face: red while the current playback is paused, grey otherwise.
    virtual void setMainPauseColour(int /*colour*/) {}

    // What the current playback shows of its step (showFadetimeOnMain): the step label's text (its
    // colour stays), the AUTO FOLLOW button with the control wing's lamp, the lock of a priority-10
    // playback (its playback buttons off and "LOCKED" drawn; the desk changes nothing when it already
    // stands so), the step command's name, the scene name and the tempo caption.
    virtual void setMainStepText(const QString & /*text*/) {}
    virtual void setMainAutoFollow(bool /*followsOn*/) {}
    virtual void setMainDeskLocked(bool /*locked*/) {}
    virtual void setMainCommandCaption(const QString & /*text*/) {}
    virtual void setMainSceneText(const QString & /*text*/) {}
    virtual void setMainTempoCaption(const QString & /*text*/) {}
    // After every playback showed itself (UpdateMainDisplay): the lock button names the current
    // playback and the lock, blackout and blind buttons take its state.
    virtual void showCurrentPlaybackName() {}
};

// The sequence button pages: redraw the buttons' playing state, the multi list being built, and a
// playback's fade-out progress.
class ButtonPageHooks
{
public:
    static constexpr std::string_view answeredBy = "pages";
    virtual ~ButtonPageHooks() = default;
    virtual void refreshPageOnly() {}
    virtual void setMultiCollectionToNothing() {}
    virtual void addToMultiCollection(const QString & /*name*/) {}
    // The fade-out's progress in percent.
    virtual void updateFadeOutText(const QString & /*sequence*/, int /*percent*/) {}
    // The tempo scope option optAll: "Global" (a tempo sets every playback's fade-time slider) or
    // "Audio Only" (only playbacks in the Audio trigger follow it).
    virtual QString tempoScope() { return QStringLiteral("Audio Only"); }
};

// The button triggers: a playback finished its fade-out (the held buttons' next step waits on it),
// or a playback that ran was stopped another way than by its button (Stop on its window, the desk's
// OFF, a step command), or started again by GO after such a stop: the buttons show it at the end of
// the frame.
class ButtonPressHooks
{
public:
    static constexpr std::string_view answeredBy = "triggers";
    virtual ~ButtonPressHooks() = default;
    virtual void doneWithFade(bool /*byPass*/) {}
    virtual void playbackRunChanged(int /*playback*/) {}
};

// The scheduler: a schedule is running (the button page is then not redrawn after a start), and
// while it records, what the operator does on a playback window becomes a schedule row.
class SchedulerHooks
{
public:
    static constexpr std::string_view answeredBy = "automation";
    virtual ~SchedulerHooks() = default;
    virtual bool scheduleRunning() { return false; }
    // Stops the running schedule (its stop button).
    virtual void stopSchedule() {}
    virtual bool myRecordMode() { return false; }
    // detail: the sequence (or "Not Apllicable"); event: "Stop Playback", "Blackout Playback" ...
    // The row names the current playback.
    virtual void recordEvent(const QString & /*detail*/, const QString & /*event*/) {}
    // The same for what one playback did: the row names that playback, which need not be the current
    // one (the desk's OFF over every playback, a stop from a step command or the submaster page).
    virtual void recordPlaybackEvent(const QString &detail, const QString &event, int /*playback*/)
    {
        recordEvent(detail, event);
    }
};

// The control wing's lamps (live: the MIDI engine), which go out only while the wing is connected
// (the console's MidiLamps keep that fact). Notes go out on MIDI channel 1.
class ControlWingHooks
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~ControlWingHooks() = default;
    virtual void sendNoteOff(int /*channel*/, int /*note*/, int /*velocity*/) {}
};

// A member marked "clock thread" is called by the frame clock's half, on the clock's thread: its answer
// lives in a model file (never a window's: scripts/check-layers refuses one in a ui/ folder), touches
// no widget, allocates nothing and never waits. The callers reach it through HookSlot::onClockThread.

// The live faders: the playback submaster panel's column of a new playback.
class SubmasterHooks
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~SubmasterHooks() = default;
    virtual void loadAnotherFader(int /*playback*/, const QString & /*alias*/, const QString & /*numberText*/) {}
};

// The grand master's copy of the levels of the step a playback has just reached, indexed by channel
// 1 .. channelCount, which it scales (copied only: nothing is allocated on the tick). blocks, when
// known, has a bit for each block of 64 channels (PlaybackReach's) where the step holds a level other
// than 0: every level outside them is 0. nullptr: any level may be other than 0.
class GrandMasterStepLevels
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~GrandMasterStepLevels() = default;
    // clock thread
    virtual void setMyValuemem(const int32_t * /*levels*/, int /*channelCount*/, const uint64_t * /*blocks*/) {}
};

// The playback submaster panel: the playback window the operator activated marks its column.
class ActivePlaybackHooks
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~ActivePlaybackHooks() = default;
    virtual void showActivePlayback(int /*playback*/) {}
};

// The live control surfaces: the grand master position 0 .. 100.
class GrandMasterHooks
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~GrandMasterHooks() = default;
    // clock thread
    virtual int grandMasterPosition() { return 100; }
};

// The beat detector: the current tempo in beats per minute (0: none detected).
class BeatDetectorHooks
{
public:
    static constexpr std::string_view answeredBy = "automation";
    virtual ~BeatDetectorHooks() = default;
    virtual int beatBpm() { return 0; }
};

// The palette window: live mode records preset changes into a live playback.
class PaletteWindowHooks
{
public:
    static constexpr std::string_view answeredBy = "palette";
    virtual ~PaletteWindowHooks() = default;
    virtual bool paletteLiveMode() { return false; }
    // Marks the presets embedded in the current playback's current step.
    virtual void updateCurrentActivePalettePreset() {}
};

// The preset library: read the sequence's preset events (.UQF) and write their values into the steps.
class PresetLibraryHooks
{
public:
    static constexpr std::string_view answeredBy = "presets";
    virtual ~PresetLibraryHooks() = default;
    virtual void loadPresetEvents(Playback & /*playback*/, const QString & /*uqfPath*/) {}
};

// The video layers a sequence started: alpha and volume 0 .. 255; cleared after its fade-out.
class VideoLayerHooks
{
public:
    static constexpr std::string_view answeredBy = "visual";
    virtual ~VideoLayerHooks() = default;
    virtual void updateTransperancy(const QString & /*sequence*/, int /*value*/) {}
    virtual void mediaDoneWithFade(const QString & /*sequence*/) {}
};

// The shape generator: while it moves its centre or sizes its shape, the crossfade from the present
// output keeps the step as it is.
class ShapeGeneratorHooks
{
public:
    static constexpr std::string_view answeredBy = "shapes";
    virtual ~ShapeGeneratorHooks() = default;
    virtual bool shapeGeneratorBusy() { return false; }
};

// The playback manager's slots, one per interface it asks.
struct PlaybackHookSlots {
    explicit PlaybackHookSlots(HookRegistry &hooks);

    HookSlot<MainDeskHooks> mainDesk;
    HookSlot<ButtonPageHooks> buttonPages;
    HookSlot<ButtonPressHooks> buttonPresses;
    HookSlot<SchedulerHooks> scheduler;
    HookSlot<ControlWingHooks> controlWing;
    HookSlot<SubmasterHooks> submasters;
    HookSlot<GrandMasterStepLevels> stepLevels;
    HookSlot<ActivePlaybackHooks> activePlayback;
    HookSlot<GrandMasterHooks> grandMaster;
    HookSlot<BeatDetectorHooks> beatDetector;
    HookSlot<PaletteWindowHooks> paletteWindow;
    HookSlot<PresetLibraryHooks> presetLibrary;
    HookSlot<VideoLayerHooks> videoLayers;
    HookSlot<ShapeGeneratorHooks> shapeGenerator;
    HookSlot<FrameOutputPort> frameOutput;
    HookSlot<MatrixViewPort> matrixView;
    HookSlot<SoundToMatrixPort> soundToMatrix;
    HookSlot<StepCommandExecutor> stepCommands;
};
