#include "visual/ui/VideoOutputInstall.h"
#include "core/Console.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Main.h"
#include "palette/ui/frmPalettes.h"
#include "visual/ui/MediaPanel.h"
#include "visual/ui/VideoOutputHooks.h"
#include "visual/ui/frmMediaPlayer.h"
#include "platform/EngineLock.h"
#include <QMenu>
#include <QStatusBar>

void installVideoOutput(Console &console, Main &main)
{
    auto *window = new frmMediaPlayer(console, &main);
    new VideoOutputHooks(console, *window, window);
    // What cannot be shown or played is told on the main window's status bar and in the log: the
    // show runs on, and the playback manager's title keeps naming the show.
    QObject::connect(window, &frmMediaPlayer::report, &main, [&main](const QString &text) {
        qInfo("Video output: %s", qPrintable(text));
        main.statusBar()->showMessage(text);
    });
    if (auto *palette = main.findChild<frmPalettes *>())
        new MediaPanel(console, *palette, *window);
    main.keyRouter().registerWindow(window, KeyRouter::Route::ThroughPages);
    main.menuNamed(QStringLiteral("View"))->addAction(QStringLiteral("Video Output"), window,
                                                      EngineLock::asWindowWork([window] { window->load(); }));
}
