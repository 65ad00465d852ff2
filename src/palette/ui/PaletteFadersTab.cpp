/*
 * Opens the fader panel and passes later value refreshes on to it. A click analyses the fixtures,
 * records the category, lights the tab, then clears and loads the panel before its values are
 * first shown. Refreshes go through a hook slot taken at construction and are dropped while
 * another tab is active.
 */
#include "palette/ui/PaletteFadersTab.h"
#include "core/MidiLamps.h"
#include "core/ShowHooks.h"
#include "core/ShowModel.h"
#include "palette/PaletteCategory.h"
#include "palette/PaletteState.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PaletteTabBar.h"
#include "palette/ui/PaletteWheelRow.h"
#include "palette/ui/PaletteWindow.h"
#include "palette/ui/PresetFrame.h"
#include "presets/clsPalettePreset.h"
#include <QLabel>
#include <QWidget>

PaletteFadersTab::PaletteFadersTab(PaletteWindow &window, PaletteTabBar &tabBar, ShowModel &show,
                                   HookRegistry &hooks, MidiLamps &lamps)
    : QObject(&window.widget()), m_window(window), m_tabBar(tabBar), m_show(show), m_hooks(hooks),
      m_lamps(lamps), m_faders(hooks.slot<PaletteFaderPanel>())
{
    setObjectName(QStringLiteral("PaletteFadersTab"));
}

void PaletteFadersTab::cmdUser_Click()
{
    // Covers every fixture of the show, selected or not, before the faders are loaded.
    for (int f = 1; f <= m_show.fixtureCount; ++f)
        m_hooks.get<ShowPatchHooks>().analyseFixture(f);
    PaletteState &state = m_window.state();
    state.currentPaletteCategory = PaletteCategory::Faders;
    m_tabBar.resetTabBar();
    m_tabBar.lightTab(PaletteWindow::cmdUser);
    // The wing's first fader-bank key lights: its faders drive faders 1 to 8.
    m_lamps.sendNoteOn(1, 114, 64);
    state.wingFaderBank1 = true;
    m_window.clearPresetPanel();
    m_faders->loadFaderPanel();
    m_window.presetPanel().drawFaderLabels(false);
    m_window.myPaletteCls().setFilenameToLoadPresets(PaletteCategory::Faders);
    // Passes the isTabActive test like any other refresh, so the tab must be lit and the faders
    // loaded by now.
    updateDMXValueDisplay(true);
    m_window.wheelRow().showAttributeWheels(false);
}

// Callers need not check the tab themselves: with another one active the call does nothing.
// firstTime is handed on unchanged.
void PaletteFadersTab::updateDMXValueDisplay(bool firstTime)
{
    if (!m_tabBar.isTabActive(PaletteWindow::cmdUser))
        return;
    m_faders->updateDMXValueDisplay(firstTime);
}

void PaletteFadersTab::hidePresetTemplates()
{
    PalettePresetPanel &panel = m_window.presetPanel();
    for (int part = 0; part < 3; ++part) {
        // The three elements of index 0 have different pointer types, and the casts give the
        // conditional one common type.
        QWidget *w = part == 0   ? static_cast<QWidget *>(panel.imgProperty(0))
                     : part == 1 ? static_cast<QWidget *>(panel.Image1(0))
                                 : static_cast<QWidget *>(panel.shapeHighLight(0));
        w->hide();
    }
}
