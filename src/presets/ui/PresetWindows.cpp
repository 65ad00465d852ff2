/*
 * Makes the two preset windows on first demand and passes requests from menus, the palette and the
 * console's hooks to them. The constructor registers this object under three hook interfaces, and
 * of() finds it from a console. Opening goes through viewer() or addPreset(), while width(),
 * shownAddPreset() and unloadPresetData() look only at windows that already exist.
 */
#include "presets/ui/PresetWindows.h"
#include "core/Console.h"
#include "core/ui/Main.h"
#include "platform/Twips.h"
#include "presets/PlaybackPresets.h"
#include "presets/ui/frmAddPreset.h"
#include "presets/ui/frmShowPresetData.h"

PresetWindows::PresetWindows(Console &console, Main &main, PlaybackPresets &presets, QObject *parent)
    : QObject(parent), m_console(console), m_main(main), m_presets(presets)
{
    m_viewerPort = console.hooks().install<PresetDataViewer>(*this);
    m_startup = console.hooks().install<StartupPresetHooks>(*this);
    m_show = console.hooks().install<ShowPresetHooks>(*this);
}

PresetWindows::~PresetWindows() = default;

PresetWindows *PresetWindows::of(const Console &console)
{
    // Searches the children of the PlaybackPresets object, so it finds this one only if that
    // object was passed as its parent.
    const auto *presets = console.find<PlaybackPresets>();
    return presets ? presets->findChild<PresetWindows *>() : nullptr;
}

frmShowPresetData &PresetWindows::viewer()
{
    // The QPointer turns null when the viewer is deleted, so the next call makes a new one instead
    // of using a dangling pointer.
    if (!m_viewer)
        m_viewer = new frmShowPresetData(m_console, m_main, m_presets, &m_main);
    return *m_viewer;
}

frmAddPreset &PresetWindows::addPreset()
{
    // Given nullptr for the colours, the dialog makes its own chooser on the console's prompter.
    if (!m_addPreset)
        m_addPreset = new frmAddPreset(m_console, nullptr, &m_main);
    return *m_addPreset;
}

frmAddPreset *PresetWindows::shownAddPreset() const
{
    return m_addPreset && m_addPreset->isVisible() ? m_addPreset.data() : nullptr;
}

void PresetWindows::clkShowPresetData_Click()
{
    if (viewer().showLiveEvents())
        viewer().showBelowMain();
}

QPoint PresetWindows::belowPalette(const QWidget &dialog) const
{
    // Directly below the palette window, at the main window's left edge (the main window's strip
    // there sends it below the strip).
    const double bottom = m_console.hooks().get<StartupPaletteHooks>().paletteWindowBottom();
    // A twip is 1/1440 inch: a bottom of 9000 at 96 dpi gives 600 pixels.
    return QPoint(m_main.frameGeometry().left(), Twips::toPixels(bottom, dialog.logicalDpiY()));
}

frmAddPreset &PresetWindows::openAddPreset(const QString &category, int presetsOnPage)
{
    frmAddPreset &dialog = addPreset();
    dialog.openForCategory(category, presetsOnPage, belowPalette(dialog));
    return dialog;
}

frmAddPreset &PresetWindows::openPresetToEdit(const QString &presetName, const QString &category)
{
    frmAddPreset &dialog = addPreset();
    dialog.openToEdit(presetName, category, belowPalette(dialog));
    return dialog;
}

bool PresetWindows::updateGridData(const QString &myFilename)
{
    return viewer().showSequenceEvents(myFilename);
}

double PresetWindows::width() const
{
    return m_viewer ? Twips::fromPixels(m_viewer->width(), m_viewer->logicalDpiX()) : 0;
}

// The viewer goes below the main window wherever the button stands: the pages strip lies there.
void PresetWindows::show(double /*top*/, double /*left*/)
{
    viewer().showBelowMain();
}

void PresetWindows::loadPresetDataWindow()
{
    viewer();
}

void PresetWindows::unloadPresetData()
{
    if (m_viewer)
        m_viewer->close();
    // Closing runs the dialog's closeEvent, which keeps its screen position; the object stays for
    // the next opening.
    if (m_addPreset)
        m_addPreset->close();
}
