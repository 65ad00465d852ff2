#pragma once
// The main window of the console: the main desk's strip with its playback panel. Its four menus
// ("Edit", "Advanced", "Groups", "Edit Current Fixture") are pop-ups that other windows open; the
// subsystems connect their entries from their own install functions (setMenuCommand), add their
// menus to the menu bar through menuNamed(), and tell it what a dropped file of their kind
// opens (setDropHandler), so this class never needs to know the later subsystems.
//
// Every window's keys meet in its key router (keyRouter()), which runs the keyboard commands
// Keyshortcuts / keyshortcutsup. The state the windows share lives in the Console's MainState and
// ShowModel, not here.
#include "core/DropHandlerTable.h"
#include "core/KeyCommands.h"
#include <QMainWindow>
#include <functional>
#include <memory>

class Console;
class DeskDesign;
class Dialog;
class KeyRouter;
class MainMenus;
class PlaybackPanel;
class WindowPlacement;
class QAction;
class QMenu;

class Main : public QMainWindow
{
    Q_OBJECT
public:
    explicit Main(Console &console, QWidget *parent = nullptr);
    ~Main() override;

    Console &console() const { return m_console; }
    // The top-level menu-bar menu with this title, created (in call order) when missing: every
    // subsystem adds the entries that open its windows.
    QMenu *menuNamed(const QString &title);

    // --- the pop-up menus ----------------------------------------------------------------------------
    MainMenus &menus() const { return *m_menus; }
    // "Edit", "Advanced", "Groups", "Edit Current Fixture", or a submenu of theirs, by caption.
    QMenu *popupMenu(const QString &title) const;
    QAction *menuCommand(const QString &name) const;
    void setMenuCommand(const QString &name, std::function<void()> command);
    // An entry of "Groups" was chosen (0: "Deselect All Groups ").
    void selectgroup_Click(int index);
    // Opens one of the menus at the pointer without waiting for it.
    void showPopupMenu(const QString &title);

    // --- dropped files ---------------------------------------------------------------------------------
    void setDropHandler(const QString &ext, DropHandlerTable::Handler handler);
    // Main.Form_OLEDragDrop with the dropped files' paths.
    void Form_OLEDragDrop(const QStringList &files);

    // --- keys ----------------------------------------------------------------------------------------
    KeyRouter &keyRouter() const { return *m_keyRouter; }
    // Keeps every window's title bar on the screen and off this window's strip.
    WindowPlacement &windowPlacement() const { return *m_placement; }
    void Keyshortcuts(int16_t KeyCode, int16_t Shift) { m_keyCommands.Keyshortcuts(KeyCode, Shift); }
    void keyshortcutsup(int16_t KeyCode, int16_t Shift) { m_keyCommands.keyshortcutsup(KeyCode, Shift); }
    bool strobeKeyDown() const { return m_keyCommands.strobeKeyDown; }

    // --- the playback panel and its lists ----------------------------------------------------------------
    PlaybackPanel &playbackPanel() const { return *m_panel; }
    // The desk's design and its scaling to the window (start-up lays it out once, Form_Load step 4).
    DeskDesign &deskDesign() const { return *m_desk; }
    // Rebuilds MainState::loadedPlaybacks from the visible playback windows.
    void updateLoadedPlaybackCollection();
    // The whole text of the scene box; nothing else happens.
    void updateSequenceDetails(const QString &theDetail);
    // Opening "Advanced" (and the chooser's drop-down): the list, then the chooser's new entries.
    void Prefrences_Click();
    void useseqfadecheck_Click();
    void Stepdisplay() {}

    // Regenerates the assigned sequences from their preset events (the palette window's command).
    void clkRefreshSequences_Click();

    // The name window, created on first use.
    Dialog &nameDialog();
    void renamefixture_Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void connectPanel();
    void connectSelection();
    void showStatusBesideTheMenus();
    void txtfadeTime_Click(int index);
    QRect clearOfTimeBoxes(QRect pad) const;

    Console &m_console;
    KeyCommands m_keyCommands;
    DropHandlerTable m_drops;
    MainMenus *m_menus;
    PlaybackPanel *m_panel;
    DeskDesign *m_desk = nullptr;
    KeyRouter *m_keyRouter;
    WindowPlacement *m_placement;
    Dialog *m_dialog = nullptr;
};
