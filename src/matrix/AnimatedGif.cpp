/*
 * Turns the bytes of a GIF into separate images and refuses a costly one before decoding starts.
 * splitFile reads the file and passes its bytes to splitBytes, which cuts them, lets workOf add up
 * the cost, has tooLarge word a refusal and only then calls decodeFrames. decodeFrame checks the
 * limits of its frame again, so they also hold for callers that skip workOf.
 */
#include "matrix/AnimatedGif.h"
#include "core/GifHeader.h"
#include "matrix/GifFrameDevice.h"
#include <QFile>
#include <QFileInfo>
#include "platform/EngineLock.h"
#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
qint64 pixelsOf(QSize size)
{
    // Widened before multiplying: 65,535 x 65,535 is 4,294,836,225, more than an int holds. An
    // invalid size gives 0, which the callers take as nothing to decode.
    return size.isValid() ? qint64(size.width()) * size.height() : 0;
}

// A frame larger than it is used at, squeezed to that size as the matrix frames squeeze it.
QImage reduced(QImage frame, QSize usedAt)
{
    if (!usedAt.isValid() || usedAt.isEmpty() || (frame.width() <= usedAt.width() && frame.height() <= usedAt.height()))
        return frame;
    // Each side is bounded on its own, so the proportions may change: 200 x 10 used at 64 x 64
    // becomes 64 x 10.
    const QSize size = frame.size().boundedTo(usedAt);
    QImage small(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which would show through the transparent parts of the
    // frame drawn over them.
    small.fill(Qt::transparent);
    QPainter painter(&small);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(), size), frame);
    return small;
}
} // namespace

AnimatedGif::Work AnimatedGif::workOf(const GifCut &cut)
{
    Work work;
    work.gif = cut.isGif();
    work.frames = cut.count();
    work.bytes = cut.bytesToRead();
    if (!work.gif || cut.isEmpty())
        return work;
    const GifCut::Frame first = cut.frame(0);
    // Width and height are stored low byte first: the bytes 64 and 1 make 64 + 256 = 320.
    if (first.size() >= 10)
        work.screen = QSize(first.at(6) | (first.at(7) << 8), first.at(8) | (first.at(9) << 8));
    // The headers are walked once per frame: only when what the reader would read is within bounds.
    if (work.bytes > MaxReadBytes)
        return work;
    for (int i = 0; i < cut.count(); ++i) {
        const GifCut::Frame frame = cut.frame(i);
        const std::optional<GifHeader::Layout> layout = GifHeader::layoutOf(frame);
        // A frame without a readable layout counts as 0 pixels and causes no refusal here;
        // decodeFrame returns a null image for it and the split fails there.
        const QSize size = layout ? GifHeader::decodedSize(*layout) : QSize();
        const qint64 pixels = pixelsOf(size);
        work.largestFrame = std::max(work.largestFrame, pixels);
        work.total += pixels;
        // The codes are walked only for a frame the reader would be given.
        if (!layout || pixels == 0 || pixels > MaxFramePixels || work.codesBeyond >= 0)
            continue;
        const qint64 made = GifHeader::codeWork(frame, *layout).pixels;
        // A 100 x 100 frame may make 2 x 10,000 + 65,536 = 85,536 pixels. Once one frame is beyond
        // its budget, the codes of later frames are not walked.
        if (made > GifHeader::codeWorkBudget(size)) {
            work.codesBeyond = i;
            work.codePixels = made;
            work.codeFrame = size;
        }
    }
    return work;
}

QString AnimatedGif::tooLarge(const Work &work)
{
    const QLocale c(QLocale::English, QLocale::UnitedStates); // 8,388,608
    // Tested first because workOf stops early in this case and leaves the pixel counts at 0, which
    // would pass the tests below.
    if (work.gif && work.bytes > MaxReadBytes)
        return QStringLiteral("  This GIF is too large: its %1 frames make %2 bytes to read, its header read again for "
                              "every frame. The Matrix takes GIFs of at most %3 bytes to read in all frames together.")
            .arg(work.frames)
            .arg(c.toString(work.bytes))
            .arg(c.toString(MaxReadBytes));
    if (work.largestFrame <= MaxFramePixels && work.total <= MaxDecodedPixels) {
        if (work.codesBeyond < 0)
            return {};
        return QStringLiteral("  This GIF is too large: the codes of its frame %1 make %2 pixels for a frame of %3 x %4. "
                              "The Matrix decodes at most twice a frame's pixels and %5 more.")
            .arg(work.codesBeyond + 1)
            .arg(c.toString(work.codePixels))
            .arg(work.codeFrame.width())
            .arg(work.codeFrame.height())
            .arg(c.toString(GifHeader::CodeWorkSlack));
    }
    // The square root of 1,048,576 gives the side of 1024 named in the text.
    const int side = int(std::sqrt(double(MaxFramePixels)));
    return QStringLiteral("  This GIF is too large: %1 frames of %2 x %3 pixels. The Matrix takes GIFs of at most "
                          "%4 x %4 pixels a frame and %5 pixels in all frames together.")
        .arg(work.frames)
        .arg(work.screen.width())
        .arg(work.screen.height())
        .arg(side)
        .arg(c.toString(MaxDecodedPixels));
}

QImage AnimatedGif::decodeFrame(const GifCut &cut, int index)
{
    if (!cut.isGif() || index < 0 || index >= cut.count())
        return {};
    const GifCut::Frame frame = cut.frame(index);
    const std::optional<GifHeader::Layout> layout = GifHeader::layoutOf(frame);
    const QSize size = layout ? GifHeader::decodedSize(*layout) : QSize();
    const qint64 pixels = pixelsOf(size);
    // The order matters: a missing layout gives 0 pixels, so the test ends before layout is
    // dereferenced.
    if (pixels == 0 || pixels > MaxFramePixels || GifHeader::codeWork(frame, *layout).pixels > GifHeader::codeWorkBudget(size))
        return {};
    GifFrameDevice device(frame);
    // The limit set below is in megabytes: 1,048,576 pixels of 4 bytes are 4, plus 1 makes 5.
    QImageReader reader(&device, "gif");
    // An image larger than the headers said is refused by the reader itself.
    reader.setAllocationLimit(int(MaxFramePixels * 4 / (1024 * 1024)) + 1);
    QImage image = reader.read();
    if (image.width() > size.width() || image.height() > size.height())
        return {};
    return image;
}

std::vector<QImage> AnimatedGif::decodeFrames(const GifCut &cut, QSize usedAt, const std::function<bool()> &stop)
{
    EngineLock::noteOpen("GIF", QStringLiteral("of %1 frames").arg(cut.count()));
    std::vector<QImage> frames;
    if (!cut.isGif())
        return frames;
    frames.reserve(size_t(cut.count()));
    for (int i = 0; i < cut.count(); ++i) {
        // An empty stop tests false and is not called.
        if (stop && stop())
            return {};
        QImage image = decodeFrame(cut, i);
        if (image.isNull())
            return {};
        frames.push_back(reduced(std::move(image), usedAt));
    }
    return frames;
}

bool AnimatedGif::readFile(const QString &path, QByteArray *bytes)
{
    const QFileInfo info(path);
    QFile file(path);
    if (path.isEmpty() || !info.isFile() || info.size() > MaxFileBytes || !file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    // A read that breaks off, or a file whose length changed since info was taken, fails here,
    // with *bytes already overwritten.
    return bytes->size() == info.size();
}

bool AnimatedGif::splitFile(const QString &path, QSize usedAt)
{
    QByteArray bytes;
    if (!readFile(path, &bytes)) {
        // Otherwise refusal() would still give the reason for an earlier GIF.
        m_refusal.clear();
        return false;
    }
    return splitBytes(bytes, usedAt);
}

bool AnimatedGif::splitBytes(const QByteArray &bytes, QSize usedAt)
{
    const GifCut cut(bytes);
    m_refusal = tooLarge(workOf(cut));
    if (!m_refusal.isEmpty())
        return false;
    std::vector<QImage> frames = decodeFrames(cut, usedAt);
    // Bytes that are no GIF end here too, with an empty refusal, since tooLarge finds nothing to
    // object to in them.
    if (frames.empty())
        return false;
    m_frames = std::move(frames);
    return true;
}
