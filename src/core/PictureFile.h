#pragma once
// Reading a picture file within bounds. A few kilobytes can declare a picture of 65535 x 65535
// pixels, and a decoder allocates what the header says before it reads a pixel: so the size the
// decoder will make is reckoned from the header first (a GIF's from its blocks, see GifHeader: the
// GIF reader's own size() tells less than it makes) and a picture of more pixels than the caller
// allows, or with a side of 0, is refused; one within it is decoded at most at the size it is shown
// at (scaled down while decoding where the format's reader can, or cut to the part that shows), and
// the decoded image is held to those bounds again whatever its headers said. The format is decided
// from the bytes, never from the file's name. Reading touches nothing shared: any thread may read.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

namespace PictureFile
{
// Pixels a picture of the matrix libraries or the layout's background may have: 4096 x 4096.
constexpr qint64 MaxPixels = 4096LL * 4096LL;
// A GIF at most 2048 x 2048, whatever the caller allows: Qt's GIF reader costs ten times what the
// others do per pixel (some 30 ns, and 4096 x 4096 took 2 s to list and show under the sanitizers).
constexpr qint64 MaxGifPixels = 2048LL * 2048LL;

struct Options {
    qint64 maxPixels = MaxPixels;
    QSize fitIn;   // when valid: the picture scaled down (never up) to fit inside, keeping its shape
    QSize clipTo;  // when valid: only the part from the top left corner that fits
};

struct Read {
    QImage image;  // null when refused or unreadable
    QSize size;    // the size the decoder makes before any cut or scaling (invalid when none)
    QString refusal; // "" unless the picture has too many pixels: then why, with the limit
    QString error;   // the reader's reason when it read nothing
};

Read read(const QString &path, const Options &options = {});
// The picture scaled down (never up) to fit inside fitIn, within the default bounds; null when it
// cannot be read or is beyond them. For pictures shown small (labels, icons).
QImage fitted(const QString &path, QSize fitIn);
// "  This picture is W x H pixels: the console takes at most N pixels (4096 x 4096)."
QString tooManyPixels(QSize size, qint64 maxPixels);
} // namespace PictureFile
