#pragma once
// The two rows of category tabs of the palette window: the sixteen buttons at their design places
// (stretched across the window's width), which of them is marked active (its wing lamp lit), the
// categories a tab gives the window and its preset library, and the "Tab Menu" that renames the
// Joystick and Matrix tabs (their captions kept in the show's presets.ini). A click opens its tab
// through the window (PaletteWindow::openTab); the tab's own class fills the panel.
//
// A child of the palette window; its buttons are the window's controls (they stand on its page).
#include "palette/ui/PaletteWindow.h"
#include <QObject>
#include <QString>
#include <array>

class ButtonPlus;
class Console;
class Prompter;
class QMenu;

class PaletteTabBar : public QObject
{
    Q_OBJECT
public:
    using Tab = PaletteWindow::Tab;
    // Twips: the design rows of tabs (the panel begins below the second).
    static constexpr double FirstRowTop = 45, SecondRowTop = 480, TabHeight = 400, DesignTabWidth = 900;

    // The console is asked only for the show's palette folder, where presets.ini lies.
    PaletteTabBar(PaletteWindow &window, const Console &console, Prompter &prompter);

    ButtonPlus *tab(Tab t) const { return m_tabs[size_t(t)]; }
    bool isTabActive(Tab t) const;
    // The window category tab t gives currentPaletteCategory.
    static const QString &category(Tab t);
    // The tab opens from its own button (not from a show load, a patch, the start or the wing).
    bool openedByOperator() const { return m_byOperator; }

    // Every tab idle, the panel scrolled to its top, the level slider and the wheels' alternative
    // names gone.
    void resetTabBar();
    // The first steps of every tab click: the bar reset, the tab marked, the categories set.
    void markTab(Tab t);
    // Tab t marked active; the wing lights that tab's key and darkens the others.
    void lightTab(Tab t);
    void layoutTabBar();
    void raiseTabs();

    // Presses on the tabs with a menu (Joystick, Matrix) or opened at the press (Matrix, LIVE!).
    void cmdMisc1_MouseDown(int Button);
    void cmdMisc2_MouseDown(int Button);
    void cmdMisc4_MouseDown(int Button);
    // "Rename Tab" of the tab menu: the tab whose menu was opened last, kept in the show's presets.ini.
    void buildTabMenu();
    void clkRenameTab_Click();
    QString tabMenuTarget() const { return m_tabMenuTarget; }
    QMenu *clkTabMenu() const { return m_tabMenu; }
    // The captions a show's presets.ini keeps for renamed tabs; the design captions where it keeps none.
    void readTabCaptions();

signals:
    // A tab was marked active: the wing lights that tab's key and darkens the others.
    void tabLampRequested(int key);

private:
    void buildTabs();

    PaletteWindow &m_window;
    const Console &m_console;
    Prompter &m_prompter;
    std::array<ButtonPlus *, PaletteWindow::TabCount> m_tabs{};
    QMenu *m_tabMenu = nullptr;
    QString m_tabMenuTarget;
    bool m_openedOnPress = false; // the press opened the tab; its click does not again
    bool m_byOperator = false;    // the tab opens from its own button
};
