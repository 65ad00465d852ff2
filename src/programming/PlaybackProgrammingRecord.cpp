// Recording: the present output of a playback's own channels goes into a step, with the main desk's
// times; record-and-add appends a step first. Updating re-takes the levels of the current step,
// undoing the playback's dimmer.
#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackHost.h"
#include "platform/Prompter.h"
#include "programming/PlaybackProgramming.h"
#include "engine/PlaybackDisplay.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackTempo.h"
#include <algorithm>
#include <cmath>
#include <optional>

namespace
{

bool stepInMemory(const Playback &p, int step)
{
    return step >= 0 && step <= p.stepCapacity;
}

// A fade box as a number of seconds: nothing when the box holds no number.
std::optional<float> boxSeconds(MainDeskHooks &desk, int box)
{
    const std::optional<double> seconds = NumberText::wholeNumber(desk.mainDeskTimeText(box));
    if (!seconds || !std::isfinite(float(*seconds)))
        return std::nullopt;
    return float(*seconds);
}

// A sequence loaded with its stored times off keeps its file's links and wait flags aside for the
// next save; what the operator sets now must reach that save too.
void setLink(Playback &p, int step, int link)
{
    p.stepNextStep[size_t(step)] = link;
    if (p.stepTimingKept[size_t(step)])
        p.keptNextStep[size_t(step)] = link;
}

void setWaitForGo(Playback &p, int step, uint8_t wait)
{
    p.stepWaitForGo[size_t(step)] = wait;
    if (p.stepTimingKept[size_t(step)])
        p.keptWaitForGo[size_t(step)] = wait;
}

} // namespace

void PlaybackProgramming::recordScene(Playback &p, bool addscene)
{
    recordIntoStep(p, addscene, true);
}

void PlaybackProgramming::recordEmptyFirstStep(Playback &p)
{
    recordIntoStep(p, false, false);
}

void PlaybackProgramming::recordIntoStep(Playback &p, bool addscene, bool createsSteps)
{
    if (addscene) {
        p.appendingStep = true;
        m_show.setSequenceChanged(true);
        p.recordPlusLast = true;
    } else {
        if (p.currentStep == 0) {
            p.currentStep = 1;
            p.tempo().setTriggerType(1);
        }
        // A take on an empty playback is a step of its own: without one it could never be saved.
        if (createsSteps && p.stepCount == 0) {
            p.loader().setMaxSequenceSteps(1);
            m_show.setSequenceChanged(true);
        }
    }
    if (addscene && !appendStep(p))
        return;
    const int step = p.currentStep;
    if (!stepInMemory(p, step) || step < 1) {
        p.appendingStep = false;
        m_host.reportFailure(QStringLiteral("Error Recording Scene: Subscript out of range"));
        return;
    }
    setFadeTimesFromMainDesk(p, false);
    takeOwnedLevels(p, step);
    if (p.stepSceneName[size_t(step)].isEmpty())
        p.stepSceneName[size_t(step)] = QStringLiteral("Scene ") + QString::number(step);
    // What a loaded step carries for "none": a new step saves and reloads as it was recorded.
    if (p.stepSpareValue[size_t(step)] <= 0)
        p.stepSpareValue[size_t(step)] = 0.5f;
    setWaitForGo(p, step, p.stepWaitForGo[size_t(step - 1)]);
    if (!p.appendingStep)
        p.display().showFadetimeOnMain();
    if (step < p.stepCount)
        p.appendingStep = false;
    if (!addscene) {
        bool keepOutput = false;
        p.advanceStep(keepOutput); // on to the next step, and out with it: recording walks the sequence
    } else if (p.stepCount < 2) {
        p.show();
    }
    emit p.sequenceDataChanged();
}

// Grows the sequence by a step when the current one is the last, then moves on as the run would,
// without sending the step: the operator keeps seeing the look being recorded.
bool PlaybackProgramming::appendStep(Playback &p)
{
    if (p.currentStep >= p.stepCount) {
        const int before = p.stepCount;
        p.loader().setMaxSequenceSteps(before + 1);
        if (p.stepCount == before) { // refused and told by the resize
            p.appendingStep = false;
            return false;
        }
    }
    p.appendingStep = true;
    bool keepOutput = false;
    p.advanceStep(keepOutput);
    return true;
}

void PlaybackProgramming::takeOwnedLevels(Playback &p, int step)
{
    const int me = p.myPlaybackNumber;
    for (int c = 1; c <= m_show.channelCount; ++c) {
        const int32_t level = m_show.channelValues[size_t(c)];
        if (m_show.channelOwner[size_t(c)] == me && level >= 0 && level <= 255)
            p.stepLevel(c, step) = level;
    }
}

void PlaybackProgramming::updateCurrentSceneValues(Playback &p)
{
    if (p.recordPlusLast)
        return;
    const int step = p.currentStep;
    if (!stepInMemory(p, step)) {
        m_prompter.message(QStringLiteral("Error Updateing Values, UpdateCurrentSceneValues:") +
                           QStringLiteral("Subscript out of range"));
        return;
    }
    const int me = p.myPlaybackNumber;
    const double factor = p.dimmerFactor;
    for (int c = 1; c <= m_show.channelCount; ++c) {
        if (m_show.channelOwner[size_t(c)] != me)
            continue;
        const int32_t level = m_show.channelValues[size_t(c)];
        if (!m_show.channelFadeOut[size_t(c)] && !p.proportionalLevel) {
            p.stepLevel(c, step) = level;
            p.myChannelLevels[size_t(c)] = float(level);
            continue;
        }
        // Undoing the dimmer can never ask for more than full: a level above 255 would be saved as
        // a blackout.
        const double undimmed = factor > 0 ? std::clamp(level / factor, 0.0, 255.0) : 0.0;
        p.stepLevel(c, step) = int32_t(roundHalfEven(undimmed));
        p.myChannelLevels[size_t(c)] = float(undimmed);
    }
    setFadeTimesFromMainDesk(p, false);
    emit p.sequenceDataChanged();
}

void PlaybackProgramming::setFadeTimesFromMainDesk(Playback &p, bool allSteps)
{
    const int first = allSteps ? 0 : p.currentStep;
    const int last = allSteps ? p.stepCount : p.currentStep;
    MainDeskHooks &desk = *m_host.hooks().mainDesk;
    const auto box = [&desk](int i) { return boxSeconds(desk, i); };
    const std::optional<float> times[5] = {box(0), box(1), box(2), box(3), box(4)};
    for (const auto &t : times)
        if (!t) { // a box that holds no number takes nothing into the steps
            m_host.reportFailure(QStringLiteral("Error setting step times: Type mismatch"));
            return;
        }
    const double link = NumberText::leadingNumber(desk.mainDeskTimeText(5));
    for (int s = std::max(first, 0); s <= last; ++s) {
        if (s >= p.stepCapacity - 1 || s > p.stepCount)
            continue;
        for (int target : {s, s + 1}) {
            if (target == s + 1 && !p.appendingStep)
                break;
            const size_t j = size_t(target);
            p.stepFadeUp[j] = p.stepFadeUpStored[j] = *times[0];
            p.stepFadeDown[j] = p.stepFadeDownStored[j] = *times[1];
            p.stepDelayUp[j] = *times[2];
            p.stepDelayDown[j] = *times[3];
            p.stepFollow[j] = *times[4];
        }
        if (link > -1 && !p.timerStatus)
            setLink(p, s, roundToIntClamped<int32_t>(link));
        if (p.stepSceneName[size_t(s)].isEmpty())
            p.stepSceneName[size_t(s)] = QStringLiteral("Scene  ") + QString::number(s);
    }
}
