#pragma once
// The video output's own control: the base clip and the 51 overlay layers painted over it with
// their opacity, picture adjustments, place and size. Each video layer has its own QMediaPlayer
// (looping, its own rate and volume) feeding a QVideoSink; the newest frame of each is kept and
// painted on the widget's next paint. Pictures are adjusted once, when a setting changes.
//
// A call from the playback tick (opacity, volume) stores the value and asks for a paint when it
// changed; nothing waits for GStreamer. A failure of a clip that never showed a picture is said by
// playFailed / layerFailed (status line); one while the clip shows its pictures goes to the log once.
// While the widget is hidden no frame is converted or painted,
// except while a picture of the output is being taken (capturing).
#include "visual/IVideoControl.h"
#include "visual/VideoPictureAdjust.h"
#include <QImage>
#include <QWidget>
#include <array>
#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QVideoFrame;
class QVideoSink;

class VideoCompositor : public QWidget, public IVideoControl
{
    Q_OBJECT
public:
    static constexpr int FirstIndex = 100;
    static constexpr int LastIndex = 150;

    explicit VideoCompositor(QWidget *parent = nullptr);
    ~VideoCompositor() override;

    int OpenFile(const QString &fileName, double startTime, double endTime, int audio) override;
    void Start() override;
    int VideoWidth() const override;
    int VideoHeight() const override;
    void SetVideoOverlay(int index, const QString &videoFile, int x, int y, int w, int h, int transparentColor,
                         int alpha, int loop) override;
    void SetBitmapOverlay(int index, const QImage &picture, int x, int y, int transparentColor, int alpha, int scrollX,
                          int scrollY) override;
    void MoveOverlay(int index, int newX, int newY, int newW, int newH, int scrollX, int scrollY, int alpha,
                     int transparentColor) override;
    void SetOverlayAlpha(int index, int alpha) override;
    void SetOverlayVolume(int index, int volume) override;
    void VideoProcAmp(int index, int setting, int value) override;
    void SetRate(int index, double rate) override;
    double Duration() const override;
    double Position() const override;
    void setPosition(double seconds) override;
    QImage GetOutputBitmap() override;
    QImage GetClipBitmap() override { return m_baseFrame; }

    // While true frames are taken in although the widget is hidden (a thumbnail is being made).
    void setCapturing(bool on) { m_capturing = on; }
    // Whether a layer shows something (a picture, or a video with a frame), and its opacity.
    bool layerShown(int index) const;
    int layerAlpha(int index) const;
    // A video layer's play position in milliseconds (0 for a picture or an empty layer).
    qint64 layerPosition(int index) const;
    // True when the base clip could not be opened: the output is black under the layers.
    bool baseIsBlack() const { return m_baseFrame.isNull(); }
    // True once the base clip came to its end or cannot be played: waiting for it to move is over.
    bool baseFinished() const;

signals:
    // The base clip cannot be played, or there is no sound card: the text names it and the reason.
    // Told once per clip opened.
    void playFailed(const QString &text);
    // The clip of a layer (100 to 150) cannot be played: its file name and GStreamer's reason, told
    // once per clip set on the layer.
    void layerFailed(int index, const QString &fileName, const QString &reason);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Layer {
        bool used = false;
        bool video = false;
        QImage picture;  // the picture, or the newest video frame
        QImage adjusted; // the picture with the adjustments (empty when they are neutral)
        QRect place;     // centre offset and size, in output pixels
        int alpha = 0;
        int volume = 100;
        double rate = 1.0;
        bool failureTold = false; // GStreamer may report one failure twice: told once
        VideoPictureAdjust adjust;
        std::unique_ptr<QMediaPlayer> player;
        std::unique_ptr<QAudioOutput> audio;
        std::unique_ptr<QVideoSink> sink;
    };
    Layer *layerAt(int index);
    const Layer *layerAt(int index) const;
    void dropLayer(Layer &layer);
    void startVideo(Layer &layer, int index, const QString &file);
    void takeFrame(Layer &layer, const QVideoFrame &frame);
    static void logPlaying(const QString &text);
    void readjust(Layer &layer);
    bool working() const { return isVisible() || m_capturing; }
    QRect target(const Layer &layer) const;

    std::array<Layer, LastIndex - FirstIndex + 1> m_layers;
    std::unique_ptr<QMediaPlayer> m_base;
    std::unique_ptr<QVideoSink> m_baseSink;
    QImage m_baseFrame;
    bool m_baseFailureTold = false;
    bool m_capturing = false;
    bool m_soundCardTold = false;
};
