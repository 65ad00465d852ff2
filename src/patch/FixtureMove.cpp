/*
 * Moves a patched fixture's channels to a new start and resets single channels, telling the
 * operator about refusals and errors through the service's prompter. A move is checked in full
 * before anything is written: the fixture number, its channel count, the bounds of the universe
 * and the free target channels. The tables then change inside one edit, and once that has closed
 * the stored sequence files follow, the playing buttons are refreshed and the configuration is
 * saved. Channels are absolute and counted from 1 in the show tables, but relative to their
 * universe in the sequence step.
 */
#include "patch/FixtureMove.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/ShowFileFlows.h"
#include "core/ShowHooks.h"
#include "core/ShowModel.h"
#include "patch/PatchService.h"
#include "patch/PatchedChannels.h"
#include "patch/SequenceRepatch.h"
#include "platform/DataRoot.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include <QDir>
#include <exception>

int FixtureMove::fixtureStartingAt(int channel) const
{
    const ShowModel &s = m_service.show();
    for (int i = 1; i <= s.fixtureCount; ++i)
        if (s.fixtureStartChannel[size_t(i)] == channel)
            return i;
    return 0;
}

bool FixtureMove::moveFixture(int fixture, int newStart, int universe)
{
    ShowModel &s = m_service.show();
    if (fixture < 1 || fixture > s.fixtureCount)
        return false;
    const int type = s.fixtureProfileIndex[size_t(fixture)];
    // A fixture without a usable type counts as 0 channels and is refused below, since nothing
    // else here tells which channels belong to it.
    const bool typed = type >= 1 && size_t(type) < s.fixtureProfiles.size() && s.fixtureProfiles[size_t(type)];
    const int count = typed ? s.fixtureProfiles[size_t(type)]->ChannelsUsed : 0;
    const int oldStart = s.fixtureStartChannel[size_t(fixture)];
    const int newEnd = newStart + count - 1;
    // With 512 channels to a universe, a 10-channel fixture sent to channel 1020 in universe 2
    // would end at 1029, past 1024, and gets the past-the-end message.
    const int universeEnd = universe * ShowModel::UniverseSize;
    // A range running past its universe would land the fixture across two of them, and its stored
    // levels past the end of every step record.
    if (count >= 1 && newStart > universeEnd - ShowModel::UniverseSize && newEnd > universeEnd) {
        m_service.prompter().message(PastEndMessage);
        return false;
    }
    if (count < 1 || newEnd > universeEnd || newStart <= universeEnd - ShowModel::UniverseSize ||
        !PatchedChannels::channelsAreFree(s, newStart, newEnd)) {
        m_service.prompter().message(OccupiedMessage);
        return false;
    }
    try {
        {
            // One piece of news for the move and the analysis after it.
            ShowModel::PatchEdit edit(s, fixture);
            moveChannels(oldStart, newStart, count);
            m_service.refreshLoadedFixtureTypes();
        }
        moveStoredSequences(oldStart, newStart, count, universe);
    } catch (const std::exception &e) {
        m_service.prompter().message(MoveError + QString::fromLocal8Bit(e.what()));
    }
    return true;
}

void FixtureMove::moveChannels(int oldStart, int newStart, int count)
{
    ShowModel::PatchEdit edit(m_service.show());
    ShowModel &s = edit.tables();
    // Every setting is copied before the old channels are cleared. The two ranges cannot overlap,
    // because a target touching the fixture's own channels was refused before.
    for (int q = oldStart; q < oldStart + count; ++q)
        PatchedChannels::copyFixtureSettings(edit, q, q + newStart - oldStart);
    for (int q = oldStart; q < oldStart + count; ++q)
        PatchedChannels::clearChannel(edit, q);
    s.setShowChanged(true);
}

void FixtureMove::moveStoredSequences(int oldStart, int newStart, int count, int universe)
{
    // Absolute channel 600 in universe 2 becomes 600 - 512 = 88 for the sequence files.
    const int base = (universe - 1) * ShowModel::UniverseSize;
    const SequenceRepatch repatch(showSequenceFolder(), m_calls);
    const SequenceRepatch::Report report = repatch.moveSequenceData(
        oldStart - base, newStart - base, oldStart + count - base, newStart + count - 1 - base, universe);
    if (report.refused)
        m_service.prompter().message(MoveError + QStringLiteral(" the stored sequences were not changed: ") +
                                     report.refusal);
    else if (!report.skipped.isEmpty())
        m_service.prompter().message(
            QStringLiteral("These sequence files were left as they were; their levels still use the old channels:\n") +
            report.skipped.join(QLatin1Char('\n')));
    Console &console = m_service.console();
    console.hooks().get<ShowPageHooks>().refreshCurrentlyPlaying();
    if (ShowFileFlows *flows = m_service.flows())
        flows->saveConfiguration(false, false, false);
}

QString FixtureMove::showSequenceFolder() const
{
    const QString name = m_service.show().showName.trimmed();
    // Such a name would lead to the Sequences folder itself, above it or deeper than one level, so
    // the result is empty instead.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return {};
    const QString sequences = m_service.console().dataRoot().filePath(QStringLiteral("Sequences"));
    return Paths::resolveIn(sequences, name);
}

bool FixtureMove::resetChannel(int channel)
{
    ShowModel &s = m_service.show();
    if (channel < 1 || channel > s.channelCount)
        return false;
    if (m_service.prompter().message(ResetQuestion, Prompter::Buttons::YesNoCancel) != Prompter::Answer::Yes)
        return false;
    ShowModel::PatchEdit edit(s);
    // The patcher takes a channel as free only when its function is exactly this text.
    s.channelFunction[size_t(channel)] = QStringLiteral("none");
    s.channelFixtureName[size_t(channel)].clear();
    s.channelProfileName[size_t(channel)].clear();
    return true;
}
