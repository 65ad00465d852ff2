// The playback window's menus: the window menu (also its pop-up), the remote menu, the scene
// commands, the views, the priority and the shortcut buttons' menu, with their handlers.
#include "engine/Playback.h"
#include "engine/PlaybackEditing.h"
#include "engine/PlaybackManager.h"
#include "engine/ui/frmPlayBackControl.h"
#include "platform/Prompter.h"
#include "platform/EngineLock.h"
#include "engine/PlaybackOwnership.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {
// One row of the priority menu. The level isn't stored in the row: a row's position in the table
// is its level, so inserting or moving a row changes which level its caption sets.
struct PriorityItem {
    // Becomes the action's object name, the handle by which the item can be looked up.
    const char *name;
    const char *caption;
};
// By level 1 .. 10 (element 0 unused); the menu lists them from 10 down.
constexpr PriorityItem PriorityItems[] = {
    {"", ""},
    {"clkLow1Priority", "Low - 1 "},
    {"clkLow2Priority", "Low - 2"},
    {"clkLow3Priority", "Low - 3"},
    {"clkLow4Priority", "Low - 4"},
    {"clkDefaultPriority", "Default Priority - 5"},
    {"clkColorPriority", "Level - 6"},
    {"clkGoboPriority", "Level - 7"},
    {"clkMovementPriority", "Level - 8"},
    {"clkOtherPriority", "Level - 9"},
    {"clkHighPiority", "High Prority - 10"},
};
} // namespace

// Handlers passed here take no arguments. Items that need a level, a playback number or the
// playback itself make their own connection with a lambda instead. The menu owns the returned
// action, so callers keep the pointer only to set its tick later.
QAction *frmPlayBackControl::addItem(QMenu *menu, const QString &text, const char *name,
                                     void (frmPlayBackControl::*handler)())
{
    QAction *item = menu->addAction(text);
    item->setObjectName(QString::fromLatin1(name));
    // Qt sends triggered for a user's choice but not for setChecked, so showMenuChecks can set
    // ticks without running any handler.
    connect(item, &QAction::triggered, this, handler);
    return item;
}

// Needs m_body to exist already, as the bar is placed on it. The menus themselves are children of
// the window, because adding a menu to a bar doesn't hand over ownership. The order of the calls
// is the order in the bar.
void frmPlayBackControl::buildMenus()
{
    m_menuBar = new QMenuBar(m_body);
    m_menu = buildMainMenu();
    m_menuBar->addMenu(m_menu);
    m_menuBar->addMenu(buildEditMenu());
    m_menuBar->addMenu(buildViewMenu());
    m_menuBar->addMenu(buildPriorityMenu());
    // A plain action in the bar, with no menu below it: one click runs the handler at once.
    QAction *add = m_menuBar->addAction(QStringLiteral("Add New Playback Control"));
    add->setObjectName(QStringLiteral("clkAddPlaybackControl"));
    connect(add, &QAction::triggered, this, &frmPlayBackControl::clkAddPlaybackControl_Click);
    buildPopupMenus();
}

QMenu *frmPlayBackControl::buildMainMenu()
{
    auto *menu = new QMenu(QStringLiteral("Menu"), this);
    menu->setObjectName(QStringLiteral("clkMenu"));
    addItem(menu, QStringLiteral("Load Seqence Cuelist"), "clkLoadSeqence", &frmPlayBackControl::clkLoadSeqence_Click);
    addItem(menu, QStringLiteral("Clear Current Sequence/ Start New Sequence"), "clkStartnewSequence",
            &frmPlayBackControl::clkStartnewSequence_Click);
    addItem(menu, QStringLiteral("Save Changes to current Sequence Cuelist"), "clkSaveChangesToSequence",
            &frmPlayBackControl::clkSaveChangesToSequence_Click);
    addItem(menu, QStringLiteral("Rename/Name Playback Alias"), "clkNamePlayback", &frmPlayBackControl::clkNamePlayback_Click);
    addItem(menu, QStringLiteral("Hide Playback Control"), "clkClosePlaybackControl",
            &frmPlayBackControl::clkClosePlaybackControl_Click);
    addItem(menu, QStringLiteral("Exit Program"), "clkExitProgram", &frmPlayBackControl::clkExitProgram_Click);
    return menu;
}

QMenu *frmPlayBackControl::buildEditMenu()
{
    auto *menu = new QMenu(QStringLiteral("Edit "), this);
    menu->setObjectName(QStringLiteral("clkEditMain"));
    // The lambdas stored below capture this reference, which binds to the Playback itself and not
    // to the local name, so it stays good after this function returns. The playback has to live as
    // long as these items can be clicked.
    Playback &p = m_playback;
    const auto item = [&](const QString &text, const char *name, auto action) {
        QAction *a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        // The editing object is fetched anew on each click, while the action is copied into the
        // connection.
        connect(a, &QAction::triggered, this, [&p, action] { action(p.manager().editing(), p); });
    };
    item(QStringLiteral("Copy Scene"), "clkCopyScene", [](PlaybackEditing &e, Playback &q) { e.clkCopyScene_Click(q); });
    item(QStringLiteral("Paste Scene"), "clkPasteScene", [](PlaybackEditing &e, Playback &q) { e.clkPasteScene_Click(q); });
    // Insert before and insert after are the same call; only the second argument differs, false
    // for before and true for after.
    item(QStringLiteral("Insert Scene Before"), "clkInsertScene",
         [](PlaybackEditing &e, Playback &q) { e.insertscene(q, false, false); });
    item(QStringLiteral("Insert Scene After"), "clkInsertSceneAfter",
         [](PlaybackEditing &e, Playback &q) { e.insertscene(q, true, false); });
    item(QStringLiteral("Delete Scene"), "clkDeleteScene", [](PlaybackEditing &e, Playback &q) { e.clkDeleteScene_Click(q); });
    return menu;
}

QMenu *frmPlayBackControl::buildViewMenu()
{
    auto *menu = new QMenu(QStringLiteral("View"), this);
    menu->setObjectName(QStringLiteral("clkView"));
    // Opening the View menu refills the list of playbacks, so the submenu is up to date before the
    // user can reach it.
    connect(menu, &QMenu::aboutToShow, this, EngineLock::asEnginePart([this] { clkView_Click(); }));
    m_playbackList = menu->addMenu(QStringLiteral("Show Loaded Playbacks"));
    m_playbackList->setObjectName(QStringLiteral("clkshowPlaybacks"));
    addItem(menu, QStringLiteral("Show Main Window"), "clkShowMain", &frmPlayBackControl::clkShowMain_Click);
    addItem(menu, QStringLiteral("Auto Arrange Windows Cascade"), "clkAutoArrange1", &frmPlayBackControl::clkAutoArrange1_Click);
    addItem(menu, QStringLiteral("Auto Arrange Windows Best Fit"), "clkAutoArrange2", &frmPlayBackControl::clkAutoArrange2_Click);
    m_showShortcutsItem = addItem(menu, QStringLiteral("Show Playback Sequence Shortcuts"), "clkShowShortcuts",
                                  &frmPlayBackControl::clkShowShortcuts_Click);
    using View = PlaybackWindowSettings::View;
    // Each item is stored by its enum value, so the menu order is free to differ from the enum's.
    // The four values must be distinct and lie in 0 to 3: a slot left null would be dereferenced
    // by the loop below and by showMenuChecks.
    m_viewItems[size_t(View::StepList)] = addItem(menu, QStringLiteral("Display Sequence/Cuelist Data"), "clkDisplaySequence",
                                                  &frmPlayBackControl::clkDisplaySequence_Click);
    m_viewItems[size_t(View::Default)] =
        addItem(menu, QStringLiteral("Default View"), "clkDefaultView", &frmPlayBackControl::clkDefaultView_Click);
    m_viewItems[size_t(View::Compact)] =
        addItem(menu, QStringLiteral("Compact View"), "clkCompactView", &frmPlayBackControl::clkCompactView_Click);
    m_viewItems[size_t(View::Micro)] =
        addItem(menu, QStringLiteral("Micro Mode"), "clkMicroViewMode", &frmPlayBackControl::clkMicroViewMode_Click);
    // The ticks follow the playback's view, not the clicks.
    m_showShortcutsItem->setCheckable(true);
    // Qt flips the tick of a checkable item by itself when it is clicked. The tick matches the
    // playback's view again once showMenuChecks has run.
    for (QAction *item : m_viewItems)
        item->setCheckable(true);
    return menu;
}

QMenu *frmPlayBackControl::buildPriorityMenu()
{
    auto *menu = new QMenu(QStringLiteral("Playback Priority"), this);
    menu->setObjectName(QStringLiteral("clkPlaybackPriority"));
    addItem(menu, QStringLiteral("Release All channels Controlled By This Playback"), "clkReleaseChannels",
            &frmPlayBackControl::clkReleaseChannels_Click);
    // Slot 0 of m_priorityItems stays null, so priorityItem(0) gives no action. The level is
    // captured by value, so each item keeps its own number after the loop has moved on.
    for (int level = 10; level >= 1; --level) {
        QAction *item = menu->addAction(QString::fromLatin1(PriorityItems[level].caption));
        item->setObjectName(QString::fromLatin1(PriorityItems[level].name));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, level] { clkPriority_Click(level); });
        m_priorityItems[size_t(level)] = item;
    }
    return menu;
}

// These menus are kept in members and not added to the bar. The remote items reuse the window's
// own handlers, so Stop does just what cmdClear_Click does.
void frmPlayBackControl::buildPopupMenus()
{
    m_remoteMenu = new QMenu(QStringLiteral("RemoteMenu"), this);
    m_remoteMenu->setObjectName(QStringLiteral("clkRemoteMenu"));
    addItem(m_remoteMenu, QStringLiteral("Load Sequence Cuelist"), "clkRemoteLoadSeq", &frmPlayBackControl::clkLoadSeqence_Click);
    addItem(m_remoteMenu, QStringLiteral("Play"), "clkPlay", &frmPlayBackControl::cmdGo_Click);
    addItem(m_remoteMenu, QStringLiteral("Stop"), "clkStop", &frmPlayBackControl::cmdClear_Click);

    m_buttonMenu = new QMenu(QStringLiteral("Button Mneu"), this);
    m_buttonMenu->setObjectName(QStringLiteral("clkButtonMenu"));
    addItem(m_buttonMenu, QStringLiteral("Delete Sequence File"), "clkDeleteSequenceFile",
            &frmPlayBackControl::clkDeleteSequenceFile_Click);
    addItem(m_buttonMenu, QStringLiteral("Rename Sequence File"), "clkRenameSequenceFile",
            &frmPlayBackControl::clkRenameSequenceFile_Click);
    addItem(m_buttonMenu, QStringLiteral("Move Sequence Shortcut"), "clkMoveShortcut", &frmPlayBackControl::clkMoveShortcut_Click);
}

// Dereferences every stored item, so buildMenus must have run first. The items are in no exclusive
// group; this comparison is what leaves at most one level ticked. With checkedPriorityItem at 5
// only "Default Priority - 5" is ticked, and a value outside 1 to 10 ticks none.
void frmPlayBackControl::showMenuChecks()
{
    for (int level = 1; level <= 10; ++level)
        m_priorityItems[size_t(level)]->setChecked(m_playback.checkedPriorityItem == level);
    // With the panel shown and the step-list view set, no view item is ticked. With the panel
    // shown and the compact view set, both the shortcuts item and "Compact View" are.
    const bool shortcuts = m_playback.showPlaybackShortcuts;
    m_showShortcutsItem->setChecked(shortcuts);
    // With the panel shown the step-list item carries no tick: the panel takes its place.
    for (size_t v = 0; v < m_viewItems.size(); ++v)
        m_viewItems[v]->setChecked(size_t(view()) == v && !(shortcuts && v == size_t(PlaybackWindowSettings::View::StepList)));
}

// --- the window menu -------------------------------------------------------------------------------------

void frmPlayBackControl::clkLoadSeqence_Click()
{
    m_playback.manager().editing().loadSequence(m_playback);
}

void frmPlayBackControl::clkStartnewSequence_Click()
{
    // startNewSequence takes no playback, so this window's is made the current one before the
    // call.
    m_playback.manager().show().setCurrentPlayback(int16_t(m_playback.myPlaybackNumber));
    m_links.startNewSequence();
}

void frmPlayBackControl::clkSaveChangesToSequence_Click()
{
    m_playback.manager().editing().clkSaveChangesToSequence_Click(m_playback);
}

// The alias names the playback for the operator (the submaster page, the stored settings).
void frmPlayBackControl::clkNamePlayback_Click()
{
    const std::optional<QString> alias = m_playback.manager().prompter().input(
        QStringLiteral("Please enter a name for this playback"), QStringLiteral("Rename/Name Playback Alias"),
        m_playback.PlaybackAlias);
    // No answer leaves the alias and the settings as they were. An empty answer still counts as
    // one and clears the alias.
    if (!alias)
        return;
    // Outer spaces are dropped: "  Front  " becomes "Front", and spaces alone become an empty
    // alias.
    m_playback.PlaybackAlias = alias->trimmed();
    // Saved after the alias is set and before the change is announced, so whoever reacts to the
    // signal finds the settings already written.
    saveWindowSettings();
    emit m_playback.stateChanged();
}

void frmPlayBackControl::clkClosePlaybackControl_Click()
{
    m_playback.clkClosePlaybackControl_Click();
}

void frmPlayBackControl::clkExitProgram_Click()
{
    m_links.exitProgram();
}

void frmPlayBackControl::clkReleaseChannels_Click()
{
    // The channels are released first, then the playback is cleared through the same handler as
    // the remote menu's Stop.
    m_playback.ownership().releaseChannels();
    cmdClear_Click();
}

void frmPlayBackControl::clkPriority_Click(int level)
{
    // Sets no tick itself: showMenuChecks takes it from the playback's checkedPriorityItem.
    m_playback.setPriority(level);
}

void frmPlayBackControl::clkAddPlaybackControl_Click()
{
    // The first hidden playback window comes back, else the next playback is added.
    m_playback.manager().commands().clkAddPlaybackControl(0, false, true, false);
}

// --- the view menu ---------------------------------------------------------------------------------------

void frmPlayBackControl::clkView_Click()
{
    // Clearing also deletes the old entries and their connections, so repeated openings don't pile
    // up duplicates.
    m_playbackList->clear();
    PlaybackManager &manager = m_playback.manager();
    // Positions in the registry run from 1 up to and including DocumentCount, and each must yield
    // a playback, as the result is dereferenced unchecked.
    for (int i = 1; i <= manager.registry().DocumentCount(); ++i) {
        const Playback &p = *manager.registry().playbackAt(i);
        // Left out only when both hidden and without a sequence file. A hidden playback with a
        // file is listed, and so is a visible one without.
        if (!p.isVisible() && p.theSequenceFilename.isEmpty())
            continue;
        // The entry keeps the playback's number, not its position i or a pointer, so the playback
        // is looked up only when the entry is clicked.
        const int number = p.myPlaybackNumber;
        QAction *entry = m_playbackList->addAction(QStringLiteral("Playback ") + QString::number(number));
        // All entries share this object name, so only their text tells them apart.
        entry->setObjectName(QStringLiteral("mlstPlayback"));
        connect(entry, &QAction::triggered, this, [this, number] { mlstPlayback_Click(number); });
    }
}

void frmPlayBackControl::mlstPlayback_Click(int playbackNumber)
{
    m_playback.manager().commands().showPlayback(playbackNumber);
}

void frmPlayBackControl::clkShowMain_Click()
{
    m_links.showMainWindow();
}

void frmPlayBackControl::clkAutoArrange1_Click()
{
    emit arrangeRequested(0);
}

void frmPlayBackControl::clkAutoArrange2_Click()
{
    emit arrangeRequested(1);
}
