#pragma once
// What the control palette window asks of the panels that later subsystems hang into it. Each
// interface is answered by one later subsystem, installed on the console's hooks in its install
// function; until then the defaults answer as if that panel were not built: the tab shows an empty
// panel and the mouse wheel finds nothing to turn there.
#include "programming/clsEvent.h"
#include <QString>
#include <string_view>

class QWidget;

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
    // One notch of the mouse wheel for the fader last touched (rotation < 0: one level down).
    virtual void stepLastTouchedFader(int /*rotation*/) {}
    // Faders 1 .. faderCount(), for the wing's numbers printed under them.
    virtual int faderCount() const { return 0; }
    virtual QWidget *faderWidget(int /*index*/) const { return nullptr; }
};

// Attribute controls: the row of eleven attribute wheels under the panel.
class PaletteAttributeWheels
{
public:
    static constexpr std::string_view answeredBy = "attributes";
    virtual ~PaletteAttributeWheels() = default;
    virtual void drawAttributeWheel(int /*index*/) {}
    // Applies the wheel's value (its Tag) to its target.
    virtual void applyAttributeWheel(int /*index*/) {}
    // The drag handler with button 1 after the mouse-wheel routing stored the rotation.
    virtual void oneWheel_MouseMove(int /*index*/, int /*button*/, int /*shift*/, int /*x*/, int /*y*/) {}
    // The property names the wheels serve on the tab shown, for the selected fixtures.
    virtual void setWheelPropertyNames() {}
    // The wheels' captions, values and ranges brought up to date with the selection.
    virtual void setupAttributeWheels() {}
};

// Attribute controls: the pan and tilt pad of the Joystick tab.
class PalettePanTiltPad
{
public:
    static constexpr std::string_view answeredBy = "attributes";
    virtual ~PalettePanTiltPad() = default;
    // The Joystick tab's panel: the pad with a dot per selected fixture.
    virtual void loadPanTiltPad() {}
    // The pad and its controls hidden (the start of every panel build).
    virtual void hidePanTiltPad() {}
    virtual void loadAllSelectedFixturePositions(bool /*firstTime*/) {}
    // The pad's highlight of a fixture released before a preset is pressed (0: every fixture).
    virtual void releaseAllHighlight(int /*fixture*/) {}
};

// Attribute controls: the colour picker on the Color tab's create-new row.
class PaletteColourPicker
{
public:
    static constexpr std::string_view answeredBy = "attributes";
    virtual ~PaletteColourPicker() = default;
    virtual void layoutColorPicker() {}
    virtual void hideColorPicker() {}
};

// Movement shapes: the M FX tab's shape shortcuts, their press and the shape controls.
class PaletteShapePanel
{
public:
    static constexpr std::string_view answeredBy = "shapes";
    virtual ~PaletteShapePanel() = default;
    virtual void loadShapePanel() {}
    // The shape controls hidden (the start of every panel build).
    virtual void hideShapePanel() {}
    // A press on shape button `index` (its Tag the shape's name): the shape into the current
    // playback, appended when `append`.
    virtual void loadShapeShortcut(int /*index*/) {}
    virtual void activateShapePreset(int /*index*/, bool /*append*/) {}
    // The create-new button: the shape generator.
    virtual void showShapeGenerator() {}
    // The offset box of shape button `index` applied.
    virtual void applyShapeOffset(int /*index*/, int /*offset*/) {}
    // A shape event's centre, size and offset into the shape controls.
    virtual void loadShapeDataFromPreset(const clsEvent & /*theEvent*/) {}
    // The current shape built again on the current playback (the pad's cross moved its centre), and
    // its offset from fixture to fixture applied again.
    virtual void applyCurrentShape() {}
    virtual void lstApplyOffset_Click() {}
};

// Colour chases: the RGB FX tab's effect profiles and their press.
class PaletteRgbEffectPanel
{
public:
    static constexpr std::string_view answeredBy = "shapes";
    virtual ~PaletteRgbEffectPanel() = default;
    virtual void loadRgbEffectPanel() {}
    // The profile of button `index` (its Tag the profile's name) on the current playback; index 0
    // does nothing.
    virtual void activateRgbEffect(int /*index*/) {}
    // The create-new button and "View RGD Editor": the RGB editor, on top, with no profile loaded.
    virtual void editRgbProfile() {}
    // "Edit RGB Profile": the editor on top with that profile file (".ACP") loaded.
    virtual void openRgbProfile(const QString & /*profileFile*/) {}
};

// LED matrices: the matrix editor the Matrix tab opens.
class PaletteMatrixPanel
{
public:
    static constexpr std::string_view answeredBy = "matrix";
    virtual ~PaletteMatrixPanel() = default;
    // The editor on the matrix of that layout view (else the first), shown on top.
    virtual void openMatrixEditor(const QString & /*layer*/) {}
    virtual void hideMatrixEditor() {}
};

// Video output: the Media tab's media buttons, their press and the import.
class PaletteMediaPanel
{
public:
    static constexpr std::string_view answeredBy = "visual";
    virtual ~PaletteMediaPanel() = default;
    virtual void loadVideoPanel() {}
    virtual void hideVideoPanel() {}
    // A left press on media button `index`: on the caption, or on the picture (fromPicture).
    virtual void mediaPress(int /*index*/, bool /*fromPicture*/) {}
    // The create-new button: media files imported into the show.
    virtual void importMedia() {}
};

// Fixture layout: "Create Group From Selected Fixtures" of the Groups tab makes a group of the selected
// fixtures the way the layout window's "Create New Group" does (asks for the name, refuses an empty
// selection, finishes an edit of a group under way).
class PaletteGroupCreation
{
public:
    static constexpr std::string_view answeredBy = "stage";
    virtual ~PaletteGroupCreation() = default;
    virtual void creategroup_Click() {}
};

// Live controls: the top bar, under which the palette docks.
class PaletteTopBar
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~PaletteTopBar() = default;
    // Top + Height of the top bar in twips; 0 while there is none.
    virtual double topBarBottom() const { return 0; }
};

// Attribute controls as the control wing works them: the wheels, the pan and tilt pad and its nudges,
// the channel faders, Init and release. Until they are there the wing's keys for them act on nothing.
class PaletteWingControls
{
public:
    static constexpr std::string_view answeredBy = "attributes";
    virtual ~PaletteWingControls() = default;
    // Attribute wheel `index` one level up (direction 1) or down (-1), kept within 0 .. 255; with
    // shift the step also fans the selected fixtures apart.
    virtual void stepAttributeWheel(int /*index*/, int /*direction*/, bool /*shift*/) {}
    // One nudge tick of pan and tilt (-1, 0, 1 each).
    virtual void nudgePanTilt(int /*vertical*/, int /*horizontal*/) {}
    enum class Nudge { Left, Right, Up, Down };
    // The nudge button lit and its single move step given.
    virtual void singlePanTiltMove(Nudge /*direction*/) {}
    virtual void cycleValueButtons() {}
    virtual void FanButton_Click() {}
    // A drag on the pad ended (the right button's release).
    virtual void endPadDrag() {}
    // Channel fader `fader` (1 ..): -1 one level down, 1 one up, 0 the level cycle 127, 255, off.
    // False when there is no such fader.
    virtual bool stepFader(int /*fader*/, int /*action*/) { return false; }
    // Init pressed (lights on, the button shown held) and released.
    virtual void initPressed() {}
    virtual void initReleased() {}
    // The release button's left press.
    virtual void releasePressed() {}
    // The selected fixtures' channels released to their playbacks.
    virtual void releaseSelectedChannels() {}
};

// Movement shapes as the control wing works them: the size sliders, the precalculated shapes and the
// shape boxes. Until they are there those keys fall through to the attribute wheels.
class PaletteWingShapes
{
public:
    static constexpr std::string_view answeredBy = "shapes";
    virtual ~PaletteWingShapes() = default;
    // sizeX (or sizeY) one notch (delta -1 or 1), as a drag of the slider.
    virtual void stepShapeSize(bool /*sizeY*/, int /*delta*/) {}
    // The precalculated shape before (-1) or after (1) the one shown, in shape-number order.
    virtual void stepPrecalculatedShape(int /*delta*/) {}
    enum class Box { StepShift, FixtureOffset };
    // Whether the box may step by delta (the step shift within 0 .. total steps, the fixture offset
    // within -1 .. 512), and the step itself.
    virtual bool canStepShapeBox(Box /*box*/, int /*delta*/) const { return false; }
    virtual void stepShapeBox(Box /*box*/, int /*delta*/) {}
    // The shape centre is being dragged on the pad; ends the sizing of the shape.
    virtual bool movingCenter() const { return false; }
    virtual void stopSizing() {}
};

// The MIDI engine's repeat divider of wing keys: a key sending the same note over and over acts on
// every third message. Until the engine is there every message acts.
class PaletteWingRepeats
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~PaletteWingRepeats() = default;
    virtual bool skipRepeatedNote(int /*note*/) { return false; }
};
