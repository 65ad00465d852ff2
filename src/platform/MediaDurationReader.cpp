#include "platform/MediaDurationReader.h"
#include <QAudioOutput>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>

Q_LOGGING_CATEGORY(lcMediaDuration, "calvero.mediaduration")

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
    QElapsedTimer waited;
    waited.start();
    if (!settled) {
        limit.start(m_timeLimitMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const qint64 ms = player.duration();
    // What the operator waited for: the player's answer, never longer than the limit. Making and
    // ending the player's pipeline around it is the media system's own cost, not counted here.
    const qint64 waitedMs = waited.elapsed();
    player.stop();
    if (ms <= 0) {
        qCDebug(lcMediaDuration).noquote() << "no length for" << path << "after waiting" << waitedMs << "ms";
        return std::nullopt;
    }
    return double(ms) / 1000.0;
}
