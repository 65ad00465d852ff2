#pragma once
// Reading a picture file within bounds. A few kilobytes can declare a picture of 65535 x 65535
// pixels, and a decoder allocates what the header says before it reads a pixel: so the size the
// decoder will make is reckoned from the header first (a GIF's from its blocks, see GifHeader: the
// GIF reader's own size() tells less than it makes) and a picture of more pixels than the caller
// allows, or with a side of 0, is refused; one within it is decoded at most at the size it is shown
// at (scaled down while decoding where the format's reader can, or cut to the part that shows), and
// the decoded image is held to those bounds again whatever its headers said. The format is decided
// from the bytes, never from the file's name. Reading touches nothing shared: any thread may read.
//
// The pixels kept do not bound the decoder's work, so the work is reckoned too, from the bytes,
// before the decoder starts, and a file beyond its budget is refused with a text saying why:
// - a JPEG by its scans: a progressive JPEG may carry thousands of scans of a few bytes each, and the
//   decoder passes over every block of the picture for each (49 KB took 4 s, 1.7 MB three minutes).
//   At most MaxJpegScans, counted as the scan markers in the file (libjpeg's progression scripts
//   make ten; encoders that tune them stay well under a hundred);
// - a GIF by the pixels its first image's LZW codes make, which the reader walks whether they land
//   in the picture or not: at most twice the picture's pixels and 65,536 more (GifHeader::codeWork).
// A read given a stop (a newer pick) ends at the decoder's next read of the file once it says so,
// with no picture: the file is read in pieces of a few kilobytes as the decoder goes.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

namespace PictureFile
{
// Pixels a picture of the matrix libraries or the layout's background may have: 4096 x 4096.
constexpr qint64 MaxPixels = 4096LL * 4096LL;
// A GIF at most 2048 x 2048, whatever the caller allows: Qt's GIF reader costs ten times what the
// others do per pixel (some 30 ns, and 4096 x 4096 took 2 s to list and show under the sanitizers).
constexpr qint64 MaxGifPixels = 2048LL * 2048LL;
// Scans a JPEG may have.
constexpr int MaxJpegScans = 100;

struct Options {
    qint64 maxPixels = MaxPixels;
    QSize fitIn;   // when valid: the picture scaled down (never up) to fit inside, keeping its shape
    QSize clipTo;  // when valid: only the part from the top left corner that fits
};

struct Read {
    QImage image;  // null when refused or unreadable
    QSize size;    // the size the decoder makes before any cut or scaling (invalid when none)
    QString refusal; // "" unless the picture has too many pixels or costs too much: then why, with the limit
    QString error;   // the reader's reason when it read nothing
};

// stop, when given, is asked as the decoder reads the file (on the reading thread): true ends the
// read, with no picture.
Read read(const QString &path, const Options &options = {}, const std::function<bool()> &stop = {});
// The picture scaled down (never up) to fit inside fitIn, within the default bounds; null when it
// cannot be read or is beyond them (or stop said so). For pictures shown small (labels, icons).
QImage fitted(const QString &path, QSize fitIn, const std::function<bool()> &stop = {});
// "  This picture is W x H pixels: the console takes at most N pixels (4096 x 4096)."
QString tooManyPixels(QSize size, qint64 maxPixels);
// "  This JPEG has N scans: …" and "  This GIF's codes make N pixels …", naming the budget.
QString tooManyScans(qint64 scans);
QString tooMuchCodeWork(qint64 pixels, QSize decoded);
} // namespace PictureFile
