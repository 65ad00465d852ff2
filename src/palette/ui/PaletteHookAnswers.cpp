/*
 * Puts one object into the hook registry under seven interfaces and passes each call on to the
 * palette window or one of its parts, so the callers need only the interface. It keeps no state
 * besides the window reference and the registrations. Two paths load the window themselves, the
 * bottom edge and the showing; the preset tab refresh skips a window that is not loaded, and the
 * other calls go straight through.
 */
#include "palette/ui/PaletteHookAnswers.h"
#include "core/Console.h"
#include "palette/ui/PalettePanelMenus.h"
#include "palette/ui/PalettePresetTabs.h"
#include "palette/ui/frmPalettes.h"
#include "presets/clsPalettePreset.h"

PaletteHookAnswers::PaletteHookAnswers(frmPalettes &window, HookRegistry &hooks)
    : QObject(&window), m_window(window)
{
    m_bottom = hooks.install<StartupPaletteHooks>(*this);
    m_working = hooks.install<StartupWorkingWindowHooks>(*this);
    m_show = hooks.install<ShowPaletteHooks>(*this);
    m_live = hooks.install<PaletteWindowHooks>(*this);
    m_desk = hooks.install<DeskPalettePort>(*this);
    m_patch = hooks.install<PatchPalettePort>(*this);
    m_presets = hooks.install<PresetPalettePort>(*this);
}

double PaletteHookAnswers::paletteWindowBottom()
{
    // The edge is measured after the load. showPalette calls Form_Load again later, so that call
    // has to stay repeatable.
    m_window.Form_Load();
    return m_window.bottomTwips();
}

void PaletteHookAnswers::showWorkingWindows()
{
    showPalette(m_window);
}

void PaletteHookAnswers::makePalleteDirectories()
{
    m_window.myPaletteCls().makePalleteDirectories();
}

void PaletteHookAnswers::createPalletes(const QString &argument)
{
    m_window.panelMenus().createPalletes(argument);
}

void PaletteHookAnswers::cmdColor_Click()
{
    m_window.showColorTabOfShow();
}

bool PaletteHookAnswers::paletteLiveMode()
{
    return m_window.state().liveMode;
}

void PaletteHookAnswers::updateCurrentActivePalettePreset()
{
    m_window.updateCurrentActivePalettePreset();
}

QString PaletteHookAnswers::getpaletteCurrentlyActive()
{
    return m_window.getpaletteCurrentlyActive();
}

void PaletteHookAnswers::loadShapeDataFromPreset(const clsEvent &theEvent)
{
    // Looked up at each call, so no shape panel is needed when this object is constructed.
    m_window.console().hooks().get<PaletteShapePanel>().loadShapeDataFromPreset(theEvent);
}

void PaletteHookAnswers::refreshPresetTab(const QString &category)
{
    if (m_window.loaded())
        m_window.presetTabs().openPresetTabOf(category);
}

void PaletteHookAnswers::refreshButtons()
{
    m_window.refreshButtons();
}

void PaletteHookAnswers::updateDMXValueDisplay(bool all)
{
    m_window.updateDMXValueDisplay(all);
}

void PaletteHookAnswers::showPalette(frmPalettes &window)
{
    window.Form_Load();
    window.show();
    window.raise();
}
