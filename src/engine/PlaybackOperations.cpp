// The playback window's smaller operations: scene strings, the times of all steps, the fade-time
// slider, manual crossfade, the tempo tap and undo.
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackEditing.h"
#include "engine/PlaybackManager.h"
#include <algorithm>
#include <cmath>
#include <limits>

bool Playback::returnCurrentAutoGO() const
{
    if (currentStep < 0 || currentStep > stepCapacity)
        return false;
    return stepWaitForGo[size_t(currentStep)] != 0;
}

QString Playback::getSceneStringLong(int stepNumber) const
{
    const int step = stepNumber < 1 ? currentStep : stepNumber;
    if (step < 0 || step > stepCapacity) {
        m_manager.reportFailure(QStringLiteral("Error Getting Scene String:") +
                                QStringLiteral("Subscript out of range"));
        return {};
    }
    return stepCommandText[size_t(step)];
}

void Playback::setSceneStringLong(const QString &theString, int stepNumber)
{
    if (stepNumber > 0) {
        // The step grid has a header row: a step may be at most one past the last.
        if (stepNumber <= stepCount + 1) {
            if (stepNumber > stepCapacity)
                sizeStepMemory(stepNumber);
            stepCommandText[size_t(stepNumber)] = theString;
            dropKeptTiming(stepNumber);
        }
    } else if (stepNumber == 0) {
        if (currentStep == 0)
            editing().recordScene(*this, true);
        stepCommandText[1] = theString;
        dropKeptTiming(1);
    }
    markStepsEdited();
    m_show.setCurrentPlayback(int16_t(myPlaybackNumber));
    tell(NewsSequenceData);
}

void Playback::setAllFadeValues(int txtIndex)
{
    const auto typed = NumberText::wholeNumber(hooks().mainDesk->mainDeskTimeText(txtIndex));
    if (!typed || std::abs(*typed) > std::numeric_limits<float>::max() || txtIndex < 0 || txtIndex > 4)
        return;
    const float seconds = float(*typed);
    if (stepCount + 1 > stepCapacity)
        sizeStepMemory(stepCount + 1);
    for (int j = 1; j <= stepCount + 1; ++j) {
        const size_t i = size_t(j);
        switch (txtIndex) {
        case 0:
            stepFadeUp[i] = stepFadeUpStored[i] = seconds;
            break;
        case 1:
            stepFadeDown[i] = stepFadeDownStored[i] = seconds;
            break;
        case 2:
            stepDelayUp[i] = seconds;
            break;
        case 3:
            stepDelayDown[i] = seconds;
            break;
        default:
            stepFollow[i] = seconds;
            break;
        }
    }
    markStepsEdited();
    tell(NewsSequenceData);
}

void Playback::setManualCrossfade(bool theStatus)
{
    if (theStatus == manualCrossfade)
        return;
    manualCrossfade = theStatus;
    fadeFromCurrentFadeUpTime = fadeFromCurrentFadeDownTime = 1.0f;
    if (!theStatus) {
        if (!timerStatus)
            stepAdvance();
        fadeInProgress = fadeOutProgress = 10000;
    }
}

void Playback::setFadeTimeSliderValue(int theValue)
{
    fadeTimeSliderValue = theValue;
    vsliderFadeTime_Scroll();
    showFadetimeOnMain();
    tell(NewsState);
}

void Playback::increaseFadeTimeSliderValue()
{
    if (fadeTimeSliderValue + 10 >= 5000)
        return;
    fadeTimeSliderValue += 5;
    useSequenceFadeTime = false;
    vsliderFadeTime_Scroll();
    showFadetimeOnMain();
    tell(NewsState);
}

void Playback::decreaseFadeTimeSliderValue()
{
    if (fadeTimeSliderValue - 10 <= 0)
        return;
    fadeTimeSliderValue -= 5;
    vsliderFadeTime_Scroll();
    showFadetimeOnMain();
    tell(NewsState);
}

void Playback::recieveTheBeat(bool fromMain)
{
    if (!fromMain && triggerOption != 2)
        return;
    editing().cmbBeatSync_Click(*this);
    showFadetimeOnMain();
}

// --- undo: snapshots of the levels and step commands, newest last --------------------------------------

int Playback::addUndo()
{
    if (stepCount <= 0)
        return 0;
    clsUndoElements snapshot;
    snapshot.setChaser(stepCount, stepLevels, levelStride(), stepCommandText);
    undoList.push_back(std::move(snapshot));
    return int(undoList.size());
}

void Playback::clearUndo()
{
    std::vector<clsUndoElements>().swap(undoList);
}

int Playback::undo()
{
    if (undoList.empty())
        return 0;
    const clsUndoElements snapshot = std::move(undoList.back());
    undoList.pop_back();
    restoreSnapshot(snapshot);
    return int(undoList.size());
}

// The snapshot brings its own bounds; the step memory keeps its own layout, so a level goes back to
// its channel and step and whatever the snapshot did not hold is empty. The times are not part of a
// snapshot: the memory grows to the restored step count so that they stay readable.
void Playback::restoreSnapshot(const clsUndoElements &snapshot)
{
    stepCount = std::max(snapshot.theMaxSteps, 0);
    if (stepCount > stepCapacity)
        sizeStepMemory(stepCount);
    const std::vector<int32_t> levels = snapshot.getChaser();
    const size_t from = size_t(std::max(snapshot.levelStride(), 1));
    const size_t to = size_t(levelStride());
    const size_t steps = std::min(levels.size() / from, stepLevels.size() / to);
    const size_t channels = std::min(from, to);
    std::fill(stepLevels.begin(), stepLevels.end(), 0);
    for (size_t j = 0; j < steps; ++j)
        std::copy_n(levels.begin() + ptrdiff_t(j * from), channels, stepLevels.begin() + ptrdiff_t(j * to));
    const std::vector<QString> texts = snapshot.getSceneString();
    for (size_t i = 0; i < stepCommandText.size(); ++i)
        stepCommandText[i] = i < texts.size() ? texts[i] : QString();
}

void Playback::displaySequenceData()
{
    tell(NewsSequenceData);
}
