#include "core/PictureFile.h"
#include "core/GifHeader.h"
#include "platform/EngineLock.h"
#include <QFile>
#include <QIODevice>
#include <QImageReader>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <optional>

namespace
{
// A file's bytes read by position for the GIF walk, a piece at a time: the walk skips sub-blocks
// forward, so a piece is read once.
class DeviceBytes : public GifHeader::Bytes
{
public:
    explicit DeviceBytes(QIODevice &device) : m_device(device), m_size(device.size()) {}
    qint64 size() const override { return m_size; }
    uint8_t at(qint64 at) const override
    {
        if (at < m_start || at >= m_start + m_piece.size()) {
            m_piece.clear();
            if (m_device.seek(at))
                m_piece = m_device.read(Piece);
            m_start = at;
            if (m_piece.isEmpty())
                return 0; // a file that shrank under us reads as ends of blocks
        }
        return uint8_t(m_piece[qsizetype(at - m_start)]);
    }

private:
    static constexpr qint64 Piece = 64 * 1024;
    QIODevice &m_device;
    qint64 m_size;
    mutable QByteArray m_piece;
    mutable qint64 m_start = 0;
};

// The file as the decoder reads it: a piece at a time, the caller's stop asked before each, so that
// a newer pick ends the decoding of an older within a piece's work.
class StoppableFile : public QFile
{
public:
    StoppableFile(const QString &path, const std::function<bool()> &stop) : QFile(path), m_stop(stop) {}

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_stop && m_stop())
            return -1;
        return QFile::readData(data, std::min(maxSize, Piece));
    }

private:
    static constexpr qint64 Piece = 16 * 1024;
    const std::function<bool()> &m_stop;
};

// The GIF's first image as the reader walks it, read from the device and put back where it was;
// nothing when the bytes hold no image.
std::optional<GifHeader::Layout> gifLayout(QIODevice &device)
{
    const qint64 was = device.pos();
    const DeviceBytes bytes(device);
    std::optional<GifHeader::Layout> layout = GifHeader::hasSignature(bytes) ? GifHeader::layoutOf(bytes) : std::nullopt;
    device.seek(was);
    return layout;
}

// The size the decoder will make. A GIF's is reckoned from its blocks (the reader's own size() tells
// the first image's size, but the reader makes an image of the whole screen, a side of 0 taken from
// the first image's far edge); any other format's is what its reader tells. Invalid when the file
// holds no picture.
QSize decodedSize(QImageReader &reader)
{
    if (reader.format() != "gif")
        return reader.size();
    QIODevice *device = reader.device();
    if (!device || device->isSequential())
        return {};
    const std::optional<GifHeader::Layout> layout = gifLayout(*device);
    return layout ? GifHeader::decodedSize(*layout) : QSize();
}

// The scan markers (FF DA) in a JPEG's bytes, counted up to one past `most`. Entropy-coded data
// never holds FF DA (an FF there is followed by 00 or a restart number), so every scan the decoder
// reads is counted; a marker inside a metadata segment is counted too, which only errs on the safe side.
qint64 jpegScans(QIODevice &device, qint64 most)
{
    const qint64 was = device.pos();
    device.seek(0);
    qint64 scans = 0;
    bool afterFF = false;
    while (scans <= most) {
        const QByteArray piece = device.read(64 * 1024);
        if (piece.isEmpty())
            break;
        for (const char c : piece) {
            if (afterFF && uchar(c) == 0xDA)
                ++scans;
            afterFF = uchar(c) == 0xFF;
        }
    }
    device.seek(was);
    return scans;
}

// Why the decoding would cost more than its budget; "" when it would not.
QString beyondWorkBudget(QImageReader &reader, QSize decoded)
{
    QIODevice *device = reader.device();
    if (!device || device->isSequential())
        return {};
    if (reader.format() == "jpeg") {
        const qint64 scans = jpegScans(*device, PictureFile::MaxJpegScans);
        return scans > PictureFile::MaxJpegScans ? PictureFile::tooManyScans(scans) : QString();
    }
    if (reader.format() != "gif")
        return {};
    const std::optional<GifHeader::Layout> layout = gifLayout(*device);
    if (!layout)
        return {};
    const qint64 was = device->pos();
    const GifHeader::CodeWork work = GifHeader::codeWork(DeviceBytes(*device), *layout);
    device->seek(was);
    return work.pixels > GifHeader::codeWorkBudget(decoded) ? PictureFile::tooMuchCodeWork(work.pixels, decoded)
                                                             : QString();
}

// The image as it may be kept, whatever its header said: cut to clipTo, or scaled down into fitIn.
QImage withinBounds(QImage image, const PictureFile::Options &options)
{
    if (image.isNull())
        return image;
    if (options.clipTo.isValid()) {
        if (image.width() > options.clipTo.width() || image.height() > options.clipTo.height())
            image = image.copy(QRect(QPoint(), image.size().boundedTo(options.clipTo)));
    } else if (options.fitIn.isValid() && !options.fitIn.isEmpty() &&
               (image.width() > options.fitIn.width() || image.height() > options.fitIn.height())) {
        image = image.scaled(image.size().scaled(options.fitIn, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

// The decoder's allocation bound, in whole megabytes: the pixels allowed at four bytes each, so
// that an image the headers did not announce is refused by the decoder itself.
int allocationLimitMb(qint64 pixels)
{
    return int(std::min<qint64>((pixels * 4 + 1024 * 1024 - 1) / (1024 * 1024) + 1, 1 << 20));
}
} // namespace

QImage PictureFile::fitted(const QString &path, QSize fitIn, const std::function<bool()> &stop)
{
    Options options;
    options.fitIn = fitIn;
    return read(path, options, stop).image;
}

QString PictureFile::tooManyScans(qint64 scans)
{
    return QStringLiteral("  This JPEG has %1 scans: the console decodes JPEGs of at most %2 scans, each scan a pass "
                          "over the whole picture.")
        .arg(scans > MaxJpegScans ? QStringLiteral("more than %1").arg(MaxJpegScans) : QString::number(scans))
        .arg(MaxJpegScans);
}

QString PictureFile::tooMuchCodeWork(qint64 pixels, QSize decoded)
{
    const QLocale c(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("  This GIF's codes make %1 pixels for a picture of %2 x %3: the console decodes at most "
                          "twice a picture's pixels and %4 more (%5 here).")
        .arg(c.toString(pixels))
        .arg(decoded.width())
        .arg(decoded.height())
        .arg(c.toString(GifHeader::CodeWorkSlack))
        .arg(c.toString(GifHeader::codeWorkBudget(decoded)));
}

QString PictureFile::tooManyPixels(QSize size, qint64 maxPixels)
{
    const int side = int(std::sqrt(double(maxPixels)));
    return QStringLiteral("  This picture is %1 x %2 pixels: the console takes at most %3 pixels (%4 x %4).")
        .arg(size.width())
        .arg(size.height())
        .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(maxPixels))
        .arg(side);
}

PictureFile::Read PictureFile::read(const QString &path, const Options &options, const std::function<bool()> &stop)
{
    EngineLock::noteOpen("picture", path);
    Read result;
    StoppableFile file(path, stop);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        result.error = file.exists() ? file.errorString() : QStringLiteral("File not found");
        return result;
    }
    // Decoded by the reader of the format the bytes are, whatever the file's name says.
    QImageReader reader(&file);
    result.size = decodedSize(reader);
    if (!result.size.isValid() || result.size.isEmpty()) {
        result.size = {};
        result.error = reader.errorString();
        return result;
    }
    const qint64 maxPixels = reader.format() == "gif" ? std::min(options.maxPixels, MaxGifPixels) : options.maxPixels;
    if (qint64(result.size.width()) * result.size.height() > maxPixels) {
        result.refusal = tooManyPixels(result.size, maxPixels);
        return result;
    }
    result.refusal = beyondWorkBudget(reader, result.size);
    if (!result.refusal.isEmpty())
        return result;
    reader.setAllocationLimit(allocationLimitMb(maxPixels));
    // Where the format's reader can, it decodes only the part shown or decodes scaled down; the
    // image is held to the bounds again once decoded, whatever the reader did.
    if (options.clipTo.isValid() && !QRect(QPoint(), options.clipTo).contains(QRect(QPoint(), result.size)))
        reader.setClipRect(QRect(QPoint(), options.clipTo) & QRect(QPoint(), result.size));
    else if (options.fitIn.isValid() &&
             (result.size.width() > options.fitIn.width() || result.size.height() > options.fitIn.height()))
        reader.setScaledSize(result.size.scaled(options.fitIn, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    result.image = withinBounds(reader.read(), options);
    if (stop && stop())
        result.image = QImage(); // what a stopped read made is cut short
    if (result.image.isNull())
        result.error = reader.errorString();
    return result;
}
