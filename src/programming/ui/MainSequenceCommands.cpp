/*
 * Carries out the sequence entries of the main window's File and Playback menus on the current
 * playback. addMenuEntries() ties the menu actions to the handlers, which record, update and load
 * through the command router, or delete a file through PlaybackProgramming. The save entries lead
 * to showProperties(), which keeps a single properties dialog in m_dialog and replaces it on each
 * opening.
 */
#include "programming/ui/MainSequenceCommands.h"
#include "core/Console.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "core/StartupHooks.h"
#include "core/ui/Main.h"
#include "engine/PlaybackCommandRouter.h"
#include "engine/PlaybackRegistry.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "programming/PlaybackProgramming.h"
#include "programming/ui/sequenceProperties.h"
#include <QAction>
#include <QDir>
#include <QMenu>

// The console is the QObject parent and so deletes this object. ShowFileFlows is looked up once,
// here, and the result is handed to each properties dialog created later.
MainSequenceCommands::MainSequenceCommands(Console &console, Main &main, PlaybackRegistry &registry,
                                           PlaybackCommandRouter &commands,
                                           const PlaybackQueryRouter &queries,
                                           PlaybackProgramming &programming)
    : QObject(&console), m_console(console), m_main(main), m_registry(registry), m_commands(commands),
      m_queries(queries), m_programming(programming), m_flows(console.find<ShowFileFlows>())
{
    setObjectName(QStringLiteral("MainSequenceCommands"));
}

MainSequenceCommands::~MainSequenceCommands() = default;

int MainSequenceCommands::current() const
{
    return m_console.showModel().currentPlayback;
}

void MainSequenceCommands::SaveSeq_Click()
{
    // An empty playback is saved holding the present output as its one step.
    if (m_queries.getMaxSteps(current()) == 0) {
        // Recording has to come first: it gives the empty playback the step that
        // playLoadedSequence() then loads and the dialog shows.
        m_commands.pressRecord(current(), true);
        m_commands.playLoadedSequence(current(), false, true, false);
    }
    sequenceProperties *dialog = showProperties(current());
    dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Needed although showProperties() has already shown the dialog: changing a window flag hides
    // a visible Qt widget.
    dialog->show();
    if (m_console.hooks().get<StartupDualModeHooks>().getDualMode())
        m_console.hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
}

// The returned pointer is good only until the next call, which deletes the dialog at once, so
// callers should use it straight away and not keep it.
sequenceProperties *MainSequenceCommands::showProperties(int playback)
{
    // Each opening starts from the playback as it is now.
    if (m_dialog) {
        m_dialog->hide();
        delete m_dialog;
    }
    m_dialog = new sequenceProperties(m_commands, m_queries, m_console.showModel(), m_programming, m_flows,
                                      m_console.hooks(), playback, &m_main);
    // Qt::Window gives the dialog a window of its own, and it is set before show() because setting
    // it afterwards would hide the dialog again.
    m_dialog->setWindowFlag(Qt::Window);
    m_dialog->show();
    return m_dialog;
}

void MainSequenceCommands::unloadVisibleProperties()
{
    // Uses close() and not delete, so the dialog's own close handling runs; one that is already
    // hidden is left alone.
    if (m_dialog && m_dialog->isVisible())
        m_dialog->close();
}

void MainSequenceCommands::cmdStore_Click()
{
    m_commands.pressRecord(current(), true);
}

void MainSequenceCommands::cmdRecord_Click()
{
    m_commands.pressRecord(current(), false);
}

void MainSequenceCommands::cmdUpdate_Click()
{
    // Takes new values into the existing scene without a record press, by the same command the
    // desk's automatic record uses.
    m_commands.updateSceneValues(current());
}

void MainSequenceCommands::clkSaveChangesToSequence_Click()
{
    // Opens the dialog on the playback as it stands: unlike SaveSeq_Click(), it neither records a
    // step into an empty playback nor keeps the dialog on top.
    showProperties(current());
}

void MainSequenceCommands::clkLoadSeqence_Click()
{
    m_commands.loadSequence(current());
}

// Until the shortcut panel of the playback window lists the files, the operator picks one.
void MainSequenceCommands::clkDeleteSequenceFile_Click()
{
    // Checked before the file dialog opens, so the operator is not asked for a file when there is
    // no playback to act on.
    Playback *playback = m_registry.findPlayback(current());
    if (!playback)
        return;
    const SequenceFolders folders = m_programming.folders();
    const std::optional<QString> file = m_console.prompter().openFileName(
        QStringLiteral("Delete Sequence File"), folders.showFolder(), QStringLiteral("Sequence files (*.ASQ *.asq)"));
    // A missing result and an empty name both mean that no file was chosen, and nothing is
    // deleted.
    if (!file || file->isEmpty())
        return;
    // The dialog opens in the show folder, but the path is passed on relative to the sequence
    // root. With a root of /seq, picking /seq/tour/a.asq passes tour/a.asq.
    m_programming.deleteSequenceFile(*playback, QDir(folders.sequenceRoot()).relativeFilePath(*file));
}

// Meant to run once, since every call appends a further set of entries. The menus must be
// obtainable from the main window by then.
void MainSequenceCommands::addMenuEntries()
{
    QMenu *file = m_main.menuNamed(QStringLiteral("File"));
    QAction *save = file->addAction(QStringLiteral("Save Sequence"), this, &MainSequenceCommands::SaveSeq_Click);
    save->setObjectName(QStringLiteral("SaveSeq"));
    QMenu *playback = m_main.menuNamed(QStringLiteral("Playback"));
    playback->addSeparator();
    // Rows appear in the menu in this order. A new entry needs its text, its object name and a
    // handler without arguments; text and name are read as Latin-1.
    const struct {
        const char *text, *name;
        void (MainSequenceCommands::*handler)();
    } entries[] = {
        // The desk's buttons in words: one adds a scene, the other replaces the current one.
        {"Record And Add Scene (Rec +)", "cmdStore", &MainSequenceCommands::cmdStore_Click},
        {"Record Over Current Scene (Rec Over)", "cmdRecord", &MainSequenceCommands::cmdRecord_Click},
        {"Update Scene", "cmdUpdate", &MainSequenceCommands::cmdUpdate_Click},
        {"Save Changes to current Sequence Cuelist", "clkSaveChangesToSequence",
         &MainSequenceCommands::clkSaveChangesToSequence_Click},
        {"Load Seqence Cuelist", "clkLoadSeqence", &MainSequenceCommands::clkLoadSeqence_Click},
        {"Delete Sequence File", "clkDeleteSequenceFile", &MainSequenceCommands::clkDeleteSequenceFile_Click},
    };
    for (const auto &e : entries) {
        // With this as receiver, the action stops calling the handler once this object is
        // destroyed, even if the menu lives on.
        QAction *action = playback->addAction(QString::fromLatin1(e.text), this, e.handler);
        action->setObjectName(QString::fromLatin1(e.name));
    }
}
