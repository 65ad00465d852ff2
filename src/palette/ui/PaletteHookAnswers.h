#pragma once
// What the palette window answers for the subsystems before it: start-up (its bottom edge, the
// working windows), the show files (the palette folders, the palettes generated again, the Color tab
// after a load), the playbacks (live mode, the presets on the step shown), the main desk (its buttons
// and value display after another current playback or an OFF), the patch (the tab shown rebuilt) and
// the preset library (the category shown, a tab rebuilt after a preset was written).
// A child of the window: its registrations end with it.
#include "core/HookRegistry.h"
#include "core/ShowHooks.h"
#include "core/StartupHooks.h"
#include "engine/PlaybackHooks.h"
#include "patch/PatchHooks.h"
#include "presets/PresetPalettePort.h"
#include "programming/MainDeskPorts.h"
#include <QObject>

class frmPalettes;

class PaletteHookAnswers : public QObject,
                           public StartupPaletteHooks,
                           public StartupWorkingWindowHooks,
                           public ShowPaletteHooks,
                           public PaletteWindowHooks,
                           public DeskPalettePort,
                           public PatchPalettePort,
                           public PresetPalettePort
{
public:
    PaletteHookAnswers(frmPalettes &window, HookRegistry &hooks);

    double paletteWindowBottom() override;
    // The palette comes first of the working windows.
    void showWorkingWindows() override;
    void makePalleteDirectories() override;
    // "6" deletes the show's presets first, "2" does nothing; the palettes are generated again from
    // the fixture types, then the Color tab shows them.
    void createPalletes(const QString &argument) override;
    void cmdColor_Click() override;
    bool paletteLiveMode() override;
    void updateCurrentActivePalettePreset() override;
    void refreshButtons() override;
    void updateDMXValueDisplay(bool all) override;
    QString getpaletteCurrentlyActive() override;
    // The shape controls of the event, shown by the shape panel (PaletteShapePanel).
    void loadShapeDataFromPreset(const clsEvent &theEvent) override;
    void refreshPresetTab(const QString &category) override;

    // Loads the window when it is not yet, shows it and brings it to the front.
    static void showPalette(frmPalettes &window);

private:
    frmPalettes &m_window;
    HookRegistration m_bottom, m_working, m_show, m_live, m_desk, m_patch, m_presets;
};
