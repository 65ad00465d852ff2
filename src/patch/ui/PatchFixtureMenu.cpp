/*
 * Puts the patch's commands into the main window's menus and keeps the changing ones current.
 * Removal commands go to one FixtureRemoval object, from the menu as well as from the layout
 * window. The spotlight tick and the layer list are read from FixtureMenuCommands each time the
 * edit menu is about to show, so nothing has to update them in between.
 */
#include "patch/ui/PatchFixtureMenu.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ui/Main.h"
#include "core/ui/MainMenus.h"
#include "patch/FixtureMenuCommands.h"
#include "patch/FixtureRemoval.h"
#include "patch/PatchService.h"
#include "platform/EngineLock.h"
#include <QAction>
#include <QMenu>
#include <memory>

namespace {
const QString LayerMenu = QStringLiteral("Change Fixture View/Layer");

// Main.editfixture_Click: the spotlight tick and the layer list as they stand now.
void editfixture_Click(Main &main, const FixtureMenuCommands &commands)
{
    // An unprepared state leaves the tick and the layer list as they were at the last opening.
    const FixtureMenuCommands::MenuState state = commands.editfixture_Click();
    if (!state.prepared)
        return;
    if (QAction *spot = main.menuCommand(QStringLiteral("spotlightModeClick")))
        spot->setChecked(state.spotlightTicked);
    QMenu *layers = main.popupMenu(LayerMenu);
    if (!layers)
        return;
    // actions() returns a copy of the list, so deleting while walking it is allowed; a deleted
    // QAction also takes itself out of the menu. clkLayerList_0 stays, as it is never added again
    // below.
    for (QAction *entry : layers->actions())
        if (entry->objectName() != QLatin1String("clkLayerList_0"))
            delete entry;
    // Layers with indexes 0, 1 and 2 add clkLayerList_1 and clkLayerList_2 behind the entry that
    // was kept.
    for (const FixtureMenuCommands::LayerEntry &entry : state.layers) {
        if (entry.index == 0)
            continue;
        QAction *action = layers->addAction(entry.caption);
        action->setObjectName(QStringLiteral("clkLayerList_%1").arg(entry.index));
        action->setCheckable(true);
        action->setChecked(entry.ticked);
    }
}

void installLayerList(Main &main, const std::shared_ptr<FixtureMenuCommands> &commands)
{
    QMenu *layers = main.popupMenu(LayerMenu);
    if (!layers)
        return;
    // "View 1" is connected like every other element; one connection serves the elements added later.
    main.setMenuCommand(QStringLiteral("clkLayerList_0"), [] {});
    // The layer is passed on by its caption, not by its index, so the caption given in
    // editfixture_Click has to be one that clkLayerList_Click knows.
    QObject::connect(layers, &QMenu::triggered, layers,
                     [commands](QAction *entry) { commands->clkLayerList_Click(entry->text()); });
    QObject::connect(main.menus().editfixture(), &QMenu::aboutToShow, &main,
                     EngineLock::asEnginePart([&main, commands] { editfixture_Click(main, *commands); }));
}

void installRemoval(Console &console, Main &main, PatchService &service)
{
    // The two menu commands hold this bare pointer, so the object has to outlive them; the signal
    // connections below end with it.
    auto *removal = new FixtureRemoval(service);
    main.setMenuCommand(QStringLiteral("removefixture"), [removal] { removal->removefixture_Click(); });
    main.setMenuCommand(QStringLiteral("clkDeleteMatrix"), [removal] { removal->ClkDeleteMatrix_Click(); });
    FixtureSelection &selection = FixtureSelection::of(console);
    // The layout window's own "Delete Matrix" names the matrix before it asks.
    QObject::connect(&selection, &FixtureSelection::deleteMatrixRequested, removal,
                     [removal] { removal->ClkDeleteMatrix_Click(); });
    // A member of a pixel matrix offers its matrix's removal instead of the selection's.
    QObject::connect(&selection, &FixtureSelection::fixtureMenuRequested, removal, [&main](int, bool matrix) {
        if (QAction *remove = main.menuCommand(QStringLiteral("removefixture")))
            remove->setVisible(!matrix);
        if (QAction *matrixEntry = main.menuCommand(QStringLiteral("clkDeleteMatrix")))
            matrixEntry->setVisible(matrix);
    });
}

// "Shapes" › "Enable Joystick": only its own tick, which nothing else reads yet.
void installJoystickTick(Main &main)
{
    QAction *joystick = main.menuNamed(QStringLiteral("Shapes"))->addAction(QStringLiteral("Enable Joystick"));
    joystick->setObjectName(QStringLiteral("enablejoypopup"));
    joystick->setCheckable(true);
}
} // namespace

void installPatchFixtureMenu(Console &console, Main &main, PatchService &service)
{
    installRemoval(console, main, service);
    // The lambdas connected in installLayerList share the ownership: the object goes with the last
    // of them, or at once when the layer menu is absent.
    installLayerList(main, std::make_shared<FixtureMenuCommands>(console));
    installJoystickTick(main);
}
