#pragma once
// The palette's RGB FX tab: one button per colour chase profile (RGB/*.ACP) with its thumbnail, the
// press that builds the profile's chase on the current playback, and the editor the create-new
// button and the panel menu open. Made by installShapes; it answers PaletteRgbEffectPanel.
//
// The palette's RGB FX tab: one button per profile, the press through `executeRGBProfile`, the
// editor.
#include "core/HookRegistry.h"
#include "palette/PaletteHooks.h"
#include <QObject>

class Console;
class RgbProfileCommands;
class frmPalettes;
class frmRGBEditor;

class RgbEffectPanel : public QObject, public PaletteRgbEffectPanel
{
    Q_OBJECT
public:
    static inline const QString CreateNewCaption = QStringLiteral("Create New  RGB-EFX");
    static inline const QString CreateNewTooltip = QStringLiteral("Create NEW RGB-EFX");
    static inline const QString PanelError = QStringLiteral(" Error showing RGB FX: ");

    RgbEffectPanel(Console &console, frmPalettes &window, RgbProfileCommands &profiles, frmRGBEditor &editor);

    void loadRgbEffectPanel() override;
    void activateRgbEffect(int index) override;
    void editRgbProfile() override;
    void openRgbProfile(const QString &profileFile) override;

signals:
    // An RGB effect was applied from the panel (the sequence wizard moves on to its playing step).
    void effectPicked();

private:
    Console &m_console;
    frmPalettes &m_window;
    RgbProfileCommands &m_profiles;
    frmRGBEditor &m_editor;
    HookRegistration m_registration;
};
