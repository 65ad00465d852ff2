/*
 * Copies the levels of the selected fixture, from the live values or from each step of the current
 * playback, and writes them onto another fixture of the same type. Both kinds of copy set
 * copiedFixtureProfile, and each paste compares it with the selected type before it writes a
 * level. A paste stores levels in the playback's steps through the command router and then goes
 * through LiveEdits for the output. An exception during a paste ends in a message to the operator;
 * levels written before it are not taken back.
 */
#include "programming/FixtureClipboard.h"
#include "core/ClsFixture.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackCommandRouter.h"
#include "platform/Prompter.h"
#include "programming/MainEventCollection.h"
#include "programming/PresetEventSteps.h"
#include <QStringView>
#include <algorithm>
#include <exception>

bool FixtureClipboard::isPanOrTilt(const QString &function)
{
    // The match is case-sensitive: "pan fine" counts, "Pan" does not.
    const QStringView f = QStringView(function).trimmed();
    return f.startsWith(QLatin1String("pan")) || f.startsWith(QLatin1String("tilt"));
}

int FixtureClipboard::fixtureChannels() const
{
    const int type = m_selection.selectedFixtureProfile;
    if (type < 1 || size_t(type) >= m_show.fixtureProfiles.size() || !m_show.fixtureProfiles[size_t(type)])
        return 0;
    // Channels past the end of the show are not the fixture's.
    const int start = m_selection.selectedFixtureStartChannel;
    // With 512 channels, a 6-channel type starting at 510 gives 512 - 510 + 1 = 3. The inner max
    // keeps the upper bound from going below 0 for a start beyond the show, since std::clamp needs
    // low <= high.
    return std::clamp<int>(m_show.fixtureProfiles[size_t(type)]->ChannelsUsed, 0, std::max(m_show.channelCount - start + 1, 0));
}

void FixtureClipboard::copyfixturescene_Click()
{
    if (m_selection.selectedFixtureProfile <= 0)
        return;
    const int n = fixtureChannels();
    const int start = m_selection.selectedFixtureStartChannel;
    if (copiedFixtureLevels.size() < size_t(n))
        copiedFixtureLevels.resize(size_t(n));
    for (int k = 0; k < n; ++k)
        copiedFixtureLevels[size_t(k)] = m_show.channelValues[size_t(start + k)];
    // A copy that took no channel leaves the type alone, so an earlier copy can still be pasted.
    if (n > 0)
        copiedFixtureProfile = m_selection.selectedFixtureProfile;
}

void FixtureClipboard::copyfixturesequence_Click()
{
    if (m_selection.selectedFixtureProfile <= 0)
        return;
    const int n = fixtureChannels();
    const int start = m_selection.selectedFixtureStartChannel;
    const int playback = m_show.currentPlayback;
    const int steps = m_queries.getMaxSteps(playback);
    // Steps count from 1, so row 0 stays unused and one more row than steps is needed.
    if (copiedFixtureSteps.size() < size_t(steps) + 1)
        copiedFixtureSteps.resize(size_t(steps) + 1);
    for (int s = 1; s <= steps; ++s) {
        std::vector<int32_t> &row = copiedFixtureSteps[size_t(s)];
        if (row.size() < size_t(n))
            row.resize(size_t(n));
        for (int k = 0; k < n; ++k)
            row[size_t(k)] = m_commands.sendChaserValueFromPlayback(start + k, s, playback);
    }
    copiedFixtureProfile = m_selection.selectedFixtureProfile;
    copiedStepCount = steps;
}

void FixtureClipboard::pasteSceneChannels(bool withoutPanTilt)
{
    const int start = m_selection.selectedFixtureStartChannel;
    const int n = std::min<int>(fixtureChannels(), int(copiedFixtureLevels.size()));
    LiveEdits &edits = LiveEdits::of(m_show);
    for (int k = 0; k < n; ++k) {
        const int c = start + k;
        // Skipped before either write, so pan and tilt keep their value in the step as well as on
        // the output.
        if (withoutPanTilt && isPanOrTilt(m_show.channelFunction[size_t(c)]))
            continue;
        const int level = copiedFixtureLevels[size_t(k)];
        m_commands.recieveChaserValueData(c, m_queries.thecurrentStep(m_show.currentPlayback), level,
                                          m_show.currentPlayback);
        // The output follows only where the current playback may own the channel; the step holds
        // the level already, and nothing is marked.
        edits.set(c, level, {.tell = false, .mark = LiveEdit::Mark::Kept});
    }
}

void FixtureClipboard::pastefixturescene_Click()
{
    try {
        const int type = m_selection.selectedFixtureProfile;
        if (type >= 1 && type == copiedFixtureProfile)
            pasteSceneChannels(false);
        if (type >= 1)
            removeEventsOfStep(m_queries.thecurrentStep(m_show.currentPlayback));
        // Done last, after the levels are stored and the step's events removed, so the playback
        // comes back to the step in its final state.
        stepForwardAndBack();
    } catch (const std::exception &e) {
        m_prompter.message(SceneError + QString::fromLocal8Bit(e.what()));
    }
}

void FixtureClipboard::pastefixscenewopanandtilt_Click()
{
    const int type = m_selection.selectedFixtureProfile;
    if (type <= 0)
        return;
    try {
        if (type == copiedFixtureProfile)
            pasteSceneChannels(true);
        removeEventsOfStep(m_queries.thecurrentStep(m_show.currentPlayback));
    } catch (const std::exception &e) {
        m_prompter.message(SceneError + QString::fromLocal8Bit(e.what()));
    }
}

void FixtureClipboard::pasteSequence(bool withoutPanTilt)
{
    if (m_selection.selectedFixtureProfile <= 0)
        return;
    try {
        const bool append = m_prompter.message(PasteQuestion, Prompter::Buttons::YesNo) == Prompter::Answer::Yes;
        // Copied step i goes to step i + offset. If the current step is 3, appending puts step 1
        // of the copy on step 4; answering No writes from step 1 on.
        const int offset = append ? m_queries.returnCurrentStep(m_show.currentPlayback) : 0;
        const int destinationCount = m_queries.getMaxSteps(m_show.currentPlayback);
        if (m_selection.selectedFixtureProfile != copiedFixtureProfile)
            return; // another type: nothing is pasted, and the sequence keeps its length
        const int start = m_selection.selectedFixtureStartChannel;
        const int n = fixtureChannels();
        // An empty clipboard gives -1 here, and the step loop below then does not run.
        const int steps = std::min<int>(copiedStepCount, int(copiedFixtureSteps.size()) - 1);
        LiveEdits &edits = LiveEdits::of(m_show);
        for (int k = 0; k < n; ++k) {
            const int c = start + k;
            const bool skip = withoutPanTilt && isPanOrTilt(m_show.channelFunction[size_t(c)]);
            for (int i = 1; i <= steps && !skip; ++i) {
                const std::vector<int32_t> &row = copiedFixtureSteps[size_t(i)];
                // A channel missing from the copied row is pasted as 0.
                const int level = size_t(k) < row.size() ? row[size_t(k)] : 0;
                m_commands.recieveChaserValueData(c, i + offset, level, m_show.currentPlayback);
            }
            // Where it may, the current playback holds the channel its steps now set.
            edits.touch(c, {.tell = false, .mark = LiveEdit::Mark::Kept});
        }
        removeEventsOfStep(m_queries.returnCurrentStep(m_show.currentPlayback));
        // Counted from the length read before any step was written: on the last of 3 steps with 4
        // copied, steps 4 to 7 are filled and the length becomes 3 + 4 = 7.
        if (append && n > 0)
            m_commands.setMaxStepsValue(m_show.currentPlayback, destinationCount + copiedStepCount);
    } catch (const std::exception &e) {
        m_prompter.message(SequenceError + QString::fromLocal8Bit(e.what()));
    }
}

void FixtureClipboard::stepForwardAndBack()
{
    m_commands.StepFoward(m_show.currentPlayback);
    m_commands.stepBackWards(m_show.currentPlayback);
}

void FixtureClipboard::removeEventsOfStep(int step)
{
    // The event collection is optional; without one the pastes still work and no event is removed.
    if (!m_events)
        return;
    PresetEventSteps::removeEventIfInCurrentStep(m_events->eventCollection(), step, true);
}
