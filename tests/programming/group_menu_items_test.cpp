// The group elements of the "Groups" menu and the largest step count of the open playbacks.
#include "core/HookRegistry.h"
#include "core/ShowModel.h"
#include "programming/GroupMenuItems.h"
#include <QAction>
#include <gtest/gtest.h>

TEST(GroupMenuItems, ElementsOnlyForGroupsWithMembersAndGapsKept)
{
    HookRegistry hooks;
    ShowModel show;
    show.setGroup(1, QStringLiteral("Front"), QStringLiteral("1,2,"));
    show.setGroup(2, QStringLiteral("Blank"), QStringLiteral("   "));
    show.setGroup(3, QString(), QStringLiteral("4,"));
    show.setGroup(4, QStringLiteral("Back"), QStringLiteral("5,"));
    GroupMenuItems items(show, hooks);
    std::vector<QAction *> attached;
    QObject::connect(&items, &GroupMenuItems::attach, [&](QAction *a) { attached.push_back(a); });

    items.loadsyncmem();
    ASSERT_EQ(attached.size(), 3u);
    EXPECT_EQ(items.element(1)->text(), QStringLiteral("Front"));
    EXPECT_EQ(items.element(2), nullptr);
    EXPECT_EQ(items.element(3)->text(), QString());
    EXPECT_EQ(items.element(4)->data().toInt(), 4);

    // Ticks walk the elements that exist, gaps included.
    items.checkGroupSelected(4);
    EXPECT_TRUE(items.element(4)->isChecked());
    EXPECT_FALSE(items.element(1)->isChecked());
    hooks.get<GroupMenuElements>().checkGroupSelected(0);
    EXPECT_FALSE(items.element(4)->isChecked());

    // A second build replaces the elements instead of doubling them.
    show.setGroup(1, QStringLiteral("Renamed"), QStringLiteral("1,"));
    hooks.get<GroupMenuElements>().rebuildGroupElements();
    EXPECT_EQ(items.element(1)->text(), QStringLiteral("Renamed"));
    EXPECT_EQ(items.findChildren<QAction *>().size(), 3);

    items.removeGroupMenuItems();
    EXPECT_EQ(items.element(1), nullptr);
}
