#include "app/MainShutdown.h"
#include "app/ProgramEnd.h"
#include "automation/ui/SchedulerWindows.h"
#include "core/Console.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "core/MiscUiHooks.h"
#include "core/ShowHooks.h"
#include "core/miscGlobalFunctions.h"
#include "core/ui/FormPosition.h"
#include "core/ui/Main.h"
#include "core/OutputSettings.h"
#include "engine/DmxOutput.h"
#include "engine/FrameSender.h"
#include "engine/PlaybackManager.h"
#include "platform/Prompter.h"
#include <QAction>
#include <QMenu>
#include <QMetaObject>
#include <QScopedValueRollback>
#include <exception>

namespace
{
constexpr int AnswerNone = 0, AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7;

int code(Prompter::Answer answer)
{
    switch (answer) {
    case Prompter::Answer::Yes:
        return AnswerYes;
    case Prompter::Answer::No:
        return AnswerNo;
    default:
        return AnswerCancel;
    }
}
} // namespace

MainShutdown::MainShutdown(Console &console, Main &main, ProgramEnd &end)
    : ProgramExit(&console), m_console(console), m_main(main), m_end(end)
{
    setObjectName(QStringLiteral("MainShutdown"));
    // Until the top bar and its exit button exist, the main window offers the exit itself.
    QAction *exit = m_main.menuNamed(QStringLiteral("File"))->addAction(QStringLiteral("Exit"));
    connect(exit, &QAction::triggered, this, &MainShutdown::requestExit);
}

// A close box asks for the exit command, which runs once the close event is over; the window closes
// only when the exit is under way.
bool MainShutdown::mainCloseRequested()
{
    if (!m_exiting) {
        requestExit();
        return false;
    }
    Form_QueryUnload();
    return true;
}

void MainShutdown::requestExit()
{
    QMetaObject::invokeMethod(this, [this] { closeProgram(true, QString()); }, Qt::QueuedConnection);
}

void MainShutdown::record(int answer)
{
    m_lastAnswer = QString::number(answer);
}

void MainShutdown::closeProgram(bool click, const QString &startNew)
{
    // Windows closed while the exit unloads them ask again: the first run decides alone.
    if (m_busy || m_exiting)
        return;
    QScopedValueRollback busy(m_busy, true);
    ShowModel &show = m_console.showModel();
    try {
        miscGlobalFunctions::writeIniValue(m_console.dataRoot().ruzIni(), QStringLiteral("Interface"),
                                           QStringLiteral("On"),
                                           m_console.mainState().DMXDongle ? QStringLiteral("7") : QStringLiteral("0"));
        // A locked console drops unsaved work without a question.
        if (m_console.mainState().userMode != MainState::ModeProgrammerUser) {
            show.setShowChanged(false);
            show.setSequenceChanged(false);
        }
        askToSaveShow(click);
        askToSaveSequence(click);
        // The schedule is offered only when nothing else keeps the console running.
        const bool unsavedWork = show.showChanged || show.sequenceChanged || !askToSaveSchedule();
        saveWindowState();
        if (!startNew.isEmpty()) {
            // A cancelled question keeps the console running; the installer waits for the next exit.
            if (unsavedWork)
                return;
            m_console.prompter().message(UpdateMessage);
            if (ShowModel::FileExists(startNew))
                m_end.startInstaller(startNew);
            endProgram();
            return;
        }
        if (!unsavedWork)
            quitAndShutDown();
    } catch (const std::exception &e) {
        m_console.prompter().message(QString::fromLocal8Bit(e.what()));
    }
}

void MainShutdown::askToSaveShow(bool click)
{
    ShowModel &show = m_console.showModel();
    if (!show.showChanged)
        return;
    Prompter::Answer answer;
    if (click) {
        m_askedAfterClick = true;
        answer = m_console.prompter().message(SaveShowQuestion, Prompter::Buttons::YesNoCancel, Prompter::Icon::None,
                                              SaveShowTitle);
    } else if (!m_askedAfterClick) {
        answer = m_console.prompter().message(SaveShowQuestion, Prompter::Buttons::YesNo, Prompter::Icon::None,
                                              SaveShowTitle);
    } else {
        record(AnswerNone);
        return;
    }
    record(code(answer));
    if (answer == Prompter::Answer::Yes) {
        // A save that did not happen (failed, or its name dialog cancelled) keeps the work unsaved.
        auto *flows = m_console.find<ShowFileFlows>();
        if (!flows || !flows->saveConfiguration(false, false, false))
            return;
        show.setSequenceChanged(false);
        show.setShowChanged(false);
    } else if (answer == Prompter::Answer::No) {
        show.setSequenceChanged(false);
        show.setShowChanged(false);
    }
}

void MainShutdown::askToSaveSequence(bool click)
{
    ShowModel &show = m_console.showModel();
    if (!show.sequenceChanged || !click)
        return;
    const Prompter::Answer answer = m_console.prompter().message(
        SaveSequenceQuestion, Prompter::Buttons::YesNoCancel, Prompter::Icon::None, SaveSequenceTitle);
    record(code(answer));
    if (answer == Prompter::Answer::Yes) {
        if (auto *manager = m_console.find<PlaybackManager>()) {
            // A sequence changed after it was saved goes back into its own file as it stands, its
            // trigger kept, without a dialog; a new one is named in the save dialog.
            if (ShowModel::FileExists(manager->queries().getCurrentSequence(show.currentPlayback)))
                manager->commands().updateSequence(show.currentPlayback);
            if (show.sequenceChanged)
                manager->commands().saveTheSequence(show.currentPlayback, true);
        }
        // The save clears the mark once the sequence is on disk; a cancelled or failed save keeps
        // the recording unsaved, and the console running.
        if (show.sequenceChanged)
            return;
        show.setShowChanged(false);
    } else if (answer == Prompter::Answer::No && !show.showChanged) {
        show.setSequenceChanged(false);
    }
}

// The schedule's edits are offered with the rest of the work, before the quit is confirmed: asked as
// its window unloads after the confirmation, a Cancel could keep neither the console nor the edits.
bool MainShutdown::askToSaveSchedule()
{
    auto *scheduler = m_console.find<SchedulerWindows>();
    return !scheduler || scheduler->askToSaveBeforeExit();
}

void MainShutdown::saveWindowState()
{
    saveOrRestoreFormPosition(&m_main, QStringLiteral("SET"), QString(), &m_console.windowPositions());
}

bool MainShutdown::confirmClose()
{
    return m_console.prompter().message(QuitQuestion, Prompter::Buttons::YesNo) == Prompter::Answer::Yes;
}

void MainShutdown::quitAndShutDown()
{
    if (!confirmClose())
        return;
    m_exiting = true;
    m_end.powerOff();
    endProgram();
}

void MainShutdown::endProgram(int exitCode)
{
    m_exiting = true;
    m_console.hooks().get<WindowUnloadHooks>().unloadAllFormsExcept(QString());
    Form_QueryUnload(); // when the main window was not open to be closed
    m_end.quit(exitCode);
}

void MainShutdown::Form_QueryUnload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Each output that runs lets its device go; what it has stored stays for the next start.
    if (auto *output = m_console.find<DmxOutput>())
        for (OutputSettings *out : output->sender().outputSettings())
            if (out->running())
                out->end();
    m_console.hooks().get<WebRemoteHooks>().StopServer();
}
