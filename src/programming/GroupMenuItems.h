#pragma once
// The group elements of the main window's "Groups" menu (Main.selectgroup): element g is group g,
// built only for groups whose member list is not blank, so element numbers stay group numbers and
// a blank group leaves a gap. Element 0, "Deselect All Groups ", belongs to the menu itself. These
// actions are the only place outside the show that holds group names; every change to the groups
// rebuilds them from the show's tables.
#include "core/HookRegistry.h"
#include "patch/GroupMenuElements.h"
#include <QObject>
#include <array>

class Console;
class QAction;
class ShowModel;

class GroupMenuItems : public QObject, public GroupMenuElements
{
    Q_OBJECT
public:
    GroupMenuItems(ShowModel &show, HookRegistry &hooks, QObject *parent = nullptr);
    ~GroupMenuItems() override;

    static GroupMenuItems *of(Console &console);

    // Main.loadsyncmem: the elements built again from the group tables, in group order.
    void loadsyncmem();
    // Every group element goes (a show load and a new show build them again).
    void removeGroupMenuItems();
    // Element g, or nullptr when group g has none.
    QAction *element(int g) const;

    // GroupMenuElements
    void rebuildGroupElements() override { loadsyncmem(); }
    // Walks the elements that exist (blank groups leave gaps).
    void checkGroupSelected(int index) override;

signals:
    // A new element for the menu (the main window's "Groups"); unheard, elements are only kept.
    void attach(QAction *element);

private:
    ShowModel &m_show;
    std::array<QAction *, 257> m_elements{};
    HookRegistration m_registration;
};
