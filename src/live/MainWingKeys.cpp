/*
 * Turns a decoded wing message into an action on the main desk, the playbacks or the fixture
 * selection. recieveMidiNote filters by connection and channel, may switch to programming mode,
 * then picks a handler by note number. The returned bool says only whether the message is taken,
 * so false can also follow a key that has acted. Two states carry over between keys: wingShiftHeld
 * here and wingFadeTimeAdjust in MainState.
 */
#include "live/MainWingKeys.h"
#include "core/FixtureSelection.h"
#include "core/MainState.h"
#include "core/MidiLamps.h"
#include "core/ShowHooks.h"
#include "core/ShowModel.h"
#include "engine/PlaybackCommandRouter.h"
#include "engine/PlaybackQueryRouter.h"
#include "triggers/ControlWingPorts.h"

using Button = MainWingDesk::Button;

MainWingKeys::MainWingKeys(MainWingDesk &desk, const PlaybackQueryRouter &queries, PlaybackCommandRouter &commands,
                           ShowModel &show, MainState &state, FixtureSelection &fixtures, MidiLamps &lamps,
                           HookRegistry &hooks)
    : m_desk(desk), m_queries(queries), m_commands(commands), m_show(show), m_state(state), m_fixtures(fixtures),
      m_lamps(lamps), m_hooks(hooks)
{
}

bool MainWingKeys::recieveMidiNote(int note, int channel, int velocity)
{
    // Channel is status minus 143: note-on status 144 gives 1, while note-off status 128 gives -15
    // and stops here. A release is therefore a note-on with velocity 0.
    if (!m_lamps.BrionneControlWing() || channel != 1)
        return false;
    ShowTopBarHooks &topBar = m_hooks.get<ShowTopBarHooks>();
    // Runs before the switch and for releases too, so notes 16 to 33, which have no case below,
    // still change the mode although the result is false.
    if (!topBar.programingMode() && note > 15 && note < 46 && note != 39 && note != 40)
        topBar.cmdProgramingMode_Click();
    const bool press = velocity > 0;
    switch (note) {
    case 34: return deskButton(Button::BTON, press, false);
    case 35: return deskButton(Button::cmdPause, press, true);
    case 36: return deskButton(Button::BT_OFf, press, false);
    case 37: return deskButton(Button::StepPrevious, press, true);
    case 38: return deskButton(Button::StepFoward, press, true);
    case 41:
        if (press)
            m_desk.removescene_Click();
        return press;
    case 42: return recordKey(press);
    case 43: return deskButton(Button::cmdCreateNew0, press, true);
    case 44: return deskButton(Button::cmdCreateNew1, press, true);
    case 40: return deskButton(Button::cmdCreateNew2, press, true);
    // The desk hears only the release, yet the press is reported as taken so that later targets do
    // not get it.
    case 45:
        if (!press)
            m_desk.mouseUp(Button::cmdAutoFollow);
        return press;
    case 39: return press && saveKey();
    case 47: wingShiftHeld = press; return false;
    case 91: return fadeKey(10);
    case 92: return fadeKey(-10);
    case 93:
    case 117: return fixtureKey(press, false);
    case 96:
    case 118: return fixtureKey(press, true);
    case 114:
    case 116:
        if (!press) {
            turnOffPlaybackMidiButtons();
            return false;
        }
        return stepPlayback(note == 114 ? -1 : 1);
    case 115: return !press && fadeAdjustToggle();
    default: return false;
    }
}

// The press is the button's mouse-down (and its click where the desk acts on the click); the release
// its mouse-up, which is not taken.
bool MainWingKeys::deskButton(Button button, bool press, bool clickOnPress)
{
    if (!press) {
        m_desk.mouseUp(button);
        return false;
    }
    m_desk.mouseDown(button);
    if (clickOnPress)
        m_desk.click(button);
    return true;
}

bool MainWingKeys::recordKey(bool press)
{
    // While the dialog is shown both press and release are taken, but only the press creates the
    // preset.
    if (!m_desk.addPresetShown())
        return deskButton(Button::cmdRecordAndAddScene, press, true);
    if (press)
        m_desk.cmdCreatePreset_Click();
    return true;
}

bool MainWingKeys::saveKey()
{
    if (!m_desk.saveSequenceEnabled())
        return false;
    // The update is done but the message counts as not taken, so the rest of the chain still sees
    // it.
    if (wingShiftHeld) {
        m_desk.cmdUpdateCurrentSequence_Click();
        return false;
    }
    if (!m_desk.propertiesShown()) {
        m_desk.SaveSeq_Click();
        return true;
    }
    // Only an empty result gets a default name: with 4 buttons on the page it ends in 5.
    int number = 0;
    if (m_queries.getCurrentSequence(m_show.currentPlayback, number).isEmpty()) {
        // The number is written as a positive number always was: with a leading blank.
        const int count = m_desk.currentPageButtonCount();
        m_desk.setPropertiesButtonName(QStringLiteral("Sequence  ") + QString::number(count + 1));
    }
    m_desk.saveProperties();
    return true;
}

bool MainWingKeys::fadeKey(int step)
{
    if (!m_state.wingFadeTimeAdjust)
        return false;
    // With the slider at 50 and step -10 the value is 40; under shift that same absolute 40, not
    // the step, goes to playback 0, which stands for all of them.
    const int value = m_desk.fadeTimeSlider() + step;
    m_desk.moveFadeTimeSlider(value);
    if (wingShiftHeld)
        m_commands.setFadeTimeSliderValue(0, value);
    return true;
}

bool MainWingKeys::fixtureKey(bool press, bool next)
{
    if (!press)
        return false;
    if (next)
        m_fixtures.selectNextFixture();
    else
        m_fixtures.selectPreviousFixture();
    return true;
}

bool MainWingKeys::stepPlayback(int step)
{
    turnOffPlaybackMidiButtons();
    const int next = m_show.currentPlayback + step;
    // Playbacks count from 1 and do not wrap: with 5 of them and the fifth current, step 1 gives
    // 6, nothing changes and the press passes on.
    if (next < 1 || next > m_queries.DocumentCount())
        return false;
    m_show.setCurrentPlayback(int16_t(next));
    m_commands.UpdateMainDisplay(next);
    m_desk.selectCurrentChaserActiveFixtures();
    m_desk.refreshPaletteButtons();
    return true;
}

bool MainWingKeys::fadeAdjustToggle()
{
    turnOffPlaybackMidiButtons();
    m_hooks.get<WingPalettePort>().showActiveWheels(QString());
    // Flag and lamp change together in both branches, so the lamp on note 115 keeps showing the
    // mode.
    if (!m_state.wingFadeTimeAdjust) {
        m_lamps.sendNoteOn(1, 115, 64);
        m_state.wingFadeTimeAdjust = true;
    } else {
        m_state.wingFadeTimeAdjust = false;
        m_lamps.sendNoteOff(1, 115, 0);
    }
    return true;
}
