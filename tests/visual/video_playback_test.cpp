// Real clips on the compositor and the thumbnails of the Media tab, decoded by GStreamer without a
// sound card. Skipped where GStreamer cannot make or decode the test clip.
#include "common/VideoClips.h"
#include "ThumbnailWait.h"
#include "common/TestFiles.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "platform/Prompter.h"
#include "visual/ui/MediaPlayerWindow.h"
#include "visual/ui/VideoCompositor.h"
#include "visual/ui/frmMediaPlayer.h"
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QCoreApplication>
#include <QImage>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Checks the condition about every 20 ms and runs an event loop in between, since signals and
// timers would not arrive during a plain sleep. The condition is asked once more at the end, so
// one that comes true in the last slice still counts. It is called at least twice and should
// therefore change nothing.
bool waitUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

class VideoPlayback : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console{dir.path(), &prompter};

    // Returns the clip's full path, or an empty string when it could not be made. Callers must
    // check for that and skip.
    QString clip(const QString &name, int frames)
    {
        const QString path = dir.filePath(name);
        if (!VideoClips::make(path, frames))
            return {};
        return path;
    }
};

} // namespace

TEST_F(VideoPlayback, AVideoLayerShowsItsFramesWithItsOpacity)
{
    const QString path = clip(QStringLiteral("clip.avi"), 100);
    if (path.isEmpty())
        GTEST_SKIP() << "gst-launch-1.0 cannot make the test clip here";
    VideoCompositor output;
    output.resize(320, 240);
    output.show();
    QStringList told;
    // Connected before the layers are set, because the message about the sound card is checked
    // straight after those calls, with no event loop in between.
    QObject::connect(&output, &VideoCompositor::playFailed, [&told](const QString &text) { told << text; });
    output.SetVideoOverlay(100, path, 0, 0, 320, 240, -1, 255, 1);
    // The same clip once more, but with opacity 0: it adds nothing to the picture, so what is seen
    // comes from layer 100. It does give a second chance to complain about the sound card, which
    // must not be used.
    output.SetVideoOverlay(101, path, 0, 0, 320, 240, -1, 0, 1);
    if (QMediaDevices::audioOutputs().isEmpty()) {
        EXPECT_EQ(told.filter(QStringLiteral("No sound card")).size(), 1) << "told once, not per layer";
    }
    if (!waitUntil([&] { return output.layerShown(100); }, 5000))
        GTEST_SKIP() << "GStreamer does not decode the clip here";
    const QImage shown = output.GetOutputBitmap();
    EXPECT_NE(shown.pixelColor(40, 60), QColor(Qt::black)) << "the test pattern covers the output";

    // Layer 101 is already invisible, so with this one at 0 too nothing is left over the base.
    output.SetOverlayAlpha(100, 0);
    const QImage hidden = output.GetOutputBitmap();
    EXPECT_EQ(hidden.pixelColor(40, 60), QColor(Qt::black)) << "alpha 0 leaves the black base";
    // An empty path takes the clip off the layer, after which it no longer counts as shown.
    output.SetVideoOverlay(100, QString(), 0, 0, 0, 0, 0, 0, 0);
    EXPECT_FALSE(output.layerShown(100));
}

// This fixture's tests judged on a real clock: they run alone (scripts/check-realclock).
using VideoPlaybackRealClock = VideoPlayback;

TEST_F(VideoPlaybackRealClock, ThumbnailsOfRealClipsAndOfOnesThatNeverPlayEndInTime)
{
    const QString four = clip(QStringLiteral("clip.avi"), 100);
    const QString one = clip(QStringLiteral("short.avi"), 25);
    if (four.isEmpty() || one.isEmpty())
        GTEST_SKIP() << "gst-launch-1.0 cannot make the test clips here";
    const QString broken = dir.filePath(QStringLiteral("never.avi"));
    // The file exists and has a video's ending but cannot be decoded, so the failure comes from
    // playing it, not from finding it.
    writeAll(broken, "this is no video at all");
    console.showModel().showFilePath = QStringLiteral("Configurations/Club.ACF");
    frmMediaPlayer window(console);
    window.resize(320, 240);
    // The limit the times below are measured against: 8000 leaves 2000 ms over it for one
    // thumbnail, and 14000 leaves 2000 over two full limits.
    window.setPreviewTimeLimitMsForTest(6000);

    QElapsedTimer t;
    t.start();
    const QString written = thumbnailWaitedFor(window, [&] { window.makeThumbnail(four); });
    ASSERT_FALSE(written.isEmpty());
    EXPECT_LT(t.elapsed(), 8000);
    EXPECT_EQ(QFileInfo(written).fileName(), QStringLiteral("clip.bmp"));
    EXPECT_TRUE(QFileInfo(written).absolutePath().endsWith(QStringLiteral("Palettes/Club/Misc3/VideoThumbnails")));
    const QImage thumbnail(written);
    EXPECT_EQ(thumbnail.size(), QSize(49, 46));

    // Connected after the first thumbnail, so it gathers what is said about the short and the
    // broken clip.
    QStringList reports;
    QObject::connect(&window, &frmMediaPlayer::report, [&reports](const QString &text) { reports << text; });
    for (const QString &path : {one, broken}) {
        // Started again for each clip, so a slow first one does not use up the second one's time.
        t.restart();
        const QString thumbnail = thumbnailWaitedFor(window, [&] { window.makeThumbnail(path); });
        EXPECT_LT(t.elapsed(), 14000) << path.toStdString() << ": the wait is bounded";
        // For the short clip only the time is judged. The broken one must also give an empty path.
        if (path == broken) {
            EXPECT_TRUE(thumbnail.isEmpty()) << "no black thumbnail for a file that never plays";
        }
    }
    // The import that asked tells the operator which file gave no thumbnail: the window says
    // nothing of it on the status line (the playback manager's title).
    EXPECT_EQ(reports.filter(QStringLiteral("No thumbnail")).size(), 0) << reports.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(VideoPlayback, ASoundInAPlayerMinimisesTheOutputOrIsReportedWithoutASoundCard)
{
    // The ending is in capitals on purpose: the file must be taken for a sound all the same.
    const QString wav = dir.filePath(QStringLiteral("x.WAV"));
    // Makes a two second sine tone of 440 Hz without an input file. execute() also returns a value
    // other than 0 when sox is not installed, so that case is skipped as well.
    if (QProcess::execute(QStringLiteral("sox"), {QStringLiteral("-n"), wav, QStringLiteral("synth"),
                                                  QStringLiteral("2"), QStringLiteral("sine"), QStringLiteral("440")}) != 0)
        GTEST_SKIP() << "sox cannot make the test sound here";
    frmMediaPlayer window(console);
    window.load();
    QStringList reports;
    // Connected before the URL is set, since the missing sound card is expected to be reported
    // during that call.
    QObject::connect(&window, &frmMediaPlayer::report, [&reports](const QString &t) { reports << t; });
    MediaPlayerWindow &two = window.mediaPlayer(2);
    two.setURL(wav); // player 2 starts on its own
    const bool noSoundCard = QMediaDevices::audioOutputs().isEmpty();
    if (noSoundCard) {
        EXPECT_EQ(reports.filter(QStringLiteral("x.WAV: no sound card")).size(), 1);
    }
    if (!waitUntil([&] { return two.playState() == MediaPlayerWindow::Playing; }, 4000))
        GTEST_SKIP() << "GStreamer does not play sound here";
    // For a sound the title becomes the file's name, the output gets out of the way and
    // currentVideo is false, while the player itself stays visible.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("x.WAV"));
    EXPECT_TRUE(window.isMinimized());
    EXPECT_FALSE(window.currentVideo);
    EXPECT_TRUE(two.isVisible());

    MediaPlayerWindow &one = window.mediaPlayer(1);
    one.setURL(wav);
    // Lets pending events run first, so a start that was merely queued would show up in the check
    // below.
    QCoreApplication::processEvents();
    EXPECT_NE(one.playState(), MediaPlayerWindow::Playing) << "player 1 waits for the play command";
    // The state is read right after the call, without an event loop, so stop() has to take effect
    // at once.
    two.stop();
    EXPECT_NE(two.playState(), MediaPlayerWindow::Playing);
}
