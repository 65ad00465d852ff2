#pragma once
// The main desk's controls as the control wing works them (Main.recieveMidiNote): its transport and
// recording buttons by their mouse events, the scene and sequence commands, the fade-time slider.
// Answered by the main desk (ConsoleWingDesk); every member does nothing by default.
#include <QString>

class MainWingDesk
{
public:
    enum class Button {
        BTON,
        cmdPause,
        BT_OFf,
        StepPrevious,
        StepFoward,
        cmdRecordAndAddScene,
        cmdCreateNew0, // a new, empty playback
        cmdCreateNew1, // the current playback fades out
        cmdCreateNew2, // every playback below priority 10 is cleared
        cmdAutoFollow,
    };

    virtual ~MainWingDesk() = default;
    // A button's mouse events as the desk handles them (press feedback, and the button's action on
    // the event the desk acts on) and its click.
    virtual void mouseDown(Button) {}
    virtual void mouseUp(Button) {}
    virtual void click(Button) {}

    virtual void removescene_Click() {}
    // The add-preset dialog is shown: key 42 creates the preset.
    virtual bool addPresetShown() const { return false; }
    virtual void cmdCreatePreset_Click() {}

    // The Save Sequence menu entry (SaveSeq) is enabled.
    virtual bool saveSequenceEnabled() const { return false; }
    virtual void cmdUpdateCurrentSequence_Click() {}
    // The sequence properties dialog is shown; its button name box and its save.
    virtual bool propertiesShown() const { return false; }
    virtual void setPropertiesButtonName(const QString &) {}
    virtual void saveProperties() {}
    virtual void SaveSeq_Click() {}
    // The buttons on the page shown in the pages window (a new button's name counts on from them).
    virtual int currentPageButtonCount() const { return 0; }

    // The main fade-time slider moved by hand to value (press, value, change, release).
    virtual int fadeTimeSlider() const { return 0; }
    virtual void moveFadeTimeSlider(int /*value*/) {}
    virtual void selectCurrentChaserActiveFixtures() {}
    // The palette window rebuilds the buttons of its tab (a new current playback).
    virtual void refreshPaletteButtons() {}
};
