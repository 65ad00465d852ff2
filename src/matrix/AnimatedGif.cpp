#include "matrix/AnimatedGif.h"
#include <QBuffer>
#include <QFile>
#include <QImageReader>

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

QImage AnimatedGif::decodeFrame(const QByteArray &frameFile)
{
    QBuffer buffer;
    buffer.setData(frameFile);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > 4096LL * 4096LL)
        return {};
    return reader.read();
}

bool AnimatedGif::splitFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.exists() || file.size() > MaxFileBytes || !file.open(QIODevice::ReadOnly))
        return false;
    return splitBytes(file.readAll());
}

bool AnimatedGif::splitBytes(const QByteArray &bytes)
{
    std::vector<QImage> frames;
    for (const QByteArray &frameFile : split(bytes)) {
        QImage image = decodeFrame(frameFile);
        if (image.isNull())
            return false;
        frames.push_back(std::move(image));
    }
    if (frames.empty())
        return false;
    m_frames = std::move(frames);
    return true;
}
