#pragma once
// The page and button commands as the operator reaches them: the button menu (clkMenu) and the page
// menu (clkPageMenu) get their entries and the page's group menu gets "Create New Button". Also the flat
// shortcut window "MASTER Shortcuts" (View menu) with its model, which answers the step commands'
// presses. A child of the console; the lockable entries are registered with the user-mode lock.
#include "core/HookRegistry.h"
#include "pages/PageCommands.h"
#include "triggers/ButtonCommands.h"
#include <QObject>
#include <QPointer>

class Console;
class Main;
class QAction;
class QMenu;
class SequencePages;
class ShortcutCommands;
class ShortcutWindow;
class Shortcuts;
class ButtonPresses;
class frmSequencePageOptions;
class frmSequenceShortcuts;

class PageCommandMenus : public QObject
{
    Q_OBJECT
public:
    PageCommandMenus(Console &console, Main &main, SequencePages &pages, ButtonPresses &presses,
                     ShortcutCommands &menus, frmSequenceShortcuts &window);
    ~PageCommandMenus() override;

    PageCommands &pageCommands() { return m_pageCommands; }
    // Sets the edit entry's caption and the enabled states and bump check before the button menu opens.
    void prepareButtonMenu(const QString &editCaption, bool editEnabled, bool bumpEnabled);
    // The copy-or-move dialog (made on first use) and the shortcut window (shown on demand).
    frmSequencePageOptions *copyDialog();
    Shortcuts *openShortcutWindow();

private:
    void addButtonEntries(QMenu *menu, Console &console);
    void addPageEntries(QMenu *menu, Console &console);
    void addShortcutWindowEntry(Main &main);

    SequencePages &m_pages;
    PageCommands m_pageCommands;
    ButtonCommands m_buttonCommands;
    QPointer<frmSequenceShortcuts> m_window;
    QPointer<frmSequencePageOptions> m_copyDialog;
    QPointer<Shortcuts> m_shortcuts;
    ShortcutWindow *m_shortcutModel = nullptr;
    HookRegistration m_shortcutPort;
    Console &m_console;
    Main &m_main;
    QAction *m_edit = nullptr;
    QAction *m_bump = nullptr;
};
