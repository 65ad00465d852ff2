#pragma once
// Small clips made by the tests themselves from GStreamer's own test source (no sound, no network):
// MJPEG in AVI with only the good plugins; H.264 and MPEG-4 with the encoders scripts/install-deps
// installs (x264enc, avenc_mpeg4).
#include "common/ToolRun.h"
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace VideoClips {

enum class Kind {
    MjpegAvi, // jpegenc ! avimux
    H264Mp4,  // x264enc ! mp4mux
    Mpeg4Avi, // avenc_mpeg4 ! avimux
    H264Avi,  // x264enc ! avimux: the demuxer gives no framing, a parser must find it
};

// A clip of `frames` frames at 25 a second, 160 x 120, of the test source's pattern ("smpte",
// "blue" …); false when it could not be made.
inline bool make(const QString &path, int frames, Kind kind = Kind::MjpegAvi,
                 const QString &pattern = QStringLiteral("smpte"))
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("gst-launch-1.0"));
    if (tool.isEmpty())
        return false;
    const QString bang = QStringLiteral("!");
    QStringList encode;
    switch (kind) {
    case Kind::MjpegAvi: encode = {QStringLiteral("jpegenc"), bang, QStringLiteral("avimux")}; break;
    case Kind::H264Mp4: encode = {QStringLiteral("x264enc"), bang, QStringLiteral("mp4mux")}; break;
    case Kind::Mpeg4Avi: encode = {QStringLiteral("avenc_mpeg4"), bang, QStringLiteral("avimux")}; break;
    case Kind::H264Avi: encode = {QStringLiteral("x264enc"), bang, QStringLiteral("avimux")}; break;
    }
    QStringList arguments{QStringLiteral("-q"), QStringLiteral("videotestsrc"), QStringLiteral("num-buffers=%1").arg(frames),
                          QStringLiteral("pattern=") + pattern, bang,
                          QStringLiteral("video/x-raw,format=I420,width=160,height=120,framerate=25/1"), bang};
    arguments << encode << bang << QStringLiteral("filesink") << QStringLiteral("location=") + path;
    return runTool(tool, arguments, 20000) == 0;
}

} // namespace VideoClips
