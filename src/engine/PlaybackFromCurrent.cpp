// Starting and stopping a playback from what the stage shows: the present output is captured into
// one step of the playback (the borrowed step) and the playback crossfades from there, either into
// its sequence or, to stop, toward what the other playbacks hold. The borrowed step gets its own
// levels and fade times back at the next step advance.
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackDimmer.h"
#include "engine/PlaybackFade.h"
#include "engine/PlaybackFromCurrent.h"
#include "engine/PlaybackManager.h"
#include <algorithm>

namespace {
// Progress far past any fade: the transition counts as complete.
constexpr int Complete = 10000;
} // namespace

// The present output becomes the step's levels (the step's own are kept to give back at the next
// advance) and the levels the fade starts from.
void PlaybackFromCurrent::captureStageIntoStep(int step)
{
    m_playback.borrowStep(step);
    m_playback.keepBorrowedLevels();
    m_playback.dimmer().recomputeDimmerFactor();
    ShowModel &s = m_playback.m_show;
    PlaybackFrameIndex &index = m_playback.m_manager.frameIndex();
    index.refreshChannelClasses();
    const uint8_t *patched = index.patched();
    const double factor = m_playback.dimmerFactor;
    for (int c = 1; c <= s.channelCount; ++c) {
        if (!patched[c])
            continue;
        const size_t i = size_t(c);
        const int32_t shown = s.channelValues[i];
        // The tick multiplies scaled channels by the factor again: capture them divided by it.
        if (!m_playback.fade().isScaled(c)) {
            m_playback.stepLevel(c, step) = shown;
            m_playback.myChannelLevels[i] = float(shown);
        } else if (factor > 0) {
            m_playback.stepLevel(c, step) = int32_t(roundHalfEven(shown / factor));
            m_playback.myChannelLevels[i] = float(shown / factor);
        } else {
            m_playback.stepLevel(c, step) = 0;
            m_playback.myChannelLevels[i] = 0;
        }
    }
}

void PlaybackFromCurrent::fadeFromCurrent(int fadeTo, bool flag, int fromStep)
{
    if (m_playback.m_retired)
        return;
    if (fadeTo == -1)
        fadeTo = m_playback.currentStep > 0 ? m_playback.currentStep : 1;
    const auto inMemory = [this](int step) { return step >= 0 && step <= m_playback.stepCapacity; };
    if (fromStep > 0) {
        m_playback.currentStep = fromStep;
        if (!inMemory(m_playback.currentStep))
            return;
        if (m_playback.overRideCrossFadeTimes)
            borrowStepTimes(m_playback.fadeFromCurrentFadeUpTime, m_playback.fadeFromCurrentFadeDownTime);
    } else if (fromStep == 0) {
        if (!inMemory(m_playback.currentStep))
            return;
        // A crossfade into a sequence has one time for rising and falling channels.
        borrowStepTimes(m_playback.fadeFromCurrentFadeUpTime, m_playback.fadeFromCurrentFadeUpTime);
        m_playback.crossfadeFromCurrentShown = true;
    }
    if (!inMemory(m_playback.currentStep))
        return;
    m_playback.fade().m_loggedFadeError.clear();

    if (!m_playback.hooks().shapeGenerator->shapeGeneratorBusy()) {
        captureStageIntoStep(m_playback.currentStep);
        m_playback.fadingFromCurrent = true;
        m_playback.nextStep = fadeTo;
    }

    if (!m_playback.timerStatus)
        m_playback.fadeInProgress = m_playback.fadeOutProgress = m_playback.delayInProgress = m_playback.delayOutProgress = 0;
    else if (!m_playback.overRideCrossFadeTimes)
        m_playback.fadeInProgress = m_playback.fadeOutProgress = m_playback.delayInProgress = m_playback.delayOutProgress = Complete;
    m_playback.fade().calculateStepFadeValues();
    m_playback.delayOutTicks = m_playback.delayInTicks = 0;
    if (!flag)
        m_playback.fadeInProgress = m_playback.fadeOutProgress = Complete; // a cut: the next tick writes the target

    // Always the command of step 1, whichever step the crossfade goes to.
    if (m_playback.stepCapacity >= 1 && !m_playback.stepCommandText[1].trimmed().isEmpty()) {
        const QString failure = m_playback.m_manager.runStepCommand(m_playback.stepCommandText[1], m_playback.myPlaybackNumber, m_playback.theSequenceFilename);
        if (m_playback.m_retired)
            return;
        if (!failure.isEmpty()) {
            m_playback.stopOnStepCommandFailure(failure);
            return;
        }
    }
    m_playback.startRun();
    m_playback.tell(Playback::NewsState);
}

// The crossfade's times go into the step it borrows, the current one, which keeps its own to get back
// at the next advance.
void PlaybackFromCurrent::borrowStepTimes(float fadeUp, float fadeDown)
{
    Playback &p = m_playback;
    const int step = p.currentStep;
    p.borrowStep(step);
    p.keepBorrowedTimes();
    p.stepFadeUp[size_t(step)] = fadeUp;
    p.stepFadeDown[size_t(step)] = fadeDown;
}

void PlaybackFromCurrent::fadeFromCurrentOveride(int fadeTo)
{
    // Borrow the step before fadeTo, so that the advance ending the crossfade lands on fadeTo.
    // Any step below 1 borrows no step (-1), also the lowest number an outside caller may send.
    fadeFromCurrent(fadeTo, true, std::max(fadeTo, 0) - 1);
}

void PlaybackFromCurrent::fadeOutFromCurrent(bool flag, int fromStep)
{
    if (m_playback.m_retired)
        return;
    if (fromStep > 0)
        m_playback.currentStep = fromStep;
    // The target is the first spare step beyond the sequence.
    if (m_playback.currentStep < 0 || m_playback.currentStep > m_playback.stepCapacity || m_playback.stepCount + 1 > m_playback.stepCapacity) {
        m_playback.m_manager.reportFailure(QStringLiteral(" Fade From ") + QStringLiteral("Subscript out of range"));
        return;
    }
    const size_t s = size_t(m_playback.currentStep);
    if (fromStep >= 0) {
        if (m_playback.overRideCrossFadeTimes) {
            m_playback.stepFadeUp[s] = m_playback.fadeFromCurrentFadeUpTime;
            m_playback.stepFadeDown[s] = m_playback.fadeFromCurrentFadeDownTime;
        } else if (!m_playback.fadeFromCurrentScene) {
            flag = false; // stored without a crossfade: it stops without one
        }
        if (fromStep == 0)
            m_playback.crossfadeFromCurrentShown = true;
    }
    if (!m_playback.overRideCrossFadeTimes)
        m_playback.stepFadeUp[s] = m_playback.stepFadeDown[s] = m_playback.fadeFromCurrentFadeDownTime;
    m_playback.fade().m_loggedFadeError.clear();

    captureForFadeOut();
    if (m_playback.fadingFromCurrent)
        m_playback.fadeInProgress = m_playback.fadeOutProgress = m_playback.delayInProgress = m_playback.delayOutProgress = 0;
    m_playback.fadingFromCurrent = true;
    m_playback.nextStep = m_playback.stepCount + 1;
    buildFadeOutTarget();

    m_playback.fade().calculateStepFadeValues();
    m_playback.delayOutTicks = m_playback.delayInTicks = 0;
    m_playback.fadeInProgress = m_playback.fadeOutProgress = 0;
    if (!flag)
        m_playback.fadeInProgress = m_playback.fadeOutProgress = m_playback.followProgress = Complete;
    m_playback.stopAndClearAfterFadeOut = true;
    m_playback.startRun();
    m_playback.tell(Playback::NewsState);
}

// The fade-out writes unscaled levels: what is on stage is captured as it stands.
void PlaybackFromCurrent::captureForFadeOut()
{
    ShowModel &s = m_playback.m_show;
    PlaybackFrameIndex &index = m_playback.m_manager.frameIndex();
    index.refreshChannelClasses();
    const uint8_t *patched = index.patched();
    const int step = m_playback.currentStep;
    m_playback.borrowStep(step);
    m_playback.keepBorrowedLevels();
    for (int c = 1; c <= s.channelCount; ++c) {
        if (!patched[c] || s.channelOwner[size_t(c)] != m_playback.myPlaybackNumber)
            continue;
        m_playback.stepLevel(c, step) = s.channelValues[size_t(c)];
        m_playback.myChannelLevels[size_t(c)] = float(s.channelValues[size_t(c)]);
    }
}

// Each channel fades toward what another visible playback gives it in its current step; an
// intensity channel nobody else holds fades to 0, any other channel keeps its level.
void PlaybackFromCurrent::buildFadeOutTarget()
{
    const uint8_t *panOrTilt = m_playback.m_manager.frameIndex().panOrTilt();
    const int from = m_playback.currentStep;
    const int to = m_playback.nextStep;
    const double factor = m_playback.dimmerFactor;
    for (int c = 1; c <= m_playback.m_show.channelCount; ++c) {
        bool stacked = false;
        const int v = m_playback.m_manager.queries().returnValueforStep1(c, m_playback.myPlaybackNumber, stacked);
        int32_t &target = m_playback.stepLevel(c, to);
        if (m_playback.fade().isScaled(c)) {
            const int32_t scaled = int32_t(roundHalfEven(v * factor));
            target = scaled == -1 ? 0 : scaled;
        } else if (panOrTilt[c]) {
            target = stacked && v > 0 ? v : m_playback.stepLevel(c, from); // the fixture does not move
        } else {
            target = stacked ? v : m_playback.stepLevel(c, from);
        }
        m_playback.channelFadeMark[size_t(c)] = stacked;
    }
}
