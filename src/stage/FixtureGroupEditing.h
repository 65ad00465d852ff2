#pragma once
// Creating, editing and deleting fixture groups from the layout window's and the fixture list's
// "Groups" commands (the palette window creates through creategroup_Click too). A group is made
// from the layout selection; picking, deleting and selecting groups in the main window's "Groups"
// menu belong to FixtureGroups, whose modes these commands set.
//
// Editing needs no free group (only creating does), an edit starts only when a group was really
// picked from the menu, and every change rebuilds the menu's group elements from the show.
#include <QObject>
#include <QString>

class Console;
class FixtureGroups;

class FixtureGroupEditing : public QObject
{
    Q_OBJECT
public:
    static inline const QString NoSelectionMessage =
        QStringLiteral("No Fixtures are Selected, Please Select Fixtures First using the Fixture List");
    static inline const QString NoEditMessage =
        QStringLiteral("No Group is being edited, Please select (edit existing group) from the (groups) menu");
    static inline const QString NoFreeGroupMessage =
        QStringLiteral("All 256 Groups are in use, Please delete a Group before creating a new one");

    // A child of the console.
    explicit FixtureGroupEditing(Console &console);


    void creategroup_Click();
    void deletegroupclick_Click();
    void editexistgroup_Click();
    void savechagestogroup_Click();

    // "n,m," for the selected icons, in fixture order.
    QString selectedMemberList() const;

signals:
    // Pops up the main window's "Groups" menu and returns once it has closed (picked or not).
    void popupGroupMenu();

private:
    FixtureGroups &groups() const;
    void createGroup(const QString &members);
    void finishEdit(const QString &members);
    void groupsChanged();

    Console &m_console;
};
