/*
 * Keeps one checkable menu action for each non-blank group, in an array indexed by group number.
 * loadsyncmem deletes the old actions, builds new ones from the show's tables and emits attach for
 * each, so a menu must be connected before that call to receive them. Pointers obtained from
 * element hold only until the next rebuild or removal.
 */
#include "programming/GroupMenuItems.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include <QAction>

GroupMenuItems::GroupMenuItems(ShowModel &show, HookRegistry &hooks, QObject *parent)
    : QObject(parent), m_show(show), m_registration(hooks.install<GroupMenuElements>(*this))
{
    setObjectName(QStringLiteral("groupMenuItems"));
    // Group g sits at index g, so index 0 stays null.
    static_assert(std::tuple_size_v<decltype(m_elements)> == ShowModel::GroupCount + 1);
}

GroupMenuItems::~GroupMenuItems()
{
    m_registration.reset();
}

GroupMenuItems *GroupMenuItems::of(Console &console)
{
    return console.find<GroupMenuItems>();
}

void GroupMenuItems::loadsyncmem()
{
    // Built afresh every time, so a second call (or a group emptied by an edit) never leaves a
    // duplicate or a stale caption behind.
    removeGroupMenuItems();
    for (int g = 1; g <= ShowModel::GroupCount; ++g) {
        if (m_show.fixtureGroupMembers[size_t(g)].trimmed().isEmpty())
            continue;
        auto *element = new QAction(m_show.fixtureGroupNames[size_t(g)], this);
        element->setObjectName(QStringLiteral("selectgroup_%1").arg(g));
        element->setData(g);
        element->setCheckable(true);
        m_elements[size_t(g)] = element;
        emit attach(element);
    }
}

void GroupMenuItems::removeGroupMenuItems()
{
    for (QAction *&element : m_elements) {
        delete element; // leaves every menu it was on
        // Cleared so that a later removal does not delete the action twice.
        element = nullptr;
    }
}

QAction *GroupMenuItems::element(int g) const
{
    return g >= 1 && g <= ShowModel::GroupCount ? m_elements[size_t(g)] : nullptr;
}

void GroupMenuItems::checkGroupSelected(int index)
{
    // An index of 0 unchecks them all.
    for (int g = 1; g <= ShowModel::GroupCount; ++g)
        if (QAction *element = m_elements[size_t(g)])
            element->setChecked(g == index);
}
