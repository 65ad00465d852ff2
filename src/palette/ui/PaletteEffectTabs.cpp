/*
 * Switches the palette window to one of five tabs by driving objects it only refers to: the tab
 * bar, the window's panel and wheel row, and panels fetched from the hook registry at each click.
 * Every path marks the tab first, then empties or refills the preset panel, then has the tab's own
 * content loaded. The handlers keep no state of their own, so a click repeats the full sequence.
 */
#include "palette/ui/PaletteEffectTabs.h"
#include "core/FixtureSelection.h"
#include "core/HookRegistry.h"
#include "palette/PaletteHooks.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PalettePresetTabs.h"
#include "palette/ui/PaletteTabBar.h"
#include "palette/ui/PaletteWheelRow.h"
#include "presets/clsPalettePreset.h"
#include <QWidget>

// The window's widget is the QObject parent and deletes this object; the other arguments are held
// by reference and must outlive it.
PaletteEffectTabs::PaletteEffectTabs(PaletteWindow &window, PaletteTabBar &tabBar,
                                     PalettePresetTabs &presetTabs, const Console &console,
                                     HookRegistry &hooks, FixtureSelection &selection)
    : QObject(&window.widget()), m_window(window), m_tabBar(tabBar), m_presetTabs(presetTabs),
      m_console(console), m_hooks(hooks), m_selection(selection)
{
    setObjectName(QStringLiteral("PaletteEffectTabs"));
}

// Any tab other than cmdMovements gets the RGB effect panel, so a further tab needs its own
// branch.
void PaletteEffectTabs::openEffectTab(Tab t)
{
    m_tabBar.markTab(t);
    m_window.clearPresetPanel();
    if (t == PaletteWindow::cmdMovements) {
        m_hooks.get<PaletteShapePanel>().loadShapePanel();
        m_hooks.get<PaletteAttributeWheels>().setWheelPropertyNames();
        m_hooks.get<PaletteAttributeWheels>().setupAttributeWheels();
    } else {
        m_hooks.get<PaletteRgbEffectPanel>().loadRgbEffectPanel();
    }
    m_window.wheelRow().showAttributeWheels(true);
}

void PaletteEffectTabs::cmdMisc1_Click()
{
    m_tabBar.markTab(PaletteWindow::cmdMisc1);
    m_window.clearPresetPanel();
    m_hooks.get<PalettePanTiltPad>().loadPanTiltPad();
    m_window.fitScrollBars();
}

void PaletteEffectTabs::cmdMisc2_Click()
{
    m_tabBar.markTab(PaletteWindow::cmdMisc2);
    // A show without a palette folder has no presets to list: its palettes were never made here,
    // and a folder the console makes itself is no news to the operator (saving a preset makes it).
    const QString show = clsPalettePreset::showPaletteFolder(m_console);
    // The presets lying in the show's palette folder itself.
    m_window.presetPanel().setFileList(show, {PalettePresetTabs::PresetPattern});
    // Rebuilds from the file list set just above, so the two calls must keep this order.
    m_presetTabs.rebuildPresetPanel();
    m_window.wheelRow().showAttributeWheels(false);
    const FixtureSelection::LayoutWindow *layout = m_selection.layoutWindow();
    // Without a layout window the editor is opened with an empty layer name rather than through a
    // null pointer.
    m_hooks.get<PaletteMatrixPanel>().openMatrixEditor(layout ? layout->currentFixtureLayer() : QString());
}

void PaletteEffectTabs::cmdMisc3_Click()
{
    m_tabBar.markTab(PaletteWindow::cmdMisc3);
    m_window.clearPresetPanel();
    m_hooks.get<PaletteMediaPanel>().loadVideoPanel();
    // Names the wheels but does not call setupAttributeWheels, unlike the cmdMovements branch.
    m_hooks.get<PaletteAttributeWheels>().setWheelPropertyNames();
    m_window.wheelRow().showAttributeWheels(true);
}
