/*
 * Answers the palette's group questions from the show and the console at the moment of each call,
 * keeping no copy of its own. Picks, deletions and renames go to FixtureGroups, ticks are read
 * from GroupMenuItems, and creation goes through a hook. Where FixtureGroups or GroupMenuItems is
 * absent, the calls that need it do nothing or return false.
 */
#include "palette/PaletteGroups.h"
#include "core/Console.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "palette/PaletteHooks.h"
#include "patch/FixtureGroups.h"
#include "programming/GroupMenuItems.h"
#include <QAction>
#include <QScopeGuard>

bool PaletteGroups::hasButton(const ShowModel &show, int group)
{
    // The range test must come first, as it guards the index into fixtureGroupNames.
    return group >= 1 && group <= ShowModel::GroupCount && show.fixtureGroupNames[size_t(group)].size() > 1;
}

int PaletteGroups::lastGroupWithButton(const ShowModel &show)
{
    for (int g = ShowModel::GroupCount; g >= 1; --g)
        if (hasButton(show, g))
            return g;
    return 0;
}

int PaletteGroups::highlightColour(int current, bool modifierHeld, bool ticked)
{
    int colour = modifierHeld ? current : Orange;
    if (ticked)
        colour = Yellow;
    return colour;
}

bool PaletteGroups::isTicked(int group) const
{
    const GroupMenuItems *items = GroupMenuItems::of(m_console);
    const QAction *element = items ? items->element(group) : nullptr;
    return element && element->isChecked();
}

bool PaletteGroups::modifierHeld() const
{
    return m_console.mainState().shiftButton;
}

void PaletteGroups::select(int group, int shift)
{
    FixtureGroups *groups = FixtureGroups::of(m_console);
    if (!groups)
        return;
    MainState &state = m_console.mainState();
    state.shiftButton = shift != 0;
    // The flag has to last through selectgroup_Click, which runs before the guard clears it on
    // leaving the scope.
    const auto release = qScopeGuard([&state] { state.shiftButton = false; });
    groups->selectgroup_Click(group);
}

bool PaletteGroups::deleteGroup(int group)
{
    FixtureGroups *groups = FixtureGroups::of(m_console);
    return groups && groups->deleteAGroup(group);
}

bool PaletteGroups::renameGroup(int group)
{
    FixtureGroups *groups = FixtureGroups::of(m_console);
    return groups && groups->renameAGroup(group);
}

void PaletteGroups::createFromSelectedFixtures()
{
    m_console.hooks().get<PaletteGroupCreation>().creategroup_Click();
}
