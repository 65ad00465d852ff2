#pragma once
// The eight preset tabs of the palette window (Color, Gobo, Shutter, Beam..., Function, Rotation,
// Speed, Position): each lists the presets of its category folder in the show's palette folder on
// the preset panel. A category folder gone from a show is said and made again; the Color tab,
// clicked by the operator, offers to make the whole show's palettes. Also the create-new button of
// these tabs (the add-preset dialog) and the panel built again where it is scrolled to.
//
// A child of the palette window; the buttons themselves are PalettePresetPanel's.
#include "palette/ui/PaletteWindow.h"
#include <QObject>
#include <QString>

class Console;
class PaletteTabBar;
class Prompter;

class PalettePresetTabs : public QObject
{
    Q_OBJECT
public:
    using Tab = PaletteWindow::Tab;
    // The files a preset tab lists.
    static inline const QString PresetPattern = QStringLiteral("*.USF");

    // The console is asked only for the show's palette folder and the add-preset dialog.
    PalettePresetTabs(PaletteWindow &window, PaletteTabBar &tabBar, const Console &console,
                      Prompter &prompter);

    // The click of preset tab t.
    void openPresetTab(Tab t);
    // The preset tab of that category (case aside: "color" is the Color tab); false when none is.
    bool openPresetTabOf(const QString &category);
    // The preset panel built again where the panel is scrolled to now.
    void rebuildPresetPanel();
    // The create-new button of a preset tab: the add-preset dialog for the category shown (the
    // Joystick tab's for Position), the Faders tab shown to set the look with.
    void clkAddPreset_Click();

private:
    PaletteWindow &m_window;
    PaletteTabBar &m_tabBar;
    const Console &m_console;
    Prompter &m_prompter;
    bool m_regenerating = false; // the Color tab is generating a show's palettes
};
