/*
 * Carries out the operator's command to rewrite the sequences assigned to buttons. The click
 * handler puts two questions, and a refusal of the second ends it even when the first has led to a
 * backup. rewriteAll then counts the assigned entries, opens the progress window, stops the clock
 * and turns each entry into an event-file path for the preset library.
 */
#include "core/SequenceRegeneration.h"
#include "core/Console.h"
#include "core/HookRegistry.h"
#include "core/SequenceRegenerationHooks.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include <exception>

namespace {
constexpr size_t AssignedEntries = 512;

// Stops the master frame clock for as long as it lives.
class ClockPause
{
public:
    explicit ClockPause(ShowPlaybackHooks &playback) : m_playback(playback) { m_playback.setFrameClockEnabled(false); }
    ~ClockPause() { m_playback.setFrameClockEnabled(true); }
    ClockPause(const ClockPause &) = delete;
    ClockPause &operator=(const ClockPause &) = delete;

private:
    ShowPlaybackHooks &m_playback;
};
} // namespace

void SequenceRegeneration::clkRefreshSequences_Click(Progress &progress)
{
    Prompter &prompter = m_console.prompter();
    if (prompter.message(BackupQuestion, Prompter::Buttons::YesNo) == Prompter::Answer::Yes)
        m_console.hooks().get<ShowBackupCommand>().backUpConfiguration(false);
    if (prompter.message(ConfirmQuestion, Prompter::Buttons::YesNo) != Prompter::Answer::Yes)
        return;
    rewriteAll(progress);
}

void SequenceRegeneration::rewriteAll(Progress &progress)
{
    const std::vector<QString> &entries = m_console.showModel().sequenceShortcutFiles;
    int assigned = 0;
    for (size_t k = 1; k <= AssignedEntries && k < entries.size(); ++k)
        assigned += entries[k].isEmpty() ? 0 : 1;
    progress.open(assigned + 1, WaitText);
    // Restarts the clock from its destructor, so it runs again on a normal return and while an
    // exception unwinds.
    ClockPause pause(m_console.hooks().get<ShowPlaybackHooks>());
    PresetSequenceRewriter &presets = m_console.hooks().get<PresetSequenceRewriter>();
    const QString sequences = m_console.dataRoot().filePath(QStringLiteral("Sequences"));
    int done = 0;
    for (size_t k = 1; k <= AssignedEntries && k < entries.size(); ++k) {
        const QString &entry = entries[k];
        if (entry.isEmpty())
            continue;
        // Swaps a four-character ending, so Wash.abc becomes Wash.UQF. The length test below
        // refuses entries that would have no name left.
        const QString events = Paths::normalise(entry.left(entry.size() - 4)) + QStringLiteral(".UQF");
        if (entry.size() > 4 && Paths::isInside(sequences, events)) {
            try {
                presets.alterSequenceFileUsingPresetData(Paths::resolveIn(sequences, events));
            } catch (const std::exception &) {
                // One sequence that cannot be rewritten keeps its old steps; the others go on.
            }
        }
        // Entries passed over count too, so the bar ends at assigned, one short of its maximum.
        progress.advance(++done, UpdatingText);
    }
    progress.close();
}
