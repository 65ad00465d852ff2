#include "visual/ui/frmMediaPlayer.h"
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "core/ui/FormPosition.h"
#include "core/ui/Formontop.h"
#include "core/ui/MonitorChooser.h"
#include "platform/DataRoot.h"
#include "platform/EngineLock.h"
#include "platform/Paths.h"
#include "platform/SafeFileWriter.h"
#include "visual/ui/MediaPlayerWindow.h"
#include "visual/ui/VideoCompositor.h"
#include <QApplication>
#include <algorithm>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QTimer>
#include <utility>

namespace {
IVideoControl &controlOf(IVideoControl *given, VideoCompositor *own)
{
    return given ? *given : static_cast<IVideoControl &>(*own);
}
} // namespace

frmMediaPlayer::frmMediaPlayer(Console &console, QWidget *parent, IVideoControl *control, clsMonitors::Source monitors)
    : QWidget(parent, Qt::Window), m_console(console),
      m_compositor(control ? nullptr : new VideoCompositor(this)), m_control(controlOf(control, m_compositor)),
      m_layers(m_control, console.hooks(), this), m_monitorSource(std::move(monitors))
{
    setObjectName(QStringLiteral("frmMediaPlayer"));
    setWindowTitle(QString());
    setStyleSheet(QStringLiteral("frmMediaPlayer { background: rgb(64, 64, 64); }"));
    resize(320, 240);
    if (m_compositor) {
        m_compositor->installEventFilter(this);
        connect(m_compositor, &VideoCompositor::playFailed, this, &frmMediaPlayer::report);
        connect(m_compositor, &VideoCompositor::layerFailed, this,
                [this](int index, const QString &fileName, const QString &reason) {
                    emit report(fileName + QStringLiteral(": ") + reason);
                    // Only the Media tab puts a clip on the preset layer: it tells the operator there.
                    if (index == VideoLayers::PresetLayer)
                        emit presetFailed(fileName, reason);
                });
    }
    connect(&m_layers, &VideoLayers::failed, this, &frmMediaPlayer::report);
    // The thumbnail's waits: a look at the player every 20 ms, each a short handler of its own.
    m_thumbnailSteps = new QTimer(this);
    m_thumbnailSteps->setInterval(20);
    connect(m_thumbnailSteps, &QTimer::timeout, this, &frmMediaPlayer::thumbnailStep);
}

frmMediaPlayer::~frmMediaPlayer() = default;

clsMonitors &frmMediaPlayer::monitorList()
{
    if (!m_monitorList)
        m_monitorList = std::make_unique<clsMonitors>(m_monitorSource);
    return *m_monitorList;
}

void frmMediaPlayer::load(bool showIt)
{
    if (!m_loaded) {
        m_loaded = true;
        monitorList();
        saveOrRestoreFormPosition(this, QStringLiteral("GET"), QString(), &m_console.windowPositions());
        if (m_compositor)
            m_compositor->setGeometry(rect());
        openBaseClip();
    }
    if (showIt) {
        Formontop::setFormOnTop(this, true);
        show();
    }
}

void frmMediaPlayer::openBaseClip()
{
    // The base clip is looked up in the data root, never beside the working directory; without it
    // the output is black at the window's size.
    const QString base = Paths::resolveIn(m_console.dataRoot().path(), BaseClip);
    // The media backend waits for the clip's first frames in its open: never with the engine held.
    const EngineLock::SlowWork opening;
    if (QFileInfo(base).isFile() && m_control.OpenFile(base, 0.0, 0.0, 0) == 0)
        m_control.Start();
    else
        m_control.OpenFile(QString(), 0.0, 0.0, 0);
}

void frmMediaPlayer::unload()
{
    if (!m_loaded)
        return;
    savePosition();
    m_layers.clearall();
    m_layers.reset();
    m_control.OpenFile(QString(), 0.0, 0.0, 0);
    m_loaded = false;
    fullScreen = false;
    hide();
}

void frmMediaPlayer::savePosition()
{
    saveOrRestoreFormPosition(this, QStringLiteral("SET"), QString(), &m_console.windowPositions());
}

// ---- the layers -------------------------------------------------------------------------------------

bool frmMediaPlayer::setFileName(const QString &filename, const QString &theSequence, int theFadetime,
                                 const QString &notes)
{
    load();
    return m_layers.setFileName(filename, theSequence, theFadetime, notes);
}

// "preset" is the palette's own layer; a sequence (named by its file's path) reaches only its own.
void frmMediaPlayer::updateTransperancy(const QString &theSequenceCalling, int theValue)
{
    if (!m_loaded)
        return;
    if (theSequenceCalling == VideoLayers::PresetOwner)
        m_layers.setPresetTransperancy(theValue);
    else
        m_layers.updateTransperancy(theSequenceCalling, theValue);
}

void frmMediaPlayer::doneWithFade(const QString &theSequenceCalling)
{
    if (m_loaded)
        m_layers.doneWithFade(theSequenceCalling);
}

void frmMediaPlayer::clearall()
{
    if (m_loaded)
        m_layers.clearall();
}

void frmMediaPlayer::checkIfINeedToStopVideo(const QString &sequenceName)
{
    QString *from[2] = {&fromSequence1, &fromSequence2};
    for (int i = 0; i < 2; ++i) {
        if (sequenceName == libParsePath::parsePath(*from[i], 4)) {
            mediaPlayer(i + 1).stopFromOutside();
            from[i]->clear();
        }
    }
}

// ---- the media player windows -----------------------------------------------------------------------

MediaPlayerWindow &frmMediaPlayer::mediaPlayer(int number)
{
    const int i = number == 2 ? 1 : 0;
    if (!m_players[i]) {
        m_players[i] = new MediaPlayerWindow(i == 0 ? MediaPlayerWindow::window1() : MediaPlayerWindow::window2(),
                                             parentWidget());
        MediaPlayerWindow *player = m_players[i];
        player->setGeometry(geometry());
        connect(player, &MediaPlayerWindow::soundPlaying, this, [this](const QString &name) {
            setWindowTitle(name);
            showMinimized();
            currentVideo = false;
        });
        connect(player, &MediaPlayerWindow::videoPlaying, this, [this] {
            currentVideo = true;
            setWindowTitle(QString());
            if (isVisible())
                showNormal();
        });
        connect(player, &MediaPlayerWindow::failed, this, &frmMediaPlayer::report);
    }
    return *m_players[i];
}

void frmMediaPlayer::placePlayers()
{
    for (const QPointer<MediaPlayerWindow> &player : m_players) {
        if (player)
            player->setGeometry(geometry());
    }
}

void frmMediaPlayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePlayers();
    if (m_compositor)
        m_compositor->setGeometry(rect());
}

void frmMediaPlayer::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    placePlayers();
}

// A click or a double-click on the video takes the output away: the operator's way to close it. A
// drag moves it: full screen it has no title bar, and without one it could cover the controls of
// the windows under it for good.
bool frmMediaPlayer::pointerEvent(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonDblClick) {
        m_pressed = false;
        unload();
        return true;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint at = mouse->globalPosition().toPoint();
    if (type == QEvent::MouseButtonPress) {
        m_pressed = mouse->button() == Qt::LeftButton;
        m_dragged = false;
        m_pressedAt = at;
        m_placeAtPress = pos();
    } else if (type == QEvent::MouseMove && m_pressed) {
        m_dragged = m_dragged || (at - m_pressedAt).manhattanLength() >= QApplication::startDragDistance();
        if (m_dragged)
            move(m_placeAtPress + (at - m_pressedAt));
    } else if (type == QEvent::MouseButtonRelease && std::exchange(m_pressed, false)) {
        if (m_dragged)
            savePosition();
        else
            unload();
    }
    return true;
}

void frmMediaPlayer::mousePressEvent(QMouseEvent *event)
{
    pointerEvent(event);
}

void frmMediaPlayer::mouseMoveEvent(QMouseEvent *event)
{
    pointerEvent(event);
}

void frmMediaPlayer::mouseReleaseEvent(QMouseEvent *event)
{
    pointerEvent(event);
}

void frmMediaPlayer::mouseDoubleClickEvent(QMouseEvent *event)
{
    pointerEvent(event);
}

// Closed through its title bar or with the others at the end: unloaded, its place kept.
void frmMediaPlayer::closeEvent(QCloseEvent *event)
{
    unload();
    QWidget::closeEvent(event);
}

bool frmMediaPlayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_compositor && pointerEvent(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// ---- the monitor choice -----------------------------------------------------------------------------

void frmMediaPlayer::clkVideoOptions_Click()
{
    load();
    clsMonitors &monitors = monitorList();
    // The screens as they are now, not as they were when the window first loaded: a monitor
    // unplugged since must not be offered.
    monitors.Refresh();
    monitors.fullScreen = fullScreen;
    const int chosen = monitors.ShowMonitorDialog(QStringLiteral("Choose a monitor"), QStringLiteral("Virtual Desktop"),
                                                  this, &m_console.hooks().get<MonitorChooser>());
    fullScreen = monitors.fullScreen;
    if (chosen < 1 || chosen > int(monitors.Monitors.size()))
        return;
    // The choice may have gone while the dialog was open: the output goes only to a monitor that is there.
    const int handle = monitors.Monitors[size_t(chosen - 1)].handle;
    monitors.Refresh();
    const clsMonitor *monitor = monitors.monitorByKey(QString::number(handle));
    if (!monitor) {
        emit report(QStringLiteral("The chosen monitor is no longer connected: the video output stays where it is"));
        return;
    }
    placeOnMonitor(clsMonitor(*monitor));
    savePosition();
}

void frmMediaPlayer::placeOnMonitor(const clsMonitor &monitor)
{
    if (isMaximized())
        showNormal();
    if (fullScreen) {
        // The whole monitor, without a title bar.
        setWindowFlag(Qt::FramelessWindowHint, true);
        setGeometry(monitor.Left, monitor.Top, monitor.Width, monitor.Height);
        show();
        return;
    }
    setWindowFlag(Qt::FramelessWindowHint, false);
    const QSize size = frameGeometry().size();
    move(monitor.Left + (monitor.Width - size.width()) / 2, monitor.Top + (monitor.Height - size.height()) / 2);
    showNormal();
}

// ---- thumbnails -------------------------------------------------------------------------------------

QString frmMediaPlayer::thumbnailFolder() const
{
    const QString show = libParsePath::parsePath(m_console.showModel().showFilePath, 4);
    if (show.isEmpty())
        return {};
    return Paths::resolveIn(m_console.dataRoot().path(), QStringLiteral("Palettes/") + show + QStringLiteral("/Misc3/VideoThumbnails"));
}

bool frmMediaPlayer::makingThumbnail() const
{
    return m_thumbnail.wait != ThumbnailWait::None || m_thumbnail.writing;
}

void frmMediaPlayer::makeThumbnail(const QString &mediaFile)
{
    // The clip's open, its play and the player's state asked at each step are the media backend's
    // and this window's: none needs the engine. The backend waits for the clip's first frames in the
    // open.
    const EngineLock::SlowWork opening;
    m_thumbnailSteps->stop();
    m_thumbnailWriting.cancel();
    // One superseded left the window hidden: it is shown again as it was when this one ends.
    const bool wasShown = makingThumbnail() ? m_thumbnail.wasShown : isVisible();
    load(false);
    m_thumbnail = Thumbnail{};
    m_thumbnail.file = mediaFile;
    m_thumbnail.wasShown = wasShown;
    ++m_thumbnailNumber;
    m_control.OpenFile(QString(), 0.0, 0.0, 0);
    if (m_control.OpenFile(mediaFile, 0.0, 0.0, 0) != 0) {
        endThumbnail(false);
        return;
    }
    hide();
    if (m_compositor)
        m_compositor->setCapturing(true);
    // Playing from the start: the length comes (a clip whose file holds one), or a first picture.
    m_control.Start();
    waitForThumbnail(ThumbnailWait::FirstPicture, m_previewLimitMs);
}

void frmMediaPlayer::waitForThumbnail(ThumbnailWait wait, int limitMs)
{
    if (!m_thumbnailClock.isValid())
        m_thumbnailClock.start();
    m_thumbnail.wait = wait;
    m_thumbnail.until = m_thumbnailClock.elapsed() + limitMs;
    m_thumbnailSteps->start();
}

void frmMediaPlayer::thumbnailStep()
{
    const EngineLock::SlowWork step;
    const bool finished = m_compositor && m_compositor->baseFinished();
    const bool pictured = !m_control.GetClipBitmap().isNull();
    const bool late = m_thumbnailClock.elapsed() >= m_thumbnail.until;
    const double length = m_control.Duration();
    switch (m_thumbnail.wait) {
    case ThumbnailWait::None:
        m_thumbnailSteps->stop();
        return;
    case ThumbnailWait::FirstPicture:
        if (length <= 0 && pictured && !finished && !late) {
            // A picture came before the length: a moment more for the length as well.
            waitForThumbnail(ThumbnailWait::Length, std::min(m_previewLimitMs, LengthGraceMs));
            return;
        }
        if (length > 0 || finished || late)
            afterFirstPicture();
        return;
    case ThumbnailWait::Length:
        if (length > 0 || finished || late)
            afterFirstPicture();
        return;
    case ThumbnailWait::Middle:
        // Bounded: a clip of two seconds or less, or one that never plays, would never pass the mark.
        if (m_control.Position() > m_thumbnail.mark || finished || late) {
            m_thumbnailSteps->stop();
            m_thumbnail.wait = ThumbnailWait::None;
            returnPreview(m_thumbnail.file);
            endThumbnail(true);
        }
        return;
    }
}

void frmMediaPlayer::afterFirstPicture()
{
    const double length = m_control.Duration();
    if (length > 0) {
        m_control.setPosition(length / 2);
        m_control.Start(); // again: a short clip may have played to its end meanwhile
        m_thumbnail.mark = length / 2 + 1;
        waitForThumbnail(ThumbnailWait::Middle, m_previewLimitMs);
        return;
    }
    m_thumbnailSteps->stop();
    m_thumbnail.wait = ThumbnailWait::None;
    // A clip that plays without telling its length (an AVI written without its index): its first
    // picture serves.
    writeThumbnail(m_thumbnail.file);
    endThumbnail(false);
}

void frmMediaPlayer::endThumbnail(bool previewed)
{
    m_thumbnailSteps->stop();
    m_thumbnail.wait = ThumbnailWait::None;
    if (m_compositor)
        m_compositor->setCapturing(false);
    // What went wrong is the caller's to tell (the import lists it), never the status line's.
    if (!previewed)
        openBaseClip();
    if (m_thumbnail.wasShown)
        load();
    else
        hide();
    if (!m_thumbnail.writing) {
        // Said from the loop, as every other end: the caller's handler has returned by then.
        QMetaObject::invokeMethod(
            this,
            [this, file = m_thumbnail.file, number = m_thumbnailNumber] {
                if (number == m_thumbnailNumber)
                    emit thumbnailMade(file, QString());
            },
            Qt::QueuedConnection);
    }
}

QString frmMediaPlayer::noThumbnailText(const QString &fileName)
{
    return QStringLiteral("No thumbnail for %1: no picture could be read from it").arg(fileName);
}

void frmMediaPlayer::returnPreview(const QString &theVideoFilename)
{
    writeThumbnail(theVideoFilename);
    openBaseClip();
    load();
}

void frmMediaPlayer::writeThumbnail(const QString &theVideoFilename)
{
    // The clip's own frame, never the output: a picture or clip on a layer covers the output and
    // would become this clip's thumbnail. No frame, no thumbnail.
    const QImage frame = m_control.GetClipBitmap();
    // Only the base name: a name with folders or ".." must not write outside the thumbnails.
    const QString base = libParsePath::parsePath(theVideoFilename, 4);
    const QString folder = thumbnailFolder();
    if (frame.isNull() || base.isEmpty() || folder.isEmpty())
        return;
    const QString path = QDir(folder).filePath(base + QStringLiteral(".bmp"));
    if (!Paths::isInside(folder, path))
        return;
    m_thumbnail.writing = true;
    m_thumbnailWriting.start([this, saver = m_saver, frame, path, file = theVideoFilename,
                              base](const BesideWork::Job &job) {
        QString reason;
        const QString written = saver(frame, path, reason);
        job.handOver([this, written, reason, file, base] {
            m_thumbnail.writing = false;
            if (written.isEmpty() && !reason.isEmpty())
                emit report(QStringLiteral("Thumbnail of %1: %2").arg(base, reason));
            emit thumbnailMade(file, written);
        });
    });
}

QString frmMediaPlayer::saveThumbnail(const QImage &frame, const QString &path, QString &reason)
{
    const QImage preview = frame.scaled(PreviewWidth, PreviewHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        reason = QStringLiteral("its folder cannot be made");
        return {};
    }
    if (!preview.save(&buffer, "BMP")) {
        reason = QStringLiteral("the picture cannot be put in BMP form");
        return {};
    }
    return SafeFileWriter::save(path, bytes, &reason) ? path : QString();
}
