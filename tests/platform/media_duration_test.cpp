// How long a media file plays, told by Qt's player on GStreamer: a WAV file that sox makes of a known
// length, and files the player cannot read, which give no length within the time limit.
#include "common/LogCapture.h"
#include "common/TestFiles.h"
#include "common/ToolRun.h"
#include "platform/MediaDurationReader.h"
#include <QRegularExpression>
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

// Judged on the reader's own word of how long it waited for the player's answer: making and ending
// the player's pipeline around the wait is the media system's cost, which a loaded machine stretches
// (seen at seconds), while the wait is what the time limit bounds.
TEST(MediaDurationRealClock, AFileThePlayerCannotReadGivesNoLengthWithinTheTimeLimit)
{
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("junk.mp3"));
    writeAll(junk, QByteArray(4096, 'j'));
    const QString empty = dir.filePath(QStringLiteral("empty.wav"));
    writeAll(empty, QByteArray());
    QtMediaDurationReader reader(QtMediaDurationReader::DefaultTimeLimitMs);
    for (const QString &path : {junk, empty}) {
        const LogCapture log("calvero.mediaduration");
        EXPECT_FALSE(reader.seconds(path)) << path.toStdString();
        ASSERT_EQ(log.debug.size(), 1) << path.toStdString();
        const QRegularExpressionMatch waited =
            QRegularExpression(QStringLiteral("after waiting (\\d+) ms$")).match(log.debug.front());
        ASSERT_TRUE(waited.hasMatch()) << log.debug.front().toStdString();
        EXPECT_LT(waited.captured(1).toInt(), QtMediaDurationReader::DefaultTimeLimitMs + 500) << path.toStdString();
    }
    // What is no file is answered at once, without a player.
    for (const QString &path : {dir.filePath(QStringLiteral("missing.wav")), dir.path()}) {
        const LogCapture log("calvero.mediaduration");
        EXPECT_FALSE(reader.seconds(path)) << path.toStdString();
        EXPECT_TRUE(log.debug.isEmpty()) << path.toStdString();
    }
}

} // namespace
