/*
 * Fills the fixture menu's state from the current selection and moves selected fixtures to another
 * layer. editfixture_Click only reads, and returns early when no fixture type is selected.
 * clkLayerList_Click writes the layer names, with isMatrixLayer barring layers that belong to a
 * matrix, and then has the shown view refreshed.
 */
#include "patch/FixtureMenuCommands.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "patch/PatchHooks.h"
#include "platform/Prompter.h"
#include <QStringView>

FixtureMenuCommands::MenuState FixtureMenuCommands::editfixture_Click() const
{
    const ShowModel &s = m_console.showModel();
    const FixtureSelection &sel = FixtureSelection::of(m_console);
    MenuState state;
    const int type = sel.selectedFixtureProfile;
    if (type < 1)
        return state;
    state.prepared = true;
    // A type index past the table or an empty slot counts as no channels, which leaves the
    // spotlight unticked.
    const int n = size_t(type) < s.fixtureProfiles.size() && s.fixtureProfiles[size_t(type)]
                      ? s.fixtureProfiles[size_t(type)]->ChannelsUsed
                      : 0;
    const int start = sel.selectedFixtureStartChannel;
    state.spotlightTicked = n > 0 && start >= 1;
    // Ticked only if the whole run is flagged: start 10 with 4 channels checks 10 to 13 and stops
    // at the first one unset.
    for (int c = start; c < start + n && state.spotlightTicked; ++c)
        state.spotlightTicked = size_t(c) < s.channelSpotlight.size() && s.channelSpotlight[size_t(c)];

    const FixtureSelection::LayoutWindow *layout = sel.layoutWindow();
    const QString current = layout ? layout->currentFixtureLayer().trimmed() : QString();
    const int f = sel.selectedFixture;
    // Without a layout window the current name is empty, so no named layer is ticked below.
    const bool onCurrent = current == FirstView ||
                           (f >= 1 && size_t(f) < s.fixtureLayer.size() && s.fixtureLayer[size_t(f)].trimmed() == current);
    state.layers.push_back({0, FirstView, false});
    const int last = std::min<int>(s.channelCount, int(s.layerNames.size()) - 1);
    for (int l = 1; l <= last; ++l) {
        const QString &name = s.layerNames[size_t(l)];
        if (!name.isEmpty())
            state.layers.push_back({l, name, onCurrent && name == current});
    }
    return state;
}

bool FixtureMenuCommands::isMatrixLayer(const QString &layerName) const
{
    const ShowModel &s = m_console.showModel();
    for (int i = 1; i <= s.fixtureCount; ++i)
        if (s.fixtureMatrixName[size_t(i)] == layerName)
            return true;
    return false;
}

bool FixtureMenuCommands::clkLayerList_Click(const QString &caption)
{
    ShowModel &s = m_console.showModel();
    FixtureSelection &sel = FixtureSelection::of(m_console);
    bool moved = false;
    for (int i = 1; i <= s.fixtureCount; ++i) {
        if (!sel.isSelected(i))
            continue;
        // Tested inside the loop so that the message needs at least one selected fixture. The
        // caption is the same for each, so a refusal comes at the first one, before any fixture
        // has moved.
        if (isMatrixLayer(caption)) {
            m_console.prompter().message(MatrixViewMessage);
            break;
        }
        s.fixtureLayer[size_t(i)] = caption;
        moved = true;
    }
    if (moved)
        s.setShowChanged(true);
    // The shown view again, so that moved fixtures leave it or appear on it.
    m_console.hooks().get<PatchLaterHooks>().refreshCurrentLayer();
    if (FixtureSelection::LayoutWindow *layout = sel.layoutWindow())
        layout->changeFixtureLayer(layout->currentFixtureLayer());
    return moved;
}
