// Step timing edited cell by cell from the step grid, and the manual crossfade of the progress
// sliders.
#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include "engine/Playback.h"
#include "programming/PlaybackProgramming.h"
#include "engine/PlaybackDimmer.h"
#include "engine/PlaybackStepEdits.h"
#include <algorithm>

bool PlaybackProgramming::updateTimingValues(Playback &p, int step, int column, double value)
{
    if (step < 1 || step > p.stepCount || step > p.stepCapacity || column < 2 || column > 7)
        return false;
    const size_t j = size_t(step);
    const float seconds = float(value);
    switch (column) {
    case 2:
        p.stepFadeUp[j] = p.stepFadeUpStored[j] = seconds;
        break;
    case 3:
        p.stepFadeDown[j] = p.stepFadeDownStored[j] = seconds;
        break;
    case 4:
        p.stepDelayUp[j] = seconds;
        break;
    case 5:
        p.stepDelayDown[j] = seconds;
        break;
    case 6:
        p.stepNextStep[j] = roundToIntClamped<int32_t>(value);
        if (p.stepTimingKept[j])
            p.keptNextStep[j] = p.stepNextStep[j];
        break;
    default:
        p.stepFollow[j] = seconds;
        break;
    }
    p.stepEdits().markStepsEdited();
    emit p.sequenceDataChanged();
    return true;
}

// The present level of each channel the playback crossfades in that direction follows the slider:
// the current step's level moved by the per-tick change times the slider's tick count. The output
// is scaled by the dimmer as the run scales it.
void PlaybackProgramming::scrubCrossfade(Playback &p, int value, bool rising)
{
    const int from = p.currentStep, to = p.nextStep;
    if (from < 0 || from > p.stepCapacity || to < 0 || to > p.stepCapacity)
        return;
    const ShowModel &s = m_show;
    const std::vector<float> &change = rising ? p.channelFadeUpStep : p.channelFadeDownStep;
    const int channels = std::min(s.channelCount, int(change.size()) - 1);
    for (int c = 1; c <= channels; ++c) {
        const size_t i = size_t(c);
        if ((rising ? change[i] >= 0 : change[i] <= 0) || s.channelOwner[i] != p.myPlaybackNumber ||
            !s.channelFades[i] || p.stepLevel(c, from) == p.stepLevel(c, to))
            continue;
        const float level = float(p.stepLevel(c, from)) - change[i] * float(value);
        p.myChannelLevels[i] = level;
        const bool scaled = s.channelFadeOut[i] || p.proportionalLevel;
        const double out = scaled ? double(level) * p.dimmerFactor : double(level);
        m_edits.set(c, int32_t(std::clamp(roundHalfEven(out), 0.0, 255.0)), LiveEdit::levelOnly());
    }
    (rising ? p.fadeInProgress : p.fadeOutProgress) = value;
    p.dimmer().updateColorMixers();
}

void PlaybackProgramming::openStepTimeKeyPad(Playback &p, int step, int column)
{
    emit stepTimeKeyPad(p.myPlaybackNumber, step, column);
}
