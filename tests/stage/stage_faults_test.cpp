#include "StageRig.h"
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <limits>

// Positions come from the show file unchecked; a fixture at the ends of the 32-bit range must
// shrink the plan, not wrap the sums round to the other side.
TEST(StageFaults, FixturesAtTheEndsOfThePositionRangeStayOnThePlan)
{
    StageRig rig;
    constexpr int32_t far = std::numeric_limits<int32_t>::max();
    constexpr int32_t near = std::numeric_limits<int32_t>::min();
    rig.addFixture(far, far);
    rig.addFixture(near, near);
    const int f = rig.addFixture(0, 0);
    const double W = 20000, H = 20000;
    rig.place(W, H);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_GE(rig.icon(i).Top, 0) << i;
        EXPECT_LE(rig.icon(i).Top, H) << i;
        EXPECT_GE(rig.icon(i).Left, 0) << i;
        EXPECT_LE(rig.icon(i).Left, W) << i;
    }

    // On so shrunk a plan a drag down the window is a long way: stored at the field's end.
    const double x = rig.icon(f).Left + 10, y = rig.icon(f).Top + 10;
    rig.layout->Form_MouseDown(1, 0, x, y);
    rig.layout->planHoldTicks = 5;
    rig.layout->Form_MouseMove(1, 0, x, 3 * H);
    rig.layout->Form_MouseUp(1, 0, x, 3 * H);
    EXPECT_EQ(rig.show.fixturePositionX[size_t(f)], far);
}

// A gobo channel whose ranges all hold the level: the last one decides, and its picture is looked
// up once per change, not once per range (each lookup touches the disk on the 65 ms timer).
TEST(StageFaults, OverlappingGoboRangesUpdateTheIconOnce)
{
    StageRig rig;
    QDir(rig.dir.path()).mkpath(QStringLiteral("images"));
    QFile(rig.dir.filePath(QStringLiteral("images/g50.png"))).open(QIODevice::WriteOnly);
    const int f = rig.addFixture(0, 0);
    ClsFixture &p = rig.giveProfile(f, 1, 1);
    p.ChannelsUsed = 1;
    p.setChannel_prop(1, QStringLiteral("gobo"));
    for (int r = 1; r <= ClsFixture::MaxRanges; ++r) {
        p.setProperties(r, 2, QStringLiteral("g%1.png").arg(r));
        p.setFrom(r, 2, 0);
        p.setToo(r, 2, 255);
    }
    rig.place(20000, 20000);
    QSignalSpy repaints(&rig.icon(f), &FixtureIconModel::changed);
    rig.show.channelValues[1] = 100;
    rig.layout->Simulation_timer_Timer();
    EXPECT_TRUE(rig.icon(f).goboPicture().endsWith(QStringLiteral("g50.png")));
    EXPECT_LE(repaints.count(), 2); // the shutter look and the gobo
}

// The icons' name colour comes from ruz.ini, which may be edited by hand.
TEST(StageFaults, WindowColourOutsideAnyColourReadsAsNone)
{
    StageRig rig;
    for (const char *text : {"1e20", "nan", "inf", "-1e12"}) {
        rig.selection.fixtureWindowBackColour = QString::fromLatin1(text);
        EXPECT_EQ(rig.selection.windowColour(), 0) << text;
    }
    rig.selection.fixtureWindowBackColour = QStringLiteral(" 65280 ");
    EXPECT_EQ(rig.selection.windowColour(), 65280);
}
