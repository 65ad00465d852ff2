#include "stage/ui/StageInstall.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/NameEntryActions.h"
#include "core/ShowFileFlows.h"
#include "core/ui/Dialog.h"
#include "core/ui/Main.h"
#include "stage/FixtureIconModel.h"
#include "stage/FixtureLayout.h"
#include "stage/ui/StageShowHooks.h"
#include "stage/ui/fixture.h"
#include <QAction>
#include <QMenu>

namespace {
void addMenu(Main &main, fixture &window)
{
    QMenu *view = main.menuNamed(QStringLiteral("View"));
    view->addAction(QStringLiteral("Fixture Layout"), &window, &fixture::showAndSimulate);
    // The window's own commands (its right-press pop-up) are also reached from here.
    QMenu *own = view->addMenu(QStringLiteral("Fixture Layout Window"));
    own->addActions(window.popupMenu()->actions());
}
} // namespace

void installStage(Console &console, Main &main)
{
    FixtureSelection &selection = FixtureSelection::of(console);
    auto *layout = new FixtureLayout(console.showModel(), selection, console.mainState(), console.prompter(),
                                     console.dataRoot().path(), &console);
    layout->setObjectName(QStringLiteral("fixtureLayout"));
    auto *window = new fixture(console, *layout, layout->settings(), &main);
    auto *hooks = new StageShowHooks(*layout, *window, console.hooks());
    if (ShowFileFlows *flows = console.find<ShowFileFlows>())
        QObject::connect(flows, &ShowFileFlows::loadFinished, hooks, [hooks] { hooks->showLoaded(); });
    layout->fixture_layout(1);
    addMenu(main, *window);
    // "Edit Current Fixture" > "Change Text BackColor" is the window's own colour choice.
    main.setMenuCommand(QStringLiteral("clkChangeTextBackColor"), [window] { window->changeTextBackground_Click(); });
    // A renamed fixture's icon shows its new name.
    QObject::connect(&main.nameDialog().actions(), &NameEntryActions::fixtureRenamed, layout,
                     [layout](int f, const QString &name) {
                         if (f >= 1 && f < layout->flableCount())
                             layout->Flable(f)->setFixtureName(name);
                     });
}
