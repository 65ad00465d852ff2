// The palette's Joystick tab on a real X server at both screen sizes: the shape generator's frame
// beside the pad shows whole, its shape display included, clear of the pad, its locks and the
// palette's bottom row. Each screen size runs in a server of its own (a child of this test).
#include "XvfbChild.h"
#include "StartupRig.h"
#include "core/ShowHooks.h"
#include "core/ui/ButtonPlus.h"
#include "palette/ui/frmPalettes.h"
#include <QApplication>
#include <QStandardPaths>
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
    emit palette->tab(frmPalettes::cmdMisc1)->Click();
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
}

// The parent: one child server per screen size.
TEST(JoystickTab, TheShapeFrameFitsAtBothScreenSizes)
{
    if (!qEnvironmentVariableIsEmpty(ChildVariable))
        GTEST_SKIP();
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed";
    for (const char *size : {"1920x1080", "1366x768"})
        runXvfbChild(xvfb, ChildVariable, size,
                     {QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=JoystickChild.*")},
                     120000, "[  PASSED  ] 1 test");
}

} // namespace
