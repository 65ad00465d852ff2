/*
 * Builds four pop-up menus for the owner window and lets other code attach behaviour to their
 * entries by name. The constructor fills the menus, mostly through add(), which leaves an entry
 * greyed under an object name. setCommand() later finds the entry by that name, drops its old
 * connection and enables it, while opensWindow() decides whether the command runs as window work.
 * Groups works differently: its entries carry a number, and one connection on the whole menu turns
 * a choice into selectgroup_Click.
 */
#include "core/ui/MainMenus.h"
#include "platform/EngineLock.h"
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

// The menus are children of the owner widget, as is this object, so Qt's parent ownership frees
// them and no destructor has to.
MainMenus::MainMenus(QWidget *owner)
    : QObject(owner), m_owner(owner), m_edit(new QMenu(Edit, owner)), m_advanced(new QMenu(Advanced, owner)),
      m_groups(new QMenu(Groups, owner)), m_editFixture(new QMenu(EditCurrentFixture, owner))
{
    m_edit->setObjectName(QStringLiteral("edit"));
    m_advanced->setObjectName(QStringLiteral("Prefrences"));
    m_groups->setObjectName(QStringLiteral("groupselect"));
    m_editFixture->setObjectName(QStringLiteral("editfixture"));
    buildEdit();
    buildAdvanced();
    buildGroups();
    buildEditFixture();
    // aboutToShow comes before the menu is displayed, so a receiver of Prefrences_Click can still
    // change what is about to appear.
    connect(m_advanced, &QMenu::aboutToShow, this, EngineLock::asEnginePart([this] { emit Prefrences_Click(); }));
}

QAction *MainMenus::add(QMenu *menu, const char *name, const QString &caption, const QString &shortcut)
{
    QAction *action = menu->addAction(caption);
    // This name is the key command() and setCommand() search for; changing it here silently
    // disconnects the caller that still uses the old one.
    action->setObjectName(QLatin1String(name));
    action->setEnabled(false);
    if (!shortcut.isEmpty()) {
        // Shown on the entry and acting while the menu is open; outside it the keys stay the
        // keyboard commands' own (Delete is the grand blackout there).
        action->setShortcut(QKeySequence(shortcut));
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
    }
    return action;
}

void MainMenus::buildEdit()
{
    add(m_edit, "copyscene", QStringLiteral("Copy Scene"), QStringLiteral("Ctrl+C"));
    add(m_edit, "pastescene", QStringLiteral("Paste Scene"), QStringLiteral("Ctrl+V"));
    add(m_edit, "insertscene", QStringLiteral("Insert Scene"), QStringLiteral("Ctrl+I"));
    add(m_edit, "clkInsertBlackoutScene", QStringLiteral("Insert Blackout Scene"));
    add(m_edit, "removescene", QStringLiteral("Remove Scene"), QStringLiteral("Del"));
    add(m_edit, "clkShowPresetData", QStringLiteral("Show Embeded Preset Data"));
}

void MainMenus::buildAdvanced()
{
    QMenu *dmx = m_advanced->addMenu(QStringLiteral("Dmx View"));
    dmx->setObjectName(QStringLiteral("dmxview"));
    add(dmx, "clkViewDmxOutWindow", QStringLiteral("Dmx Output Window"));
    add(dmx, "dmxChannelConfigurationClick", QStringLiteral("DMX Channel Configuration"));
    add(dmx, "clkPatchList", QStringLiteral("Patch List"));
    QMenu *rgb = m_advanced->addMenu(QStringLiteral("RGB and Matrix"));
    rgb->setObjectName(QStringLiteral("rgbandmatrix"));
    add(rgb, "clkRGBEditor", QStringLiteral("L.E.D. / RGB Editor"));
    add(rgb, "clkViewCalveroPixel", QStringLiteral("Calvero Matrix "));
    QMenu *tools = m_advanced->addMenu(QStringLiteral("Advanced Tools"));
    tools->setObjectName(QStringLiteral("advancedtools"));
    add(tools, "shapegenmenu", QStringLiteral("Advanced FX Tool"));
    add(tools, "schedulerclick", QStringLiteral("TimeLine Button Scheduler"));
}

void MainMenus::buildGroups()
{
    // Added directly instead of through add(), so it is enabled from the start and needs no
    // setCommand().
    QAction *none = m_groups->addAction(DeselectAllGroups);
    none->setObjectName(QStringLiteral("selectgroup"));
    none->setData(0);
    // The entries of the groups come and go (Main.loadsyncmem); one connection serves them all.
    connect(m_groups, &QMenu::triggered, this, [this](QAction *entry) {
        bool ok = false;
        // An entry without a number also converts to 0, which would mean deselecting all groups;
        // ok tells the two apart and such an entry is ignored.
        const int index = entry->data().toInt(&ok);
        if (ok)
            emit selectgroup_Click(index);
    });
}

void MainMenus::buildEditFixture()
{
    // A click flips the check mark before triggered is emitted. The command gets no argument, so
    // it has to read the new state from the action itself.
    add(m_editFixture, "spotlightModeClick", QStringLiteral("SOLO/Spotlight Mode"))->setCheckable(true);
    QMenu *copy = m_editFixture->addMenu(QStringLiteral("Copy"));
    copy->setObjectName(QStringLiteral("copyfixture"));
    add(copy, "copyfixturescene", QStringLiteral("Copy Fixture Scene"));
    add(copy, "copyfixturesequence", QStringLiteral("Copy Fixture Sequence"));
    QMenu *paste = m_editFixture->addMenu(QStringLiteral("Paste"));
    paste->setObjectName(QStringLiteral("pastefixture"));
    add(paste, "pastefixturescene", QStringLiteral("Paste Fixture Scene"));
    // A doubled ampersand displays as one; a single one would be taken as a mnemonic marker.
    add(paste, "pastefixscenewopanandtilt", QStringLiteral("Paste Fixture Scene w/o Pan&&Tilt"));
    add(paste, "pastefixturesequence", QStringLiteral("Paste Fixture Sequence"));
    add(paste, "pastefixseqwopanandtilt", QStringLiteral("Paste Fixture Sequence w/o Pan/Tilt"));
    add(m_editFixture, "renamefixture", QStringLiteral("Rename Fixture"));
    add(m_editFixture, "clkViewStrobeSettings", QStringLiteral("Strobe Settings"));
    add(m_editFixture, "clkeditFixtureproperties", QStringLiteral("View/Edit Start Channel"));
    add(m_editFixture, "clkEditFixtureDefinition", QStringLiteral("Edit Fixture Definition"));
    QMenu *layers = m_editFixture->addMenu(QStringLiteral("Change Fixture View/Layer"));
    layers->setObjectName(QStringLiteral("clkLayerList"));
    add(layers, "clkLayerList_0", QStringLiteral("View 1"));
    add(m_editFixture, "clkChangeTextBackColor", QStringLiteral("Change Text BackColor"));
    add(m_editFixture, "removefixture", QStringLiteral("Remove Currently Selected Fixture(s)"));
    // Shown instead of the entry above when the menu opens on a member of a pixel matrix.
    add(m_editFixture, "clkDeleteMatrix", QStringLiteral("Remove This MATRIX"))->setVisible(false);
}

// Compares exact captions, one submenu level deep, and the first match wins. "Paste" passes over
// Edit's "Paste Scene", which has no submenu, and ends at the submenu of Edit Current Fixture.
QMenu *MainMenus::menu(const QString &title) const
{
    for (QMenu *top : {m_edit, m_advanced, m_groups, m_editFixture}) {
        if (top->title() == title)
            return top;
        for (QAction *entry : top->actions())
            if (entry->menu() && entry->menu()->title() == title)
                return entry->menu();
    }
    return nullptr;
}

QAction *MainMenus::command(const QString &name) const
{
    // findChild searches recursively, so entries in submenus are found too. It matches actions
    // only: a submenu's own object name is not found here.
    for (QMenu *top : {m_edit, m_advanced, m_groups, m_editFixture})
        if (auto *found = top->findChild<QAction *>(name))
            return found;
    return nullptr;
}

void MainMenus::setCommand(const QString &name, std::function<void()> command)
{
    QAction *entry = this->command(name);
    if (!entry)
        return;
    // Without this, setting a command twice would run both on one click. It also comes before the
    // empty-command return, so clearing leaves nothing connected.
    disconnect(entry, &QAction::triggered, nullptr, nullptr);
    entry->setEnabled(bool(command));
    if (!command)
        return;
    // Every entry of the Advanced menu opens a window: built and shown with the engine lock let go.
    if (opensWindow(entry))
        connect(entry, &QAction::triggered, m_owner, EngineLock::asWindowWork(std::move(command)));
    else
        connect(entry, &QAction::triggered, m_owner, [command = std::move(command)] { command(); });
}

// Climbs the parent chain, which works because addAction and addMenu make the new object a child
// of the menu. clkPatchList goes to its "Dmx View" submenu, then to Advanced: true. copyscene goes
// to Edit, then to the owner and beyond: false.
bool MainMenus::opensWindow(const QAction *entry) const
{
    for (const QObject *menu = entry->parent(); menu; menu = menu->parent())
        if (menu == m_advanced)
            return true;
    return false;
}
