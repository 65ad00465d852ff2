/*
 * Passes the control wing's actions on to the palette's attribute controls, so the wing and the
 * mouse run the same handlers. Calls arrive through the PaletteWingControls hook and go to the
 * wheel row, the pad and its nudges, the faders or the bottom row. The fader step and the release
 * of the selected channels do more than forward: one picks the next level itself, the other
 * refreshes the colour faders afterwards.
 */
#include "attributes/ui/AttributeWingControls.h"
#include "attributes/SelectionLights.h"
#include "attributes/ui/AttributeWheelRow.h"
#include "attributes/ui/ChannelFaderPanel.h"
#include "attributes/ui/PaletteBottomRow.h"
#include "attributes/ui/PanTiltNudges.h"
#include "attributes/ui/PanTiltPad.h"
#include "core/Console.h"
#include "engine/PlaybackCommands.h"
#include "core/ui/ButtonPlus.h"

// Copying the Controls struct copies references, so the four controls must outlive this object.
AttributeWingControls::AttributeWingControls(Console &console, const Controls &controls, QObject *parent)
    : QObject(parent), m_console(console), m_controls(controls)
{
    m_registration = console.hooks().install<PaletteWingControls>(*this);
}

void AttributeWingControls::stepAttributeWheel(int index, int direction, bool shift)
{
    m_controls.wheels.stepWheel(index, direction, shift);
}

void AttributeWingControls::nudgePanTilt(int vertical, int horizontal)
{
    m_controls.pad.nudges().nudgePanTilt(vertical, horizontal);
}

// The button lit and its direction set, then the stop gives the one move step and puts both out.
void AttributeWingControls::singlePanTiltMove(Nudge direction)
{
    // The Nudge value is used as an index, so its enumerators must stay in the order left, right,
    // up, down and within 0 to 3.
    static constexpr PanTiltControl::Direction directions[4] = {PanTiltControl::Left, PanTiltControl::Right,
                                                                PanTiltControl::Up, PanTiltControl::Down};
    m_controls.pad.nudges().singleMove(directions[int(direction)]);
}

void AttributeWingControls::cycleValueButtons()
{
    m_controls.pad.nudges().cycleValueButtons();
}

void AttributeWingControls::FanButton_Click()
{
    m_controls.pad.nudges().FanButton_Click();
}

void AttributeWingControls::endPadDrag()
{
    m_controls.pad.frmJoystick_MouseUp(2, 0, 0, 0);
}

bool AttributeWingControls::stepFader(int fader, int action)
{
    // Fader 0 is the hidden template and counts as no fader. False tells the caller that the
    // number has no fader behind it.
    if (fader < 1 || fader > m_controls.faders.faderCount())
        return false;
    Wheel &w = *m_controls.faders.fader(fader);
    if (action < 0) {
        w.decreaseValue();
    } else if (action > 0) {
        w.increaseValue();
    } else {
        // The level cycle: half, full, off and released.
        const int level = w.myValue();
        // A level of 100 goes to 127, the next call takes it to 255, and the one after that to 0
        // with a release. A level outside 0 to 255 is left alone, and the answer is still true.
        if (level >= 0 && level <= 126) {
            w.updateValue(127);
        } else if (level >= 127 && level <= 254) {
            w.updateValue(255);
        } else if (level == 255) {
            w.updateValue(0);
            w.releaseValue();
        }
    }
    return true;
}

void AttributeWingControls::initPressed()
{
    // One press of the wing stands for both the click and the mouse-down of the Init button. The
    // matching mouse-up comes later through initReleased.
    m_controls.bottomRow.Init_Click();
    m_controls.bottomRow.Init_MouseDown();
}

void AttributeWingControls::initReleased()
{
    m_controls.bottomRow.Init_MouseUp();
}

void AttributeWingControls::releasePressed()
{
    m_controls.bottomRow.release_MouseDown(1);
}

void AttributeWingControls::releaseSelectedChannels()
{
    SelectionLights::releaseSelectedChannels(m_console.showModel(), m_console.fixtureSelection(),
                                             PlaybackCommands::of(m_console));
    // The colour faders show a mixed colour taken from the show, so they are refreshed once the
    // release has been made.
    m_controls.faders.updateColorMixerChannels();
}
