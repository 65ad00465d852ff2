// Starting and stopping a playback from what the stage shows: the present output is captured into
// one step of the playback (the borrowed step) and the playback crossfades from there, either into
// its sequence or, to stop, toward what the other playbacks hold. The borrowed step gets its own
// levels back at the next step advance.
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include <algorithm>

namespace {
// Progress far past any fade: the transition counts as complete.
constexpr int Complete = 10000;
} // namespace

// The present output becomes the step's levels (the step's own are kept to give back at the next
// advance) and the levels the fade starts from.
void Playback::captureStageIntoStep(int step)
{
    recomputeDimmerFactor();
    ShowModel &s = m_show;
    PlaybackFrameIndex &index = m_manager.frameIndex();
    index.refreshChannelClasses();
    const uint8_t *patched = index.patched();
    const double factor = dimmerFactor;
    for (int c = 1; c <= s.channelCount; ++c) {
        if (!patched[c])
            continue;
        const size_t i = size_t(c);
        savedStepLevels[i] = stepLevel(c, step);
        const int32_t shown = s.channelValues[i];
        // The tick multiplies scaled channels by the factor again: capture them divided by it.
        if (!isScaled(c)) {
            stepLevel(c, step) = shown;
            myChannelLevels[i] = float(shown);
        } else if (factor > 0) {
            stepLevel(c, step) = int32_t(roundHalfEven(shown / factor));
            myChannelLevels[i] = float(shown / factor);
        } else {
            stepLevel(c, step) = 0;
            myChannelLevels[i] = 0;
        }
    }
}

void Playback::fadeFromCurrent(int fadeTo, bool flag, int fromStep)
{
    if (m_retired)
        return;
    if (fadeTo == -1)
        fadeTo = currentStep > 0 ? currentStep : 1;
    const auto inMemory = [this](int step) { return step >= 0 && step <= stepCapacity; };
    if (fromStep > 0) {
        currentStep = fromStep;
        if (!inMemory(currentStep))
            return;
        if (overRideCrossFadeTimes) {
            stepFadeUp[size_t(currentStep)] = fadeFromCurrentFadeUpTime;
            stepFadeDown[size_t(currentStep)] = fadeFromCurrentFadeDownTime;
        }
    } else if (fromStep == 0) {
        if (!inMemory(currentStep))
            return;
        // A crossfade into a sequence has one time for rising and falling channels.
        stepFadeUp[size_t(currentStep)] = fadeFromCurrentFadeUpTime;
        stepFadeDown[size_t(currentStep)] = fadeFromCurrentFadeUpTime;
        crossfadeFromCurrentShown = true;
    }
    if (!inMemory(currentStep))
        return;
    m_loggedFadeError.clear();

    if (!hooks().shapeGenerator->shapeGeneratorBusy()) {
        captureStageIntoStep(currentStep);
        fadingFromCurrent = true;
        savedStepNumber = currentStep;
        nextStep = fadeTo;
    }

    if (!timerStatus)
        fadeInProgress = fadeOutProgress = delayInProgress = delayOutProgress = 0;
    else if (!overRideCrossFadeTimes)
        fadeInProgress = fadeOutProgress = delayInProgress = delayOutProgress = Complete;
    calculateStepFadeValues();
    delayOutTicks = delayInTicks = 0;
    if (!flag)
        fadeInProgress = fadeOutProgress = Complete; // a cut: the next tick writes the target

    // Always the command of step 1, whichever step the crossfade goes to.
    if (stepCapacity >= 1 && !stepCommandText[1].trimmed().isEmpty()) {
        const QString failure = m_manager.runStepCommand(stepCommandText[1], myPlaybackNumber, theSequenceFilename);
        if (m_retired)
            return;
        if (!failure.isEmpty()) {
            stopOnStepCommandFailure(failure);
            return;
        }
    }
    startRun();
    tell(NewsState);
}

void Playback::fadeFromCurrentOveride(int fadeTo)
{
    // Borrow the step before fadeTo, so that the advance ending the crossfade lands on fadeTo.
    // Any step below 1 borrows no step (-1), also the lowest number an outside caller may send.
    fadeFromCurrent(fadeTo, true, std::max(fadeTo, 0) - 1);
}

void Playback::fadeOutFromCurrent(bool flag, int fromStep)
{
    if (m_retired)
        return;
    if (fromStep > 0)
        currentStep = fromStep;
    // The target is the first spare step beyond the sequence.
    if (currentStep < 0 || currentStep > stepCapacity || stepCount + 1 > stepCapacity) {
        m_manager.reportFailure(QStringLiteral(" Fade From ") + QStringLiteral("Subscript out of range"));
        return;
    }
    const size_t s = size_t(currentStep);
    if (fromStep >= 0) {
        if (overRideCrossFadeTimes) {
            stepFadeUp[s] = fadeFromCurrentFadeUpTime;
            stepFadeDown[s] = fadeFromCurrentFadeDownTime;
        } else if (!fadeFromCurrentScene) {
            flag = false; // stored without a crossfade: it stops without one
        }
        if (fromStep == 0)
            crossfadeFromCurrentShown = true;
    }
    if (!overRideCrossFadeTimes)
        stepFadeUp[s] = stepFadeDown[s] = fadeFromCurrentFadeDownTime;
    m_loggedFadeError.clear();

    captureForFadeOut();
    if (fadingFromCurrent)
        fadeInProgress = fadeOutProgress = delayInProgress = delayOutProgress = 0;
    fadingFromCurrent = true;
    savedStepNumber = currentStep;
    nextStep = stepCount + 1;
    buildFadeOutTarget();

    calculateStepFadeValues();
    delayOutTicks = delayInTicks = 0;
    fadeInProgress = fadeOutProgress = 0;
    if (!flag)
        fadeInProgress = fadeOutProgress = followProgress = Complete;
    stopAndClearAfterFadeOut = true;
    startRun();
    tell(NewsState);
}

// The fade-out writes unscaled levels: what is on stage is captured as it stands.
void Playback::captureForFadeOut()
{
    ShowModel &s = m_show;
    PlaybackFrameIndex &index = m_manager.frameIndex();
    index.refreshChannelClasses();
    const uint8_t *patched = index.patched();
    const int step = currentStep;
    for (int c = 1; c <= s.channelCount; ++c) {
        if (!patched[c] || s.channelOwner[size_t(c)] != myPlaybackNumber)
            continue;
        savedStepLevels[size_t(c)] = stepLevel(c, step);
        stepLevel(c, step) = s.channelValues[size_t(c)];
        myChannelLevels[size_t(c)] = float(s.channelValues[size_t(c)]);
    }
}

// Each channel fades toward what another visible playback gives it in its current step; an
// intensity channel nobody else holds fades to 0, any other channel keeps its level.
void Playback::buildFadeOutTarget()
{
    const uint8_t *panOrTilt = m_manager.frameIndex().panOrTilt();
    const int from = currentStep;
    const int to = nextStep;
    const double factor = dimmerFactor;
    for (int c = 1; c <= m_show.channelCount; ++c) {
        bool stacked = false;
        const int v = m_manager.queries().returnValueforStep1(c, myPlaybackNumber, stacked);
        int32_t &target = stepLevel(c, to);
        if (isScaled(c)) {
            const int32_t scaled = int32_t(roundHalfEven(v * factor));
            target = scaled == -1 ? 0 : scaled;
        } else if (panOrTilt[c]) {
            target = stacked && v > 0 ? v : stepLevel(c, from); // the fixture does not move
        } else {
            target = stacked ? v : stepLevel(c, from);
        }
        channelFadeMark[size_t(c)] = stacked;
    }
}
