// The engine lock's check in a debug build: an entry point of the engine (here the playback registry,
// through which the routers read) reached by a thread holding no engine lock is reported, and the test
// in which that happens fails (tests/common/test_main.cpp). The planted fault is the classic one: a
// widget's resize handler, which runs as window work with the lock let go, reading the engine.
#include "EngineTestSupport.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackRegistry.h"
#include "platform/EngineLock.h"
#include <QCoreApplication>
#include <QEventLoop>
#include <QResizeEvent>
#include <QWidget>
#include <gtest/gtest-spi.h>
#include <thread>

namespace
{

constexpr const char *Reported = "engine state reached without the engine lock: PlaybackRegistry::DocumentCount";

// Reads the engine where only layout belongs.
class ReadsTheEngineOnResize : public QWidget
{
public:
    explicit ReadsTheEngineOnResize(const PlaybackRegistry &registry) : m_registry(registry) {}
    int playbacksSeen = -1;

protected:
    void resizeEvent(QResizeEvent *) override { playbacksSeen = m_registry.DocumentCount(); }

private:
    const PlaybackRegistry &m_registry;
};

class EngineLockCheckTest : public EngineTest
{
protected:
    void SetUp() override
    {
#ifdef NDEBUG
        GTEST_SKIP() << "the check is compiled out of release builds";
#endif
        EngineTest::SetUp();
        open(1);
    }
};

TEST_F(EngineLockCheckTest, AnEngineReadInAResizeHandlerFailsTheTest)
{
    ReadsTheEngineOnResize widget(manager->registry());
    // Sent from a handler's let-go part (window work), and posted to the loop as the window system's
    // own resize: both lay out without the lock.
    EXPECT_NONFATAL_FAILURE(
        {
            const EngineLock::Unlocked letGo;
            QResizeEvent resize(QSize(300, 200), QSize(100, 100));
            QCoreApplication::sendEvent(&widget, &resize);
        },
        Reported);
    EXPECT_EQ(widget.playbacksSeen, 1);
    widget.playbacksSeen = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            QEventLoop loop;
            QCoreApplication::postEvent(&widget, new QResizeEvent(QSize(200, 100), QSize(300, 200)));
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            loop.exec();
        },
        Reported);
    EXPECT_EQ(widget.playbacksSeen, 1);
}

TEST_F(EngineLockCheckTest, TheSameReadHoldingTheLockPassesAndAnotherThreadHoldingNoneIsReported)
{
    // The test's thread holds the lock as a handler does: the resize sent from it reads freely.
    ReadsTheEngineOnResize widget(manager->registry());
    QResizeEvent resize(QSize(300, 200), QSize(100, 100));
    QCoreApplication::sendEvent(&widget, &resize);
    EXPECT_EQ(widget.playbacksSeen, 1);
    // A thread of its own that sets a level through the levels' one writer holds no engine lock.
    LiveEdits &edits = LiveEdits::of(show);
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(
        std::thread([&edits] { edits.set(1, 10, LiveEdit::levelOnly()); }).join(),
        "engine state reached without the engine lock: LiveEdits");
}

} // namespace
