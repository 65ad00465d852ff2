// The small pictures windows show, read beside the user-interface thread through the real start-up
// with the frame clock running a crossfade: the layout's fixture icons and the profile editor's
// fixture picture. Each reader is slowed to 2 s: meanwhile the clock gives up no run of frames, the
// user-interface thread goes on (a read on it would stop both the window and, under a handler, the
// light), the window shows what it showed, and then the picture. Judged on the wall clock.
#include "StartupRig.h"
#include "common/CrossfadeShow.h"
#include "core/PicturesBeside.h"
#include "core/ui/Main.h"
#include "platform/FrameClock.h"
#include "profiles/ui/LightEditorHost.h"
#include "profiles/ui/Light_Editor.h"
#include "stage/ui/fixture.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace
{
constexpr int SlowMs = 2000;

class WindowPicturesRealClock : public StartupRig
{
protected:
    std::atomic<int> reads{0};
    std::atomic<int> readOnUi{0};

    void crossfading()
    {
        manager().HiResTimer1().setInterval(20);
        crossfade::startCrossfade(manager(), show(), 9, 1, 64);
    }
    // The reader slowed by SlowMs (given up at a stop), noting where it ran.
    void slowReader(PicturesBeside &reading)
    {
        reading.setReaderForTest([this](const QString &path, QSize fitIn, const std::function<bool()> &stop) {
            ++reads;
            if (QThread::currentThread() == qApp->thread())
                ++readOnUi;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(SlowMs);
            while (std::chrono::steady_clock::now() < until && !(stop && stop()))
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return PictureFile::fitted(path, fitIn, stop);
        });
    }
    struct Meanwhile {
        long long givenUp = -1;
        int ticks = 0; // the user-interface thread's, every 50 ms
    };
    // `act` run as a handler of the event loop; the loop runs until done() (at most 10 s). The
    // frames the clock gave up and the thread's ticks over the first 1.5 s.
    Meanwhile whileReading(const std::function<void()> &act, const std::function<bool()> &done)
    {
        const FrameClock &clock = manager().HiResTimer1();
        Meanwhile seen;
        long long before = -1;
        int ticks = 0;
        QTimer ticking;
        QObject::connect(&ticking, &QTimer::timeout, [&] { ++ticks; });
        QEventLoop loop;
        QTimer::singleShot(50, &loop, [&] {
            before = clock.framesGivenUp();
            ticking.start(50);
            act();
        });
        QTimer::singleShot(1550, &loop, [&] {
            seen.givenUp = clock.framesGivenUp() - before;
            seen.ticks = ticks;
        });
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (seen.givenUp >= 0 && done())
                loop.quit();
        });
        poll.start(10);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_TRUE(done()) << "it came within 10 s";
        return seen;
    }
};
} // namespace

// The layout window shown: its icons' pictures are read beside, the icons painted without them
// meanwhile and with them once they came.
TEST_F(WindowPicturesRealClock, TheLayoutsIconPicturesAreReadBeside)
{
    startWithShippedData();
    crossfading();
    auto *layout = main->findChild<fixture *>();
    ASSERT_NE(layout, nullptr);
    auto *reading = layout->findChild<PicturesBeside *>(QStringLiteral("iconPictures"));
    ASSERT_NE(reading, nullptr);
    ASSERT_FALSE(layout->isVisible()) << "nothing read before the window shows";
    slowReader(*reading);
    QAction *entry = nullptr;
    for (QAction *a : main->menuNamed(QStringLiteral("View"))->actions())
        if (a->text() == QStringLiteral("Fixture Layout"))
            entry = a;
    ASSERT_NE(entry, nullptr);
    long long paintedMeanwhile = 0;
    const Meanwhile seen = whileReading(
        [&] { QMetaObject::invokeMethod(entry, &QAction::trigger, Qt::QueuedConnection); },
        [&] {
            if (reads > 0 && reading->reading())
                paintedMeanwhile = layout->iconsPainted();
            return reads > 0 && !reading->reading();
        });
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(readOnUi.load(), 0) << "read beside";
    EXPECT_LE(seen.givenUp, 1) << "frames given up while the pictures were read";
    EXPECT_GE(seen.ticks, 20) << "the user-interface thread went on while the pictures were read";
    EXPECT_GT(paintedMeanwhile, 0) << "the icons were painted without their pictures meanwhile";
    ASSERT_TRUE(QTest::qWaitFor([&] { return layout->iconsPainted() > paintedMeanwhile; }, 5000))
        << "painted again with them once they came";
}

// A fixture type chosen in the profile editor shows its picture: read beside, the picture before
// kept meanwhile.
TEST_F(WindowPicturesRealClock, TheProfileEditorsFixturePictureIsReadBeside)
{
    startWithShippedData();
    QImage icon(32, 32, QImage::Format_RGB32);
    icon.fill(Qt::magenta);
    ASSERT_TRUE(icon.save(root + QStringLiteral("/images/Fixture Icons/Strobe.BMP"), "BMP"));
    for (QAction *action : main->menuNamed(QStringLiteral("Patch"))->actions())
        if (action->text() == QLatin1String("Create New Fixture Profile"))
            action->trigger();
    Light_Editor *editor = console->find<LightEditorHost>()->editorIfLoaded();
    ASSERT_NE(editor, nullptr);
    auto *reading = editor->findChild<PicturesBeside *>(QStringLiteral("fixturePicture"));
    ASSERT_NE(reading, nullptr);
    crossfading();
    slowReader(*reading);
    QAction *strobe = nullptr;
    for (QAction *a : editor->comboFixtureType->menu()->actions())
        if (a->text() == QStringLiteral("Strobe"))
            strobe = a;
    ASSERT_NE(strobe, nullptr);
    bool keptMeanwhile = false;
    const Meanwhile seen = whileReading(
        [&] {
            QMetaObject::invokeMethod(strobe, &QAction::trigger, Qt::QueuedConnection);
            QTimer::singleShot(500, editor, [&] { keptMeanwhile = editor->Image1->pixmap().isNull(); });
        },
        [&] { return !editor->Image1->pixmap().isNull(); });
    EXPECT_EQ(reads.load(), 1);
    EXPECT_EQ(readOnUi.load(), 0) << "read beside";
    EXPECT_TRUE(keptMeanwhile) << "the window shows what it showed until the picture comes";
    EXPECT_LE(seen.givenUp, 1) << "frames given up while the picture was read";
    EXPECT_GE(seen.ticks, 20) << "the user-interface thread went on while the picture was read";
    EXPECT_EQ(editor->Image1->pixmap().toImage().pixel(1, 1), QColor(Qt::magenta).rgb());
    editor->close();
}
