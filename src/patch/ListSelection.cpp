/*
 * Clears the icon selection, then walks the fixtures and lets each list row decide whether its
 * icon is selected, coloured and, in locate mode, lit. One palette refresh is requested after the
 * walk.
 */
#include "patch/ListSelection.h"
#include "core/FixtureSelection.h"
#include "core/HookRegistry.h"
#include "core/ShowModel.h"
#include "patch/FixtureListRows.h"
#include "patch/LocateHighlight.h"

void ListSelection::listselect(bool listmouse, int overrideFixture)
{
    if (!listmouse)
        return;
    m_selection.clearSelection();
    if (overrideFixture >= 0)
        m_hooks.get<FixtureListRows>().setRowSelected(overrideFixture, true);
    // Counting down makes the lowest selected fixture the last to become current: rows 1 and 4 set
    // fixture 5 first, then fixture 2.
    for (int b = m_show.fixtureCount; b >= 1; --b)
        copyRow(b);
    emit m_selection.paletteRefreshRequested();
}

void ListSelection::copyRow(int b)
{
    const FixtureListRows &rows = m_hooks.get<FixtureListRows>();
    const int row = b - 1;
    if (!rows.isRowSelected(row)) {
        m_selection.setSelected(b, false);
        m_selection.setBackcolor(b, m_selection.windowColour());
        return;
    }
    // A row whose text no longer names its fixture leaves the icon as it is.
    if (size_t(b) >= m_show.fixtureName.size() || rows.rowText(row) != m_show.fixtureName[size_t(b)].trimmed())
        return;
    m_selection.setCurrentFixture(b);
    m_selection.setSelected(b, true);
    m_selection.setBackcolor(b, FixtureSelection::SelectedColour);
    if (m_selection.findFixtureMode)
        m_locate.highLightFixture(b, false);
}
