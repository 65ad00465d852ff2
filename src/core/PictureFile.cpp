#include "core/PictureFile.h"
#include "core/GifHeader.h"
#include "platform/EngineLock.h"
#include <QIODevice>
#include <QImageReader>
#include <QLocale>
#include <algorithm>
#include <cmath>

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
    const qint64 was = device->pos();
    const DeviceBytes bytes(*device);
    const std::optional<GifHeader::Layout> layout = GifHeader::hasSignature(bytes) ? GifHeader::layoutOf(bytes) : std::nullopt;
    device->seek(was);
    return layout ? GifHeader::decodedSize(*layout) : QSize();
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

QImage PictureFile::fitted(const QString &path, QSize fitIn)
{
    Options options;
    options.fitIn = fitIn;
    return read(path, options).image;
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

PictureFile::Read PictureFile::read(const QString &path, const Options &options)
{
    EngineLock::noteOpen("picture", path);
    Read result;
    QImageReader reader(path);
    // Decoded by the reader of the format the bytes are, whatever the file's name says.
    reader.setDecideFormatFromContent(true);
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
    reader.setAllocationLimit(allocationLimitMb(maxPixels));
    // Where the format's reader can, it decodes only the part shown or decodes scaled down; the
    // image is held to the bounds again once decoded, whatever the reader did.
    if (options.clipTo.isValid() && !QRect(QPoint(), options.clipTo).contains(QRect(QPoint(), result.size)))
        reader.setClipRect(QRect(QPoint(), options.clipTo) & QRect(QPoint(), result.size));
    else if (options.fitIn.isValid() &&
             (result.size.width() > options.fitIn.width() || result.size.height() > options.fitIn.height()))
        reader.setScaledSize(result.size.scaled(options.fitIn, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    result.image = withinBounds(reader.read(), options);
    if (result.image.isNull())
        result.error = reader.errorString();
    return result;
}
