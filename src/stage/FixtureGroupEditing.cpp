/*
 * Turns the layout selection into fixture groups in the show and drives the edit and delete modes
 * kept in FixtureGroups. creategroup_Click is the common entry: it creates a group, or finishes
 * the edit when editGroupMode is on. An edit therefore takes two commands, editexistgroup_Click to
 * pick the group and savechagestogroup_Click to store the new members.
 */
#include "stage/FixtureGroupEditing.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "patch/FixtureGroups.h"
#include "patch/GroupMenuElements.h"
#include "platform/Prompter.h"
#include <stdexcept>

FixtureGroupEditing::FixtureGroupEditing(Console &console) : QObject(&console), m_console(console)
{
    setObjectName(QStringLiteral("fixtureGroupEditing"));
}

// Looked up on each call, so this object can be built before the groups are installed; a command
// that needs them earlier throws.
FixtureGroups &FixtureGroupEditing::groups() const
{
    FixtureGroups *groups = FixtureGroups::of(m_console);
    if (!groups)
        throw std::logic_error("the fixture groups are not installed");
    return *groups;
}

QString FixtureGroupEditing::selectedMemberList() const
{
    const FixtureSelection &sel = FixtureSelection::of(m_console);
    QString list;
    // Fixture numbers start at 1. With fixtures 2 and 5 selected the result is "2,5,", trailing
    // comma included; with none it is empty, which creategroup_Click tests for.
    for (int i = 1; i <= m_console.showModel().fixtureCount; ++i)
        if (sel.isSelected(i))
            list += QString::number(i) + QLatin1Char(',');
    return list;
}

void FixtureGroupEditing::creategroup_Click()
{
    const QString members = selectedMemberList();
    // Returning before the modes are touched keeps a pending edit open, so the operator can select
    // fixtures and save again.
    if (members.isEmpty()) {
        m_console.prompter().message(NoSelectionMessage);
        return;
    }
    if (groups().editGroupMode)
        finishEdit(members);
    else
        createGroup(members);
}

void FixtureGroupEditing::createGroup(const QString &members)
{
    ShowModel &show = m_console.showModel();
    int k = 1;
    // A group counts as free when its member list is blank, whatever its name. The bound is tested
    // first so that the array is not read past GroupCount. With groups 1 and 2 filled and 3 blank,
    // k stops at 3 and the name offered is "Group 3".
    while (k <= ShowModel::GroupCount && !show.fixtureGroupMembers[size_t(k)].trimmed().isEmpty())
        ++k;
    if (k > ShowModel::GroupCount) {
        m_console.prompter().message(NoFreeGroupMessage);
        return;
    }
    const auto name = m_console.prompter().input(
        QStringLiteral("This will create a fixture group for the fixtures currently selected"),
        QStringLiteral("Please Enter Group Name"), QStringLiteral("Group ") + QString::number(k));
    // An empty answer or Cancel leaves the group free; blanks are a name.
    if (!name || name->isEmpty())
        return;
    show.setGroup(k, *name, members);
    groupsChanged();
}

void FixtureGroupEditing::finishEdit(const QString &members)
{
    FixtureGroups &modes = groups();
    const int g = modes.groupBeingEdited;
    if (g < 1 || g > ShowModel::GroupCount)
        return;
    ShowModel &show = m_console.showModel();
    const auto name = m_console.prompter().input(QStringLiteral("Group Name"),
                                                 QStringLiteral("Enter edited groups name, or keep group name?"),
                                                 show.fixtureGroupNames[size_t(g)]);
    // Cancel keeps the group as it was; an emptied name empties the group.
    if (name) {
        show.setGroup(g, name->isEmpty() ? QString() : *name, name->isEmpty() ? QString() : members);
        groupsChanged();
    }
    // Both answers end the edit, so the next creategroup_Click creates a group instead of
    // overwriting this one.
    modes.groupBeingEdited = 0;
    modes.editGroupMode = false;
}

// Call it after setGroup, since the menu elements are rebuilt from what the show holds at that
// moment.
void FixtureGroupEditing::groupsChanged()
{
    m_console.showModel().setShowChanged(true);
    m_console.hooks().get<GroupMenuElements>().rebuildGroupElements();
}

void FixtureGroupEditing::deletegroupclick_Click()
{
    // Set before the menu opens, because the pick happens while the signal is still being handled.
    groups().deleteGroupMode = true;
    emit popupGroupMenu();
}

void FixtureGroupEditing::editexistgroup_Click()
{
    FixtureGroups &modes = groups();
    // Only a group picked from this menu starts an edit: a dismissed menu must not leave an
    // earlier group to be overwritten by the next "Save Changes to Group".
    modes.groupBeingEdited = 0;
    emit popupGroupMenu();
    // This relies on the signal returning only after the menu has closed. With a queued connection
    // groupBeingEdited would still be 0 here and no edit would start.
    modes.editGroupMode = modes.groupBeingEdited > 0;
}

void FixtureGroupEditing::savechagestogroup_Click()
{
    if (groups().editGroupMode)
        creategroup_Click();
    else
        m_console.prompter().message(NoEditMessage);
}
