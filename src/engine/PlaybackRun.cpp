// The run of a playback: one tick of the master clock, the step advance, GO and the step buttons.
// The per-channel crossfade is PlaybackFade's, the dimmer PlaybackDimmer's, what the run shows
// PlaybackDisplay's.
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackDimmer.h"
#include "engine/PlaybackDisplay.h"
#include "engine/PlaybackFade.h"
#include "engine/PlaybackFromCurrent.h"
#include "engine/PlaybackEditing.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackManager.h"
#include "engine/PlaybackStepGrid.h"
#include "engine/TransitionShare.h"
#include <algorithm>

namespace {
// The main desk's step label turns green when a step is reached.
constexpr int StepReachedColour = 0xFF00;
} // namespace

// --- one tick ---------------------------------------------------------------------------------------------

void Playback::tmrPlayBackEvent_Timer(int periods)
{
    // A step command or the end of a fade-out waits for the frame's second half: the run goes on
    // from where the command or the end leaves it, not frames later.
    if (!timerStatus || manualCrossfade || m_retired || waitingForUserInterface())
        return;
    m_ranSinceLoad = true;
    // A late frame runs the periods it missed one after the other: the counters, the per-channel
    // changes and the step advance then land where an on-time clock would have put them.
    for (int i = 0; i < std::max(periods, 1); ++i) {
        if (i > 0 && (!timerStatus || manualCrossfade || m_retired || waitingForUserInterface()))
            break;
        if (runTransitionCounters()) {
            fade().fadeMyChannels();
            const bool complete = delayOutTicks <= float(delayOutProgress) && delayInTicks <= float(delayInProgress) &&
                                  fadeInTicks <= float(fadeInProgress) && fadeOutTicks <= float(fadeOutProgress);
            if (complete)
                endOfTransition();
        }
    }
    // A step command may have closed this playback.
    if (!m_retired)
        tell(NewsTicked);
}

// --- what the run tells the windows -----------------------------------------------------------------------


void Playback::runWaitingAction()
{
    if (m_retired)
        return;
    if (std::exchange(m_fadeOutEnding, false)) {
        finishFadeOut();
        return;
    }
    const int step = std::exchange(m_commandStep, -1);
    if (step >= 0)
        runStepCommandNow(step);
}

// Follow, then both delays side by side, then both fades. False while the follow time holds the step.
bool Playback::runTransitionCounters()
{
    const bool current = m_show.currentPlayback == myPlaybackNumber;
    if (followTicks > float(followProgress)) {
        ++followProgress;
        if (current)
            tell(NewsFollowProgress);
        followDone = false;
    } else {
        followDone = true;
    }
    if (stopAndClearAfterFadeOut)
        followDone = true; // a fade-out has no follow time
    if (!followDone)
        return false;

    delayInDone = !(delayInTicks > float(delayInProgress));
    if (!delayInDone)
        ++delayInProgress;
    delayOutDone = !(delayOutTicks > float(delayOutProgress));
    if (!delayOutDone)
        ++delayOutProgress;
    // A fade counts from the tick on which its delay is found over.
    if (delayInDone)
        ++fadeInProgress;
    if (delayOutDone)
        ++fadeOutProgress;
    return true;
}

void Playback::endOfTransition()
{
    if (stopAndClearAfterFadeOut) {
        finishFadeOut();
        return;
    }
    // The next transition starts from nothing: the step advance shows its progress already, and a
    // shorter fade must not show the end of this one clamped into its range (a full bar).
    fadeInProgress = fadeOutProgress = 0;
    bool keepOutput = false;
    advanceStep(keepOutput);
    if (m_retired)
        return;
    // Again: the step command may have moved them.
    fadeInProgress = fadeOutProgress = delayInProgress = delayOutProgress = 0;
    if (stopAfterStep)
        timerStatus = false;
    if (currentStep > 0 && currentStep <= stepCapacity && stepWaitForGo[size_t(currentStep)])
        timerStatus = false; // shown, and waiting for GO to start its transition
    if (!timerStatus)
        tell(NewsState);
}

void Playback::finishFadeOut()
{
    // Emptying the playback tells the buttons, the video layers and every window: the frame's second
    // half does it, and the playback stands at the end of its fade until then.
    if (inClockHalf()) {
        m_fadeOutEnding = true;
        m_host.waitForUserInterface(*this);
        return;
    }
    PlaybackManager &manager = m_manager;
    manager.hooks().buttonPresses->doneWithFade(false);
    manager.hooks().videoLayers->mediaDoneWithFade(theSequenceFilename);
    editing().clearsequence(*this);
    manualCrossfade = false;
    overRideCrossFadeTimes = false;
    stopAndClearAfterFadeOut = false;
    setPriority(5);
    hide();
    m_show.setCurrentPlayback(int16_t(manager.queries().returnFirstPlayback()));
    manager.frameIndex().invalidate();
}

// --- the step advance ----------------------------------------------------------------------------------------

void Playback::advanceStep(bool &keepOutput)
{
    if (m_retired)
        return;
    crossfadeFromCurrentShown = false;
    delayOutProgress = delayInProgress = followProgress = 0;
    dimmer().recomputeDimmerFactor();
    previousStep = currentStep;
    fade().m_loggedFadeError.clear();
    chooseNextSteps();
    const auto inMemory = [this](int step) { return step >= 0 && step <= stepCapacity; };
    if (!inMemory(currentStep) || !inMemory(nextStep)) {
        timerStatus = false;
        m_manager.reportFailure(QStringLiteral("Error in Sequence Step, Sequence Data has an Error") +
                                QStringLiteral("Subscript out of range"));
        tell(NewsState);
        return;
    }
    if (!appendingStep && !keepOutput)
        snapToCurrentStep();
    fadingFromCurrent = false;
    giveBackBorrowedStep();
    fade().calculateStepFadeValues();
    if (!continuousRun)
        timerStatus = false; // Play Trigger: every step waits
    display().showStepNumber();
    display().resetProgressSliders();
    dimmer().updateColorMixers();
    stepGridClicked = false;
    tell(NewsState);
    runStepCommand(currentStep);
}

// A link outside the sequence is no link: following it would fade toward an unused step.
void Playback::chooseNextSteps()
{
    const int n = stepCount;
    int c = currentStep;
    // The sequence shrank under a running playback (steps deleted, a shorter sequence loaded, a step
    // command): a step past the end goes on as the last step does, else the run would stand still.
    if (c > n && !appendingStep)
        c = n;
    const auto link = [this, n](int step) {
        if (step < 0 || step > stepCapacity)
            return 0;
        const int k = stepNextStep[size_t(step)];
        return k >= 1 && k <= n ? k : 0;
    };
    if (c < n) {
        const int k = c >= 0 && c <= stepCapacity ? stepNextStep[size_t(c)] : 0;
        if (k >= 1 && k <= n && !stepGridClicked) {
            c = k;
            // Onto the last step the link of the last step counts, else the loop to step 1.
            nextStep = link(k) > 0 ? link(k) : (k < n ? k + 1 : 1);
        } else if (stepGridClicked) {
            if (k <= n)
                nextStep = 1;
        } else {
            ++c;
            nextStep = c < n ? c + 1 : (link(n) > 0 ? link(n) : 1);
        }
    } else if (n == 1) {
        c = 1;
        nextStep = 1;
    } else if (c == n && !appendingStep) {
        if (link(n) == 0 && !stepGridClicked) {
            c = 1;
            nextStep = 2;
        } else {
            c = link(n);
            nextStep = std::min(c + 1, n);
        }
    }
    currentStep = c;
}

void Playback::snapToCurrentStep()
{
    ShowModel &s = m_show;
    PlaybackFrameIndex &index = m_manager.frameIndex();
    index.refreshChannelClasses();
    const uint8_t *patched = index.patched();
    const int32_t *levels = stepRow(currentStep);
    const int me = myPlaybackNumber;
    const double factor = dimmerFactor;
    int32_t *values = s.channelValues.data();
    const int16_t *owner = s.channelOwner.data();
    const uint8_t *held = s.channelSpotlight.data();
    const uint8_t *edited = s.channelEdited.data();
    float *mine = myChannelLevels.untracked().data();
    fade().planStepChange();
    m_reach.forEachBlock([&](int, int first, int last) {
        for (int c = first; c <= last; ++c) {
            if (!patched[c] || held[c] || edited[c])
                continue;
            const int32_t level = levels[c];
            if (owner[c] == me)
                values[c] = fade().isScaled(c) ? int32_t(roundHalfEven(level * factor)) : level;
            mine[c] = float(level);
        }
    });
    m_reach.heldInPlan();
    // The step's blocks as the plan just saw them: the grand master copies those, not the show.
    hooks().stepLevels.onClockThread()->setMyValuemem(levels, s.channelCount, m_reach.levelBlocks(currentStep));
}

// A borrow of another step than the one kept gives that one back first: each step gets back what it
// held before its first borrow, however often it is borrowed before the advance.
void Playback::borrowStep(int step)
{
    if (m_borrowed.step != step) {
        giveBackBorrowedStep();
        m_borrowed.step = step;
    }
}

void Playback::keepBorrowedLevels()
{
    const int step = m_borrowed.step;
    if (m_borrowed.levelsKept || step < 0 || step > stepCapacity)
        return;
    // The whole row: a capture writes some channels, and the rest must come back as they were too.
    const int32_t *row = stepRow(step);
    std::copy(row, row + borrowedRowLength(), m_borrowed.levels.begin());
    m_borrowed.levelsKept = true;
}

// Step 0 is the crossfade's own: its times are nobody's to keep.
void Playback::keepBorrowedTimes()
{
    const int step = m_borrowed.step;
    if (m_borrowed.timesKept || step < 1 || step > stepCapacity)
        return;
    m_borrowed.fadeUp = stepFadeUp[size_t(step)];
    m_borrowed.fadeDown = stepFadeDown[size_t(step)];
    m_borrowed.timesKept = true;
}

// The row as far as both the step memory and the kept copy reach (the show's channels may have
// changed under a running crossfade).
size_t Playback::borrowedRowLength() const
{
    return std::min({size_t(m_levelStride), size_t(m_show.channelCount) + 1, m_borrowed.levels.size()});
}

// A step the sequence lost meanwhile gets nothing back: its levels would land in a spare step.
void Playback::giveBackBorrowedStep()
{
    const int step = std::exchange(m_borrowed.step, -1);
    const bool levels = std::exchange(m_borrowed.levelsKept, false);
    const bool times = std::exchange(m_borrowed.timesKept, false);
    if (step < 0 || step > stepCapacity)
        return;
    if (levels && step <= stepCount)
        std::copy_n(m_borrowed.levels.begin(), borrowedRowLength(), &stepLevel(0, step));
    if (times && step >= 1) {
        stepFadeUp[size_t(step)] = m_borrowed.fadeUp;
        stepFadeDown[size_t(step)] = m_borrowed.fadeDown;
    }
}

void Playback::runStepCommand(int step)
{
    if (!timerStatus || step < 0 || step > stepCapacity)
        return;
    if (stepCommandText[size_t(step)].trimmed().isEmpty())
        return;
    // A command loads sequences and opens windows: the frame's second half runs it.
    if (inClockHalf()) {
        m_commandStep = step;
        m_host.waitForUserInterface(*this);
        return;
    }
    runStepCommandNow(step);
}

void Playback::runStepCommandNow(int step)
{
    if (step < 0 || step > stepCapacity)
        return;
    const QString command = stepCommandText[size_t(step)];
    if (command.trimmed().isEmpty())
        return;
    const QString sequence = theSequenceFilename;
    const int alpha = int(roundHalfEven(dimmerFactor * 255.0));
    const QString failure = m_manager.runStepCommand(command, myPlaybackNumber, sequence);
    if (!failure.isEmpty()) {
        stopOnStepCommandFailure(failure);
        return;
    }
    hooks().videoLayers->updateTransperancy(sequence, alpha);
}

// Logged, not boxed (this runs inside a tick); the playback stops rather than repeat the fault.
void Playback::stopOnStepCommandFailure(const QString &failure)
{
    timerStatus = false;
    m_manager.reportFailure(QStringLiteral("Error in Sequence Step, Sequence Data has an Error") + failure);
    tell(NewsState);
}



void Playback::showStepOnMain(bool reached)
{
    if (m_show.currentPlayback != myPlaybackNumber || m_retired)
        return;
    hooks().mainDesk->showMainStepNumber(display().m_deskTexts.stepLabel(currentStep, stepCount), StepReachedColour);
    if (reached)
        display().showFadetimeOnMain();
}




// --- GO and the step buttons --------------------------------------------------------------------------------

void Playback::cmdGo_Click()
{
    // Run again after a Stop: a page button of this sequence shows it running again.
    const bool restarted = m_stoppedAfterRun && !timerStatus && !theSequenceFilename.isEmpty();
    m_stoppedAfterRun = false;
    fade().calculateStepFadeValues();
    if (currentStep == 0 || currentStep == stepCount)
        fromCurrent().fadeFromCurrent(1, false, 0);
    if (m_retired)
        return;
    startRun();
    stopAfterStep = false;
    recordPlusLast = false;
    tell(NewsState);
    if (restarted)
        hooks().buttonPresses->playbackRunChanged(myPlaybackNumber);
}

void Playback::stepAdvance()
{
    bool keepOutput = false;
    advanceStep(keepOutput);
}

void Playback::cmdFoward_Click()
{
    timerStatus = false;
    stopAfterStep = true;
    recordPlusLast = false;
    fadeInProgress = fadeOutProgress = delayInProgress = delayOutProgress = 0;
    fade().calculateStepFadeValues();
    delayInTicks = delayOutTicks = followTicks = 0;
    stepAdvance();
}

void Playback::cmdBack_Click()
{
    timerStatus = false;
    stopAfterStep = true;
    recordPlusLast = false;
    // The advance moves on by one, so start from the step before the previous one.
    currentStep = std::max(currentStep, 2) - 2;
    fadeInProgress = fadeOutProgress = delayInProgress = delayOutProgress = 0;
    fade().calculateStepFadeValues();
    stepAdvance();
}

void Playback::cmdClear_Click()
{
    // A playback that ran its sequence may be a page button's: the button must stop looking as if it
    // played. One emptied first (the end of a fade-out, a new sequence) is told by whoever emptied it.
    const bool ran = (timerStatus || m_ranSinceLoad) && !theSequenceFilename.isEmpty();
    turnOffWingIndicators();
    timerStatus = false;
    m_pausedByToggle = false; // stopped, not paused
    display().clearProgress();
    m_ranSinceLoad = false;
    recordPlusLast = false;
    currentStep = 0;
    nextStep = 1;
    // The desk shows a stopped current playback on no step, as it shows one loaded and not yet run,
    // rather than keep the step and scene the run was stopped at; the window's own label reads 0.
    display().showFadetimeOnMain();
    stepLabelText = {};
    ShowModel &s = showModel();
    for (int c = 1; c <= s.channelCount; ++c) {
        if (s.channelOwner[size_t(c)] != myPlaybackNumber || s.channelSpotlight[size_t(c)])
            continue;
        const QString &function = s.channelFunction[size_t(c)];
        const int rest = (function == QLatin1String("pan") || function == QLatin1String("tilt")) ? 128 : 0;
        s.channelValues[size_t(c)] = rest;
        myChannelLevels[size_t(c)] = float(rest);
        s.channelEdited[size_t(c)] = 0;
    }
    dimmer().changeDimmerValue(100);
    fade().calculateStepFadeValues();
    dimmer().updateColorMixers();
    stopAfterStep = false;
    tell(NewsState);
    m_stoppedAfterRun = m_stoppedAfterRun || ran;
    if (ran)
        hooks().buttonPresses->playbackRunChanged(myPlaybackNumber);
    if (hooks().scheduler->myRecordMode())
        hooks().scheduler->recordPlaybackEvent(QStringLiteral("Not Apllicable"), QStringLiteral("Stop Playback"),
                                                myPlaybackNumber);
}

void Playback::cmdPause_Click()
{
    setTimerStatus();
    if (hooks().scheduler->myRecordMode())
        hooks().scheduler->recordPlaybackEvent(QStringLiteral("Not Apllicable"), QStringLiteral("Pause Playback"),
                                                myPlaybackNumber);
}

void Playback::turnOffWingIndicators()
{
    ControlWingHooks &wing = *hooks().controlWing;
    // The GO lamps of the eight main-desk playbacks: notes 52, 57 .. 87 (nothing goes out while the
    // wing is away).
    for (int i = 1; i <= ShowModel::LabelledPlaybacks; ++i)
        wing.sendNoteOff(1, 47 + 5 * i, 0);
}

void Playback::setCurrentStep(int theStep)
{
    // No bounds here: the run and the recorder check the step before they use it.
    currentStep = theStep;
    display().showFadetimeOnMain();
    tell(NewsState);
}

// --- shown elsewhere: the main desk's time display (the fade-time slider is in PlaybackTempo.cpp) -----------


