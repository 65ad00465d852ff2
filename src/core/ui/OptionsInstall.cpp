#include "core/ui/OptionsInstall.h"
#include "core/ui/Formontop.h"
#include "core/ui/Main.h"
#include "core/ui/Options.h"
#include "platform/EngineLock.h"
#include <QMenu>

Options *openOptions(Console &console, Main &main)
{
    // One window at a time; reopening loads it afresh.
    if (auto *open = main.findChild<Options *>(QString(), Qt::FindDirectChildrenOnly)) {
        open->close();
        delete open;
    }
    auto *window = new Options(console, &main);
    // Top-most from its first show, so that it is placed as a window that stays over the others.
    window->setWindowFlag(Qt::WindowStaysOnTopHint);
    window->show();
    Formontop::setFormOnTop(window, true);
    return window;
}

void installOptions(Console &console, Main &main)
{
    main.menuNamed(QStringLiteral("File"))->addAction(QStringLiteral("Settings "), &main,
                                                      EngineLock::asWindowWork([&console, &main] { openOptions(console, main); }));
}
