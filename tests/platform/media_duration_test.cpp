// How long a media file plays, told by Qt's player on GStreamer: a WAV file that sox makes of a known
// length, and files the player cannot read, which give no length within the time limit.
#include "common/TestFiles.h"
#include "common/ToolRun.h"
#include "platform/MediaDurationReader.h"
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// A mono sine tone of that many seconds, made by sox.
bool makeTone(const QString &path, double seconds)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty())
        return false;
    return runTool(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("22050"),
                                                     QStringLiteral("-c"), QStringLiteral("1"), path,
                                                     QStringLiteral("synth"), QString::number(seconds),
                                                     QStringLiteral("sine"), QStringLiteral("440")}) == 0;
}

TEST(MediaDuration, TheRealPlayerTellsTheLengthOfAWavFile)
{
    QTemporaryDir dir;
    const QString tone = dir.filePath(QStringLiteral("tone.wav"));
    ASSERT_TRUE(makeTone(tone, 3)) << "sox is needed: scripts/install-deps installs it";
    QtMediaDurationReader reader;
    const std::optional<double> seconds = reader.seconds(tone);
    ASSERT_TRUE(seconds);
    EXPECT_NEAR(*seconds, 3.0, 0.05);
}

TEST(MediaDurationRealClock, AFileThePlayerCannotReadGivesNoLengthWithinTheTimeLimit)
{
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("junk.mp3"));
    writeAll(junk, QByteArray(4096, 'j'));
    writeAll(dir.filePath(QStringLiteral("empty.wav")), QByteArray());
    QtMediaDurationReader reader(QtMediaDurationReader::DefaultTimeLimitMs);
    for (const QString &path : {junk, dir.filePath(QStringLiteral("empty.wav")), dir.filePath(QStringLiteral("missing.wav")),
                                dir.path()}) {
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(reader.seconds(path)) << path.toStdString();
        EXPECT_LT(clock.elapsed(), QtMediaDurationReader::DefaultTimeLimitMs + 500) << path.toStdString();
    }
}

} // namespace
