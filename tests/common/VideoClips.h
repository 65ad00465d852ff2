#pragma once
// Small clips made by the tests themselves: MJPEG in AVI from GStreamer's own test source (only the
// good plugins, no sound, no network). Tests skip when the tools or the decoder are not there.
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace VideoClips {

// A clip of `frames` frames at 25 a second, 160 x 120; false when it could not be made.
inline bool make(const QString &path, int frames)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (tool.isEmpty())
        return false;
    QProcess gst;
    gst.start(tool, {QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("num-buffers=%1").arg(frames),
                     QStringLiteral("!"), QStringLiteral("video/x-raw,width=160,height=120,framerate=25/1"),
                     QStringLiteral("!"), QStringLiteral("jpegenc"), QStringLiteral("!"), QStringLiteral("avimux"),
                     QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + path});
    return gst.waitForFinished(20000) && gst.exitStatus() == QProcess::NormalExit && gst.exitCode() == 0;
}

} // namespace VideoClips
