#include "core/PictureFile.h"
#include <QIODevice>
#include <QImageReader>
#include <QLocale>
#include <cmath>

namespace
{
// The size a reader will make: for a GIF its logical screen (the reader tells the first image's
// own size, but makes an image of the whole screen), else what the reader tells.
QSize declaredSize(QImageReader &reader)
{
    const QSize told = reader.size();
    if (reader.format() != "gif" || !reader.device())
        return told;
    const QByteArray head = reader.device()->peek(10);
    if (head.size() < 10)
        return told;
    const QSize screen(uint8_t(head[6]) | (uint8_t(head[7]) << 8), uint8_t(head[8]) | (uint8_t(head[9]) << 8));
    if (!told.isValid())
        return told;
    return qint64(screen.width()) * screen.height() >= qint64(told.width()) * told.height() ? screen : told;
}
} // namespace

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
    Read result;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    result.size = declaredSize(reader);
    if (!result.size.isValid()) {
        result.error = reader.errorString();
        return result;
    }
    if (qint64(result.size.width()) * result.size.height() > options.maxPixels) {
        result.refusal = tooManyPixels(result.size, options.maxPixels);
        return result;
    }
    if (options.clipTo.isValid() && !QRect(QPoint(), options.clipTo).contains(QRect(QPoint(), result.size)))
        reader.setClipRect(QRect(QPoint(), options.clipTo) & QRect(QPoint(), result.size));
    else if (options.fitIn.isValid() &&
             (result.size.width() > options.fitIn.width() || result.size.height() > options.fitIn.height()))
        reader.setScaledSize(result.size.scaled(options.fitIn, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    result.image = reader.read();
    if (result.image.isNull())
        result.error = reader.errorString();
    return result;
}
