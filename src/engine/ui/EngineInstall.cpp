#include "engine/ui/EngineInstall.h"
#include "core/Console.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "core/HookKeeper.h"
#include "core/MiscUiHooks.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Dialog.h"
#include "core/ui/Main.h"
#include "core/ui/ShowFileInstall.h"
#include "core/ui/WindowPlacement.h"
#include "engine/EngineMainLink.h"
#include "engine/EngineShowHooks.h"
#include "engine/PlaybackManager.h"
#include "engine/ui/frmPlayBackManager.h"
#include "platform/EngineLock.h"
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

namespace {
// What the main window reaches of the engine: its questions, a dropped sequence, the scene
// commands of its "Edit" menu.
void linkMainWindow(Console &console, Main &main, PlaybackManager &manager)
{
    auto *link = new EngineMainLink(manager);
    // The registration lives as long as the manager; the link goes once the registration has ended.
    auto *keeper = new HookKeeper(console.hooks().install<MainPlaybackLink>(*link), manager);
    QObject::connect(keeper, &QObject::destroyed, [link] { delete link; });

    ShowModel &show = console.showModel();
    // Loaded into the current playback and started at once, fading from what is on stage, at full
    // dimmer as from the Load Sequence menu (a dimmer of 0 would start it dark).
    main.setDropHandler(QStringLiteral(".ASQ"), [&manager, &show](const QString &path) {
        int doc = show.currentPlayback;
        manager.commands().loadSequenceInDoc(doc, path, false, false, 100);
        manager.commands().playLoadedSequence(show.currentPlayback, true, true, false);
    });
    main.setMenuCommand(QStringLiteral("copyscene"), [&manager, &show] { manager.commands().copyscene(show.currentPlayback); });
    main.setMenuCommand(QStringLiteral("pastescene"), [&manager, &show] { manager.commands().pastescene(show.currentPlayback); });
    main.setMenuCommand(QStringLiteral("insertscene"),
                        [&manager, &show] { manager.commands().insertscene(show.currentPlayback, false); });
    main.setMenuCommand(QStringLiteral("clkInsertBlackoutScene"),
                        [&manager, &show] { manager.commands().insertscene(show.currentPlayback, true); });
    main.setMenuCommand(QStringLiteral("removescene"), [&manager, &show] { manager.commands().deleteScene(show.currentPlayback); });
}
// The playback windows' menu entries that end in the main window, and where they keep their views.
class MainWindowLinks : public PlaybackWindowLinks
{
public:
    MainWindowLinks(Console &console, Main &main) : m_console(console), m_main(main)
    {
        ruzIni = console.dataRoot().ruzIni();
    }
    void startNewSequence() override { clearsequence_Click(m_console, m_main); }
    void showMainWindow() override
    {
        m_main.show();
        m_main.raise();
        m_main.activateWindow();
    }
    // Through the main window's close, which asks the program's exit questions.
    void exitProgram() override { m_main.close(); }
    void renameSequenceFile(const QString &relativeName) override
    {
        m_main.nameDialog().openSequenceRename(relativeName);
    }
    // The show's own sequence folder when it has one, else the folder of all sequences.
    QString sequenceFolder() const override
    {
        const QString all = m_console.dataRoot().filePath(QStringLiteral("Sequences"));
        const QString show = m_console.showModel().showName;
        const QString own = show.isEmpty() ? QString() : m_console.dataRoot().filePath(QStringLiteral("Sequences/") + show);
        return !own.isEmpty() && QFileInfo(own).isDir() ? own : all;
    }
    void managerUnloaded() override { m_console.mainState().playBackManagerVisible = false; }

private:
    Console &m_console;
    Main &m_main;
};
} // namespace

void installEngine(Console &console, Main &main)
{
    // With the console's engine lock the frame clock runs on a thread of its own.
    auto *manager = new PlaybackManager(console.showModel(), console.prompter(), console.hooks(), &console, &console.clock(),
                                        console.engineLock());
    const QString ruzIni = console.dataRoot().ruzIni();
    manager->applyRefreshRateSetting(ruzIni);
    manager->setMainState(&console.mainState());
    manager->fadeErrorLog().setPath(console.dataRoot().filePath(QStringLiteral("fadeErrorLog.txt")));
    new EngineShowHooks(*manager, console.hooks()); // a child of the manager

    linkMainWindow(console, main, *manager);

    auto *window = new frmPlayBackManager(*manager, &console.windowPositions(), &main,
                                          std::make_unique<MainWindowLinks>(console, main));
    // The playback windows run the release commands themselves before the button pages see a key.
    main.keyRouter().registerWindow(window, KeyRouter::Route::PlaybackWindow);
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // The playback windows are what the operator plays from in the manager: a tool window opened
    // over the manager keeps them free.
    QObject::connect(window, &frmPlayBackManager::playbackWindowBuilt, &main,
                     [&main](QWidget *sub) { main.windowPlacement().addTools(sub); });
    MainState &state = console.mainState();

    // Playbacks 1 to 8 always exist; start-up opens the further visible ones.
    for (int n = 1; n <= ShowModel::LabelledPlaybacks; ++n)
        manager->commands().clkAddPlaybackControl(n, false, false, false);
    // The clock's thread asks for its real-time priority as it starts; a refusal is told on the status
    // line once start-up has put up its own texts (the log has it already).
    QObject::connect(&manager->HiResTimer1(), &FrameClock::realtimeRefused, manager, [&console](const QString &why) {
        QTimer::singleShot(0, &console, [&console, why] { console.hooks().get<StatusTextHooks>().showStatusText(why); });
    });
    manager->HiResTimer1().start();
    window->show();
    state.playBackManagerVisible = true;

    QMenu *view = main.menuNamed(QStringLiteral("View"));
    QAction *show = view->addAction(QStringLiteral("Playback Manager"));
    show->setObjectName(QStringLiteral("clkViewPlaybackManager"));
    QObject::connect(show, &QAction::triggered, window, EngineLock::asWindowWork([window, &state] {
        window->show();
        window->raise();
        state.playBackManagerVisible = true;
    }));
}
