#pragma once
// The frames of an animated GIF file, cut apart at each frame's Graphic Control Extension and each
// decoded on its own by Qt's GIF reader, from memory. The cut works on the bytes: the header runs up
// to the first marker 00 21 (F9), and each frame file is the header followed by the bytes from one
// marker's F9 label to the next marker, completed into a whole GIF (block terminator and trailer).
// A file without any marker is one frame. The frames keep the GIF's own order, the first included;
// their delays are not used (the playback's step times apply).
//
// A few kilobytes of GIF can declare a 4096 x 4096 screen and a thousand frames, and the reader
// makes an image of the whole screen for each: so what a split would decode is reckoned from the
// headers first and a GIF beyond the limits is refused with a text naming them; each frame is
// reduced to the size it is used at as soon as it is decoded, so only one frame at its full size is
// ever held. Decoding touches nothing but its own data and may run on any thread.
//
// A GIF cut at each frame's Graphic Control Extension (00 21 F9) into one-frame GIFs, each
// completed with its trailer and decoded from memory by Qt's GIF reader; every frame kept, the
// first included. `MatrixLibraryFrames`: pictures squeezed onto a W x H `Picture` on the background
// colour, as one frame (a library picture) or as the frames of both animations (a GIF).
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
    // More frames than this are not cut (each frame file repeats the header).
    static constexpr int MaxFrames = 1024;
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;
    // Pixels the reader makes for one frame (the screen, or the frame's own image when larger) and
    // for all frames of a split together: about a second of decoding.
    static constexpr qint64 MaxFramePixels = 4096LL * 4096LL;
    static constexpr qint64 MaxDecodedPixels = 128LL * 1024 * 1024;

    // What decoding a GIF's frame files would make, read from their headers.
    struct Work {
        QSize screen;          // the logical screen
        int frames = 0;
        qint64 largestFrame = 0; // pixels
        qint64 total = 0;        // pixels, all frames
    };

    // The one-frame GIF files of a GIF's bytes, each complete with its trailer. Empty for no bytes.
    static std::vector<QByteArray> split(const QByteArray &bytes);
    static Work workOf(const std::vector<QByteArray> &frameFiles);
    // Why a GIF of that work is not decoded, naming the limits; "" when it may be.
    static QString tooLarge(const Work &work);
    // One frame file decoded; a null image when it is no picture or beyond the frame limit.
    static QImage decodeFrame(const QByteArray &frameFile);
    // The frames decoded one at a time, each reduced to at most usedAt (when valid) at once; empty
    // when a frame does not decode, or when stop (asked between frames) says so.
    static std::vector<QImage> decodeFrames(const std::vector<QByteArray> &frameFiles, QSize usedAt,
                                            const std::function<bool()> &stop = {});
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
