// Scene editing in a playback: the scene clipboard shared by every playback (copy and paste), and
// inserting and deleting whole steps. A step moves as one: its levels, times, stored times, name,
// command, link, wait flag, spare value and its preset events all go with it, so a command never
// ends up on another scene and the stored times never come back misaligned.
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackCommandRouter.h"
#include "programming/MainEventCollection.h"
#include "programming/PlaybackProgramming.h"
#include "programming/PresetEventSteps.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackStepEdits.h"
#include <algorithm>
#include <utility>

namespace
{

// Calls fn on every per-step array of the step memory except the levels.
template <class Fn> void forEachStepField(Playback &p, Fn fn)
{
    fn(p.stepSceneName);
    fn(p.stepCommandText);
    fn(p.keptCommandText);
    for (auto *a : {&p.stepSpareValue, &p.stepFadeUpStored, &p.stepFadeDownStored, &p.stepFadeUp, &p.stepFadeDown,
                    &p.stepDelayUp, &p.stepDelayDown, &p.stepFollow})
        fn(*a);
    for (auto *a : {&p.stepWaitForGo, &p.stepTimingKept, &p.keptWaitForGo})
        fn(*a);
    for (auto *a : {&p.stepNextStep, &p.keptNextStep})
        fn(*a);
}

void copyStep(Playback &p, int from, int to)
{
    std::copy_n(&p.stepLevel(0, from), p.levelStride(), &p.stepLevel(0, to));
    forEachStepField(p, [from, to](auto &field) { field[size_t(to)] = field[size_t(from)]; });
}

void clearStep(Playback &p, int step)
{
    std::fill_n(&p.stepLevel(0, step), p.levelStride(), 0);
    forEachStepField(p, [step](auto &field) { field[size_t(step)] = {}; });
}

bool isDimmerOrColour(const QString &function)
{
    const QString f = function.trimmed().toLower();
    return f == QLatin1String("dimmer") || f.startsWith(QLatin1String("red")) ||
           f.startsWith(QLatin1String("green")) || f.startsWith(QLatin1String("blue"));
}

} // namespace

bool PlaybackProgramming::sceneCopied() const
{
    return sceneMemoryBelongsToPlayBackNumber > 0;
}

void PlaybackProgramming::clkCopyScene_Click(Playback &p)
{
    const int step = p.currentStep;
    if (step < 0 || step > p.stepCapacity)
        return;
    std::vector<int32_t> &clipboard = m_show.sceneClipboard;
    const int channels = std::min(m_show.channelCount, int(clipboard.size()) - 1);
    for (int c = 1; c <= channels; ++c)
        clipboard[size_t(c)] = p.stepLevel(c, step); // whoever owns the channel
    sceneMemoryBelongsToPlayBackNumber = p.myPlaybackNumber;
    sceneCopiedFrom = step;
}

void PlaybackProgramming::clkPasteScene_Click(Playback &p)
{
    pasteClipboard(p, sceneCopied());
}

// Writes the clipboard into the current step (step 1 when it stands on 0), takes the copied step's
// times, and enters the step again so that it fades up on stage. Before anything was copied the
// clipboard holds no scene: its levels are not written (they would take and darken every channel).
void PlaybackProgramming::pasteClipboard(Playback &p, bool withLevels)
{
    if (p.currentStep <= 0)
        p.currentStep = 1;
    const int step = p.currentStep;
    const std::vector<int32_t> &clipboard = m_show.sceneClipboard;
    const int channels = std::min(m_show.channelCount, int(clipboard.size()) - 1);
    for (int c = 1; withLevels && c <= channels; ++c)
        if (clipboard[size_t(c)] >= 0)
            p.stepEdits().updateChaserValue(c, step, clipboard[size_t(c)], p.myPlaybackNumber);
    if (step > p.stepCount)
        return; // nothing was pasted, or the step memory could not grow (told by the write)
    m_commands.returnFadeTimes(sceneMemoryBelongsToPlayBackNumber, sceneCopiedFrom, p.myPlaybackNumber);
    // A step forward from the step before enters it again; that step's own link would lead the
    // step forward elsewhere.
    const int before = std::max(step - 1, 0);
    const int32_t link = std::exchange(p.stepNextStep[size_t(before)], 0);
    p.currentStep = before;
    p.stepGridClicked = false; // a pick in the grid would hold the step before
    p.cmdFoward_Click();
    p.stepNextStep[size_t(before)] = link;
    emit p.sequenceDataChanged();
}

// The clipboard for an inserted step. A plain insert takes the present levels of the playback's
// own channels over the copy; a blackout insert is the current step with the dimmer and colour
// channels at 0 and nothing else.
void PlaybackProgramming::fillInsertClipboard(Playback &p, bool blackOut)
{
    std::vector<int32_t> &clipboard = m_show.sceneClipboard;
    const int channels = std::min(m_show.channelCount, int(clipboard.size()) - 1);
    const bool copied = sceneCopied();
    for (int c = 1; c <= channels; ++c) {
        const size_t i = size_t(c);
        const bool mine = m_show.channelFunction[i] != QLatin1String("none") &&
                          m_show.channelOwner[i] == p.myPlaybackNumber;
        if (!mine) {
            if (blackOut || !copied)
                clipboard[i] = -1;
        } else if (!blackOut) {
            clipboard[i] = int32_t(std::clamp(roundHalfEven(p.myChannelLevels[i]), 0.0, 255.0));
        } else if (isDimmerOrColour(m_show.channelFunction[i])) {
            clipboard[i] = 0;
        } else {
            clipboard[i] = p.stepLevel(c, p.currentStep);
            p.stepWaitForGo[size_t(p.currentStep)] = 1;
        }
    }
}

void PlaybackProgramming::insertscene(Playback &p, bool after, bool blackOut)
{
    const int before = p.stepCount;
    p.currentStep = std::clamp(p.currentStep, 1, before + 1);
    p.loader().setMaxSequenceSteps(before + 1);
    if (p.stepCount != before + 1)
        return; // refused and told by the resize
    fillInsertClipboard(p, blackOut);
    // Inserting after the current step makes room behind it; the new step starts as a copy of
    // the step before it.
    const int room = after ? std::min(p.currentStep + 1, p.stepCount) : p.currentStep;
    EventCollection &events = m_events.eventCollection();
    for (int s = p.stepCount; s > room; --s) {
        copyStep(p, s - 1, s);
        PresetEventSteps::changeMyStepNumber(events, s - 1, s);
    }
    copyStep(p, room - 1, room);
    // A new scene: the step before keeps its name, command and events, and a copied link could
    // point the new step at itself.
    p.stepSceneName[size_t(room)].clear();
    p.stepCommandText[size_t(room)].clear();
    p.stepTimingKept[size_t(room)] = 0;
    p.stepNextStep[size_t(room)] = 0;
    if (sceneMemoryBelongsToPlayBackNumber == p.myPlaybackNumber && sceneCopiedFrom >= room)
        ++sceneCopiedFrom; // the copied scene moved up with the others
    p.currentStep = room; // after: one step forward, onto the new step
    pasteClipboard(p, true);
}

void PlaybackProgramming::clkDeleteScene_Click(Playback &p)
{
    const int last = p.stepCount;
    if (last < 1 || last > p.stepCapacity)
        return;
    const int step = std::clamp(p.currentStep, 1, last);
    EventCollection &events = m_events.eventCollection();
    // The deleted step's events go with it, whatever their kind.
    PresetEventSteps::removeEventIfInCurrentStep(events, step, true);
    for (int s = step; s < last; ++s) {
        copyStep(p, s + 1, s);
        PresetEventSteps::changeMyStepNumber(events, s + 1, s);
    }
    clearStep(p, last);
    if (sceneMemoryBelongsToPlayBackNumber == p.myPlaybackNumber && sceneCopiedFrom > step)
        --sceneCopiedFrom;
    p.stepCount = last - 1;
    p.currentStep = step;
    p.stepEdits().markStepsEdited();
    p.displaySequenceData();
    if (p.stepCount > 0) {
        p.cmdBack_Click();
    } else { // nothing left to step back to
        p.currentStep = 0;
        p.nextStep = 1;
    }
}
