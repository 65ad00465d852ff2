#pragma once
// The colour chase editor's state ("L.E.D. / RGB Editor"): the colour list (colour values, red in the
// lowest byte), the step count, the phase and fixture offsets, the three sliders with their value
// labels, and whether the chase shown is built ("Create Chase" green) or changed since (red). The
// window frmRGBEditor shows it and keeps no state of its own, so a profile applied from the palette
// builds with the same state while the window stays hidden.
//
// The handlers are those of the window: a slider's scroll follows its thumb, its change is what the
// editor also runs itself after setting a value; setting a slider from here runs neither. Lowering a
// slider's maximum below its value moves the value down with it.
#include "shapes/ColourChaseBuilder.h"
#include "shapes/RgbProfileFile.h"
#include <QObject>
#include <QString>
#include <cstdint>
#include <vector>

class Console;
class FixtureSelection;
class PlaybackQueries;
class Prompter;
class ShowModel;

class RgbEditorModel : public QObject
{
    Q_OBJECT
public:
    static constexpr int MinimumSteps = 20;

    struct Slider {
        int minimum = 0, maximum = 100, value = 1;
        void setMaximum(int m);
        void setValue(int v);
    };

    RgbEditorModel(Console &console, ColourChaseBuilder &builder, QObject *parent = nullptr);

    // --- state ----------------------------------------------------------------------------------------
    const std::vector<int32_t> &colorList() const { return m_colorList; }
    int32_t chaseSteps = 0;
    int32_t phaseOffset = 0;
    int32_t fixtureOffset = 0;
    Slider hsldrNumberOfSteps{1, 250, 12};
    Slider hsldrPhaseOffset{0, 100, 1};
    Slider hsldrFixtureOffset{0, 100, 1};
    Slider VSlider1{0, 0, 0}; // scrolls the swatches
    QString lblSteps = QStringLiteral("1");
    QString lblPahseOffsetNumber = QStringLiteral("1");
    QString lblFixtureOffset = QStringLiteral("1");
    bool chaseBuilt = false; // "Create Chase" green; red when false
    int previewLineWidth = 1;

    // --- handlers ------------------------------------------------------------------------------------
    void load();                    // the scroll handlers of the three sliders, from their values
    void activate();                // setSliderRanges
    void cmdAddColor_Click();       // a colour from the colour dialog; a cancel adds nothing
    void lblColor_Click(int index); // removes colour index (from 1); any other index does nothing
    void stepsScrolled(int value);
    void stepsChanged(int value);
    void phaseScrolled(int value);
    void fixtureOffsetScrolled(int value);
    void swatchesScrolled(int value);
    // Builds the chase on the current playback: never fewer steps than a running playback has.
    // False when nothing was written (the button stays red).
    bool cmdCreateChase_Click();
    void clkClearProfile_Click();

    // --- operations ----------------------------------------------------------------------------------
    void addColorToList(int32_t colour);
    void clearColorList();
    void refreshColorList();
    void applySettingsToSliders();
    void setSliderRanges();
    int countSelectedFixtures() const;
    // A loaded profile: its colours and, when it held any record, its settings; a running current
    // playback's step count stands for the steps. Then the sliders and the list.
    void loadProfile(const RgbProfile &profile);
    // The builder on the current playback with the present list, steps and offsets.
    ColourChaseBuilder::Written build(int steps);
    // build(chaseSteps), and the button green only when some fixture received the chase.
    bool buildCurrent();
    bool currentPlaybackRuns() const;
    int currentPlaybackSteps() const;

signals:
    void changed();

private:
    void markChanged();

    ShowModel &m_show;
    const PlaybackQueries &m_manager;
    FixtureSelection &m_selection;
    Prompter &m_prompter;
    ColourChaseBuilder &m_builder;
    std::vector<int32_t> m_colorList;
    int32_t m_lastColour = 0;
};
