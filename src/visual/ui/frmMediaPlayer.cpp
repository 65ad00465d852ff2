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
#include <QEventLoop>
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

bool frmMediaPlayer::waitFor(const std::function<bool()> &done, int limitMs)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        if (elapsed.elapsed() >= limitMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return true;
}

QString frmMediaPlayer::thumbnailFolder() const
{
    const QString show = libParsePath::parsePath(m_console.showModel().showFilePath, 4);
    if (show.isEmpty())
        return {};
    return Paths::resolveIn(m_console.dataRoot().path(), QStringLiteral("Palettes/") + show + QStringLiteral("/Misc3/VideoThumbnails"));
}

QString frmMediaPlayer::makeThumbnail(const QString &mediaFile)
{
    // All of it is the media backend's and this window's: the clip's open, its play and seek and the
    // waits for its pictures run with the engine let go (events coming meanwhile take it for their
    // handlers), so an import stops no light however long the backend takes.
    const EngineLock::SlowWork thumbnail;
    load(false);
    const bool wasShown = isVisible();
    QString written;
    bool previewed = false;
    m_control.OpenFile(QString(), 0.0, 0.0, 0);
    if (m_control.OpenFile(mediaFile, 0.0, 0.0, 0) == 0) {
        hide();
        if (m_compositor)
            m_compositor->setCapturing(true);
        const auto finished = [this] { return m_compositor && m_compositor->baseFinished(); };
        const auto pictured = [this] { return !m_control.GetClipBitmap().isNull(); };
        // Playing from the start: the length comes (a clip whose file holds one), or a first picture.
        m_control.Start();
        waitFor([&] { return m_control.Duration() > 0 || finished() || pictured(); }, m_previewLimitMs);
        if (m_control.Duration() <= 0 && pictured())
            waitFor([&] { return m_control.Duration() > 0 || finished(); }, std::min(m_previewLimitMs, LengthGraceMs));
        if (m_control.Duration() > 0) {
            m_control.setPosition(m_control.Duration() / 2);
            m_control.Start(); // again: a short clip may have played to its end meanwhile
            written = returnPreview(mediaFile);
            previewed = true;
        } else {
            // A clip that plays without telling its length (an AVI written without its index): its
            // first picture serves.
            written = writeThumbnail(mediaFile);
        }
        if (m_compositor)
            m_compositor->setCapturing(false);
    }
    // What went wrong is the caller's to tell (the import lists it), never the status line's.
    if (!previewed)
        openBaseClip();
    if (wasShown)
        load();
    else
        hide();
    return written;
}

QString frmMediaPlayer::noThumbnailText(const QString &fileName)
{
    return QStringLiteral("No thumbnail for %1: no picture could be read from it").arg(fileName);
}

QString frmMediaPlayer::returnPreview(const QString &theVideoFilename)
{
    // Bounded: a clip of two seconds or less, or one that never plays, would never pass the mark.
    const double mark = m_control.Duration() / 2 + 1;
    waitFor([this, mark] { return m_control.Position() > mark || (m_compositor && m_compositor->baseFinished()); },
            m_previewLimitMs);
    const QString path = writeThumbnail(theVideoFilename);
    openBaseClip();
    load();
    return path;
}

QString frmMediaPlayer::writeThumbnail(const QString &theVideoFilename)
{
    // The clip's own frame, never the output: a picture or clip on a layer covers the output and
    // would become this clip's thumbnail. No frame, no thumbnail.
    const QImage frame = m_control.GetClipBitmap();
    const QImage preview =
        frame.isNull() ? QImage()
                       : frame.scaled(PreviewWidth, PreviewHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Only the base name: a name with folders or ".." must not write outside the thumbnails.
    const QString base = libParsePath::parsePath(theVideoFilename, 4);
    const QString folder = thumbnailFolder();
    QString path;
    if (!preview.isNull() && !base.isEmpty() && !folder.isEmpty() && QDir().mkpath(folder)) {
        path = QDir(folder).filePath(base + QStringLiteral(".bmp"));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QString reason;
        if (!Paths::isInside(folder, path) || !preview.save(&buffer, "BMP") ||
            !SafeFileWriter::save(path, bytes, &reason)) {
            emit report(QStringLiteral("Thumbnail of %1: %2").arg(base, reason));
            path.clear();
        }
    }
    return path;
}
