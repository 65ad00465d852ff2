/*
 * Turns a pick in the group menu into a selection, a deletion or the end of an edit, and handles
 * renaming. selectgroup_Click reads the mode flags: a pending deletion goes to deleteAGroup, index
 * 0 clears the selection, and a group number goes to selectGroup, which records it in
 * groupBeingEdited and selects its members. Deletion and renaming write through
 * ShowModel::setGroup and then have the menu elements rebuilt, so that the menu follows the table.
 */
#include "patch/FixtureGroups.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "patch/GroupMenuElements.h"
#include "platform/Prompter.h"
#include <stdexcept>

FixtureGroups::FixtureGroups(Console &console)
    : QObject(&console), m_console(console), m_registration(console.hooks().install<GroupMenuCommands>(*this))
{
    setObjectName(QStringLiteral("fixtureGroups"));
}

FixtureGroups *FixtureGroups::of(Console &console)
{
    return console.find<FixtureGroups>();
}

// Pieces that do not parse as whole numbers are dropped, so "3,x,5," gives 3 and 5. Order and
// duplicates are kept and no range is checked; selectGroup does that before it indexes with a
// number.
std::vector<int> FixtureGroups::members(const QString &memberList)
{
    std::vector<int> out;
    for (const QString &part : memberList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int m = part.trimmed().toInt(&ok);
        if (ok)
            out.push_back(m);
    }
    return out;
}

bool FixtureGroups::selectgroup_Click(int index)
{
    ShowModel &show = m_console.showModel();
    if (index >= 1 && deleteGroupMode) {
        deleteAGroup(index);
        // Delete mode lasts for one pick, whether the prompt was answered Yes or No.
        deleteGroupMode = false;
        show.setShowChanged(true);
        return true;
    }
    if (index == 0) {
        // "Deselect All Groups " ends an edit; while a deletion is pending it does nothing.
        if (!deleteGroupMode) {
            editGroupMode = false;
            FixtureSelection::of(m_console).clearSelection();
        }
        return true;
    }
    if (index <= ShowModel::GroupCount)
        selectGroup(index);
    return true;
}

void FixtureGroups::selectGroup(int g)
{
    FixtureSelection &sel = FixtureSelection::of(m_console);
    ShowModel &show = m_console.showModel();
    groupBeingEdited = g;
    if (!m_console.mainState().shiftButton)
        sel.clearSelection();
    const std::vector<int> list = members(show.fixtureGroupMembers[size_t(g)]);
    try {
        // Last to first, so the current type ends as the first member's.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            const int m = *it;
            // With 10 fixtures and the list "3,99,5", 5 is selected, then 99 throws and 3 is never
            // reached. The catch leaves 5 selected and returns before the layer change, the menu
            // tick and the palette refresh.
            if (m < 1 || m > show.fixtureCount)
                throw std::out_of_range("Subscript out of range");
            sel.setBackcolor(m, FixtureSelection::SelectedColour);
            sel.setSelected(m, true);
            sel.selectedFixtureProfile = show.fixtureProfileIndex[size_t(m)];
        }
    } catch (const std::exception &e) {
        m_console.prompter().message(QStringLiteral("error, Please delete group and try operation again ") +
                                     QString::fromUtf8(e.what()));
        return;
    }
    // An empty group has no first member to take a layer from, yet its menu element is still
    // ticked below.
    if (!list.empty())
        showFirstMembersLayer(list.front());
    if (FixtureSelection::LayoutWindow *layout = sel.layoutWindow())
        layout->Form_MouseUp(1, 0, 0, 0);
    checkGroupSelected(g);
    emit sel.paletteRefreshRequested();
}

// The number must be a valid fixture, as it indexes fixtureLayer directly; selectGroup has checked
// each member by the time it calls this.
void FixtureGroups::showFirstMembersLayer(int first)
{
    FixtureSelection::LayoutWindow *layout = FixtureSelection::of(m_console).layoutWindow();
    if (!layout)
        return;
    // An unnamed layer is the first view.
    QString layer = m_console.showModel().fixtureLayer[size_t(first)];
    if (layer.isEmpty())
        layer = QStringLiteral("View 1");
    if (layout->currentFixtureLayer() != layer)
        layout->changeFixtureLayer(layer);
}

void FixtureGroups::checkGroupSelected(int index)
{
    m_console.hooks().get<GroupMenuElements>().checkGroupSelected(index);
}

bool FixtureGroups::deleteAGroup(int g)
{
    ShowModel &show = m_console.showModel();
    if (g < 1 || g > ShowModel::GroupCount)
        return false;
    const auto answer = m_console.prompter().message(
        QStringLiteral(" Are you sure you would like to delete the Group ") + show.fixtureGroupNames[size_t(g)],
        Prompter::Buttons::YesNo, Prompter::Icon::Question);
    if (answer != Prompter::Answer::Yes)
        return false;
    // Ascending order reads each slot before it is overwritten: slot g takes g + 1, then g + 1
    // takes g + 2. The last slot has no successor, so it is blanked afterwards.
    for (int k = g; k < ShowModel::GroupCount; ++k)
        show.setGroup(k, show.fixtureGroupNames[size_t(k + 1)], show.fixtureGroupMembers[size_t(k + 1)]);
    show.setGroup(ShowModel::GroupCount, {}, {});
    // An edit under way follows its group down a place (its "Save Changes to Group" would otherwise
    // write over the group that moved into that place), and ends with it.
    if (groupBeingEdited == g) {
        groupBeingEdited = 0;
        editGroupMode = false;
    } else if (groupBeingEdited > g) {
        // Deleting group 3 while 5 is being edited leaves the edit on the same group, now at 4.
        --groupBeingEdited;
    }
    m_console.hooks().get<GroupMenuElements>().rebuildGroupElements();
    return true;
}

bool FixtureGroups::renameAGroup(int g)
{
    ShowModel &show = m_console.showModel();
    if (g < 1 || g > ShowModel::GroupCount)
        return false;
    const auto answer = m_console.prompter().input(QStringLiteral("Please Enter New Group Name"),
                                                   QStringLiteral("Enter New Group Name"),
                                                   show.fixtureGroupNames[size_t(g)]);
    if (!answer || answer->isEmpty())
        return false;
    // The member list is passed back unchanged, since setGroup takes name and members together. If
    // it returns false, the menu is not rebuilt.
    if (!show.setGroup(g, *answer, show.fixtureGroupMembers[size_t(g)]))
        return false;
    // The Groups menu holds the names too: it is built again, as after a deletion.
    m_console.hooks().get<GroupMenuElements>().rebuildGroupElements();
    return true;
}
