/*
 * Fills the button, page and group menus with commands and ties each entry to the command object
 * that carries it out. It also owns the model of the flat shortcut window, which it installs as a
 * hook at once, while the window itself is made on first opening. The copy dialog is made on
 * demand too. Before the button menu pops up, prepareButtonMenu has to bring the edit and bump
 * entries in line with the selected button.
 */
#include "triggers/ui/PageCommandMenus.h"
#include "core/Console.h"
#include "core/StartupSettings.h"
#include "core/UserModeLock.h"
#include "core/ui/KeyRouter.h"
#include "core/ui/Main.h"
#include "engine/PlaybackManager.h"
#include "pages/SequencePages.h"
#include "pages/ui/frmSequencePageOptions.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "programming/PlaybackProgramming.h"
#include "triggers/ShortcutWindow.h"
#include "triggers/ui/ShortcutCommands.h"
#include "triggers/ui/Shortcuts.h"
#include "platform/EngineLock.h"
#include <QAction>
#include <QMenu>

namespace {
// The menu owns the action, while the connection is bound to the context object: once that is
// destroyed, a click no longer calls fn. The object name lets the entry be found with findChild.
template <typename Fn>
QAction *addEntry(QMenu *menu, const QString &text, const char *name, QObject *context, Fn fn)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    QObject::connect(action, &QAction::triggered, context, fn);
    return action;
}
} // namespace

// The PlaybackManager must already be in the console, because its queries and commands are used
// right here. The ShortcutCommands menus must be built as well, since the entries are appended
// below theirs.
PageCommandMenus::PageCommandMenus(Console &console, Main &main, SequencePages &pages, ButtonPresses &presses,
                                   ShortcutCommands &menus, frmSequenceShortcuts &window)
    : QObject(&console), m_pages(pages), m_pageCommands(pages),
      m_buttonCommands(pages, presses, console.showModel(), console.hooks()), m_window(&window), m_console(console),
      m_main(main)
{
    setObjectName(QStringLiteral("pageCommandMenus"));
    auto *manager = console.find<PlaybackManager>();
    m_shortcutModel = new ShortcutWindow(console.showModel(), console.mainState(), manager->queries(),
                                         manager->commands(), console.prompter(), console.hooks(),
                                         console.dataRoot().path(), this);
    m_shortcutModel->setProgramming(console.find<PlaybackProgramming>());
    // The registration is a member and the model a child object. Members are destroyed before the
    // QObject base deletes its children, so the registration goes first and the model after it.
    m_shortcutPort = console.hooks().install<ShortcutWindowPort>(*m_shortcutModel);
    addButtonEntries(menus.clkMenu(), console);
    addPageEntries(menus.clkPageMenu(), console);
    addEntry(window.clkButtonGroup, QStringLiteral("Create New Button"), "clkCreateNEwButton", this,
             [this] { m_buttonCommands.clkCreateNEwButton_Click(); });
    addShortcutWindowEntry(main);
}

// Both windows are children of the main window, yet they are deleted here because the shortcut
// window works on the model that dies with this object. If the main window went first, the
// QPointers are null and the deletes do nothing.
PageCommandMenus::~PageCommandMenus()
{
    delete m_copyDialog;
    delete m_shortcuts;
}

void PageCommandMenus::addButtonEntries(QMenu *menu, Console &console)
{
    menu->addSeparator();
    addEntry(menu, QStringLiteral("Move/Copy Button "), "clkMoveShortcutPage", this, [this] {
        if (frmSequencePageOptions *dialog = copyDialog())
            dialog->clkMoveShortcutPage_Click(m_window);
    });
    // Kept in a member because prepareButtonMenu changes its caption and enabled state for each
    // opening.
    m_edit = addEntry(menu, QStringLiteral("Edit Button Sequence on Playback"), "cmdEditButton", this,
                      [this] { m_buttonCommands.cmdEditButton_Click(); });
    addEntry(menu, QStringLiteral("Rename Button"), "clkRenameShortcut", this,
             [this] { m_buttonCommands.clkRenameShortcut_Click(); });
    QAction *remove = addEntry(menu, QStringLiteral("Delete Button"), "clkDeleteShortcut", this,
                               [this] { m_buttonCommands.clkDeleteShortcut_Click(); });
    // Registered so that the user-mode lock can govern this entry; "Delete Page" is registered in
    // the same way under its own key.
    UserModeLock::of(console).registerAction(UserModeLock::PagesDeleteButton, remove);
    addEntry(menu, QStringLiteral("Show Embedded Preset Data"), "clkViewPresetData", this,
             [this] { m_buttonCommands.clkViewPresetData_Click(); });
    addEntry(menu, QStringLiteral("Refresh This Button Sequence"), "clkRefreshButtonSequecne", this,
             [this] { m_buttonCommands.clkRefreshButtonSequecne_Click(); });
    m_bump = addEntry(menu, QStringLiteral("Bump Button"), "clkBumpOption", this,
                      [this] { m_buttonCommands.clkBumpOption_Click(); });
    // A click flips the check mark by itself; the next prepareButtonMenu sets it again from the
    // stored flag.
    m_bump->setCheckable(true);
}

void PageCommandMenus::addPageEntries(QMenu *menu, Console &console)
{
    menu->addSeparator();
    addEntry(menu, QStringLiteral("Rename Page"), "clkRenamePage", this, [this] { m_pageCommands.clkRenamePage_Click(); });
    QAction *remove = addEntry(menu, QStringLiteral("Delete Page"), "clkDeletePage", this,
                               [this] { m_pageCommands.clkDeletePage_Click(); });
    UserModeLock::of(console).registerAction(UserModeLock::PagesDeletePage, remove);
    addEntry(menu, QStringLiteral("Duplicate Page"), "clkDuplicatePage", this,
             [this] { m_pageCommands.clkDuplicatePage_Click(); });
}

// The View menu opens the flat shortcut window.
void PageCommandMenus::addShortcutWindowEntry(Main &main)
{
    QMenu *view = main.menuNamed(QStringLiteral("View"));
    addEntry(view, ShortcutWindow::Caption, "clkViewShortcuts", this,
             EngineLock::asWindowWork([this] { openShortcutWindow(); }));
}

void PageCommandMenus::prepareButtonMenu(const QString &editCaption, bool editEnabled, bool bumpEnabled)
{
    m_edit->setText(editCaption);
    m_edit->setEnabled(editEnabled);
    m_bump->setEnabled(bumpEnabled);
    // The stored flag of the selected button on the current page decides the check mark, so both
    // must be set before this call. setChecked does not emit triggered, so the bump command is not
    // run by it.
    m_bump->setChecked(m_pages.store().bumpFlag(m_pages.currentPage, m_pages.selectedButtonName));
}

frmSequencePageOptions *PageCommandMenus::copyDialog()
{
    // The QPointer is also null after the dialog was deleted elsewhere, in which case a new one is
    // made.
    if (!m_copyDialog)
        m_copyDialog = new frmSequencePageOptions(m_pages, m_main.windowPlacement(), &m_main);
    return m_copyDialog;
}

Shortcuts *PageCommandMenus::openShortcutWindow()
{
    // Creation and key registration happen together, once per window. The button sizes are read
    // here too, so changed settings do not reach a window that already exists.
    if (!m_shortcuts) {
        const StartupSettings &sizes = StartupSettings::of(m_console);
        m_shortcuts = new Shortcuts(*m_shortcutModel, sizes.buttonWidth, sizes.buttonHeight, &m_main);
        // The key handler holds the model and not this object. The model outlives the window, as
        // the destructor deletes the window first.
        ShortcutWindow *model = m_shortcutModel;
        m_main.keyRouter().registerWindow(m_shortcuts, KeyRouter::Route::Direct,
                                          [model](int keyCode, int) { return model->keyGoesToCommands(keyCode); });
    }
    // Runs on every opening, also for a window that was kept, so the model is loaded again before
    // the window is shown.
    m_shortcutModel->Form_Load();
    m_shortcuts->show();
    m_shortcuts->raise();
    m_shortcuts->activateWindow();
    return m_shortcuts;
}
