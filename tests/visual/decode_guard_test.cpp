// The engine lock's guard against the next decode that would stop the light: a picture read by a
// handler of the event loop holding the engine fails the test that made it; the same read with the
// lock let go, or beside, passes.
#include "core/PictureFile.h"
#include "platform/BesideWork.h"
#include "platform/EngineLock.h"
#include <QEventLoop>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <functional>

namespace
{
QString g_picture; // EXPECT_NONFATAL_FAILURE's statement sees no locals

QString tinyPicture(const QTemporaryDir &dir)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QString path = dir.filePath(QStringLiteral("tiny.png"));
    EXPECT_TRUE(image.save(path));
    return path;
}

// Runs `read` as a handler of a running event loop, as a press or a step command runs.
void inAHandler(const std::function<void()> &read)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        read();
        loop.quit();
    });
    loop.exec();
}

void plantedDecodeUnderTheLock()
{
    inAHandler([] { EXPECT_FALSE(PictureFile::read(g_picture).image.isNull()); });
}
} // namespace

TEST(DecodeGuardTest, APictureReadByAHandlerHoldingTheEngineFailsTheTest)
{
#ifdef QT_NO_DEBUG
    GTEST_SKIP() << "the guard is a debug build's";
#endif
    QTemporaryDir dir;
    g_picture = tinyPicture(dir);
    EXPECT_NONFATAL_FAILURE(plantedDecodeUnderTheLock(), EngineLock::OpenedHolding);
}

TEST(DecodeGuardTest, AReadWithTheLockLetGoOrBesidePasses)
{
    QTemporaryDir dir;
    const QString path = tinyPicture(dir);
    inAHandler([&] {
        const EngineLock::SlowWork reading;
        EXPECT_FALSE(PictureFile::read(path).image.isNull());
    });
    BesideWork beside;
    QImage read;
    QEventLoop loop;
    QObject::connect(&beside, &BesideWork::finished, &loop, &QEventLoop::quit);
    beside.start([&path, &read](const BesideWork::Job &job) {
        QImage image = PictureFile::read(path).image;
        job.handOver([&read, image] { read = image; });
    });
    loop.exec();
    EXPECT_FALSE(read.isNull());
    // Code outside any loop (a test's own, the program's start) runs as one piece: not a handler.
    EXPECT_FALSE(PictureFile::read(path).image.isNull());
}
