// The channel properties window: its model's checks and the window's Enter and DMX Pilot handling.
#include "core/HookRegistry.h"
#include "core/ShowHooks.h"
#include "core/ShowModel.h"
#include "patch/ChannelProperties.h"
#include "patch/ui/PROPTYPE.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Takes the place of the real sync search: installed for ShowPatchHooks, it counts the calls, so a
// test can tell that the search was asked for and how often.
class SyncCounter : public ShowPatchHooks
{
public:
    int runs = 0;
    void findSyncChannels() override { ++runs; }
};
} // namespace

class ChannelPropertiesTest : public ::testing::Test
{
protected:
    HookRegistry hooks;
    ShowModel show;
    SyncCounter sync;
    // Declared after the registry and the counter, so it is destroyed before either of them.
    HookRegistration registration = hooks.install<ShowPatchHooks>(sync);
    int largest = 6;
    // The upper limit for a step comes from this callback, read when it is called; with 6, a typed
    // "7" is refused and " 6 " is stored.
    ChannelProperties model{show, hooks, [this] { return largest; }};
};

TEST_F(ChannelPropertiesTest, FollowersAreListedInChannelOrderOrNone)
{
    EXPECT_EQ(model.updatePropWindow(3).followers, QStringList{QStringLiteral("None")});
    // Channel 9 is marked before 5, yet the view must list 5 first.
    for (int c : {9, 5}) {
        show.channelSynced[size_t(c)] = true;
        show.channelSyncSource[size_t(c)] = 3;
    }
    show.channelSyncSource[7] = 3; // not synced: not a follower
    const ChannelProperties::View v = model.updatePropWindow(3);
    EXPECT_EQ(v.followers, (QStringList{QStringLiteral("5"), QStringLiteral("9")}));
    EXPECT_EQ(v.caption, QStringLiteral("3"));
}

TEST_F(ChannelPropertiesTest, TypedValuesOutsideTheirRangeKeepTheStoredOnes)
{
    model.updatePropWindow(4);
    show.channelPilotMin[4] = 10;
    show.channelPilotStep[4] = 2;
    struct Case {
        // A member pointer lets one table drive both handlers; each returns whether the text was
        // stored.
        bool (ChannelProperties::*enter)(const QString &);
        const char *text;
        bool stored;
    } cases[] = {
        {&ChannelProperties::Text6_Enter, "300", false}, {&ChannelProperties::Text6_Enter, "-1", false},
        {&ChannelProperties::Text6_Enter, "12abc", false}, {&ChannelProperties::Text6_Enter, "255", true},
        {&ChannelProperties::apsteptext_Enter, "0", false}, {&ChannelProperties::apsteptext_Enter, "7", false},
        {&ChannelProperties::apsteptext_Enter, " 6 ", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ((model.*c.enter)(QString::fromLatin1(c.text)), c.stored) << c.text;
    // Of the four texts given to Text6_Enter, "255" alone passes, so 10 becomes 255.
    EXPECT_EQ(show.channelPilotMin[4], 255);
    EXPECT_EQ(show.channelPilotStep[4], 6);

    // The DMX Pilot press stores the boxes as they stand, but only values 0 .. 255.
    model.auto_MouseDown(QStringLiteral("300"), QStringLiteral("200"));
    // Each box is judged by itself: 300 is refused and the 255 typed before stays, while 200 is
    // stored.
    EXPECT_EQ(show.channelPilotMin[4], 255);
    EXPECT_EQ(show.channelPilotMax[4], 200);
}

TEST_F(ChannelPropertiesTest, SyncPartnerRoundsHalvesToEvenAndRerunsTheSyncSearch)
{
    model.updatePropWindow(2);
    // Rounding halves upwards would turn 4.5 into 5; 7.6 is the ordinary case.
    const std::pair<const char *, int> cases[] = {{"4.5", 4}, {"5.5", 6}, {"7.6", 8}};
    for (const auto &[text, stored] : cases) {
        model.synccombo_Click(QString::fromLatin1(text));
        EXPECT_EQ(show.channelSyncSource[2], stored) << text;
    }
    model.sync_Click(true);
    EXPECT_TRUE(show.channelSynced[2]);
    // A count of one also shows that the three partner choices above did not run the search.
    EXPECT_EQ(sync.runs, 1);
}

TEST_F(ChannelPropertiesTest, OpeningMarksTheShowAndEnterMovesTheFocusEvenWhenRefused)
{
    PROPTYPE window(show, hooks, [] { return 5; }, nullptr);
    window.showFor(12);
    EXPECT_TRUE(show.showChanged);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("12"));
    EXPECT_EQ(window.autoBox->text(), QStringLiteral("ZID-Iziva") + QChar(0xA9));
    window.activateWindow();
    // A widget reports focus only while its window is active, so the focus check below needs this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    show.channelPilotMin[12] = 3;
    window.Text6->setFocus();
    window.Text6->setText(QStringLiteral("300"));
    QTest::keyClick(window.Text6, Qt::Key_Return);
    EXPECT_EQ(show.channelPilotMin[12], 3);
    EXPECT_TRUE(window.Text7->hasFocus());

    window.fade->click();
    EXPECT_TRUE(show.channelFades[12]);
    EXPECT_EQ(window.syncList->item(0)->text(), QStringLiteral("None"));
}
