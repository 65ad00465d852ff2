#pragma once
// The frames of an animated GIF file: cut apart at each frame's Graphic Control Extension (GifCut,
// the frames left in place in the one file buffer) and each decoded on its own by Qt's GIF reader
// from there. The frames keep the GIF's own order, the first included; their delays are not used
// (the playback's step times apply).
//
// What decoding would cost is reckoned first, before a byte is read by the reader or a pixel made,
// and a GIF beyond the limits is refused with a text naming them:
// - the bytes the reader reads for all frames together (each frame's header counted again,
//   extension blocks and all): at most MaxReadBytes, 32 MB. A GIF may put 16 MB of comment before
//   its first frame and follow it with 1,024 one-pixel frames: 16 GB to read, refused at once.
//   Besides those, a cut holds the file (at most MaxFileBytes) and a few positions per frame.
// - the pixels the reader makes: per frame the whole logical screen (a side of 0 taken from the
//   frame's far edge, as the reader does; GifHeader), at most MaxFramePixels (1024 x 1024), and for
//   all frames together at most MaxDecodedPixels (8,388,608).
// - the pixels each frame's LZW codes make, which the reader walks whether they land in the frame
//   or not (a megabyte of codes may make three billion): at most twice the frame's pixels and
//   65,536 more (GifHeader::codeWork), counted from the codes before the frame is decoded.
// Only a file that starts with a GIF signature is given to the reader. Each frame is reduced to
// the size it is used at as soon as it is decoded, so only one frame at its full size is ever held.
// Decoding touches nothing but its own data and may run on any thread.
//
// `MatrixLibraryFrames`: pictures squeezed onto a W x H `Picture` on the background colour, as one
// frame (a library picture) or as the frames of both animations (a GIF).
#include "matrix/GifCut.h"
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class AnimatedGif
{
public:
    static inline const QString NotFound = QStringLiteral("File not found.");
    static inline const QString ErrorTitle = QStringLiteral("File Error");
    static constexpr int MaxFrames = GifCut::MaxFrames;
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;
    // What the reader reads for all frames together, and the pixels it makes for one frame and for
    // all frames of a GIF together: well under a second of decoding even on a busy machine (Qt's GIF
    // reader takes some 30 ns a pixel, three times that when the machine is loaded; 128 Mpixels, the
    // earlier bound, took four seconds and more). A matrix shows a GIF at a few dozen pixels a side.
    static constexpr qint64 MaxReadBytes = 32 * 1024 * 1024;
    static constexpr qint64 MaxFramePixels = 1024LL * 1024LL;
    static constexpr qint64 MaxDecodedPixels = 8LL * 1024 * 1024;

    // What decoding a GIF's frames would cost, reckoned from the cut and the headers.
    struct Work {
        bool gif = false;        // the file starts with a GIF signature
        QSize screen;            // the logical screen
        int frames = 0;
        qint64 bytes = 0;        // read by the reader, all frames
        qint64 largestFrame = 0; // pixels
        qint64 total = 0;        // pixels, all frames (not reckoned when bytes are beyond the limit)
        // The first frame whose codes make more pixels than its budget (-1: none), and what they make.
        int codesBeyond = -1;
        qint64 codePixels = 0;
        QSize codeFrame;
    };

    static Work workOf(const GifCut &cut);
    // Why a GIF of that work is not decoded, naming the limits; "" when it may be (a file that is
    // no GIF is not decoded either, but is not too large).
    static QString tooLarge(const Work &work);
    // One frame decoded; a null image when it is no picture or beyond the frame limit.
    static QImage decodeFrame(const GifCut &cut, int index);
    // The frames decoded one at a time, each reduced to at most usedAt (when valid) at once; empty
    // when the file is no GIF, a frame does not decode, or stop (asked between frames) says so.
    static std::vector<QImage> decodeFrames(const GifCut &cut, QSize usedAt, const std::function<bool()> &stop = {});
    // The bytes of a GIF file, when it is a plain file of at most MaxFileBytes that can be read.
    static bool readFile(const QString &path, QByteArray *bytes);

    // The file read, cut and decoded. False (the frames kept as they were) when it is missing, too
    // large or a frame does not decode; refusal() then says why when it was beyond the limits.
    bool splitFile(const QString &path, QSize usedAt = {});
    // The same from bytes already read.
    bool splitBytes(const QByteArray &bytes, QSize usedAt = {});
    // Frames decoded elsewhere become this GIF's frames.
    void setFrames(std::vector<QImage> frames) { m_frames = std::move(frames); }
    const std::vector<QImage> &frames() const { return m_frames; }
    // TxtNroFrames: the number of frames of the last split.
    QString frameCountText() const { return QString::number(m_frames.size()); }
    // Why the last split was refused ("" when it was not refused for its size).
    const QString &refusal() const { return m_refusal; }

private:
    std::vector<QImage> m_frames;
    QString m_refusal;
};
