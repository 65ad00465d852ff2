#include "palette/ui/PalettePresetTabs.h"
#include "palette/PaletteCategory.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PaletteTabBar.h"
#include "platform/Prompter.h"
#include "presets/clsPalettePreset.h"
#include "presets/ui/PresetWindows.h"
#include <QDir>
#include <QScopeGuard>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>

namespace
{
// What a missing palette folder is called, and what the tab does about it.
const QString FolderMissing = QStringLiteral("  Show file not Found, Regenerating Directories");
const QString ColorFolderMissing =
    QStringLiteral("  Show file not Found, Trying to Create Directories and Presets");
} // namespace

PalettePresetTabs::PalettePresetTabs(PaletteWindow &window, PaletteTabBar &tabBar, const Console &console,
                                     Prompter &prompter)
    : QObject(&window.widget()), m_window(window), m_tabBar(tabBar), m_console(console), m_prompter(prompter)
{
    setObjectName(QStringLiteral("PalettePresetTabs"));
}

void PalettePresetTabs::openPresetTab(Tab t)
{
    m_tabBar.markTab(t);
    clsPalettePreset &library = m_window.myPaletteCls();
    const QString show = clsPalettePreset::showPaletteFolder(m_console);
    const QString folder = show.isEmpty() ? QString() : library.categoryFolder(library.currentTypeName);
    // No show named: there is no palette folder to find or make; the panel is empty.
    if (!show.isEmpty() && !QDir(folder).exists()) {
        if (t != PaletteWindow::cmdColor) {
            // A show whose palettes were never made here (the demo show on a fresh data root, a show
            // brought from elsewhere) lists nothing, without a word: saving a preset or making the
            // palettes makes its folders, and the Color tab still offers the palettes. A category
            // folder gone from a show that has its palette folder went missing: said and made again.
            if (QDir(show).exists()) {
                m_prompter.message(clsPalettePreset::PathNotFound + FolderMissing);
                library.makePalleteDirectories();
            }
        } else if (!m_tabBar.openedByOperator()) {
            // Opened by a show load, a patch or the start: no box before the operator did anything.
            // The panel stays empty; the operator's own click on the tab offers the palettes.
        } else if (!m_regenerating &&
                   m_prompter.message(clsPalettePreset::PathNotFound + ColorFolderMissing,
                                      Prompter::Buttons::OkCancel) == Prompter::Answer::Ok) {
            m_regenerating = true;
            const auto done = qScopeGuard([this] { m_regenerating = false; });
            library.makePalleteDirectories();
            library.addPropertiesToCollection();
            library.createPaletteFiles();
            openPresetTab(t);
            return;
        }
    }
    m_window.presetPanel().setFileList(folder, {PresetPattern});
    rebuildPresetPanel();
}

bool PalettePresetTabs::openPresetTabOf(const QString &category)
{
    for (int t = PaletteWindow::cmdColor; t <= PaletteWindow::cmdPosition; ++t)
        if (PaletteCategory::same(PaletteTabBar::category(Tab(t)), category)) {
            openPresetTab(Tab(t));
            return true;
        }
    return false;
}

void PalettePresetTabs::rebuildPresetPanel()
{
    // The buttons are laid out from the panel's top: the bars go back to 0 for the build and the
    // panel is scrolled again to where it was, as far as the new content reaches.
    QScrollBar *vScroll = m_window.VScroll1(), *hScroll = m_window.HScroll1();
    const int v = vScroll->value(), h = hScroll->value();
    vScroll->setValue(0);
    hScroll->setValue(0);
    m_window.presetPanel().loadPresetPanel(false);
    m_window.fitScrollBars();
    hScroll->setValue(std::min(h, hScroll->isHidden() ? 0 : hScroll->maximum()));
    vScroll->setValue(std::min(v, vScroll->isHidden() ? 0 : vScroll->maximum()));
}

void PalettePresetTabs::clkAddPreset_Click()
{
    PresetWindows *windows = PresetWindows::of(m_console);
    if (!windows)
        return;
    clsPalettePreset &library = m_window.myPaletteCls();
    // Positions are stored from the pad's tab into the Position presets.
    if (m_window.isTabActive(PaletteWindow::cmdMisc1) || m_window.isTabActive(PaletteWindow::cmdPosition)) {
        library.currentTypeName = PaletteCategory::Position;
        m_window.openTab(PaletteWindow::cmdPosition);
    }
    const QString category = library.currentTypeName;
    const int onPage = m_window.presetPanel().count();
    // The faders set the look the preset takes; the library stays on the category being added to.
    m_window.openTab(PaletteWindow::cmdUser);
    library.currentTypeName = category;
    windows->openAddPreset(category, onPage);
}
