/*
 * Maps the confirmation dialog's question text to its action and answers whether the dialog may
 * close. Two actions are carried out here through the show model and the console's hooks, the
 * third by the show file flows. An exception from any of them ends in a prompt and a false answer.
 */
#include "core/DialogConfirmActions.h"
#include "core/ShowHooks.h"
#include "core/Console.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "core/StrobeMinimumHooks.h"
#include "platform/Prompter.h"
#include <exception>

bool DialogConfirmActions::ok(const QString &question)
{
    try {
        if (question == ClearSequenceQuestion) {
            clearLoadedSequence();
            return true;
        }
        if (question == StrobeMinimumsQuestion) {
            resetStrobeMinimums();
            return true;
        }
        // The result of clearConfig is passed on, so the dialog can stay open without an
        // exception.
        if (question == NewShowQuestion)
            return m_flows.clearConfig(false);
        return false; // a question this dialog does not know: nothing happens
    } catch (const std::exception &e) {
        m_console.prompter().message(QStringLiteral("Error clearing sequence ") +
                                     QString::fromLocal8Bit(e.what()));
        return false;
    }
}

void DialogConfirmActions::clearLoadedSequence()
{
    ShowModel &model = m_console.showModel();
    HookRegistry &hooks = m_console.hooks();
    hooks.get<ShowPlaybackHooks>().clearSequenceInChaser(model.currentPlayback);
    hooks.get<ShowProgrammerHooks>().clearSequenceDetails();
    hooks.get<ShowPlaybackHooks>().hidePlayback(model.currentPlayback);
    // Clearing and hiding take the number of the playback being released, so it may change only
    // after them.
    model.currentPlayback = 1;
    hooks.get<ShowPageHooks>().refreshCurrentlyPlaying();
    ShowProgrammerHooks &programmer = hooks.get<ShowProgrammerHooks>();
    programmer.setAllPlaybacksCaption(programmer.returnSequenceNameForCurrentChaser());
}

void DialogConfirmActions::resetStrobeMinimums()
{
    ShowModel &model = m_console.showModel();
    model.strobeRateMinimum = 0;
    model.strobeIntensityMinimum = 0;
    // Set even when both minimums were already 0.
    model.showChanged = true;
    m_console.hooks().get<StrobeMinimumHooks>().resetStrobeMinimums();
}
