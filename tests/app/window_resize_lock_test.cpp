// A window the window system resizes (or the placement sizes) lays itself out with the engine lock let
// go, so that the light goes on meanwhile: what it does there must read no engine state. In the running
// console, with a chase running in its playback window, every shown window is resized as the window
// system does it, and the engine lock's check says nothing.
#include "StartupRig.h"
#include "engine/Playback.h"
#include "engine/ui/frmPlayBackControl.h"
#include "platform/EngineLock.h"
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace
{

// The engine lock's check, caught while the windows are resized (its other lines, a long hold, pass).
std::vector<QString> g_unheldLines;

void catchUnheldLines(QtMsgType, const QMessageLogContext &context, const QString &text)
{
    if (context.category && QLatin1String(context.category) == QLatin1String("calvero.enginelock") &&
        text.startsWith(QLatin1String("engine state reached without the engine lock")))
        g_unheldLines.push_back(text);
}

class WindowResizeLockTest : public StartupRig
{
};

TEST_F(WindowResizeLockTest, WindowsResizedByTheWindowSystemReadNoEngineWithoutTheLock)
{
    startWithShippedData();
    Playback *chase = startBlankChase(0.5f);
    ASSERT_NE(chase, nullptr);
    for (int i = 0; i < 5; ++i)
        manager().HiResTimer1_Timer(); // the frames show its window
    std::vector<QWidget *> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            windows.push_back(w);
    // The playback windows, sized with the window that holds them.
    bool playbackShown = false;
    for (frmPlayBackControl *w : main->findChildren<frmPlayBackControl *>()) {
        if (w->isVisible() && !w->isWindow())
            windows.push_back(w);
        playbackShown = playbackShown || (w->isVisible() && &w->playback() == chase);
    }
    ASSERT_TRUE(playbackShown) << "the running chase's window shows";

    g_unheldLines.clear();
    const QtMessageHandler before = qInstallMessageHandler(catchUnheldLines);
    std::vector<QSize> sizes;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        // As the window system's resize comes from the loop: window work.
        const EngineLock::WindowWork resizing;
        for (QWidget *w : windows) {
            w->resize(w->size() + QSize(40, 30));
            sizes.push_back(w->size());
        }
        for (QWidget *w : windows)
            w->resize(w->size() - QSize(40, 30));
    });
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    qInstallMessageHandler(before);

    ASSERT_EQ(sizes.size(), windows.size());
    EXPECT_TRUE(g_unheldLines.empty()) << g_unheldLines.front().toStdString();
}

} // namespace
