/*
 * Decides which overlay layer of the video control shows which media file, and tracks owner, file,
 * opacity and adjustments in arrays indexed by slot(layer). setFileName leads to openLayerFile,
 * which shows a clip or a kept picture at once but hands an unread picture to a worker;
 * pictureCame later finishes the job or restores the previous owner and file. Owner and file are
 * recorded before that read ends, so a layer counts as taken while its picture is on the way.
 * Fades find their layer by owner name, and m_alpha holds the opacity they set for a picture that
 * arrives later.
 */
#include "visual/VideoLayers.h"
#include "core/NumberText.h"
#include "core/PictureFile.h"
#include "core/Rounding.h"
#include "engine/PlaybackHooks.h"
#include "visual/IVideoControl.h"
#include "visual/VideoLayerNotes.h"
#include "platform/BesideWork.h"
#include "platform/EngineLock.h"
#include <QFileInfo>
#include <QImage>
#include <algorithm>

VideoLayers::VideoLayers(IVideoControl &control, HookRegistry &hooks, QObject *parent)
    : QObject(parent), m_control(control), m_grandMaster(hooks.slot<GrandMasterHooks>())
{
}

// Defaulted here and not in the header, because destroying m_reads needs the full BesideWork type,
// which the header merely declares.
VideoLayers::~VideoLayers() = default;

int VideoLayers::layerOf(int theIndex)
{
    // Callers must test for the 0 returned below before they touch the arrays: slot(0) would wrap
    // to a huge unsigned index.
    if (theIndex == 0)
        return PresetLayer;
    return theIndex >= FirstLayer && theIndex <= PresetLayer ? theIndex : 0;
}

clsVideoInfo &VideoLayers::info(int layer)
{
    std::unique_ptr<clsVideoInfo> &record = m_info[slot(layer)];
    if (!record)
        record = std::make_unique<clsVideoInfo>();
    return *record;
}

bool VideoLayers::isPictureType(const QString &extension)
{
    // png is shown too: the Media tab lists it, and a file that can be listed must show.
    static const QStringList types{QStringLiteral("gif"), QStringLiteral("bmp"), QStringLiteral("jpg"),
                                   QStringLiteral("ico"), QStringLiteral("png")};
    return types.contains(extension);
}

bool VideoLayers::isVideoType(const QString &extension)
{
    static const QStringList types{QStringLiteral("mov"), QStringLiteral("wmv"), QStringLiteral("mp4"),
                                   QStringLiteral("avi")};
    return types.contains(extension);
}

// ---- setFileName ------------------------------------------------------------------------------------

bool VideoLayers::setFileName(const QString &filename, const QString &theSequence, int /*theFadetime*/,
                              const QString &notes)
{
    if (theSequence == PresetOwner) {
        // Taken before the two fields are overwritten, since a picture that fails to load gives
        // these values back.
        const Before before{m_owner[slot(PresetLayer)], m_file[slot(PresetLayer)]};
        const bool shown = openLayerFile(filename, 255, PresetLayer, notes, before);
        m_file[slot(PresetLayer)] = filename;
        m_owner[slot(PresetLayer)].clear();
        if (shown)
            applyLayerNotes(notes, PresetLayer);
        return true;
    }
    // A sequence without a name would own a layer that still counts as free.
    if (!theSequence.isEmpty())
        takeSequenceLayer(filename, theSequence, notes);
    return false;
}

bool VideoLayers::takeSequenceLayer(const QString &filename, const QString &theSequence, const QString &notes)
{
    // The search stops one short of the end to leave out the preset layer, whose owner is empty
    // and would look free to the second search below.
    const auto owned = std::find(m_owner.begin(), m_owner.end() - 1, theSequence);
    if (owned != m_owner.end() - 1) {
        const int layer = FirstLayer + int(owned - m_owner.begin());
        if (m_file[slot(layer)] == filename)
            return false; // the clip plays on undisturbed
        const Before before{m_owner[slot(layer)], m_file[slot(layer)]};
        // A layer already owned ignores the notes passed in; they belong to the file that first
        // takes the layer. The file opens at opacity 0 and updateTransperancy raises it.
        const bool shown = openLayerFile(filename, 0, layer, QString(), before);
        m_file[slot(layer)] = filename;
        if (shown)
            clearPresetLayerIfOther(filename);
        return true;
    }
    const auto free = std::find_if(m_owner.begin(), m_owner.end() - 1, [](const QString &o) { return o.isEmpty(); });
    if (free == m_owner.end() - 1)
        return false; // fifty sequences show media already
    const int layer = FirstLayer + int(free - m_owner.begin());
    // With an empty Before, a picture that fails to load leaves the layer unowned and free for the
    // next sequence.
    const bool shown = openLayerFile(filename, 0, layer, notes, Before{});
    m_file[slot(layer)] = filename;
    m_owner[slot(layer)] = theSequence;
    if (shown) {
        clearPresetLayerIfOther(filename);
        applyLayerNotes(notes, layer);
    }
    return true;
}

// True when the file is on the layer now; false for a picture still to be read (pictureCame
// finishes it: the preset layer's clearing and the notes follow the picture then).
bool VideoLayers::openLayerFile(const QString &filename, int alpha, int layer, const QString &notes,
                                const Before &before)
{
    const QString extension = QFileInfo(filename).suffix().toLower();
    const int w = m_control.VideoWidth(), h = m_control.VideoHeight();
    // An earlier read has to be dropped first, or its picture could arrive after this file and
    // cover it.
    cancelPicture(layer);
    // Set before showPicture, which takes the opacity from m_alpha.
    m_alpha[slot(layer)] = alpha;
    if (isPictureType(extension)) {
        if (const QImage *kept = keptPicture(keyOf(filename, w, h))) {
            const QImage picture = *kept;
            showPicture(layer, picture);
            return true;
        }
        readPicture(filename, layer, notes, before);
        return false;
    }
    if (isVideoType(extension)) {
        {
            // The media backend opens a clip waiting for its first frames: never with the engine held.
            const EngineLock::SlowWork opening;
            m_control.SetVideoOverlay(layer, filename, 0, 0, w, h, -1, alpha, 1);
        }
        m_control.SetOverlayVolume(layer, 100);
    }
    return true;
}

// Pictures are scaled to the output, so its size is part of the key: logo.png at 1920 by 1080
// becomes logo.png|1920x1080, and a resized output reads the file anew.
QString VideoLayers::keyOf(const QString &filename, int w, int h)
{
    return filename + QStringLiteral("|%1x%2").arg(w).arg(h);
}

void VideoLayers::readPicture(const QString &filename, int layer, const QString &notes, const Before &before)
{
    std::unique_ptr<BesideWork> &work = m_reads[slot(layer)];
    if (!work)
        work = std::make_unique<BesideWork>();
    const int w = m_control.VideoWidth(), h = m_control.VideoHeight();
    // Within the console's bounds whatever the file declares, and no larger than it is shown.
    PictureFile::Options bounds;
    if (w > 0 && h > 0)
        bounds.fitIn = QSize(w, h);
    const PictureReader reader = m_reader ? m_reader : PictureReader(&readPictureFile);
    // Fixed when the read is asked for, so that a resize meanwhile cannot file the picture under a
    // size it was not scaled to.
    const QString key = keyOf(filename, w, h);
    // The job runs beside the user-interface thread and works on captured copies; the members are
    // used again in the part given to handOver.
    work->start([this, reader, bounds, layer, filename, notes, before, key](const BesideWork::Job &job) {
        PictureFile::Read read = reader(filename, bounds);
        job.handOver([this, layer, filename, notes, before, key, read = std::move(read)] {
            pictureCame(layer, filename, notes, before, key, read);
        });
    });
}

void VideoLayers::pictureCame(int layer, const QString &filename, const QString &notes, const Before &before,
                              const QString &key, const PictureFile::Read &read)
{
    // Undoes what was recorded when the picture was asked for. For a newly taken layer both values
    // are empty, which frees it again.
    if (read.image.isNull()) {
        m_owner[slot(layer)] = before.owner;
        m_file[slot(layer)] = before.file;
        emit failed(FailurePrefix + QStringLiteral("%1 (%2)").arg(read.refusal.isEmpty() ? read.error : read.refusal.trimmed(), filename));
        return;
    }
    keepPicture(key, read.image);
    showPicture(layer, read.image);
    // The preset layer stays up until the sequence's picture is there to replace it.
    if (layer != PresetLayer)
        clearPresetLayerIfOther(filename);
    applyLayerNotes(notes, layer);
}

void VideoLayers::showPicture(int layer, const QImage &picture)
{
    const int w = m_control.VideoWidth(), h = m_control.VideoHeight();
    const int alpha = m_alpha[slot(layer)];
    m_control.SetBitmapOverlay(layer, picture, 0, 0, 0, alpha, 0, 0);
    m_control.MoveOverlay(layer, 0, 0, w, h, 0, 0, alpha, 0);
}

void VideoLayers::cancelPicture(int layer)
{
    if (const std::unique_ptr<BesideWork> &work = m_reads[slot(layer)])
        work->cancel();
}

bool VideoLayers::picturesComing() const
{
    return std::any_of(m_reads.begin(), m_reads.end(), [](const std::unique_ptr<BesideWork> &w) { return w && w->isRunning(); });
}

// The pointer leads into m_kept and must not outlive a change there, as keepPicture and
// forgetPicture remove entries.
const QImage *VideoLayers::keptPicture(const QString &key) const
{
    for (const Kept &kept : m_kept)
        if (kept.key == key)
            return &kept.picture;
    return nullptr;
}

void VideoLayers::keepPicture(const QString &key, const QImage &picture)
{
    const qint64 bytes = picture.sizeInBytes();
    // A picture larger than the whole budget would push out the others and still not fit.
    if (bytes > KeptPictureBytes || keptPicture(key))
        return;
    // The oldest goes first, even if it was shown again since. At 1920 by 1080 and 4 bytes a pixel
    // a picture takes 8,294,400 bytes, so eight fit into the 67,108,864 allowed and a ninth drops
    // the first.
    while (!m_kept.empty() && m_keptBytes + bytes > KeptPictureBytes) {
        m_keptBytes -= m_kept.front().picture.sizeInBytes();
        m_kept.pop_front();
    }
    m_kept.push_back(Kept{key, picture});
    m_keptBytes += bytes;
}

void VideoLayers::forgetPicture(const QString &filename)
{
    // The bar ends the name, so that forgetting a.jpg drops its kept sizes but spares a file
    // called a.jpg2.
    const QString prefix = filename + QLatin1Char('|');
    for (auto it = m_kept.begin(); it != m_kept.end();) {
        if (it->key.startsWith(prefix)) {
            m_keptBytes -= it->picture.sizeInBytes();
            it = m_kept.erase(it);
        } else {
            ++it;
        }
    }
}

void VideoLayers::clearPresetLayerIfOther(const QString &filename)
{
    // The palette's media stays when it is the very file the sequence now shows.
    if (filename == m_file[slot(PresetLayer)])
        return;
    removeLayer(PresetLayer, 0);
}

// Emptying the owner frees the layer for another sequence; its adjustment record and last opacity
// stay. The loop value is passed on to the control: 1 after a fade, 0 from the other callers.
void VideoLayers::removeLayer(int layer, int loop)
{
    cancelPicture(layer);
    m_control.SetVideoOverlay(layer, QString(), 0, 0, 0, 0, 0, 0, loop);
    m_owner[slot(layer)].clear();
    m_file[slot(layer)].clear();
}

void VideoLayers::applyLayerNotes(const QString &notes, int layer)
{
    const auto fields = VideoLayerNotes::read(notes);
    if (!fields)
        return;
    const auto whole = [&fields](VideoLayerNotes::Field f) { return roundToIntClamped<int32_t>((*fields)[f]); };
    setBrightness(whole(VideoLayerNotes::Brightness), layer);
    setContrast(whole(VideoLayerNotes::Contrast), layer);
    setHue(whole(VideoLayerNotes::Hue), layer);
    setSaturation(whole(VideoLayerNotes::Saturation), layer);
    setRate((*fields)[VideoLayerNotes::Rate], layer);
    // moveLayer also stores the grand master's level in m_alpha, replacing the opacity the layer
    // was opened with.
    moveLayer(whole(VideoLayerNotes::Left), whole(VideoLayerNotes::Top), whole(VideoLayerNotes::Width),
              whole(VideoLayerNotes::Height), layer, grandMasterAlpha());
}

int VideoLayers::grandMasterAlpha() const
{
    // A position of 50 gives 127.5, which rounds to the even 128.
    const int master = std::clamp(m_grandMaster->grandMasterPosition(), 0, 100);
    return int(roundHalfEven(master / 100.0 * 255.0));
}

// ---- the picture setters ----------------------------------------------------------------------------

int VideoLayers::brightnessValue(int v)
{
    // The result is odd, so zero is stepped over: 0 gives -255, 127 gives -1, 128 gives 1 and 255
    // gives 255.
    return 2 * v - 255;
}

int VideoLayers::contrastValue(int v)
{
    // 0 gives -100, 128 gives -0.16 and so 0, and 255 gives 98.9 and so 99.
    return roundToIntClamped<int32_t>(v * 0.78 - 100);
}

int VideoLayers::hueValue(int v)
{
    // 0 gives -180, 128 gives 0.48 and so 0, and 255 gives 179.55 and so 180.
    return roundToIntClamped<int32_t>(v * 1.41 - 180);
}

int VideoLayers::saturationValue(int v)
{
    // Two slopes lie around the neutral 128, with a jump just below it: 0 gives -100 and 127 gives
    // -50, then 129 gives 3 and 255 gives 206.
    if (v < 128)
        return roundToIntClamped<int32_t>(v * 0.39 - 100);
    if (v == 128)
        return 0;
    return roundToIntClamped<int32_t>((v - 127) * 1.61);
}

double VideoLayers::rateValue(double v)
{
    // 125 gives 1.0 and 255 gives 2.04.
    return v * 0.008;
}

bool VideoLayers::setBrightness(int newval, int theIndex)
{
    const int layer = layerOf(theIndex);
    if (layer == 0)
        return false;
    // The clamp keeps the doubling in brightnessValue from overflowing an int; the other
    // conversions calculate in double.
    const int value = brightnessValue(std::clamp(newval, -100000, 100000));
    m_control.VideoProcAmp(layer, IVideoControl::Brightness, value);
    info(layer).brightness = value;
    return true;
}

bool VideoLayers::setContrast(int newval, int theIndex)
{
    const int layer = layerOf(theIndex);
    if (layer == 0)
        return false;
    const int value = contrastValue(newval);
    m_control.VideoProcAmp(layer, IVideoControl::Contrast, value);
    info(layer).contrast = value;
    return true;
}

bool VideoLayers::setHue(int newval, int theIndex)
{
    const int layer = layerOf(theIndex);
    if (layer == 0)
        return false;
    const int value = hueValue(newval);
    m_control.VideoProcAmp(layer, IVideoControl::Hue, value);
    info(layer).hue = value;
    return true;
}

bool VideoLayers::setSaturation(int newval, int theIndex)
{
    const int layer = layerOf(theIndex);
    if (layer == 0)
        return false;
    const int value = saturationValue(newval);
    m_control.VideoProcAmp(layer, IVideoControl::Saturation, value);
    info(layer).saturation = value;
    return true;
}

bool VideoLayers::setRate(double newval, int theIndex)
{
    const int layer = layerOf(theIndex);
    if (layer == 0)
        return false;
    const double rate = rateValue(newval);
    m_control.SetRate(layer, rate);
    info(layer).videoRate = rate;
    return true;
}

// theRight is used as the top position. Positions become offsets around zero: on an output 1920
// wide a left of 0 gives -960, 128 gives 963.76 - 960 and so 4, and 255 gives 960, while a width
// of 255 gives the full 1920.
bool VideoLayers::moveLayer(int theLeft, int theRight, int theWidth, int theHeigth, int theIndex, int Alpha)
{
    const int layer = layerOf(theIndex);
    if (layer == 0)
        return false;
    const int outW = m_control.VideoWidth(), outH = m_control.VideoHeight();
    // The scale is kept in single precision, as the console always has.
    const float fx = float(outW) / 255.0f;
    const float fy = float(outH) / 255.0f;
    clsVideoInfo &record = info(layer);
    record.leftPosition = roundToIntClamped<int32_t>(double(fx * float(theLeft)) - outW / 2.0);
    record.topPosition = roundToIntClamped<int32_t>(double(fy * float(theRight)) - outH / 2.0);
    record.theWidth = roundToIntClamped<int32_t>(double(fx * float(theWidth)));
    record.theHeigth = roundToIntClamped<int32_t>(double(fy * float(theHeigth)));
    // A picture still being read is shown with this opacity when it arrives.
    m_alpha[slot(layer)] = Alpha;
    m_control.MoveOverlay(layer, record.leftPosition, record.topPosition, record.theWidth, record.theHeigth, 0, 0,
                          Alpha, 0);
    return true;
}

// ---- fades and clearing -----------------------------------------------------------------------------

void VideoLayers::updateTransperancy(const QString &theSequenceCalling, int theValue)
{
    // The preset layer has no owner and a nameless sequence owns nothing: neither is touched.
    if (theSequenceCalling.isEmpty())
        return;
    // Opacity takes the fade's 0 to 255; the sound's percentage follows it linearly.
    const int volume = int(roundHalfEven(std::clamp(theValue, 0, 255) * 100.0 / 255.0));
    // The bound leaves out the preset layer. A layer whose picture is still being read already has
    // its file name, so the fade's level is stored for it too.
    for (int i = 0; i < LayerCount - 1; ++i) {
        if (m_owner[size_t(i)] == theSequenceCalling && !m_file[size_t(i)].isEmpty()) {
            m_alpha[size_t(i)] = theValue;
            m_control.SetOverlayAlpha(FirstLayer + i, theValue);
            m_control.SetOverlayVolume(FirstLayer + i, volume);
        }
    }
}

void VideoLayers::setPresetTransperancy(int theValue)
{
    if (m_file[slot(PresetLayer)].isEmpty())
        return;
    const int value = std::clamp(theValue, 0, 255);
    m_alpha[slot(PresetLayer)] = value;
    m_control.SetOverlayAlpha(PresetLayer, value);
    m_control.SetOverlayVolume(PresetLayer, int(roundHalfEven(value * 100.0 / 255.0)));
}

void VideoLayers::doneWithFade(const QString &theSequenceCalling)
{
    if (theSequenceCalling.isEmpty())
        return;
    // One search is enough, since takeSequenceLayer gives a name one layer at a time.
    const auto owned = std::find(m_owner.begin(), m_owner.end() - 1, theSequenceCalling);
    if (owned != m_owner.end() - 1)
        removeLayer(FirstLayer + int(owned - m_owner.begin()), 1);
}

void VideoLayers::clearall()
{
    for (int layer = FirstLayer; layer <= PresetLayer; ++layer) {
        // The preset layer has no owner, so the file has to be tested as well. Empty layers cost
        // no call to the control.
        if (!m_owner[slot(layer)].isEmpty() || !m_file[slot(layer)].isEmpty())
            removeLayer(layer, 0);
    }
}

// Unlike clearall, this also drops the adjustment records. The kept pictures stay, so one shown
// again at the same output size needs no read.
void VideoLayers::reset()
{
    for (int i = 0; i < LayerCount; ++i) {
        cancelPicture(FirstLayer + i);
        m_owner[size_t(i)].clear();
        m_file[size_t(i)].clear();
        m_info[size_t(i)].reset();
    }
}
