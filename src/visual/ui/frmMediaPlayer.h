#pragma once
// The video output window: the video control (a VideoCompositor, or the tests' recording control)
// covering the window, the layers model, the monitor choice and placement, thumbnails for the Media
// tab, and the two media player windows, which it keeps over itself.
//
// Loading (load) restores the place, shows the window and starts the base clip "1.wmv" of the data
// root (missing: a black output, no message). Unloading (a click or double-click on the video) saves
// the place and drops every layer. Nothing here runs while the window is not loaded.
#include "core/HookRegistry.h"
#include "core/ui/clsMonitors.h"
#include "platform/BesideWork.h"
#include "visual/VideoLayers.h"
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class Console;
class IVideoControl;
class MediaPlayerWindow;
class VideoCompositor;
class QTimer;

class frmMediaPlayer : public QWidget
{
    Q_OBJECT
public:
    static inline const QString BaseClip = QStringLiteral("1.wmv");
    static constexpr int PreviewWidth = 49;
    static constexpr int PreviewHeight = 46;
    // How long a clip that shows its first picture is given to tell its length as well.
    static constexpr int LengthGraceMs = 1000;

    // control: the tests' control; none makes the window's own compositor. monitors: the screens the
    // monitor choice sees (none: the real ones).
    frmMediaPlayer(Console &console, QWidget *parent = nullptr, IVideoControl *control = nullptr,
                   clsMonitors::Source monitors = {});
    ~frmMediaPlayer() override;

    QString fromSequence1;
    QString fromSequence2;
    bool fullScreen = false;
    bool currentVideo = false;

    bool isLoaded() const { return m_loaded; }
    // Form_Load: the first use of the window; show false loads it without showing it (preferences).
    void load(bool show = true);
    void unload();

    bool setFileName(const QString &filename, const QString &theSequence, int theFadetime, const QString &notes);
    void updateTransperancy(const QString &theSequenceCalling, int theValue);
    void doneWithFade(const QString &theSequenceCalling);
    void clearall();
    void checkIfINeedToStopVideo(const QString &sequenceName);
    void clkVideoOptions_Click();
    void savePosition();
    // The clip's present picture as the thumbnail of that clip, stretched to 49 x 46 and written
    // beside (thumbnailMade says where); then reopens the base clip and shows the window. The wait
    // for the clip to pass its middle is makeThumbnail's.
    void returnPreview(const QString &theVideoFilename);
    // The Media tab's thumbnail of a media file, made in steps: the clip opened on the control and
    // started; moved to its middle when it tells its length and written once it passed it
    // (returnPreview), else its first picture. Each step is a short handler of the event loop with
    // the engine let go (the media backend decodes on its own threads meanwhile), so the caller
    // returns at once and the operator goes on working; every wait is bounded by the preview time
    // limit. thumbnailMade tells the end, with an empty path when no picture came (the caller tells
    // the operator). A newer thumbnail supersedes one under way, which then says nothing.
    void makeThumbnail(const QString &mediaFile);
    bool makingThumbnail() const;
    void setPreviewTimeLimitMsForTest(int ms) { m_previewLimitMs = ms; }
    // Scales a clip's picture and writes it as the thumbnail file, beside the user-interface thread.
    // The path written, or empty with reason.
    using ThumbnailSaver = std::function<QString(const QImage &frame, const QString &path, QString &reason)>;
    static QString saveThumbnail(const QImage &frame, const QString &path, QString &reason);
    void setThumbnailSaverForTest(ThumbnailSaver saver) { m_saver = std::move(saver); }

    VideoLayers &layers() { return m_layers; }
    IVideoControl &control() { return m_control; }
    VideoCompositor *compositor() const { return m_compositor; }
    clsMonitors &monitorList();
    // Media player window 1 or 2, made on first use.
    MediaPlayerWindow &mediaPlayer(int number);
    // The thumbnail folder of the current show's Media tab (empty without a show).
    QString thumbnailFolder() const;

    // What the Media tab and the status line say of a clip that gives no thumbnail.
    static QString noThumbnailText(const QString &fileName);

signals:
    // Something could not be shown or played: for the status line, never a box.
    void report(const QString &text);
    // The clip put on the preset layer (the Media tab's press) cannot be played.
    void presetFailed(const QString &fileName, const QString &reason);
    // A thumbnail asked of makeThumbnail (or returnPreview) ended: the file written, or empty.
    void thumbnailMade(const QString &mediaFile, const QString &path);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openBaseClip();
    void placePlayers();
    void placeOnMonitor(const clsMonitor &monitor);
    // The steps of makeThumbnail: what is waited for, polled by m_thumbnailSteps.
    enum class ThumbnailWait { None, FirstPicture, Length, Middle };
    void thumbnailStep();
    void waitForThumbnail(ThumbnailWait wait, int limitMs);
    // From the first picture (or the wait's end): to the middle, or the first picture written.
    void afterFirstPicture();
    void endThumbnail(bool previewed);
    // The clip's present picture handed beside to be written as the thumbnail of theVideoFilename.
    void writeThumbnail(const QString &theVideoFilename);
    // The pointer on the video: a press and release where it was pressed is a click (it takes the
    // output away); dragged further it moves the window, which has no title bar when full screen.
    // True when the event was the pointer's on the video.
    bool pointerEvent(QEvent *event);

    Console &m_console;
    VideoCompositor *m_compositor = nullptr;
    IVideoControl &m_control;
    VideoLayers m_layers;
    clsMonitors::Source m_monitorSource;
    std::unique_ptr<clsMonitors> m_monitorList;
    QPointer<MediaPlayerWindow> m_players[2];
    bool m_loaded = false;
    QPoint m_pressedAt;   // global point of the left button's press
    QPoint m_placeAtPress; // the window's place then
    bool m_pressed = false;
    bool m_dragged = false;
    int m_previewLimitMs = 5000;
    // The thumbnail under way.
    struct Thumbnail {
        QString file;
        ThumbnailWait wait = ThumbnailWait::None;
        bool wasShown = false;
        bool writing = false; // its picture is being written beside
        qint64 until = 0;     // when the wait gives up (m_thumbnailClock's ms)
        double mark = 0;      // the position the clip must pass (seconds)
    } m_thumbnail;
    int m_thumbnailNumber = 0; // counts them: an end said late for a superseded one goes nowhere
    QTimer *m_thumbnailSteps;
    QElapsedTimer m_thumbnailClock;
    ThumbnailSaver m_saver = &frmMediaPlayer::saveThumbnail;
    BesideWork m_thumbnailWriting;
};
