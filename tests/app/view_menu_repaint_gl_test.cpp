// A pick in the View menu that opens the 3D visualiser, on a real X server without a window manager:
// once the menu has closed, the main window is drawn again where the menu lay, and again where the
// visualiser uncovers it when it moves away. Runs in a server of its own (a child of this test).
#include "StartupRig.h"
#include "XvfbChild.h"
#include "core/ui/Main.h"
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

constexpr const char *ChildVariable = "CALVERO_VIEW_MENU_CHILD";

class ViewMenuChild : public StartupRig
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty(ChildVariable))
            GTEST_SKIP() << "runs in the child server only";
        StartupRig::SetUp();
    }

    // The share of the pixels of `area` (global) where the screen differs from what the main window draws.
    double staleShare(const QRect &area) const
    {
        const QRect local(main->mapFromGlobal(area.topLeft()), area.size());
        const QImage drawn = main->grab(local).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage shown =
            QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage().convertToFormat(QImage::Format_RGB32);
        if (drawn.size() != shown.size() || drawn.isNull())
            return 1;
        int differ = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differ += drawn.pixel(x, y) != shown.pixel(x, y);
        return double(differ) / (drawn.width() * drawn.height());
    }
};

TEST_F(ViewMenuChild, TheMainWindowIsDrawnAgainWhereTheMenuLay)
{
    startWithShippedData();
    QTest::qWait(1500);
    QMenu *view = main->menuNamed(QStringLiteral("View"));
    QAction *visualiser = nullptr;
    for (QAction *a : view->actions())
        if (a->text() == QLatin1String("3D Visualizer"))
            visualiser = a;
    ASSERT_TRUE(visualiser);
    view->popup(main->mapToGlobal(QPoint(200, 20)));
    QTest::qWait(500);
    ASSERT_TRUE(view->isVisible());
    const QRect menu = view->geometry();
    QTest::mouseClick(view, Qt::LeftButton, {}, view->actionGeometry(visualiser).center());
    QTest::qWait(2500);
    QWidget *form = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle().contains(QLatin1String("3D Visualizer")))
            form = w;
    ASSERT_TRUE(form) << "the visualiser did not open";
    // Where the menu lay over the main window and the visualiser does not stand now.
    QRect area = menu.intersected(main->geometry());
    if (form->frameGeometry().top() > area.top())
        area.setBottom(std::min(area.bottom(), form->frameGeometry().top() - 1));
    ASSERT_GT(area.height(), 20);
    EXPECT_LT(staleShare(area), 0.02) << "the menu stays drawn over the main window";

    // The visualiser moved off the main window: the main window shows again where it stood.
    const QRect covered = form->frameGeometry().intersected(main->geometry());
    form->move(form->x(), QGuiApplication::primaryScreen()->geometry().bottom() - 50);
    QTest::qWait(1500);
    if (covered.height() > 20) {
        EXPECT_LT(staleShare(covered), 0.02) << "the main window is not drawn where the visualiser stood";
    }
}

TEST(ViewMenu, TheMainWindowIsDrawnAgainAfterAPick)
{
    if (!qEnvironmentVariableIsEmpty(ChildVariable))
        GTEST_SKIP();
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed";
    runXvfbChild(xvfb, ChildVariable, "1920x1080",
                 {QCoreApplication::applicationFilePath(), QStringLiteral("--gtest_filter=ViewMenuChild.*")}, 120000,
                 "[  PASSED  ] 1 test");
}

} // namespace
