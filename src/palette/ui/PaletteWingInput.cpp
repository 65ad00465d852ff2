/*
 * Decides what each note of the control wing does in the palette window. recieveMidiNote passes a
 * note through the joystick, wheel, fader, wing and preset handlers in that order, and the order
 * matters because the same key numbers mean different things on different tabs. Two results travel
 * separately: Next::Stop ends the chain, while handled is what the caller gets back, so a note can
 * end the chain and still be reported as not taken. The shift key's state is kept in the window's
 * PaletteState and read by the later handlers.
 */
#include "palette/ui/PaletteWingInput.h"
#include "core/Console.h"
#include "core/MainState.h"
#include "core/MidiLamps.h"
#include "core/ShowHooks.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PresetFrame.h"
#include "palette/ui/frmPalettes.h"
#include <QSlider>

namespace {
// The wheel and fader keys: five notes per column k (0 .. 7) from note 50: down, up, press.
constexpr int FirstColumnKey = 50, LastColumnKey = 87, ColumnWidth = 5;
// The range ends at 87, the press key of column 7. Notes on the two unused rows, such as 53 and
// 54, also pass this test, so callers check the row themselves.
bool isColumnKey(int note)
{
    return note >= FirstColumnKey && note <= LastColumnKey;
}
} // namespace

PaletteWingInput::PaletteWingInput(frmPalettes &window, Highlight &wing)
    : m_window(window), m_wing(wing), m_console(window.console()),
      m_topBar(m_console.hooks().slot<ShowTopBarHooks>()), m_controls(m_console.hooks().slot<PaletteWingControls>()),
      m_shapes(m_console.hooks().slot<PaletteWingShapes>()), m_repeats(m_console.hooks().slot<PaletteWingRepeats>())
{
}

// Asking also lets the repeat divider see the note, so call this once per note and only where the
// key would otherwise act.
bool PaletteWingInput::passes(int note)
{
    return !m_repeats->skipRepeatedNote(note);
}

bool PaletteWingInput::joystickContext(bool programming) const
{
    return programming && m_window.isTabActive(frmPalettes::cmdMisc1) && !m_console.mainState().mainHasPanTiltWheels();
}

bool PaletteWingInput::recieveMidiNote(int channel, int note, int velocity)
{
    // Notes on other channels are left to the other windows, as is everything when this wing is
    // not in use.
    if (!m_console.midiLamps().BrionneControlWing() || channel != 1)
        return false;
    // Keys 39 and 40 belong to the main desk in either mode.
    if (!m_topBar->programingMode() && note >= 16 && note <= 45 && note != 39 && note != 40)
        m_topBar->cmdProgramingMode_Click();
    // Recorded before any handler runs, since they read the flag. No handler takes note 47 itself,
    // so it is still reported as not handled.
    if (note == ShiftKey)
        m_window.state().wingShiftHeld = velocity > 0;
    // Read again because the click above may have just switched the mode; the handlers below must
    // see the new one.
    const bool programming = m_topBar->programingMode();
    bool handled = false;
    if (joystickContext(programming)) {
        if (joystickKeys(note, velocity, handled) == Next::Stop)
            return handled;
    } else if (m_shapes->movingCenter()) {
        // Away from the joystick context a shape centre still being moved is let go, so that the
        // drag does not outlive the tab or mode it began in.
        m_shapes->stopSizing();
        m_controls->endPadDrag();
    }
    if (programming) {
        if (attributeWheelKeys(note, velocity, handled) == Next::Stop)
            return handled;
        // Faders have no Stop result: the note goes on to wingKeys with handled as it then stands.
        faderKeys(note, velocity, handled);
    }
    if (wingKeys(note, velocity, programming, handled) == Next::Stop)
        return handled;
    if (programming && note >= 0 && note <= 15)
        presetKeys(note, velocity, handled);
    return handled;
}

// ---- the Joystick tab ----------------------------------------------------------------------------------

PaletteWingInput::Next PaletteWingInput::joystickKeys(int note, int velocity, bool &handled)
{
    // A release, or velocity 1, ends a drag on the pad but still goes on to the later handlers.
    if (velocity <= 1) {
        m_controls->endPadDrag();
        return Next::Go;
    }
    PaletteWingControls &controls = *m_controls;
    PaletteWingShapes &shapes = *m_shapes;
    using Nudge = PaletteWingControls::Nudge;
    using Box = PaletteWingShapes::Box;
    switch (note) {
    case 91: controls.nudgePanTilt(0, -1); handled = true; return Next::Stop;
    case 92: controls.nudgePanTilt(0, 1); handled = true; return Next::Stop;
    case 95: controls.nudgePanTilt(-1, 0); handled = true; return Next::Stop;
    case 94: controls.nudgePanTilt(1, 0); handled = true; return Next::Stop;
    case 93:
    // Unlike the nudge keys this returns Go, so the later handlers see the note too, with handled
    // already true.
    case 96: controls.cycleValueButtons(); handled = true; return Next::Go;
    case 50:
    case 51: shapes.stepShapeSize(false, note == 50 ? -1 : 1); handled = true; return Next::Stop;
    case 55:
    case 56: shapes.stepShapeSize(true, note == 55 ? -1 : 1); handled = true; return Next::Stop;
    case 60: controls.singlePanTiltMove(Nudge::Left); handled = true; return Next::Stop;
    case 61: controls.singlePanTiltMove(Nudge::Right); handled = true; return Next::Stop;
    case 65: controls.singlePanTiltMove(Nudge::Up); handled = true; return Next::Stop;
    case 66: controls.singlePanTiltMove(Nudge::Down); handled = true; return Next::Stop;
    case 70:
    case 71:
    case 72:
        // Keys 71 and 72 share one repeat count.
        if (passes(note == 70 ? 70 : 71)) {
            shapes.stepPrecalculatedShape(note == 70 ? -1 : 1);
            handled = true;
        }
        // Stops even when the repeat was skipped, so a held key cannot reach the attribute wheels
        // as column 4.
        return Next::Stop;
    case 86:
    case 87: controls.FanButton_Click(); handled = true; return Next::Stop;
    case 75: return shapeBoxKey(Box::StepShift, -1, note, handled);
    case 76: return shapeBoxKey(Box::StepShift, 1, note, handled);
    case 80: return shapeBoxKey(Box::FixtureOffset, -1, note, handled);
    case 81: return shapeBoxKey(Box::FixtureOffset, 1, note, handled);
    default: return Next::Go;
    }
}

// A box at its bound lets the key through to the wheels; otherwise the key stops here, acting on
// every third repeat.
PaletteWingInput::Next PaletteWingInput::shapeBoxKey(PaletteWingShapes::Box box, int delta, int note, bool &handled)
{
    // For example, note 75 at its bound goes on to attributeWheelKeys, where (75 - 50) / 5 = 5 and
    // row 0 step wheel 5 down.
    if (!m_shapes->canStepShapeBox(box, delta))
        return Next::Go;
    if (passes(note)) {
        m_shapes->stepShapeBox(box, delta);
        handled = true;
    }
    return Next::Stop;
}

// ---- wheels and faders --------------------------------------------------------------------------------

void PaletteWingInput::stepWheel(int index, int direction)
{
    m_controls->stepAttributeWheel(index, direction, m_window.state().wingShiftHeld);
}

PaletteWingInput::Next PaletteWingInput::attributeWheelKeys(int note, int velocity, bool &handled)
{
    // On the cmdUser tab the column keys drive faders instead, see faderKeys. Note 66 gives k = 3
    // and row 1, so wheel 3 steps up; row 2, the press, does nothing here.
    if (isColumnKey(note) && !m_window.isTabActive(frmPalettes::cmdUser) && velocity > 1) {
        const int k = (note - FirstColumnKey) / ColumnWidth, row = (note - FirstColumnKey) % ColumnWidth;
        if (row == 0 || row == 1) {
            stepWheel(k, row == 1 ? 1 : -1);
            handled = true;
        }
    }
    // The four keys below serve wheels 9 and 10 only while the fade time is not being adjusted.
    // Column keys have been dealt with above and leave by the default case with handled kept.
    if (m_console.mainState().wingFadeTimeAdjust || velocity <= 0)
        return Next::Go;
    switch (note) {
    case 91: stepWheel(9, -1); break;
    case 92: stepWheel(9, 1); break;
    case 94: stepWheel(10, -1); break;
    case 95: stepWheel(10, 1); break;
    default: return Next::Go;
    }
    handled = true;
    return Next::Stop;
}

void PaletteWingInput::faderKeys(int note, int velocity, bool &handled)
{
    if (!m_window.isTabActive(frmPalettes::cmdUser) || !isColumnKey(note) || velocity <= 0)
        return;
    const PaletteState &state = m_window.state();
    const int k = (note - FirstColumnKey) / ColumnWidth, row = (note - FirstColumnKey) % ColumnWidth;
    // Only rows 0 to 2 have an entry in the actions table below; this check keeps the index inside
    // it.
    if (row > 2)
        return;
    // Faders count from 1. Note 62 with the second bank on gives k = 2 and row 2, so fader 2 + 1 +
    // 8 = 11 gets action 0. wingFaderBank1 is not looked at: with neither other flag set, faders 1
    // to 8 answer.
    const int fader = k + 1 + (state.wingFaderBank2 ? 8 : 0) + (state.wingFaderBank3 ? 16 : 0);
    static constexpr int actions[3] = {-1, 1, 0};
    if (m_controls->stepFader(fader, actions[row]))
        handled = true;
}

// ---- keys ----------------------------------------------------------------------------------------------

PaletteWingInput::Next PaletteWingInput::wingKeys(int note, int velocity, bool programming, bool &handled)
{
    const bool pressed = velocity > 0;
    const bool shift = m_window.state().wingShiftHeld;
    // Init needs both edges: the press starts it and the release ends it, unless shift turns the
    // key into a release of the selected channels.
    if (note == InitKey) {
        if (shift) {
            m_controls->releaseSelectedChannels();
            handled = handled || pressed;
        } else {
            if (pressed)
                m_controls->initPressed();
            else
                m_controls->initReleased();
            handled = true;
        }
    } else if (note >= frmPalettes::TabKeyBase && note < frmPalettes::TabKeyBase + frmPalettes::TabCount) {
        // A tab key acts on its release; its press is taken so that no other window sees it.
        if (!pressed && shift)
            m_window.presetPanel().imgProperty_MouseDown(0, 1, 0);
        else if (!pressed)
            m_window.openTab(frmPalettes::Tab(note - frmPalettes::TabKeyBase));
        handled = true;
    } else if (note == ReleaseKey) {
        if (pressed && programming) {
            m_controls->releasePressed();
            handled = true;
        } else if (!pressed) {
            // The release goes on to the other windows.
            handled = false;
        }
    } else if (note == PreviousKey || note == NextKey || note == PressKey || note == WheelPressKey) {
        return highlightKeys(note, pressed, handled);
    } else if (note >= 114 && note <= 116) {
        bankKey(note, pressed, handled);
    }
    return Next::Go;
}

PaletteWingInput::Next PaletteWingInput::highlightKeys(int note, bool pressed, bool &handled)
{
    // The pad, the faders and the matrix have no preset buttons to walk.
    if (m_window.isTabActive(frmPalettes::cmdMisc2) || m_window.isTabActive(frmPalettes::cmdMisc1) ||
        m_window.isTabActive(frmPalettes::cmdUser))
        return Next::Stop;
    PalettePresetPanel &panel = m_window.presetPanel();
    if (note == PreviousKey || note == NextKey) {
        // These two keys act on their release; the press leaves handled as it was.
        if (pressed)
            return Next::Go;
        QSlider *slider = panel.vsldrAdjust();
        // isVisibleTo asks whether the slider would show if the window did, so the keys still find
        // it while the window itself is hidden.
        if (slider->isVisibleTo(&m_window)) {
            // setValue keeps the value within the slider's range, so stepping past an end leaves
            // it there.
            slider->setValue(slider->value() + (note == PreviousKey ? -1 : 1));
            panel.vsldrAdjust_Scroll();
            handled = true;
        } else if (passes(note)) {
            if (note == PreviousKey)
                m_wing.movePreviousHighLight();
            else
                m_wing.moveNextHighLight();
            handled = true;
        }
        return Next::Go;
    }
    // Shift turns only key 113 into delete; the wheel press key 90 still presses the preset. The
    // release does nothing here, since the deletion has already rebuilt the panel.
    if (note == PressKey && m_window.state().wingShiftHeld) {
        if (pressed)
            m_wing.deleteHighlightedPreset();
        return Next::Go;
    }
    // The press runs the preset and the release redraws labels and wheels, so they show the values
    // the preset has set.
    if (pressed)
        m_wing.pressHighlightedPreset();
    else
        m_wing.refreshPanelAndWheels();
    handled = true;
    return Next::Go;
}

void PaletteWingInput::bankKey(int note, bool pressed, bool &handled)
{
    if (pressed || !m_window.isTabActive(frmPalettes::cmdUser))
        return;
    // This must come first: it sets the flags back to bank 1 and darkens the three bank lamps. Key
    // 115 then leaves banks 1 and 2 both set, which faderKeys reads as faders 9 to 16.
    m_wing.turnMidiDisplay(FadersTabKey);
    PaletteState &state = m_window.state();
    (note == 114 ? state.wingFaderBank1 : note == 115 ? state.wingFaderBank2 : state.wingFaderBank3) = true;
    // Drawn after the flag is set, so the labels can follow the new bank.
    m_window.presetPanel().drawFaderLabels(true);
    m_console.midiLamps().sendNoteOn(1, note, 127);
    handled = true;
}

// ---- preset keys ---------------------------------------------------------------------------------------

void PaletteWingInput::presetKeys(int note, int velocity, bool &handled)
{
    // Keys count framed buttons, not button indexes, and shift adds a second row of 16. Note 3
    // with shift gives 3 + 16 + 1, the 20th framed button; buttons that do not fit the selection
    // are passed over.
    const int wanted = note + (m_window.state().wingShiftHeld ? 16 : 0) + 1;
    PalettePresetPanel &panel = m_window.presetPanel();
    int counted = 0, target = 0;
    for (int i = 1; i < panel.count() && target == 0; ++i)
        if (m_wing.framed(i) && ++counted == wanted)
            target = i;
    // With fewer framed buttons than the key asks for, the note is left to the other windows.
    if (target == 0)
        return;
    // On these tabs the press goes to the button's picture handlers; the others use the property
    // image.
    const bool picture = m_window.isTabActive(frmPalettes::cmdMovements) || m_window.isTabActive(frmPalettes::cmdRGB) ||
                         m_window.isTabActive(frmPalettes::cmdMisc3);
    if (velocity > 0) {
        if (picture)
            panel.Image1_MouseDown(target, 1, 0);
        else
            panel.imgProperty_MouseDown(target, 1, 0);
    } else {
        if (picture)
            panel.Image1_MouseUp(target, 1, 0);
        else
            panel.imgProperty_MouseUp(target, 1, 0);
        m_wing.refreshPanelAndWheels();
    }
    handled = true;
}
