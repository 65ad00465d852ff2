#include "platform/MediaDurationReader.h"
#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

QtMediaDurationReader::QtMediaDurationReader(int timeLimitMs) : m_timeLimitMs(timeLimitMs)
{
    selectBackend();
}

void QtMediaDurationReader::selectBackend()
{
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

std::optional<double> QtMediaDurationReader::seconds(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QMediaPlayer player;
    // Without an audio output GStreamer cannot build its pipeline for a file that only has sound.
    QAudioOutput output;
    output.setMuted(true);
    player.setAudioOutput(&output);

    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&player, &QMediaPlayer::durationChanged, &loop, [&loop](qint64 ms) {
        if (ms > 0)
            loop.quit();
    });
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &loop, [&loop](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::InvalidMedia)
            loop.quit();
    });
    QObject::connect(&player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
    player.setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    const bool settled = player.duration() > 0 || player.mediaStatus() == QMediaPlayer::InvalidMedia ||
                         player.error() != QMediaPlayer::NoError;
    if (!settled) {
        limit.start(m_timeLimitMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const qint64 ms = player.duration();
    player.stop();
    if (ms <= 0)
        return std::nullopt;
    return double(ms) / 1000.0;
}
