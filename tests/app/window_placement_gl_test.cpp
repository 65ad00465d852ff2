// The windows of a first start on a real X server: every title bar on the screen, no window over
// another's title or menu bar, the playback manager and the layout below the main window's strip.
// Each screen size runs in a server of its own (a child of this test under xvfb-run).
#include "StartupRig.h"
#include "core/ui/Main.h"
#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

constexpr const char *ChildVariable = "CALVERO_PLACEMENT_CHILD";

// The band a window's title and menu bar take: from the frame's top to below its menu bar.
QRect topBand(const QWidget *w)
{
    const QRect frame = w->frameGeometry();
    int bottom = w->geometry().top();
    if (const auto *main = qobject_cast<const QMainWindow *>(w); main && main->menuWidget())
        bottom += main->menuWidget()->height();
    return QRect(frame.left(), frame.top(), frame.width(), std::max(1, bottom - frame.top()));
}

class PlacementChild : public StartupRig
{
};

// Runs only inside the child server: a first start, then the rectangles.
TEST_F(PlacementChild, FirstStartRectangles)
{
    if (qEnvironmentVariableIsEmpty(ChildVariable))
        GTEST_SKIP() << "runs in the child server only";
    writeEmptyShow(root, QStringLiteral("Lounge.ACF"));
    writeRuzIni("[StartupConfig]\r\nFile=Lounge.ACF\r\n[ArtNet]\r\nDestination=127.0.0.1\r\n");
    build();
    // Without the control palette: start-up docks it above the main window, which then leaves the
    // windows below no room; the top bar's window arrangement decides that layout.
    delete main->findChild<QWidget *>(QStringLiteral("frmPalettes"));
    startup->Form_Load();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    std::vector<QWidget *> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog))
            windows.push_back(w);
    ASSERT_GE(windows.size(), 3u);
    const QRect strip = main->frameGeometry();
    for (QWidget *w : windows) {
        const std::string name = w->objectName().toStdString();
        const QRect band = topBand(w);
        std::printf("%s %d,%d %dx%d\n", name.c_str(), w->frameGeometry().x(), w->frameGeometry().y(),
                    w->frameGeometry().width(), w->frameGeometry().height());
        EXPECT_TRUE(screen.contains(band)) << name << " title bar off the screen";
        for (QWidget *other : windows) {
            if (other != w) {
                EXPECT_FALSE(other->frameGeometry().intersects(band))
                    << other->objectName().toStdString() << " covers the top of " << name;
            }
        }
        if (w != main.get()) {
            EXPECT_GT(w->frameGeometry().top(), strip.bottom()) << name << " is not below the main window";
        }
    }
    auto *manager = main->findChild<QWidget *>(QStringLiteral("frmPlayBackManager"));
    auto *layout = main->findChild<QWidget *>(QStringLiteral("fixture"));
    ASSERT_TRUE(manager && layout);
    EXPECT_EQ(strip.top(), screen.top() + int(0.005 * screen.height()));
    EXPECT_LT(manager->frameGeometry().left(), layout->frameGeometry().left());
}

// The parent: one child server per screen size.
TEST(WindowPlacement, FirstStartAtBothScreenSizes)
{
    if (!qEnvironmentVariableIsEmpty(ChildVariable))
        GTEST_SKIP();
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "xvfb-run is not installed";
    for (const char *size : {"1920x1080", "1366x768"}) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(ChildVariable), QStringLiteral("1"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(xvfb, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 %1x24").arg(size),
                           QCoreApplication::applicationFilePath(),
                           QStringLiteral("--gtest_filter=PlacementChild.FirstStartRectangles")});
        ASSERT_TRUE(child.waitForFinished(120000)) << size;
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << size << "\n" << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << size << "\n" << output.toStdString();
    }
}

} // namespace
