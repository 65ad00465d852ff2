// The layout's "Background" in the running program, during a crossfade on the frame clock's own
// thread: the picture chosen is read and decoded beside, so a reader slowed to two seconds costs the
// light nothing and the operator works on meanwhile (the window shows what it showed until the
// picture is ready); a newer pick stops the older's reading, leaving one reading at a time; and a
// picture larger than the screen neither grows the window past the screen nor is cut: it is shown
// scaled down to the screen's free area.
#include "StartupRig.h"
#include "common/CrossfadeShow.h"
#include "core/PictureFile.h"
#include "platform/FrameClock.h"
#include "platform/IniFile.h"
#include "stage/FixtureLayout.h"
#include "stage/FixtureWindowSettings.h"
#include "stage/ui/fixture.h"
#include <QAction>
#include <QEventLoop>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>

namespace
{
// The readings in flight at once, kept by the reader itself: each counts itself in as it starts and
// out as it returns, and the most at once is kept.
struct ReadingsAtOnce {
    std::atomic<int> now{0}, most{0};
    void in()
    {
        const int n = ++now;
        for (int seen = most.load(); n > seen && !most.compare_exchange_weak(seen, n);) {
        }
    }
    void out() { --now; }
};

class LayoutBackgroundRealClock : public StartupRig
{
protected:
    fixture *layout = nullptr;

    void startCrossfading()
    {
        start();
        manager().HiResTimer1().setInterval(20);
        crossfade::startCrossfade(manager(), show(), 9, 1, 64);
        layout = main->findChild<fixture *>();
        ASSERT_NE(layout, nullptr);
    }
    FixtureWindowSettings &settings() { return layout->layout().settings(); }
    // The picture file reader slowed: `seconds` spent before the real read, given up as soon as the
    // read is told to stop.
    void slowReader(double seconds, std::atomic<int> *reads = nullptr, ReadingsAtOnce *atOnce = nullptr)
    {
        settings().setPictureReader([seconds, reads, atOnce](const QString &path, const PictureFile::Options &options,
                                                             const std::function<bool()> &stop) {
            if (reads)
                ++*reads;
            if (atOnce)
                atOnce->in();
            const auto counted = qScopeGuard([atOnce] {
                if (atOnce)
                    atOnce->out();
            });
            const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            while (std::chrono::steady_clock::now() < until) {
                if (stop && stop())
                    return PictureFile::Read{};
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            return PictureFile::read(path, options, stop);
        });
    }
    QString picture(const QString &name, QSize size, QRgb colour)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        image.save(path);
        return path;
    }
    // "Background" chosen from the window's menu, as the event loop runs a press of it.
    void pickBackground(const QString &path)
    {
        prompter.files.push_back(path);
        auto *entry = layout->findChild<QAction *>(QStringLiteral("background"));
        ASSERT_NE(entry, nullptr);
        QMetaObject::invokeMethod(entry, &QAction::trigger, Qt::QueuedConnection);
    }
};
} // namespace

TEST_F(LayoutBackgroundRealClock, APictureReadForTwoSecondsLetsTheClockAndTheOperatorGoOn)
{
    ASSERT_NO_FATAL_FAILURE(startCrossfading());
    slowReader(2.0);
    const QString path = picture(QStringLiteral("plan.png"), QSize(200, 100), qRgb(0, 128, 255));
    const FrameClock &clock = manager().HiResTimer1();
    long long givenUpBefore = -1, givenUp = -1;
    int ticks = 0;
    bool blankMeanwhile = false;
    QTimer operatorTicks; // what the user-interface thread does meanwhile: a tick every 50 ms
    QObject::connect(&operatorTicks, &QTimer::timeout, [&] { ++ticks; });
    QEventLoop loop;
    QTimer::singleShot(80, &loop, [&] {
        givenUpBefore = clock.framesGivenUp();
        operatorTicks.start(50);
        pickBackground(path);
    });
    QTimer::singleShot(1500, &loop, [&] { blankMeanwhile = layout->picture().isNull(); });
    QTimer::singleShot(2300, &loop, [&] {
        givenUp = clock.framesGivenUp() - givenUpBefore;
        loop.quit();
    });
    loop.exec();
    EXPECT_LE(givenUp, 1) << "frames given up while the picture was read";
    EXPECT_TRUE(blankMeanwhile) << "the window shows what it showed while the picture comes";
    EXPECT_GE(ticks, 20) << "the user-interface thread went on while the picture was read";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !layout->picture().isNull(); }, 10000));
    EXPECT_EQ(layout->picture().size(), QSize(200, 100));
    EXPECT_EQ(layout->picture().pixel(5, 5), qRgb(0, 128, 255));
    EXPECT_EQ(IniFile::read(ruzIni(), FixtureWindowSettings::Section, QStringLiteral("Filename")),
              QStringLiteral("plan.png"));
}

// Ten picks, a tenth of a second apart, while each read takes two seconds: each stops the one before
// within a few milliseconds, so at most two readings live at once, and only the last is shown.
TEST_F(LayoutBackgroundRealClock, ANewerPickStopsTheOlderReading)
{
    ASSERT_NO_FATAL_FAILURE(startCrossfading());
    std::atomic<int> reads{0};
    ReadingsAtOnce atOnce;
    slowReader(2.0, &reads, &atOnce);
    QEventLoop loop;
    for (int k = 0; k < 10; ++k) {
        const QString path = picture(QStringLiteral("plan%1.png").arg(k), QSize(10 + k, 10), qRgb(k, 0, 0));
        QTimer::singleShot(50 + 100 * k, &loop, [&, path] { pickBackground(path); });
    }
    QTimer::singleShot(1200, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(reads.load(), 10);
    EXPECT_LE(atOnce.most.load(), 2) << "readings at once";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !layout->picture().isNull(); }, 10000));
    EXPECT_EQ(layout->picture().size(), QSize(19, 10));
    EXPECT_EQ(atOnce.now.load(), 0) << "a reading left";
}

// A picture larger than the screen: the window takes the size its rule gives, held to the screen's
// free area, and the picture is shown whole, scaled down to that area.
TEST_F(LayoutBackgroundRealClock, ALargePictureNeitherGrowsTheWindowPastTheScreenNorIsCut)
{
    ASSERT_NO_FATAL_FAILURE(startCrossfading());
    const QSize free = layout->screen()->availableGeometry().size();
    const QSize large = free * 3;
    pickBackground(picture(QStringLiteral("stage.jpg"), large, qRgb(40, 80, 120)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !layout->picture().isNull(); }, 20000)) << prompter.lastMessage().toStdString();
    EXPECT_EQ(layout->picture().size(), large.scaled(free, Qt::KeepAspectRatio));
    EXPECT_LE(layout->frameGeometry().width(), free.width());
    EXPECT_LE(layout->frameGeometry().height(), free.height());
    EXPECT_GT(layout->width(), free.width() / 2) << "the window took the size its rule gives, held to the screen";
    // It grew where it stood, on the screen's right half: it is moved back whole onto the screen.
    const QRect area = layout->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(layout->frameGeometry()))
        << layout->frameGeometry().x() << ',' << layout->frameGeometry().y() << ' ' << layout->frameGeometry().width()
        << 'x' << layout->frameGeometry().height() << " on " << area.width() << 'x' << area.height();
}

// A refresh of the plan's fixture pictures (a profile's icon changed) reads each picture's header to
// tell a picture, with the engine let go: a look at the disk slowed to two seconds costs the light
// nothing, and the refresh still takes what it found.
TEST_F(LayoutBackgroundRealClock, TheFixturePicturesAreLookedAtWithTheEngineLetGo)
{
    startWithShippedData(); // the demo show: fixtures whose types have pictures
    manager().HiResTimer1().setInterval(20);
    crossfade::startCrossfade(manager(), show(), 9, 1, 64);
    layout = main->findChild<fixture *>();
    ASSERT_NE(layout, nullptr);
    ASSERT_GT(layout->layout().flableCount(), 1);
    std::atomic<int> looks{0};
    layout->layout().setPictureCheckForTest([&looks](const QString &path, QString &file) {
        if (looks++ == 0)
            std::this_thread::sleep_for(std::chrono::seconds(2));
        return FixtureIconModel::checkPicture(path, file);
    });
    const FrameClock &clock = manager().HiResTimer1();
    long long givenUp = -1;
    QEventLoop loop;
    QTimer::singleShot(80, &loop, [&] {
        const long long before = clock.framesGivenUp();
        layout->layout().refreshIcons();
        givenUp = clock.framesGivenUp() - before;
        loop.quit();
    });
    loop.exec();
    EXPECT_GE(looks.load(), 1) << "the refresh looked at the pictures";
    EXPECT_LE(givenUp, 1) << "frames given up while the pictures were looked at";
}
