/*
 * Paints the video output: a base clip filling the whole widget and, over it, a fixed set of
 * layers that hold either a playing video or a still picture. Players deliver frames through their
 * video sinks; each frame is kept as an image and a repaint is requested, and paintEvent puts the
 * latest images together. Layer calls find their layer through layerAt and do nothing for an index
 * out of range. Filling a layer drops its former content first, keeping only the colour
 * adjustment.
 */
#include "visual/ui/VideoCompositor.h"
#include "platform/EngineLock.h"
#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMediaPlayer>
#include <QPainter>
#include <QResizeEvent>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <algorithm>

namespace
{
Q_LOGGING_CATEGORY(lcVideo, "calvero.video")
}

VideoCompositor::VideoCompositor(QWidget *parent) : QWidget(parent)
{
    // Qt then does not clear the background before painting, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
}

VideoCompositor::~VideoCompositor() = default;

// Outside numbers run from FirstIndex to LastIndex and the array from 0. Anything else gives null,
// which every caller checks.
VideoCompositor::Layer *VideoCompositor::layerAt(int index)
{
    return index >= FirstIndex && index <= LastIndex ? &m_layers[size_t(index - FirstIndex)] : nullptr;
}

const VideoCompositor::Layer *VideoCompositor::layerAt(int index) const
{
    return index >= FirstIndex && index <= LastIndex ? &m_layers[size_t(index - FirstIndex)] : nullptr;
}

// ---- the base clip ----------------------------------------------------------------------------------

int VideoCompositor::OpenFile(const QString &fileName, double /*startTime*/, double /*endTime*/, int /*audio*/)
{
    // The old picture and the told flag go first, so nothing of the previous clip shows and a
    // failure of the new one is reported again. Returns 0 on success and for an empty name, which
    // just blanks the base; 1 for a missing file or one found invalid at once.
    m_baseFrame = QImage();
    m_baseFailureTold = false;
    if (m_base)
        m_base->stop();
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
        update();
        return fileName.isEmpty() ? 0 : 1;
    }
    if (!m_base) {
        // Player and sink are made at the first clip and reused, so the signals are connected only
        // once.
        m_base = std::make_unique<QMediaPlayer>(this);
        m_baseSink = std::make_unique<QVideoSink>();
        m_base->setVideoSink(m_baseSink.get());
        connect(m_baseSink.get(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            if (!working() || !frame.isValid())
                return;
            m_baseFrame = frame.toImage();
            update();
        });
        connect(m_base.get(), &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &text) {
            if (m_baseFailureTold)
                return;
            m_baseFailureTold = true;
            const QString told = QFileInfo(m_base->source().toLocalFile()).fileName() + QStringLiteral(": ") + text;
            // A clip that has shown no picture has failed for the operator and is signalled; one
            // that has is only logged. Either way only the first error of a clip counts.
            if (m_baseFrame.isNull())
                emit playFailed(told);
            else
                logPlaying(told);
        });
    }
    // The backend waits for the clip's first frames here: the caller lets the engine go (the guard tells).
    EngineLock::noteOpen("clip", fileName);
    m_base->setSource(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
    // Only what is known right after setting the source can be returned here; later errors arrive
    // through errorOccurred.
    return m_base->mediaStatus() == QMediaPlayer::InvalidMedia ? 1 : 0;
}

void VideoCompositor::Start()
{
    if (m_base && !m_base->source().isEmpty())
        m_base->play();
}

// No clip, an unreadable clip and a player error all count as finished, so waiting for the end
// cannot hang on a clip that will never get there.
bool VideoCompositor::baseFinished() const
{
    if (!m_base || m_base->source().isEmpty())
        return true;
    const QMediaPlayer::MediaStatus status = m_base->mediaStatus();
    return status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia ||
           m_base->error() != QMediaPlayer::NoError;
}

double VideoCompositor::Duration() const
{
    return m_base ? double(m_base->duration()) / 1000.0 : 0.0;
}

double VideoCompositor::Position() const
{
    return m_base ? double(m_base->position()) / 1000.0 : 0.0;
}

// The player counts in milliseconds: 2.5 seconds become 2500. Before the first clip this does
// nothing.
void VideoCompositor::setPosition(double seconds)
{
    if (m_base)
        m_base->setPosition(qint64(seconds * 1000.0));
}

// The size of the output widget, not of the clip, because the clip is stretched to it.
int VideoCompositor::VideoWidth() const
{
    return width();
}

int VideoCompositor::VideoHeight() const
{
    return height();
}

// Renders through paintEvent, so the image holds the same mix of base clip and layers as the
// screen.
QImage VideoCompositor::GetOutputBitmap()
{
    QImage out(size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    QPainter painter(&out);
    render(&painter);
    return out;
}

// ---- the overlays -----------------------------------------------------------------------------------

void VideoCompositor::dropLayer(Layer &layer)
{
    // The player is stopped before the reset destroys it. Volume, rate and alpha fall back to
    // their defaults as well, so they have to be set after a layer is filled.
    if (layer.player)
        layer.player->stop();
    layer = Layer();
}

void VideoCompositor::SetVideoOverlay(int index, const QString &videoFile, int x, int y, int w, int h,
                                      int /*transparentColor*/, int alpha, int loop)
{
    Layer *layer = layerAt(index);
    if (!layer)
        return;
    if (videoFile.isEmpty()) {
        dropLayer(*layer);
        update();
        return;
    }
    // The adjustment belongs to the layer rather than the clip, so it is carried across the reset.
    const VideoPictureAdjust keep = layer->adjust;
    dropLayer(*layer);
    layer->used = true;
    layer->video = true;
    layer->adjust = keep;
    layer->place = QRect(x, y, w, h);
    layer->alpha = alpha;
    startVideo(*layer, index, videoFile);
    // startVideo creates the player, so looping can only be set after it. Any loop value but 0
    // repeats without end.
    layer->player->setLoops(loop ? QMediaPlayer::Infinite : 1);
    layer->player->play();
    update();
}

void VideoCompositor::startVideo(Layer &layer, int index, const QString &file)
{
    // Without a sound card the pictures still play: said once, the show goes on.
    if (!m_soundCardTold && QMediaDevices::audioOutputs().isEmpty()) {
        m_soundCardTold = true;
        emit playFailed(QStringLiteral("No sound card: the video output plays without sound"));
    }
    layer.player = std::make_unique<QMediaPlayer>(this);
    layer.audio = std::make_unique<QAudioOutput>();
    layer.sink = std::make_unique<QVideoSink>();
    layer.player->setAudioOutput(layer.audio.get());
    layer.player->setVideoSink(layer.sink.get());
    // Volume runs from 0 to 100 and the audio output wants 0 to 1: 80 becomes 0.8, and 130 is
    // treated as 100.
    layer.audio->setVolume(float(std::clamp(layer.volume, 0, 100)) / 100.0f);
    // The handlers keep the index and look the layer up at each call, so they hold no reference to
    // a layer.
    connect(layer.sink.get(), &QVideoSink::videoFrameChanged, this, [this, index](const QVideoFrame &frame) {
        if (Layer *l = layerAt(index))
            takeFrame(*l, frame);
    });
    connect(layer.player.get(), &QMediaPlayer::errorOccurred, this,
            [this, index, file](QMediaPlayer::Error, const QString &text) {
                Layer *l = layerAt(index);
                if (!l || l->failureTold)
                    return;
                l->failureTold = true;
                if (l->picture.isNull())
                    emit layerFailed(index, QFileInfo(file).fileName(), text);
                else
                    logPlaying(QFileInfo(file).fileName() + QStringLiteral(": ") + text);
            });
    EngineLock::noteOpen("clip", file);
    layer.player->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
}

// The backend's complaint about a clip that shows its pictures all the same (a damaged stretch, a
// stream it gave up on near the end): the operator sees the clip play, so it goes to the log only,
// once, and the status line keeps what the operator is told.
void VideoCompositor::logPlaying(const QString &text)
{
    qCWarning(lcVideo).noquote() << "Video output:" << text;
}

void VideoCompositor::takeFrame(Layer &layer, const QVideoFrame &frame)
{
    // Frames that arrive while the output is not working are dropped before the costly conversion
    // to an image.
    if (!working() || !frame.isValid())
        return;
    layer.picture = frame.toImage();
    readjust(layer);
    update();
}

void VideoCompositor::SetBitmapOverlay(int index, const QImage &picture, int x, int y, int /*transparentColor*/,
                                       int alpha, int /*scrollX*/, int /*scrollY*/)
{
    Layer *layer = layerAt(index);
    if (!layer)
        return;
    const VideoPictureAdjust keep = layer->adjust;
    dropLayer(*layer);
    layer->used = true;
    layer->adjust = keep;
    layer->picture = picture;
    // A still picture is shown at its own pixel size; MoveOverlay can stretch it afterwards.
    layer->place = QRect(x, y, picture.width(), picture.height());
    layer->alpha = alpha;
    readjust(*layer);
    update();
}

void VideoCompositor::MoveOverlay(int index, int newX, int newY, int newW, int newH, int /*scrollX*/, int /*scrollY*/,
                                  int alpha, int /*transparentColor*/)
{
    if (Layer *layer = layerAt(index)) {
        layer->place = QRect(newX, newY, newW, newH);
        layer->alpha = alpha;
        update();
    }
}

void VideoCompositor::SetOverlayAlpha(int index, int alpha)
{
    Layer *layer = layerAt(index);
    // An unchanged value returns early, so repeating the same alpha costs no repaint.
    if (!layer || layer->alpha == alpha)
        return;
    layer->alpha = alpha;
    if (layer->used && isVisible())
        update();
}

void VideoCompositor::SetOverlayVolume(int index, int volume)
{
    Layer *layer = layerAt(index);
    if (!layer || layer->volume == volume)
        return;
    layer->volume = volume;
    // Only video layers have an audio output; for the others the value is just stored.
    if (layer->audio)
        layer->audio->setVolume(float(std::clamp(volume, 0, 100)) / 100.0f);
}

void VideoCompositor::VideoProcAmp(int index, int setting, int value)
{
    Layer *layer = layerAt(index);
    if (!layer)
        return;
    switch (setting) {
    case Brightness: layer->adjust.brightness = value; break;
    case Contrast: layer->adjust.contrast = value; break;
    case Hue: layer->adjust.hue = value; break;
    case Saturation: layer->adjust.saturation = value; break;
    default: return;
    }
    // Worked out afresh from the untouched picture, so repeated changes do not pile up. An unknown
    // setting has already returned above.
    readjust(*layer);
    update();
}

void VideoCompositor::SetRate(int index, double rate)
{
    if (Layer *layer = layerAt(index)) {
        layer->rate = rate;
        if (layer->player)
            layer->player->setPlaybackRate(rate);
    }
}

void VideoCompositor::readjust(Layer &layer)
{
    // An empty adjusted image tells paintEvent to draw the original, which spares the work when
    // nothing is to be changed.
    if (layer.adjust.isNeutral() || layer.picture.isNull())
        layer.adjusted = QImage();
    else
        layer.adjust.apply(layer.picture, layer.adjusted);
}

// Means that a picture is there to draw; a layer with alpha 0 still counts.
bool VideoCompositor::layerShown(int index) const
{
    const Layer *layer = layerAt(index);
    return layer && layer->used && !layer->picture.isNull();
}

int VideoCompositor::layerAlpha(int index) const
{
    const Layer *layer = layerAt(index);
    return layer ? layer->alpha : 0;
}

// In milliseconds, unlike Position, which gives seconds. Still pictures and empty layers give 0.
qint64 VideoCompositor::layerPosition(int index) const
{
    const Layer *layer = layerAt(index);
    return layer && layer->player ? layer->player->position() : 0;
}

// A layer's place was given in the output's pixels of the time: when the output changes size (the
// window goes full screen on another monitor) every layer keeps its share of the output.
void VideoCompositor::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize was = event->oldSize();
    // The first resize has no valid old size, and scaling by it would spoil places already set.
    if (was.width() <= 0 || was.height() <= 0)
        return;
    const double sx = double(width()) / was.width(), sy = double(height()) / was.height();
    for (Layer &layer : m_layers) {
        if (!layer.used)
            continue;
        const QRect p = layer.place;
        // Offsets scale like sizes because they are measured from the centre: going from 640x480
        // to 1280x960, (100, 50, 320, 240) becomes (200, 100, 640, 480).
        layer.place = QRect(qRound(p.x() * sx), qRound(p.y() * sy), qRound(p.width() * sx), qRound(p.height() * sy));
    }
}

// ---- painting ---------------------------------------------------------------------------------------

QRect VideoCompositor::target(const Layer &layer) const
{
    // (x, y) is the centre's offset from the output's centre.
    const QPoint centre(width() / 2 + layer.place.x(), height() / 2 + layer.place.y());
    // In an 800x600 output the place (100, -50, 200, 100) has its centre at (500, 250), so the
    // rectangle starts at (400, 200).
    return QRect(centre.x() - layer.place.width() / 2, centre.y() - layer.place.height() / 2, layer.place.width(),
                 layer.place.height());
}

void VideoCompositor::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!m_baseFrame.isNull())
        painter.drawImage(rect(), m_baseFrame);
    // Layers are drawn in index order, so a higher index covers a lower one.
    for (const Layer &layer : m_layers) {
        if (!layer.used || layer.alpha <= 0 || layer.picture.isNull() || layer.place.isEmpty())
            continue;
        // Set anew for each layer, because the painter keeps the last opacity. Alpha 128 gives
        // about 0.5, and values above 255 count as opaque.
        painter.setOpacity(std::clamp(layer.alpha, 0, 255) / 255.0);
        painter.drawImage(target(layer), layer.adjusted.isNull() ? layer.picture : layer.adjusted);
    }
}
