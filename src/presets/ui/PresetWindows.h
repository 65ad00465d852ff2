#pragma once
// The preset library's windows in the running program: the preset event viewer (frmShowPresetData),
// loaded at start-up and shown from the main window's Edit menu and a button's menu, and the
// add-preset dialog (frmAddPreset), opened for the palette tab shown. Answers what earlier
// subsystems ask of them: the button menu's viewer, the start-up load and the unload of a show clear.
#include "core/HookRegistry.h"
#include "core/ShowHooks.h"
#include "core/StartupHooks.h"
#include "pages/PagePorts.h"
#include <QObject>
#include <QPointer>

class Console;
class Main;
class PlaybackPresets;
class frmAddPreset;
class frmShowPresetData;

class PresetWindows : public QObject,
                      public PresetDataViewer,
                      public StartupPresetHooks,
                      public ShowPresetHooks
{
public:
    PresetWindows(Console &console, Main &main, PlaybackPresets &presets, QObject *parent = nullptr);
    ~PresetWindows() override;

    // The console's preset windows (nullptr before the presets are installed).
    static PresetWindows *of(const Console &console);

    // Both made on first use and kept.
    frmShowPresetData &viewer();
    frmAddPreset &addPreset();
    // The add-preset dialog while it is shown (a fader move ticks its channel there, the wing's record
    // key creates the preset), else nullptr.
    frmAddPreset *shownAddPreset() const;

    // Edit › "Show Embeded Preset Data": the current playback's events, shown when there are any.
    void clkShowPresetData_Click();
    // The palette's "Add Preset on Current Palette From CURRENT Look": the dialog for that category
    // (presetsOnPage: the buttons of its page, the create-new one included), below the palette.
    frmAddPreset &openAddPreset(const QString &category, int presetsOnPage);
    // The palette's "Re-Save Preset USING Current Look" and "Change/Edit  Preset Representation": the
    // dialog on that preset of the category, below the palette, to be saved with "Save Changes".
    frmAddPreset &openPresetToEdit(const QString &presetName, const QString &category);

    // PresetDataViewer (a sequence button's menu).
    bool updateGridData(const QString &myFilename) override;
    double width() const override;
    void show(double top, double left) override;
    // StartupPresetHooks: loaded, not shown.
    void loadPresetDataWindow() override;
    // ShowPresetHooks: a cleared show closes both (the viewer asks about a pending change first).
    void unloadPresetData() override;

private:
    QPoint belowPalette(const QWidget &dialog) const;

    Console &m_console;
    Main &m_main;
    PlaybackPresets &m_presets;
    QPointer<frmShowPresetData> m_viewer;
    QPointer<frmAddPreset> m_addPreset;
    HookRegistration m_viewerPort, m_startup, m_show;
};
