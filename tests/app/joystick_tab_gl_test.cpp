// The palette's Joystick tab on a real X server at both screen sizes: the shape generator's frame
// beside the pad shows whole, its shape display included, clear of the pad, its locks and the
// palette's bottom row. Each screen size runs in a server of its own (a child of this test).
#include "XvfbChild.h"
#include "StartupRig.h"
#include "core/ShowHooks.h"
#include "core/ui/ButtonPlus.h"
#include "palette/ui/PaletteTabBar.h"
#include "palette/ui/frmPalettes.h"
#include "shapes/ui/CaptionButton.h"
#include <QFontMetrics>
#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

constexpr const char *ChildVariable = "CALVERO_JOYSTICK_CHILD";

class JoystickChild : public StartupRig
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(ChildVariable))
            GTEST_SKIP() << "runs in the child server only";
        StartupRig::SetUp();
    }

    static void settle()
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }

    // A control of the palette, in the palette's coordinates.
    QRect placeOf(const char *name) const
    {
        const auto *palette = main->findChild<frmPalettes *>();
        const QWidget *w = palette->findChild<QWidget *>(QLatin1String(name));
        if (!w)
            ADD_FAILURE() << name << " not found";
        return w ? QRect(w->mapTo(palette, QPoint(0, 0)), w->size()) : QRect();
    }
};

TEST_F(JoystickChild, TheShapeFrameShowsWhole)
{
    startWithShippedData();
    console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    settle();
    auto *palette = main->findChild<frmPalettes *>();
    ASSERT_TRUE(palette->isVisible());
    emit palette->tabBar().tab(frmPalettes::cmdMisc1)->Click();
    settle();

    const QWidget *frame = palette->findChild<QWidget *>(QStringLiteral("frmShapeGenrator"));
    ASSERT_TRUE(frame && frame->isVisible());
    const QRect shapes = placeOf("frmShapeGenrator");
    std::printf("palette %dx%d frame %d,%d %dx%d (least %dx%d)\n", palette->width(), palette->height(), shapes.x(),
                shapes.y(), shapes.width(), shapes.height(), frame->minimumSizeHint().width(),
                frame->minimumSizeHint().height());
    EXPECT_TRUE(palette->rect().contains(shapes)) << "the frame reaches past the palette";
    EXPECT_GE(shapes.height(), frame->minimumSizeHint().height()) << "the frame is cut off at the bottom";
    EXPECT_GE(shapes.width(), frame->minimumSizeHint().width());
    // The shape display lies whole inside the frame, as large as it must be at least.
    const QWidget *display = frame->findChild<QWidget *>(QStringLiteral("frmShapeDisplay"));
    ASSERT_TRUE(display);
    const QRect shown = placeOf("frmShapeDisplay");
    EXPECT_TRUE(shapes.contains(shown)) << "the shape display is cut off";
    EXPECT_GE(display->height(), display->minimumHeight());
    // Nothing of the tab lies under it.
    for (const char *other : {"frmJoystick", "sizeY", "lblPan", "lblTilt", "cLockPan", "cLockTilt", "command360Flip", "Init"})
        if (const QWidget *w = palette->findChild<QWidget *>(QLatin1String(other)); w && w->isVisible()) {
            EXPECT_FALSE(placeOf(other).intersects(shapes)) << other << " lies under the shape frame";
        }
    // Every button caption shows whole (a name may break at a space onto a second line) inside its
    // button, and every button inside the frame.
    for (const char *name : {"imgShape0", "imgShape1", "imgShape2", "imgShape3", "imgShape4", "lstCenter",
                             "lstApplyOffset", "lstApplyRotation"}) {
        const auto *button = frame->findChild<CaptionButton *>(QLatin1String(name));
        ASSERT_TRUE(button) << name << " is not a button whose caption fits";
        ASSERT_TRUE(button->isVisible()) << name;
        EXPECT_TRUE(shapes.contains(placeOf(name))) << name << " reaches past the frame";
        const CaptionFit shown = button->shownCaption();
        const QRect room = button->captionRoom();
        const QFontMetrics metrics(shown.font);
        std::printf("%s %dx%d: \"%s\" at %.1f pt\n", name, button->width(), button->height(),
                    qPrintable(shown.lines.join(QLatin1Char('|'))), shown.font.pointSizeF());
        EXPECT_FALSE(button->text().isEmpty()) << name;
        EXPECT_EQ(shown.lines.join(QLatin1Char(' ')), button->text()) << name << " is cut";
        EXPECT_TRUE(button->rect().contains(room)) << name;
        EXPECT_LE(shown.lines.size() * metrics.height(), room.height()) << name << " is cut at its foot";
        for (const QString &line : shown.lines)
            EXPECT_LE(metrics.horizontalAdvance(line), room.width()) << name << ": \"" << qPrintable(line) << "\" is cut";
    }
}

// The parent: one child server per screen size.
TEST(JoystickTab, TheShapeFrameFitsAtBothScreenSizes)
{
    runThisProgramAtSizes(ChildVariable, {"1920x1080", "1366x768"}, "JoystickChild.*", 120000,
                          "[  PASSED  ] 1 test");
}

} // namespace
