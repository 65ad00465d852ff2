#include "matrix/AnimatedGif.h"
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <algorithm>

namespace
{
const QByteArray Marker("\x00\x21\xF9", 3);

// A frame file ended by the next marker's 00 21: the 21 is the next frame's, not this one's.
QByteArray completeCut(QByteArray frame)
{
    frame.chop(1);
    frame.append('\x3B');
    return frame;
}

// The last frame stops where the file's block terminator and trailer were: both are added again.
QByteArray completeTail(QByteArray frame)
{
    frame.append('\x00');
    frame.append('\x3B');
    return frame;
}

int word(const QByteArray &bytes, qsizetype at)
{
    return uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8);
}

// The logical screen of a GIF's header; empty when it has none.
QSize screenOf(const QByteArray &gif)
{
    if (gif.size() < 13 || !gif.startsWith("GIF"))
        return {};
    return QSize(word(gif, 6), word(gif, 8));
}

// The size of the first image a GIF holds, found by walking its blocks (the colour table, the
// extensions and their sub-blocks); empty when it holds none before its end or its trailer.
QSize firstImageOf(const QByteArray &gif)
{
    if (gif.size() < 13 || !gif.startsWith("GIF"))
        return {};
    const uint8_t packed = uint8_t(gif[10]);
    qsizetype at = 13 + ((packed & 0x80) ? qsizetype(3) << ((packed & 7) + 1) : 0);
    while (at < gif.size()) {
        const uint8_t block = uint8_t(gif[at]);
        if (block == 0x2C)
            return at + 9 <= gif.size() ? QSize(word(gif, at + 5), word(gif, at + 7)) : QSize();
        if (block != 0x21)
            return {};
        at += 2; // the introducer and the label, then the sub-blocks up to an empty one
        while (at < gif.size()) {
            const int length = uint8_t(gif[at]);
            at += 1 + length;
            if (length == 0)
                break;
        }
    }
    return {};
}

qint64 pixelsOf(QSize size)
{
    return size.isValid() ? qint64(size.width()) * size.height() : 0;
}

// A frame larger than it is used at, squeezed to that size as the matrix frames squeeze it.
QImage reduced(QImage frame, QSize usedAt)
{
    if (!usedAt.isValid() || usedAt.isEmpty() || (frame.width() <= usedAt.width() && frame.height() <= usedAt.height()))
        return frame;
    const QSize size = frame.size().boundedTo(usedAt);
    QImage small(size, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    QPainter painter(&small);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(), size), frame);
    return small;
}
} // namespace

std::vector<QByteArray> AnimatedGif::split(const QByteArray &bytes)
{
    std::vector<QByteArray> frames;
    const qsizetype length = bytes.size();
    if (length == 0)
        return frames;
    const qsizetype first = bytes.indexOf(Marker);
    // The header ends with the first marker's 00 21; without a marker it is the first byte.
    const QByteArray header = first < 0 ? bytes.left(1) : bytes.left(first + 2);
    qsizetype from = first < 0 ? 1 : first + 2; // the F9 label of the frame being cut
    while (int(frames.size()) < MaxFrames && first >= 0) {
        const qsizetype next = bytes.indexOf(Marker, from + 1);
        if (next < 0)
            break;
        frames.push_back(completeCut(header + bytes.mid(from, next + 2 - from)));
        from = next + 2;
    }
    // What lies behind the last marker, less the file's last two bytes.
    if (int(frames.size()) < MaxFrames && from < length - 2)
        frames.push_back(completeTail(header + bytes.mid(from, length - 2 - from)));
    return frames;
}

AnimatedGif::Work AnimatedGif::workOf(const std::vector<QByteArray> &frameFiles)
{
    Work work;
    work.frames = int(frameFiles.size());
    if (!frameFiles.empty())
        work.screen = screenOf(frameFiles.front());
    for (const QByteArray &frame : frameFiles) {
        const qint64 pixels = std::max(pixelsOf(screenOf(frame)), pixelsOf(firstImageOf(frame)));
        work.largestFrame = std::max(work.largestFrame, pixels);
        work.total += pixels;
    }
    return work;
}

QString AnimatedGif::tooLarge(const Work &work)
{
    if (work.largestFrame <= MaxFramePixels && work.total <= MaxDecodedPixels)
        return {};
    const QLocale c(QLocale::English, QLocale::UnitedStates); // 134,217,728
    return QStringLiteral("  This GIF is too large: %1 frames of %2 x %3 pixels. The Matrix takes GIFs of at most "
                          "4096 x 4096 pixels a frame and %4 pixels in all frames together.")
        .arg(work.frames)
        .arg(work.screen.width())
        .arg(work.screen.height())
        .arg(c.toString(MaxDecodedPixels));
}

QImage AnimatedGif::decodeFrame(const QByteArray &frameFile)
{
    QBuffer buffer;
    buffer.setData(frameFile);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    const QSize size = reader.size();
    if (!size.isValid() || pixelsOf(size) > MaxFramePixels || pixelsOf(firstImageOf(frameFile)) > MaxFramePixels)
        return {};
    return reader.read();
}

std::vector<QImage> AnimatedGif::decodeFrames(const std::vector<QByteArray> &frameFiles, QSize usedAt,
                                              const std::function<bool()> &stop)
{
    std::vector<QImage> frames;
    frames.reserve(frameFiles.size());
    for (const QByteArray &frameFile : frameFiles) {
        if (stop && stop())
            return {};
        QImage image = decodeFrame(frameFile);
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
    return bytes->size() == info.size();
}

bool AnimatedGif::splitFile(const QString &path, QSize usedAt)
{
    QByteArray bytes;
    if (!readFile(path, &bytes)) {
        m_refusal.clear();
        return false;
    }
    return splitBytes(bytes, usedAt);
}

bool AnimatedGif::splitBytes(const QByteArray &bytes, QSize usedAt)
{
    const std::vector<QByteArray> frameFiles = split(bytes);
    m_refusal = tooLarge(workOf(frameFiles));
    if (!m_refusal.isEmpty())
        return false;
    std::vector<QImage> frames = decodeFrames(frameFiles, usedAt);
    if (frames.empty())
        return false;
    m_frames = std::move(frames);
    return true;
}
