#include "stage/ui/StageInstall.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/NameEntryActions.h"
#include "core/ShowFileFlows.h"
#include "core/ui/Dialog.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Main.h"
#include "core/ui/MainMenus.h"
#include "core/ui/WindowPlacement.h"
#include "engine/PlaybackQueries.h"
#include "palette/PaletteHooks.h"
#include "patch/PatchService.h"
#include "patch/PatchWindowModel.h"
#include "patch/ui/NewWhat.h"
#include "patch/ui/PatchWindowHost.h"
#include "platform/IniFile.h"
#include "stage/FixtureGroupEditing.h"
#include "stage/FixtureIconModel.h"
#include "stage/FixtureLayout.h"
#include "stage/FixtureListModel.h"
#include "stage/ui/FixtureIcon.h"
#include "stage/ui/FixtureList.h"
#include "stage/ui/StageShowHooks.h"
#include "stage/ui/fixture.h"
#include "stage/ui/frmFixtureProperties.h"
#include "stage/ui/frmPatchDetails.h"
#include "platform/EngineLock.h"
#include <QAction>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>

namespace {
void addMenu(Main &main, fixture &window)
{
    QMenu *view = main.menuNamed(QStringLiteral("View"));
    view->addAction(QStringLiteral("Fixture Layout"), &window, EngineLock::asWindowWork([&main, &window] {
        // Where programming mode docked it, playback mode has the main window and the button pages:
        // it goes where it covers none of their titles, menus and tools, at the size it stood at
        // before showing cut it down below them.
        const QRect stood = window.placedOnce() && !window.isVisible() ? window.frameGeometry() : QRect();
        window.showAndSimulate();
        main.windowPlacement().placeOverOthers(&window, stood);
    }));
    // The window's own commands (its right-press pop-up) are also reached from here.
    QMenu *own = view->addMenu(QStringLiteral("Fixture Layout Window"));
    own->addActions(window.popupMenu()->actions());
}
void runMenuCommand(Main &main, const QString &name)
{
    if (QAction *command = main.menuCommand(name); command && command->isEnabled())
        command->trigger();
}

// The palette's Groups tab makes its groups with the layout window's own command.
class PaletteGroupCreationAnswer : public QObject, public PaletteGroupCreation
{
public:
    PaletteGroupCreationAnswer(Console &console, FixtureGroupEditing &groups)
        : QObject(&groups), m_groups(groups), m_registration(console.hooks().install<PaletteGroupCreation>(*this))
    {
    }
    void creategroup_Click() override { m_groups.creategroup_Click(); }

private:
    FixtureGroupEditing &m_groups;
    HookRegistration m_registration;
};

// The group commands of the layout window and the fixture list, and the palette's "Create Group".
FixtureGroupEditing &installGroupEditing(Console &console, Main &main, fixture &window)
{
    auto *groups = new FixtureGroupEditing(console);
    auto *palette = new PaletteGroupCreationAnswer(console, *groups);
    palette->setObjectName(QStringLiteral("paletteGroupCreation"));
    QPointer<Main> mainAlive = &main;
    QObject::connect(groups, &FixtureGroupEditing::popupGroupMenu, groups, [mainAlive] {
        if (QMenu *menu = mainAlive ? mainAlive->popupMenu(MainMenus::Groups) : nullptr)
            menu->exec(QCursor::pos());
    });
    window.setGroupCommands(groups);
    return *groups;
}

// The fixture list: the main window's View › "Fixture List" opens it on top and remembers that it
// was open; its keys go to the keyboard commands, Delete then to the removal of the selection.
void installFixtureList(Console &console, Main &main, fixture &window, StageShowHooks &hooks,
                        FixtureGroupEditing &groups)
{
    auto *model = new FixtureListModel(console);
    auto *list = new FixtureList(console, *model, &window, &main);
    hooks.setFixtureList(list);
    // It places itself in the main window's right quarter, under the layout: the strips end beside it.
    main.windowPlacement().setColumnHead(list);
    main.keyRouter().registerWindow(list, KeyRouter::Route::Direct);
    QObject::connect(list, &FixtureList::removeFixturesRequested, &main,
                     [&main] { runMenuCommand(main, QStringLiteral("removefixture")); });
    list->GroupsinFixture->addAction(QStringLiteral("Create New Group from Selected Fixtures"), &groups,
                                     &FixtureGroupEditing::creategroup_Click);
    list->GroupsinFixture->addAction(QStringLiteral("Edit Existing Group"), &groups, &FixtureGroupEditing::editexistgroup_Click);
    list->GroupsinFixture->addAction(QStringLiteral("Delete Group"), &groups, &FixtureGroupEditing::deletegroupclick_Click);
    list->GroupsinFixture->addAction(QStringLiteral("Save Changes to Group"), &groups,
                                     &FixtureGroupEditing::savechagestogroup_Click);
    const QString ruzIni = console.dataRoot().ruzIni();
    main.menuNamed(QStringLiteral("View"))->addAction(QStringLiteral("Fixture List"), list, EngineLock::asWindowWork([list, ruzIni] {
        list->loadAndShow();
        IniFile::write(ruzIni, QStringLiteral("Windows"), QStringLiteral("fixtureList"), QStringLiteral("True"));
    }));
    QObject::connect(&main.nameDialog().actions(), &NameEntryActions::fixtureRenamed, model,
                     [model](int f, const QString &name) { model->setRowText(f - 1, name); });
}

void openPatchWindowAt(Console &console, const FixtureProperties::PatchRange &range)
{
    PatchService *service = PatchService::of(console);
    auto *host = service ? service->findChild<PatchWindowHost *>() : nullptr;
    if (!host)
        return;
    NewWhat &w = host->load();
    w.model().setStartEnd(range.start, range.end, range.universe);
    w.model().myState = 1; // "Dmx Configuration"
    w.model().displayChannelBoxes();
    w.show();
    w.Form_Activate();
    w.raise();
}

// The fixture properties window: "Edit Current Fixture" › "View/Edit Start Channel" and a double
// click on an icon open it beside the layout window, level with the fixture's icon.
void installFixtureProperties(Console &console, Main &main, fixture &window)
{
    auto *props = new frmFixtureProperties(console, &main);
    QObject::connect(props, &frmFixtureProperties::renameFixture, props, [&main] { main.renamefixture_Click(); });
    QObject::connect(props, &frmFixtureProperties::editFixtureDefinition, props,
                     [&main] { runMenuCommand(main, QStringLiteral("clkEditFixtureDefinition")); });
    QObject::connect(props, &frmFixtureProperties::openPatchWindow, props,
                     [&console](const FixtureProperties::PatchRange &range) { openPatchWindowAt(console, range); });
    auto open = [props, &window](int f) {
        props->openFor(f);
        const FixtureIcon *icon = window.icon(f);
        const int top = icon && icon->isShown() && window.isVisible() ? window.mapToGlobal(icon->rect().topLeft()).y()
                                                                       : window.frameGeometry().top();
        // Level with the icon, yet whole on the screen: it is a tool window, which the window
        // placement leaves where it is put, and an icon low on the plan put its lower half below
        // the screen's edge.
        const QRect frame = props->frameGeometry();
        const QRect wanted(QPoint(window.frameGeometry().left() - frame.width(), top), frame.size());
        const QRect inner = props->geometry();
        const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                               frame.right() - inner.right(), frame.bottom() - inner.bottom());
        const QScreen *screen = window.screen();
        const QRect onScreen = screen ? WindowPlacement::placed(wanted, screen->availableGeometry(), QRect(),
                                                                inner.size(), margins)
                                      : wanted;
        props->move(onScreen.topLeft());
    };
    FixtureSelection &selection = FixtureSelection::of(console);
    QObject::connect(&selection, &FixtureSelection::fixturePropertiesRequested, props, open);
    main.setMenuCommand(QStringLiteral("clkeditFixtureproperties"), [open, &selection] {
        if (selection.selectedFixture >= 1)
            open(selection.selectedFixture);
    });
    QObject::connect(&main.nameDialog().actions(), &NameEntryActions::fixtureRenamed, props,
                     [props](int f, const QString &name) {
                         if (props->isVisible() && f == props->model().myFixtureNumber)
                             props->lblFixturealias->setText(name);
                     });
}
// "Advanced" › "Dmx View" › "Patch List": the patch as a table, shown top-most without blocking.
void installPatchList(Console &console, Main &main)
{
    auto *list = new frmPatchDetails(console, &main);
    list->hide();
    QObject::connect(list, &frmPatchDetails::removeSelectedFixtures, list,
                     [&main] { runMenuCommand(main, QStringLiteral("removefixture")); });
    main.setMenuCommand(QStringLiteral("clkPatchList"), [list] {
        list->Form_Load();
        list->show();
        list->raise();
    });
}
} // namespace

void installStage(Console &console, Main &main)
{
    FixtureSelection &selection = FixtureSelection::of(console);
    auto *layout = new FixtureLayout(console.showModel(), selection, console.mainState(), console.prompter(),
                                     console.dataRoot().path(), &console);
    layout->setObjectName(QStringLiteral("fixtureLayout"));
    const PlaybackQueries *playbacks = PlaybackQueries::of(console);
    layout->setPlaybacks(playbacks);
    if (playbacks) // the simulation follows the frame clock: no timer of its own
        playbacks->onTick(PlaybackQueries::Tick::FrameSent, layout, [layout] { layout->frameTick(); });
    auto *window = new fixture(console, *layout, layout->settings(), &main);
    auto *hooks = new StageShowHooks(*layout, *window, console.hooks());
    if (ShowFileFlows *flows = console.find<ShowFileFlows>())
        QObject::connect(flows, &ShowFileFlows::loadFinished, hooks, [hooks] { hooks->showLoaded(); });
    layout->fixture_layout(1);
    FixtureGroupEditing &groups = installGroupEditing(console, main, *window);
    addMenu(main, *window);
    installFixtureList(console, main, *window, *hooks, groups);
    installFixtureProperties(console, main, *window);
    installPatchList(console, main);
    // "Edit Current Fixture" > "Change Text BackColor" is the window's own colour choice.
    main.setMenuCommand(QStringLiteral("clkChangeTextBackColor"), [window] { window->changeTextBackground_Click(); });
    // A renamed fixture's icon shows its new name.
    QObject::connect(&main.nameDialog().actions(), &NameEntryActions::fixtureRenamed, layout,
                     [layout](int f, const QString &name) {
                         if (f >= 1 && f < layout->flableCount())
                             layout->Flable(f)->setFixtureName(name);
                     });
}
