/*
 * Connects the show file flows to the main window: menu entries lead to handlers here or straight
 * to the flows, and the flows' signals drive the splash screen and the status bar. The handlers
 * that clear or reset something put a question through one shared confirmation dialog instead of
 * acting on the show directly. flowsOf looks for existing flows before it makes new ones. Each
 * call of installShowFiles adds its entries and connections again, so a second call would double
 * them.
 */
#include "core/ui/ShowFileInstall.h"
#include "core/Console.h"
#include "core/ShowFileFlows.h"
#include "core/HookRegistry.h"
#include "core/MainPlaybackLink.h"
#include "core/ShowModel.h"
#include "core/ui/Dialog.h"
#include "core/ui/About.h"
#include "core/ui/DialogConfirm.h"
#include "core/ui/Main.h"
#include "core/ui/SplashScreens.h"
#include <QDir>
#include <QMenu>
#include <QStatusBar>

namespace
{

ShowFileFlows &flowsOf(Console &console)
{
    if (ShowFileFlows *flows = console.find<ShowFileFlows>())
        return *flows;
    return *new ShowFileFlows(console);
}

// One confirmation dialog for the main window, created on first use.
DialogConfirm &confirmDialog(Console &console, Main &main)
{
    // Direct children only, so a dialog of that name deeper in the window is not taken for this
    // one. Finding it again relies on the object name DialogConfirm.
    if (auto *dialog =
            main.findChild<DialogConfirm *>(QStringLiteral("DialogConfirm"), Qt::FindDirectChildrenOnly))
        return *dialog;
    return *new DialogConfirm(console, flowsOf(console), &main);
}

QString editionProductTitle(Edition edition)
{
    // No default, so a compiler can warn when an edition is added without a title. Calvero leaves
    // the switch and takes the common caption.
    switch (edition) {
    case Edition::Calvero:
        break;
    case Edition::Brionne:
        return QStringLiteral("Brionne stage Lighting Controller");
    case Edition::Morvell:
        return QStringLiteral("MORVELL stage Lighting Controller");
    case Edition::Tavish:
        return QStringLiteral("TavishDMX stage Lighting Controller");
    }
    return DialogConfirmActions::NewShowCaption;
}

} // namespace

void clearall_Click(Console &console, Main &main)
{
    confirmDialog(console, main)
        .ask(editionProductTitle(editionOf(console.mainState())), DialogConfirmActions::NewShowQuestion);
}

void clearsequence_Click(Console &console, Main &main)
{
    // This runs before the question is put, so it takes effect whatever the answer.
    console.hooks().get<ShowProgrammerHooks>().dropEventCollection();
    confirmDialog(console, main)
        .ask(QStringLiteral("Playback ") + QString::number(console.showModel().currentPlayback),
             DialogConfirmActions::ClearSequenceQuestion);
}

void resetStrobeMinimums_Click(Console &console, Main &main)
{
    confirmDialog(console, main).ask(DialogConfirmActions::DefaultCaption, DialogConfirmActions::StrobeMinimumsQuestion);
}

void clkRenameSequenceFile_Click(Console &console, Main &main)
{
    const int playback = console.showModel().currentPlayback;
    const QString file = console.hooks().get<MainPlaybackLink>().sequenceFile(playback);
    if (file.isEmpty())
        return;
    // The window works on the name below the Sequences folder.
    const QDir sequences(console.dataRoot().filePath(QStringLiteral("Sequences")));
    // A file Band/Intro inside Sequences is passed as Band/Intro, without the folders above.
    main.nameDialog().openSequenceRename(sequences.relativeFilePath(file));
}

void clkAbout_Click(Console &console, Main &main)
{
    auto *about = new About(editionOf(console.mainState()), &main);
    about->show();
}

void installShowFiles(Console &console, Main &main)
{
    ShowFileFlows &flows = flowsOf(console);
    auto *splash = new SplashScreens(console.mainState(), &console);
    // Connected before the menu entries exist, so a load started from the menu finds the splash
    // already listening.
    QObject::connect(&flows, &ShowFileFlows::loadStatus, splash, &SplashScreens::setLoadStatus);
    QObject::connect(&flows, &ShowFileFlows::loadFinished, splash, &SplashScreens::unload);
    // Until the playback manager carries the status line, the main window shows it.
    QObject::connect(&flows, &ShowFileFlows::statusTextChanged, &main,
                     [&main](const QString &text) { main.statusBar()->showMessage(text); });

    QMenu *file = main.menuNamed(QStringLiteral("File"));
    // main is the context object, so the connection ends with the window and the lambda cannot run
    // on a destroyed one. console is held by reference and must outlive the menu entries.
    file->addAction(QStringLiteral("New"), &main, [&console, &main] { clearall_Click(console, main); });
    file->addAction(QStringLiteral("Load"), &flows, [&flows] { flows.LOADCONFIG_Click(); });
    file->addAction(QStringLiteral("Save"), &flows,
                    [&flows] { flows.saveConfiguration(false, false, false); });
    file->addAction(QStringLiteral("Save As..."), &flows,
                    [&flows] { flows.saveConfiguration(true, true, true); });
    QMenu *playback = main.menuNamed(QStringLiteral("Playback"));
    playback->addAction(QStringLiteral("Rename Sequence File"), &main,
                        [&console, &main] { clkRenameSequenceFile_Click(console, main); });
    QMenu *help = main.menuNamed(QStringLiteral("Help"));
    help->addAction(QStringLiteral("Credits"), &main, [&console, &main] { clkAbout_Click(console, main); });
}
