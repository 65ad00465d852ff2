#pragma once
// The pop-up menus of the palette window's panel and their commands: on a preset button (delete to
// the trash, save again from the live look, change its look, make a sequence button of it, move it,
// reset the places), the preset menu of a category tab (add a preset from the live look, generate
// the palettes again from the fixture types, the sequences rebuilt, the preset data list), and the
// menus of the RGB effect, group, shape and media buttons. The commands act on the button pressed
// last (PaletteState::pressedButtonIndex and pressedPresetFile). "Move Preset Position" and "Reset
// Preset Button Positions" are the arrangement's (PresetArrangement), the fixture list's menu too.
//
// A child of the palette window; each menu is a child of the window named as the console names it.
//
// the pop-up menus of the panel's buttons and of a preset tab's right press, with their commands:
// delete to the trash, save again, representation, sequence button, regenerate with its working
// box, RGB, shape and media entries
#include "core/HookRegistry.h"
#include "palette/PaletteHooks.h"
#include <QObject>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class PaletteWindow;
class frmAddPreset;
class frmWorkingDialog;

class PalettePanelMenus : public QObject
{
    Q_OBJECT
public:
    static inline const QString RegenerateQuestion =
        QStringLiteral(" Press 'Yes' to DELETE All current presets And regenrate presets from curretly loaded "
                       "Fixture Profiles. To ONLY REFRESH Current Presets Press 'No' ");
    static inline const QString WorkingText = QStringLiteral("Working....... Please Wait");
    static inline const QString TrashQuestion = QStringLiteral("Move \"%1\" to the trash?");
    static inline const QString TrashFailed = QStringLiteral("Could not move \"%1\" to the trash: %2");
    static inline const QString UnsavedPlayback1 =
        QStringLiteral("Playback 1 holds steps that are not saved. Empty it to make a button from this preset?");

    explicit PalettePanelMenus(PaletteWindow &window);

    QMenu *menu(const QString &name) const;
    QAction *action(const QString &name) const;
    // Opens the menu at the pointer and returns once it has closed; an empty menu is not opened.
    void popup(const QString &name);

    // --- "Preset Menu Button" --------------------------------------------------------------------------
    void clkDeletePreset_Click();
    void clkPresetCurrentLook_Click();
    void clkChangePresetrepresetation_Click();
    void clkCreateButtonFromPreset_Click();
    // --- "Preset Menu" -------------------------------------------------------------------------------
    void clkCreatePalettesFiles_Click();
    // "7" keeps the presets and writes the generated ones, "6" deletes the show's presets first, "2"
    // does nothing.
    void createPalletes(const QString &answer);
    void clkShowPresetDataList_Click();
    // --- "RGB Menu", "Shapes Menu", "Video" ------------------------------------------------------------
    void clkDeleteRGBProfile_Click();
    void clkEditRGBProfile_Click();
    void clkViewMatrix_Click();
    void clkShowRGBEditor_Click();
    void clkDeleteShapeShortcut_Click();
    void clkDeleteVideoPreset_Click();

    frmWorkingDialog *workingDialog() const { return m_working; }

private:
    QMenu *addMenu(const char *name, const char *title);
    QAction *addItem(QMenu *menu, const char *name, const QString &caption, void (PalettePanelMenus::*command)());
    QAction *addItem(QMenu *menu, const char *name, const QString &caption, std::function<void()> command);
    void buildMenus();
    // Asks first; a refusal or a failure leaves the file where it is (a failure is told).
    bool sendToTrash(const QString &path);
    // The preset behind the button pressed last: its name as the library applies it.
    QString pressedPresetName() const;
    bool startFromStoredPreset(frmAddPreset &dialog, const QString &name);
    QString rgbProfileFile() const;

    PaletteWindow &m_window;
    HookSlot<PaletteRgbEffectPanel> m_rgb;
    HookSlot<PaletteShapePanel> m_shapes;
    frmWorkingDialog *m_working = nullptr; // a child of the window, made on first use
};
