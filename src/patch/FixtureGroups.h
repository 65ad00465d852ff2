#pragma once
// The fixture groups of the "Groups" menu (Main.selectgroup_Click and its helpers): picking a group
// selects its fixtures (Shift adds), or deletes it while a deletion is pending; groups are renamed
// and deleted here for every window that offers it. Group g lives at index g of the show's
// fixtureGroupNames / fixtureGroupMembers; a blank member list marks a free group.
//
// The three modes are the group commands' shared state: the layout window's and the fixture list's
// group commands set them, a pick in the menu reads and clears them.
#include "core/GroupMenuCommands.h"
#include "core/HookRegistry.h"
#include <QObject>
#include <QString>
#include <vector>

class Console;

class FixtureGroups : public QObject, public GroupMenuCommands
{
    Q_OBJECT
public:
    explicit FixtureGroups(Console &console);

    static FixtureGroups *of(Console &console);

    bool editGroupMode = false;   // an edit of an existing group is under way
    int groupBeingEdited = 0;     // the group last picked outside delete mode (0: none)
    bool deleteGroupMode = false; // the next group picked is deleted

    // GroupMenuCommands: always answered here.
    bool selectgroup_Click(int index) override;
    // Ticks element `index` of the group menu and unticks the others (0: none).
    void checkGroupSelected(int index);
    // Asks, then removes group g and moves the later ones down; false when not deleted.
    bool deleteAGroup(int g);
    // Asks for a new name; an empty answer or Cancel keeps the old one. False when unchanged.
    bool renameAGroup(int g);

    // The fixture numbers of a member list ("3,5,12,"), in their order.
    static std::vector<int> members(const QString &memberList);

private:
    void selectGroup(int g);
    void showFirstMembersLayer(int first);

    Console &m_console;
    HookRegistration m_registration;
};
