/*
 * Passes each request of the schedule on to the part of the console that carries it out. No
 * pointer to such a part is kept: the manager, the queries, the desk, the triggers and the pages
 * are looked up again on every call. When a lookup gives null, a command does nothing and a
 * question answers 0 or false, except that stopchase can turn to the manager when there is no
 * desk. The show model, data root and hooks are used directly, with no such fallback.
 */
#include "automation/ui/ConsoleScheduleTargets.h"
#include "core/Console.h"
#include "core/MiscUiHooks.h"
#include "core/ShowModel.h"
#include "engine/PlaybackCommands.h"
#include "engine/PlaybackQueries.h"
#include "pages/SequencePages.h"
#include "platform/DataRoot.h"
#include "programming/ui/MainDeskTransport.h"
#include "triggers/ButtonPresses.h"
#include "triggers/ShortcutTriggers.h"

PlaybackCommands *ConsoleScheduleTargets::manager() const
{
    return PlaybackCommands::of(m_console);
}

const PlaybackQueries *ConsoleScheduleTargets::queries() const
{
    return PlaybackQueries::of(m_console);
}

int ConsoleScheduleTargets::currentPlayback() const
{
    return m_console.showModel().currentPlayback;
}

void ConsoleScheduleTargets::setCurrentPlayback(int playback)
{
    // Clamping comes before the narrowing to int16_t, which would wrap a large number: 40000 is
    // passed on as 32767 instead of -25536, and -3 as 0.
    m_console.showModel().setCurrentPlayback(int16_t(std::clamp(playback, 0, 32767)));
}

int ConsoleScheduleTargets::DocumentCount() const
{
    return queries() ? queries()->DocumentCount() : 0;
}

bool ConsoleScheduleTargets::getChaserFlag(int playback) const
{
    return queries() && queries()->getChaserFlag(playback);
}

void ConsoleScheduleTargets::setPause(int playback)
{
    if (manager())
        manager()->setPause(playback, false);
}

void ConsoleScheduleTargets::setTimerStatus(int playback)
{
    if (manager())
        manager()->setTimerStatus(playback, false);
}

void ConsoleScheduleTargets::stopLoadedSequence(int playback)
{
    if (manager())
        manager()->stopLoadedSequence(playback);
}

void ConsoleScheduleTargets::blackOutPlaybacks(int playback, bool state, bool allPlaybacks)
{
    if (manager())
        manager()->blackOutPlaybacks(playback, state, allPlaybacks, 0, 0);
}

// A playback number no playback carries yet gets its playback first, as a press on a button does.
void ConsoleScheduleTargets::playSequence(int playback, const QString &path)
{
    PlaybackCommands *m = manager();
    const PlaybackQueries *q = queries();
    if (!m)
        return;
    bool exists = false;
    // The loop counts positions, not playback numbers, so each number() has to be compared. If
    // playback 7 sits at position 2, a request for 7 stops the scan at i = 2. An empty position is
    // passed over.
    for (int i = 1; i <= q->DocumentCount() && !exists; ++i)
        exists = q->playbackAt(i) && q->playbackAt(i).number() == playback;
    if (!exists)
        m->clkAddPlaybackControl(playback, false, false, false);
    // The load works on a copy, so the play call below still gets the number that was asked for.
    int doc = playback;
    m->loadSequenceInDoc(doc, path, false, true, 100);
    m->playLoadedSequence(playback, true, false, false);
}

void ConsoleScheduleTargets::stopchase(int button, bool fromChase)
{
    // Without a desk, only button 1 with fromChase set has an effect: it stops the sequence of the
    // current playback. Other combinations are ignored.
    if (auto *desk = m_console.find<MainDeskTransport>())
        desk->stopchase(button, fromChase);
    else if (manager() && button == 1 && fromChase)
        manager()->stopLoadedSequence(currentPlayback());
}

void ConsoleScheduleTargets::offWithRightButton()
{
    if (auto *desk = m_console.find<MainDeskTransport>())
        desk->BT_OFf_MouseDown(2, 0, 0, 0);
}

void ConsoleScheduleTargets::clearMultiCollection()
{
    if (auto *triggers = m_console.find<ShortcutTriggers>())
        triggers->presses().clearMultiCollection();
}

// Started by a clock: what the press would tell goes to the status line.
void ConsoleScheduleTargets::startMulti(const QString &path)
{
    auto *triggers = m_console.find<ShortcutTriggers>();
    if (!triggers)
        return;
    ButtonPresses &presses = triggers->presses();
    // Must stay in scope until the function ends, so that it covers both the load and the run.
    ButtonPresses::QuietReports quiet(presses);
    // The multi button is loaded at index 0 and run from there; if the load answers false, nothing
    // is run.
    if (presses.loadMultiButton(0, path))
        presses.executeMulti(0, true);
}

void ConsoleScheduleTargets::refreshPageOnly()
{
    if (auto *pages = m_console.find<SequencePages>())
        pages->refreshPageOnly();
}

QString ConsoleScheduleTargets::sequencesFolder() const
{
    return m_console.dataRoot().path() + QStringLiteral("/Sequences");
}

void ConsoleScheduleTargets::tell(const QString &text)
{
    m_console.hooks().get<StatusTextHooks>().showStatusText(text);
}
