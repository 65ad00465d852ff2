// The step data written and read one value at a time, and the undo snapshots of the levels.
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "engine/Playback.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackStepEdits.h"
#include "engine/PlaybackEditing.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackHost.h"
#include "engine/PlaybackManager.h"
#include "engine/clsUndoElements.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

int PlaybackStepEdits::returnValueOfStep1(int theChannel) const
{
    if (theChannel < 1 || theChannel > m_playback.m_show.channelCount || !std::as_const(m_playback.myChannels)[size_t(theChannel)])
        return -1;
    if (m_playback.currentStep < 0 || m_playback.currentStep > m_playback.stepCapacity)
        return -1;
    return m_playback.stepLevel(theChannel, m_playback.currentStep);
}

void PlaybackStepEdits::setSceneNameForPlayback(int stepNumber, const QString &scenename)
{
    // Step 0 is the current step (the main window's name box); a step beyond the sequence is ignored.
    const int step = stepNumber == 0 ? m_playback.currentStep : stepNumber;
    if (step < 0 || step > m_playback.stepCount || step > m_playback.stepCapacity)
        return;
    m_playback.stepSceneName[size_t(step)] = scenename;
    markStepsEdited();
    m_playback.tell(Playback::NewsSequenceData);
}

QString PlaybackStepEdits::getSceneNameForPlayback(int stepNumber) const
{
    if (stepNumber < 0 || stepNumber > m_playback.stepCount || stepNumber > m_playback.stepCapacity)
        return {};
    return m_playback.stepSceneName[size_t(stepNumber)];
}

void PlaybackStepEdits::updateChaserValue(int channel, int step, int value, int playback)
{
    if (playback != m_playback.myPlaybackNumber)
        return;
    // Only the step bound can grow: a channel outside the show, or a step below 0, would fail
    // again after any growth, so it is refused before anything changes.
    if (channel < 1 || channel > m_playback.m_show.channelCount || step < 0)
        return;
    if (step > m_playback.stepCount && !growForWrite(step))
        return;
    if (value < 0 || value > 255 || !m_playback.m_show.checkPriorities(channel))
        return;
    m_playback.m_show.channelEdited[size_t(channel)] = 0;
    m_playback.m_show.channelOwner[size_t(channel)] = int16_t(m_playback.myPlaybackNumber);
    m_playback.myChannels[size_t(channel)] = 1;
    m_playback.stepLevel(channel, step) = value;
    m_playback.m_host.frameIndex().invalidate();
    markAlteredLive();
}

// A write past the end makes the sequence exactly that long (one growth, no retry). False when the
// memory could not hold it: nothing changed then.
bool PlaybackStepEdits::growForWrite(int step)
{
    if (step > m_playback.stepCapacity) {
        QString reason;
        if (!m_playback.loader().reserveStepMemory(step, &reason)) {
            m_playback.m_host.reportFailure(QStringLiteral("error") + reason);
            return false;
        }
    }
    m_playback.stepCount = step;
    m_playback.tell(Playback::NewsSequenceData);
    return true;
}

void PlaybackStepEdits::markAlteredLive()
{
    if (m_playback.theSequenceFilename.isEmpty())
        return;
    m_playback.alteredPlayback = true;
    // A held nudge marks its playback on every tick: the name is only written when it changes.
    const QStringView name = libParsePath::baseName(m_playback.theSequenceFilename);
    if (m_playback.livePlaybackName != name)
        m_playback.livePlaybackName = name.toString();
}

int PlaybackStepEdits::sendChaserValue(int channel, int step, int) const
{
    // A read never changes the sequence: beyond the last step every level is 0.
    if (channel < 1 || channel > m_playback.m_show.channelCount || step < 0 || step > m_playback.stepCount)
        return 0;
    return m_playback.stepLevel(channel, step);
}

int PlaybackStepEdits::getChaserValueTotal(int channel, int playback, int startStep) const
{
    if (playback != m_playback.myPlaybackNumber || channel < 1 || channel > m_playback.m_show.channelCount)
        return 0;
    // Levels are written unchecked: the sum must not overflow whatever they hold.
    int64_t total = 0;
    for (int j = std::max(startStep, 0); j <= m_playback.stepCount; ++j)
        total += m_playback.stepLevel(channel, j);
    return int(std::clamp<int64_t>(total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void PlaybackStepEdits::setWaitForGO(bool theValue)
{
    if (m_playback.currentStep < 0 || m_playback.currentStep > m_playback.stepCapacity)
        return;
    if (bool(m_playback.stepWaitForGo[size_t(m_playback.currentStep)]) != theValue)
        markStepsEdited();
    m_playback.stepWaitForGo[size_t(m_playback.currentStep)] = theValue;
}

void PlaybackStepEdits::giveMeFadeTimes(int forStep, float &fadeUp, float &fadeDown, float &delayDown, float &delayUp,
                               float &follow) const
{
    if (forStep < 0 || forStep > m_playback.stepCapacity)
        return;
    const size_t j = size_t(forStep);
    fadeUp = m_playback.stepFadeUp[j];
    fadeDown = m_playback.stepFadeDown[j];
    delayDown = m_playback.stepDelayDown[j];
    delayUp = m_playback.stepDelayUp[j];
    follow = m_playback.stepFollow[j];
}

void PlaybackStepEdits::setMyFadeTimes(int forStep, float fadeUp, float fadeDown, float delayDown, float delayUp, float follow)
{
    const int step = forStep == 0 ? m_playback.currentStep : forStep;
    if (step < 0 || step > m_playback.stepCapacity)
        return;
    const size_t j = size_t(step);
    m_playback.stepFadeUp[j] = m_playback.stepFadeUpStored[j] = fadeUp;
    m_playback.stepFadeDown[j] = m_playback.stepFadeDownStored[j] = fadeDown;
    m_playback.stepDelayDown[j] = delayDown;
    m_playback.stepDelayUp[j] = delayUp;
    m_playback.stepFollow[j] = follow;
    markStepsEdited();
    m_playback.tell(Playback::NewsSequenceData);
}

void PlaybackStepEdits::markStepsEdited()
{
    m_playback.m_show.setSequenceChanged(true);
}

bool PlaybackStepEdits::returnCurrentAutoGO() const
{
    if (m_playback.currentStep < 0 || m_playback.currentStep > m_playback.stepCapacity)
        return false;
    return m_playback.stepWaitForGo[size_t(m_playback.currentStep)] != 0;
}

QString PlaybackStepEdits::getSceneStringLong(int stepNumber) const
{
    const int step = stepNumber < 1 ? m_playback.currentStep : stepNumber;
    if (step < 0 || step > m_playback.stepCapacity) {
        m_playback.m_manager.reportFailure(QStringLiteral("Error Getting Scene String:") +
                                QStringLiteral("Subscript out of range"));
        return {};
    }
    return m_playback.stepCommandText[size_t(step)];
}

void PlaybackStepEdits::setSceneStringLong(const QString &theString, int stepNumber)
{
    if (stepNumber > 0) {
        // The step grid has a header row: a step may be at most one past the last.
        if (stepNumber <= m_playback.stepCount + 1) {
            if (stepNumber > m_playback.stepCapacity)
                m_playback.loader().sizeStepMemory(stepNumber);
            m_playback.stepCommandText[size_t(stepNumber)] = theString;
            m_playback.loader().dropKeptTiming(stepNumber);
        }
    } else if (stepNumber == 0) {
        if (m_playback.currentStep == 0)
            m_playback.editing().recordScene(m_playback, true);
        m_playback.stepCommandText[1] = theString;
        m_playback.loader().dropKeptTiming(1);
    }
    markStepsEdited();
    m_playback.m_show.setCurrentPlayback(int16_t(m_playback.myPlaybackNumber));
    m_playback.tell(Playback::NewsSequenceData);
}

void PlaybackStepEdits::setAllFadeValues(int txtIndex)
{
    const auto typed = NumberText::wholeNumber(m_playback.hooks().mainDesk->mainDeskTimeText(txtIndex));
    if (!typed || std::abs(*typed) > std::numeric_limits<float>::max() || txtIndex < 0 || txtIndex > 4)
        return;
    const float seconds = float(*typed);
    if (m_playback.stepCount + 1 > m_playback.stepCapacity)
        m_playback.loader().sizeStepMemory(m_playback.stepCount + 1);
    for (int j = 1; j <= m_playback.stepCount + 1; ++j) {
        const size_t i = size_t(j);
        switch (txtIndex) {
        case 0:
            m_playback.stepFadeUp[i] = m_playback.stepFadeUpStored[i] = seconds;
            break;
        case 1:
            m_playback.stepFadeDown[i] = m_playback.stepFadeDownStored[i] = seconds;
            break;
        case 2:
            m_playback.stepDelayUp[i] = seconds;
            break;
        case 3:
            m_playback.stepDelayDown[i] = seconds;
            break;
        default:
            m_playback.stepFollow[i] = seconds;
            break;
        }
    }
    markStepsEdited();
    m_playback.tell(Playback::NewsSequenceData);
}

int PlaybackStepEdits::addUndo()
{
    if (m_playback.stepCount <= 0)
        return 0;
    clsUndoElements snapshot;
    snapshot.setChaser(m_playback.stepCount, m_playback.stepLevels, m_playback.levelStride(), m_playback.stepCommandText);
    m_playback.undoList.push_back(std::move(snapshot));
    return int(m_playback.undoList.size());
}

void PlaybackStepEdits::clearUndo()
{
    std::vector<clsUndoElements>().swap(m_playback.undoList);
}

int PlaybackStepEdits::undo()
{
    if (m_playback.undoList.empty())
        return 0;
    const clsUndoElements snapshot = std::move(m_playback.undoList.back());
    m_playback.undoList.pop_back();
    restoreSnapshot(snapshot);
    return int(m_playback.undoList.size());
}

// The snapshot brings its own bounds; the step memory keeps its own layout, so a level goes back to
// its channel and step and whatever the snapshot did not hold is empty. The times are not part of a
// snapshot: the memory grows to the restored step count so that they stay readable.
void PlaybackStepEdits::restoreSnapshot(const clsUndoElements &snapshot)
{
    m_playback.stepCount = std::max(snapshot.theMaxSteps, 0);
    if (m_playback.stepCount > m_playback.stepCapacity)
        m_playback.loader().sizeStepMemory(m_playback.stepCount);
    const std::vector<int32_t> levels = snapshot.getChaser();
    const size_t from = size_t(std::max(snapshot.levelStride(), 1));
    const size_t to = size_t(m_playback.levelStride());
    const size_t steps = std::min(levels.size() / from, m_playback.stepLevels.size() / to);
    const size_t channels = std::min(from, to);
    std::fill(m_playback.stepLevels.begin(), m_playback.stepLevels.end(), 0);
    for (size_t j = 0; j < steps; ++j)
        std::copy_n(levels.begin() + ptrdiff_t(j * from), channels, m_playback.stepLevels.begin() + ptrdiff_t(j * to));
    const std::vector<QString> texts = snapshot.getSceneString();
    for (size_t i = 0; i < m_playback.stepCommandText.size(); ++i)
        m_playback.stepCommandText[i] = i < texts.size() ? texts[i] : QString();
}
