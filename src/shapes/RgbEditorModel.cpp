/*
 * Keeps the colour list, step count and offsets of a colour chase in step with the sliders and
 * labels that show them. A handler holds the incoming value to its slider's range, then copies the
 * held value to the label and setting, and emits changed. Edits that make the built chase stale go
 * through markChanged, while buildCurrent alone can set chaseBuilt to true. The builder receives
 * the offsets as label text, so the scroll handlers must have run before a build for new offsets
 * to count.
 */
#include "shapes/RgbEditorModel.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/PlaybackQueries.h"
#include "platform/BgrColour.h"
#include "platform/Prompter.h"
#include "shapes/ColourChasePreview.h"
#include <algorithm>

void RgbEditorModel::Slider::setMaximum(int m)
{
    // The maximum never drops below the minimum, which std::clamp in setValue relies on. An empty
    // colour list asks for 0 steps, and the step slider, whose minimum is 1, then gets maximum 1.
    maximum = std::max(m, minimum);
    value = std::min(value, maximum);
}

void RgbEditorModel::Slider::setValue(int v)
{
    value = std::clamp(v, minimum, maximum);
}

RgbEditorModel::RgbEditorModel(Console &console, ColourChaseBuilder &builder, QObject *parent)
    : QObject(parent), m_show(console.showModel()), m_manager(*PlaybackQueries::of(console)),
      m_selection(console.fixtureSelection()), m_prompter(console.prompter()), m_builder(builder)
{
}

void RgbEditorModel::markChanged()
{
    chaseBuilt = false;
    emit changed();
}

void RgbEditorModel::load()
{
    stepsScrolled(hsldrNumberOfSteps.value);
    phaseScrolled(hsldrPhaseOffset.value);
    fixtureOffsetScrolled(hsldrFixtureOffset.value);
}

void RgbEditorModel::activate()
{
    setSliderRanges();
    emit changed();
}

void RgbEditorModel::cmdAddColor_Click()
{
    const std::optional<QColor> colour =
        m_prompter.chooseColour(QStringLiteral("Color"), BgrColour::toColor(m_lastColour));
    if (!colour || !colour->isValid())
        return;
    // Kept as a member so that the next colour dialog opens on the colour picked last.
    m_lastColour = BgrColour::fromColor(*colour);
    addColorToList(m_lastColour);
    refreshColorList();
    markChanged();
}

void RgbEditorModel::lblColor_Click(int index)
{
    if (index < 1 || index > int(m_colorList.size()))
        return;
    // Swatches count from 1 and the vector from 0; the check above keeps the iterator inside the
    // list.
    m_colorList.erase(m_colorList.begin() + (index - 1));
    refreshColorList();
    markChanged();
}

void RgbEditorModel::stepsScrolled(int value)
{
    hsldrNumberOfSteps.setValue(value);
    lblSteps = QString::number(hsldrNumberOfSteps.value);
    chaseSteps = hsldrNumberOfSteps.value;
    // Emits changed without markChanged: moving the thumb alone leaves chaseBuilt as it was, and
    // stepsChanged is what clears it.
    emit changed();
}

void RgbEditorModel::stepsChanged(int value)
{
    hsldrNumberOfSteps.setValue(value);
    lblSteps = QString::number(hsldrNumberOfSteps.value);
    // The minimum applies to the chase only, not to the slider or label: with the slider at 8 the
    // label reads "8" and chaseSteps becomes 20.
    chaseSteps = std::max(hsldrNumberOfSteps.value, MinimumSteps);
    // Half the selected fixtures, ties going to the even number: 5 fixtures give 2.5 and so 2,
    // while 7 give 3.5 and so 4.
    hsldrFixtureOffset.setMaximum(int(roundHalfEven(countSelectedFixtures() / 2.0)));
    hsldrPhaseOffset.setMaximum(2 * int(m_colorList.size()));
    markChanged();
}

void RgbEditorModel::phaseScrolled(int value)
{
    hsldrPhaseOffset.setValue(value);
    lblPahseOffsetNumber = QString::number(hsldrPhaseOffset.value);
    phaseOffset = hsldrPhaseOffset.value;
    markChanged();
}

void RgbEditorModel::fixtureOffsetScrolled(int value)
{
    hsldrFixtureOffset.setValue(value);
    lblFixtureOffset = QString::number(hsldrFixtureOffset.value);
    fixtureOffset = hsldrFixtureOffset.value;
    markChanged();
}

void RgbEditorModel::swatchesScrolled(int value)
{
    VSlider1.setValue(value);
    emit changed();
}

bool RgbEditorModel::currentPlaybackRuns() const
{
    return m_manager.getChaserFlag(m_show.currentPlayback);
}

int RgbEditorModel::currentPlaybackSteps() const
{
    return m_manager.getMaxSteps(m_show.currentPlayback);
}

ColourChaseBuilder::Written RgbEditorModel::build(int steps)
{
    return m_builder.createRGBChase(m_show.currentPlayback, m_colorList, steps, lblPahseOffsetNumber,
                                    lblFixtureOffset);
}

bool RgbEditorModel::cmdCreateChase_Click()
{
    // Takes chaseSteps afresh from the slider, which replaces a count that stepsChanged had raised
    // to MinimumSteps.
    stepsScrolled(hsldrNumberOfSteps.value);
    if (currentPlaybackRuns()) {
        const int m = currentPlaybackSteps();
        if (chaseSteps < m) {
            chaseSteps = m;
            // The maximum is raised before the value, or setValue would cut m back to the old
            // range. With the slider at 8 and a running playback of 32 steps, slider, label and
            // chaseSteps all end at 32; stepsChanged would lift a count below 20 to 20.
            hsldrNumberOfSteps.setMaximum(std::max(m, hsldrNumberOfSteps.minimum));
            hsldrNumberOfSteps.setValue(m);
            stepsChanged(hsldrNumberOfSteps.value);
        }
    }
    return buildCurrent();
}

bool RgbEditorModel::buildCurrent()
{
    chaseBuilt = build(chaseSteps).any();
    emit changed();
    return chaseBuilt;
}

void RgbEditorModel::clkClearProfile_Click()
{
    clearColorList();
    phaseOffset = 0;
    fixtureOffset = 0;
    // Runs the scroll handlers too, so the labels return to the cleared offsets and chaseBuilt
    // becomes false through markChanged.
    applySettingsToSliders();
    refreshColorList();
}

void RgbEditorModel::addColorToList(int32_t colour)
{
    m_colorList.push_back(colour);
}

void RgbEditorModel::clearColorList()
{
    m_colorList.clear();
}

void RgbEditorModel::refreshColorList()
{
    const int count = int(m_colorList.size());
    previewLineWidth = ColourChasePreview::lineWidth(ColourChasePreview::Height, count);
    VSlider1.setMaximum(5 * count);
    // A running playback dictates the step count. Otherwise the slider is set to two steps per
    // colour, so 4 colours give maximum and value 8; in that case chaseSteps and the label stay as
    // they are until a step handler runs.
    if (currentPlaybackRuns()) {
        chaseSteps = currentPlaybackSteps();
        hsldrNumberOfSteps.setMaximum(std::max(chaseSteps, hsldrNumberOfSteps.minimum));
        hsldrNumberOfSteps.setValue(chaseSteps);
    } else {
        hsldrNumberOfSteps.setMaximum(2 * count);
        hsldrNumberOfSteps.setValue(hsldrNumberOfSteps.maximum);
    }
    emit changed();
}

void RgbEditorModel::applySettingsToSliders()
{
    hsldrFixtureOffset.setValue(fixtureOffset);
    // Widened first so that a larger step count, such as 24 on a slider ending at 8, is not cut by
    // setValue.
    if (hsldrNumberOfSteps.maximum < chaseSteps)
        hsldrNumberOfSteps.setMaximum(chaseSteps);
    hsldrNumberOfSteps.setValue(chaseSteps);
    hsldrPhaseOffset.setValue(phaseOffset);
    // The handlers copy the held slider values back into the settings: a phaseOffset of 9 on a
    // slider ending at 6 becomes 6 in the label and the field as well.
    fixtureOffsetScrolled(hsldrFixtureOffset.value);
    stepsScrolled(hsldrNumberOfSteps.value);
    phaseScrolled(hsldrPhaseOffset.value);
}

void RgbEditorModel::setSliderRanges()
{
    const int colours = int(m_colorList.size());
    hsldrFixtureOffset.setMaximum(2 * countSelectedFixtures());
    hsldrPhaseOffset.setMaximum(2 * colours);
    hsldrNumberOfSteps.setMaximum(colours == 0 ? MinimumSteps : colours);
}

int RgbEditorModel::countSelectedFixtures() const
{
    int n = 0;
    // Fixture numbers run from 1 up to and including fixtureCount.
    for (int f = 1; f <= m_show.fixtureCount; ++f)
        n += m_selection.isSelected(f) ? 1 : 0;
    return n;
}

void RgbEditorModel::loadProfile(const RgbProfile &profile)
{
    clearColorList();
    for (int32_t colour : profile.colours)
        addColorToList(colour);
    if (profile.settings) {
        chaseSteps = profile.settings->numberOfSteps;
        phaseOffset = profile.settings->phaseOffset;
        fixtureOffset = profile.settings->fixtureOffset;
        if (currentPlaybackRuns())
            chaseSteps = currentPlaybackSteps();
    }
    // Without settings in the profile this applies the editor's present ones. refreshColorList
    // comes second and so has the last word on the step slider's range and value.
    applySettingsToSliders();
    refreshColorList();
}
