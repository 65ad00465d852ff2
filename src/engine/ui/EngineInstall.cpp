#include "engine/ui/EngineInstall.h"
#include "core/Console.h"
#include "core/ShowFileFlows.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "engine/EngineShowHooks.h"
#include "core/ui/Main.h"
#include "engine/PlaybackManager.h"
#include "engine/ui/frmPlayBackManager.h"
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>

void installEngine(Console &console, Main &main)
{
    auto *manager = new PlaybackManager(console.showModel(), console.prompter(), &console);
    const QString ruzIni = console.dataRoot().ruzIni();
    manager->applyRefreshRateSetting(ruzIni);
    manager->setMainState(&console.mainState());
    manager->fadeErrorLog().setPath(console.dataRoot().filePath(QStringLiteral("fadeErrorLog.txt")));
    if (ShowFileFlows *flows = console.find<ShowFileFlows>()) {
        auto *hooks = new EngineShowHooks(*manager);
        flows->hooks().setPlayback(hooks);
        QObject::connect(manager, &QObject::destroyed, [alive = QPointer<ShowFileFlows>(flows), hooks] {
            if (alive)
                alive->hooks().setPlayback(nullptr);
            delete hooks;
        });
    }

    auto *window = new frmPlayBackManager(*manager, &console.windowPositions(), &main);
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->closeProgram = [&main] { main.close(); };
    MainState &state = console.mainState();
    window->unloaded = [&state] { state.playBackManagerVisible = false; };
    // The show's own sequence folder when it has one, else the folder of all sequences.
    window->sequenceFolder = [&console] {
        const QString all = console.dataRoot().filePath(QStringLiteral("Sequences"));
        const QString show = console.showModel().showName;
        const QString own = show.isEmpty() ? QString() : console.dataRoot().filePath(QStringLiteral("Sequences/") + show);
        return !own.isEmpty() && QFileInfo(own).isDir() ? own : all;
    };

    // Playbacks 1 to 8 always exist; start-up opens the further visible ones.
    for (int n = 1; n <= ShowModel::LabelledPlaybacks; ++n)
        manager->clkAddPlaybackControl(n, false, false, false);
    manager->HiResTimer1().start();
    window->show();
    state.playBackManagerVisible = true;

    QMenu *view = main.menuNamed(QStringLiteral("View"));
    QAction *show = view->addAction(QStringLiteral("Playback Manager"));
    show->setObjectName(QStringLiteral("clkViewPlaybackManager"));
    QObject::connect(show, &QAction::triggered, window, [window, &state] {
        window->show();
        window->raise();
        state.playBackManagerVisible = true;
    });
}
