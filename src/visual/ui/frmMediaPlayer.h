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
#include "visual/VideoLayers.h"
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class Console;
class IVideoControl;
class MediaPlayerWindow;
class VideoCompositor;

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
    // Waits (at most the preview time limit, events running) for the open clip to pass its middle,
    // then writes the clip's picture, stretched to 49 x 46, as the thumbnail of that clip; reopens the
    // base clip and shows the window. The thumbnail's path, or empty when it could not be written.
    QString returnPreview(const QString &theVideoFilename);
    // The Media tab's thumbnail of a media file: the clip opened on the control and started; moved
    // to its middle and returnPreview when it tells its length, else its first picture. The waits
    // run the event loop, so the engine lock is let go while the media backend decodes on its own
    // threads. Empty when no picture came; the caller tells the operator.
    QString makeThumbnail(const QString &mediaFile);
    void setPreviewTimeLimitMsForTest(int ms) { m_previewLimitMs = ms; }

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
    bool waitFor(const std::function<bool()> &done, int limitMs);
    // The clip's present picture as its thumbnail; the path, or empty.
    QString writeThumbnail(const QString &theVideoFilename);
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
};
