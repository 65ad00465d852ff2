/*
 * Plays one clip at a time in a top-level window, a Qt media player feeding a video widget and an
 * audio output. setURL loads a file and, if the design asks for it, starts it; each change of the
 * player's state then goes through PlayStateChange, which tells listeners and brings the window
 * up. The stored file name decides whether play does anything and how a clip is announced, so it
 * is set before loading and cleared only after stopping.
 */
#include "visual/ui/MediaPlayerWindow.h"
#include "core/libParsePath.h"
#include "core/ui/Formontop.h"
#include "platform/EngineLock.h"
#include <QAudioDevice>
#include <QAudioOutput>
#include <QEvent>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>
#include <QVideoWidget>

MediaPlayerWindow::Design MediaPlayerWindow::window1()
{
    return {QStringLiteral("frmMediaPlayer1"), QStringLiteral("MediapLayer1"), 999, false, true, 50};
}

MediaPlayerWindow::Design MediaPlayerWindow::window2()
{
    return {QStringLiteral("frmMediaPlayer2"), QStringLiteral("Mediaplayer2"), 1, true, false, 50};
}

MediaPlayerWindow::MediaPlayerWindow(const Design &design, QWidget *parent)
    : QWidget(parent, Qt::Window), m_design(design), m_playCount(design.playCount),
      m_player(new QMediaPlayer(this)), m_audio(new QAudioOutput(this)), m_video(new QVideoWidget(this))
{
    setObjectName(design.name);
    setWindowTitle(design.title);
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(m_video);
    // Mouse events over the picture go to the video widget, not to this window, so the
    // double-click has to be caught there.
    m_video->installEventFilter(this);
    reload();
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this] { PlayStateChange(playState()); });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &text) {
        emit failed(QFileInfo(m_url).fileName() + QStringLiteral(": ") + text);
    });
}

MediaPlayerWindow::~MediaPlayerWindow() = default;

// Puts back the design's settings, undoing an earlier setPlayCount; the loaded clip is left alone.
// A volume of 50 becomes 0.5 on Qt's 0 to 1 scale.
void MediaPlayerWindow::reload()
{
    m_playCount = m_design.playCount;
    m_player->setLoops(m_playCount);
    m_audio->setVolume(float(m_design.volume) / 100.0f);
    m_video->setAspectRatioMode(m_design.stretchToFit ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio);
}

void MediaPlayerWindow::setURL(const QString &file)
{
    m_url = file;
    {
        // The backend waits for the clip's first frames in its open: never with the engine held.
        const EngineLock::SlowWork opening;
        EngineLock::noteOpen("clip", file);
        m_player->setSource(file.isEmpty() ? QUrl() : QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    }
    if (file.isEmpty())
        return;
    // A missing sound card is reported but does not stop the clip: autostart still follows.
    if (QMediaDevices::audioOutputs().isEmpty())
        emit failed(QFileInfo(file).fileName() + QStringLiteral(": no sound card, it plays without sound"));
    if (m_design.autoStart)
        play();
}

void MediaPlayerWindow::setPlayCount(int count)
{
    m_playCount = count;
    // Qt takes -1 as endless looping, so zero and negative counts reach the player as 1, while
    // m_playCount keeps the number given.
    m_player->setLoops(count > 0 ? count : 1);
}

void MediaPlayerWindow::play()
{
    if (!m_url.isEmpty())
        m_player->play();
}

void MediaPlayerWindow::pause()
{
    m_player->pause();
}

void MediaPlayerWindow::stop()
{
    m_player->stop();
}

int MediaPlayerWindow::playState() const
{
    // Must be asked first: at its end a clip is also in the stopped state and would come back as 1
    // instead of 8.
    if (m_player->mediaStatus() == QMediaPlayer::EndOfMedia)
        return 8;
    switch (m_player->playbackState()) {
    case QMediaPlayer::PlayingState: return Playing;
    case QMediaPlayer::PausedState: return 2;
    case QMediaPlayer::StoppedState: break;
    }
    return 1;
}

bool MediaPlayerWindow::ended() const
{
    return m_player->mediaStatus() == QMediaPlayer::EndOfMedia;
}

double MediaPlayerWindow::currentPosition() const
{
    return double(m_player->position()) / 1000.0;
}

void MediaPlayerWindow::setCurrentPosition(double seconds)
{
    // Fractions of a millisecond are cut off: 1.2345 seconds seeks to 1234.
    m_player->setPosition(qint64(seconds * 1000.0));
}

void MediaPlayerWindow::stopFromOutside()
{
    // Stopped while m_url still holds the name: with it empty, PlayStateChange would take a
    // stopping sound file for a video.
    m_player->stop();
    m_video->setVisible(false);
    m_url.clear();
    m_player->setSource(QUrl());
}

void MediaPlayerWindow::PlayStateChange(int s)
{
    const QString last = m_url.right(3).toLower();
    if (last != QLatin1String("wav") && last != QLatin1String("mp3"))
        emit videoPlaying();
    else if (playState() == Playing)
        emit soundPlaying(libParsePath::parsePath(m_url, 6));
    if (s == Playing) {
        Formontop::setFormOnTop(this, true);
        show();
        // stopFromOutside hides the video widget separately, so showing the window alone would
        // leave it blank.
        m_video->setVisible(true);
    }
}

void MediaPlayerWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout manages the video widget; without this it would keep its old size.
    m_video->setGeometry(rect());
}

bool MediaPlayerWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click on the video ends the window and what it plays; the next use starts afresh.
    if (watched == m_video && event->type() == QEvent::MouseButtonDblClick) {
        stopFromOutside();
        reload();
        hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
