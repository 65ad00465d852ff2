// The layout window grown by the background the operator picks, during a crossfade running on the frame
// clock's own thread, with the window's simulation following every frame: the window laid out at its
// new size (the icons placed again) and its first whole repaint are done with the engine lock let go,
// so a window system slow to lay out or paint a screen-sized window never stops the light.
#include "StartupRig.h"
#include "common/CrossfadeShow.h"
#include "common/SlowParts.h"
#include "platform/EngineLock.h"
#include "stage/FixtureLayout.h"
#include "stage/ui/fixture.h"
#include <QAction>
#include <QEvent>
#include <QEventLoop>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace
{

// Slows the first resize of the window to a new size and its first whole paint at that size, 120 ms
// each (six frames at 20 ms), noting whether the engine was held meanwhile.
class SlowGrowth : public QObject
{
public:
    SlowGrowth(QWidget &window, EngineLock &lock) : m_window(window), m_lock(lock) { window.installEventFilter(this); }
    ~SlowGrowth() override { m_window.removeEventFilter(this); }
    QSize from;
    bool resized = false, resizedHolding = false;
    bool painted = false, paintedHolding = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_window)
            return false;
        if (!resized && event->type() == QEvent::Resize && m_window.size() != from) {
            resized = true;
            resizedHolding = m_lock.heldByUi();
            slowParts::run(120);
        } else if (resized && !painted && event->type() == QEvent::Paint &&
                   static_cast<QPaintEvent *>(event)->rect() == m_window.rect()) {
            painted = true;
            paintedHolding = m_lock.heldByUi();
            slowParts::run(120);
        }
        return false;
    }

private:
    QWidget &m_window;
    EngineLock &m_lock;
};

class LayoutRepaintRealClock : public StartupRig
{
};

} // namespace

TEST_F(LayoutRepaintRealClock, AWindowGrownByItsBackgroundLaysOutAndPaintsWithTheClockRunning)
{
    start();
    manager().HiResTimer1().setInterval(20);
    crossfade::startCrossfade(manager(), show(), 9, 1, 64);
    auto *layout = main->findChild<fixture *>();
    ASSERT_NE(layout, nullptr);
    layout->layout().fixture_layout(1); // the crossfade's fixtures on the plan
    layout->showAndSimulate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(layout));
    // A picture twice the screen: the window grows to the screen's free area for it.
    const QSize free = layout->screen()->availableGeometry().size();
    QImage plan(free * 2, QImage::Format_RGB32);
    plan.fill(qRgb(30, 60, 90));
    const QString path = dir.filePath(QStringLiteral("stage.png"));
    ASSERT_TRUE(plan.save(path));
    SlowGrowth slow(*layout, *console->engineLock());
    slow.from = layout->size();

    long long givenUp = -1;
    QEventLoop loop;
    QTimer::singleShot(80, &loop, [&] {
        slowParts::mark();
        prompter.files.push_back(path);
        QMetaObject::invokeMethod(layout->findChild<QAction *>(QStringLiteral("background")), &QAction::trigger,
                                  Qt::QueuedConnection);
    });
    // Until the grown window was painted, and a little longer for the frames the slow parts held back.
    std::function<void()> settled = [&] {
        if (!slow.painted) {
            QTimer::singleShot(20, &loop, settled);
            return;
        }
        QTimer::singleShot(100, &loop, [&] {
            givenUp = slowParts::framesGivenUpOver(manager().HiResTimer1());
            loop.quit();
        });
    };
    QTimer::singleShot(100, &loop, settled);
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();

    ASSERT_TRUE(slow.resized) << "the window grew for its picture " << prompter.lastMessage().toStdString();
    ASSERT_TRUE(slow.painted) << "the grown window was painted whole";
    EXPECT_FALSE(slow.resizedHolding) << "laid out at its new size holding the engine";
    EXPECT_FALSE(slow.paintedHolding) << "painted whole holding the engine";
    EXPECT_LE(givenUp, 1) << "frames given up while the grown window was laid out and painted";
    EXPECT_TRUE(layout->layout().simulationRunning()) << prompter.lastMessage().toStdString();
    EXPECT_FALSE(layout->picture().isNull());
}
