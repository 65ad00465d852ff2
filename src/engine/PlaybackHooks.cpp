/*
 * Fills the playback manager's set of hook slots from one registry; the port and executor headers
 * are included here because PlaybackHooks.h only forward-declares those four types.
 */
#include "engine/PlaybackHooks.h"
#include "engine/FrameOutputPort.h"
#include "engine/MatrixViewPort.h"
#include "engine/SoundToMatrixPort.h"
#include "engine/StepCommandExecutor.h"

// Members initialise in the order the struct declares them, whatever the order here, so keep both
// lists alike when adding an interface. The slot type is not always the member's name: stepLevels
// takes GrandMasterStepLevels, while grandMaster takes GrandMasterHooks.
PlaybackHookSlots::PlaybackHookSlots(HookRegistry &hooks)
    : mainDesk(hooks.slot<MainDeskHooks>()),
      buttonPages(hooks.slot<ButtonPageHooks>()),
      buttonPresses(hooks.slot<ButtonPressHooks>()),
      scheduler(hooks.slot<SchedulerHooks>()),
      controlWing(hooks.slot<ControlWingHooks>()),
      submasters(hooks.slot<SubmasterHooks>()),
      stepLevels(hooks.slot<GrandMasterStepLevels>()),
      activePlayback(hooks.slot<ActivePlaybackHooks>()),
      grandMaster(hooks.slot<GrandMasterHooks>()),
      beatDetector(hooks.slot<BeatDetectorHooks>()),
      paletteWindow(hooks.slot<PaletteWindowHooks>()),
      presetLibrary(hooks.slot<PresetLibraryHooks>()),
      videoLayers(hooks.slot<VideoLayerHooks>()),
      shapeGenerator(hooks.slot<ShapeGeneratorHooks>()),
      frameOutput(hooks.slot<FrameOutputPort>()),
      matrixView(hooks.slot<MatrixViewPort>()),
      soundToMatrix(hooks.slot<SoundToMatrixPort>()),
      stepCommands(hooks.slot<StepCommandExecutor>())
{
}
