#pragma once
// The frames of an animated GIF file, cut apart at each frame's Graphic Control Extension and each
// decoded on its own by Qt's GIF reader, from memory. The cut works on the bytes: the header runs up
// to the first marker 00 21 (F9), and each frame file is the header followed by the bytes from one
// marker's F9 label to the next marker, completed into a whole GIF (block terminator and trailer).
// A file without any marker is one frame. The frames keep the GIF's own order, the first included;
// their delays are not used (the playback's step times apply).
//
// A GIF cut at each frame's Graphic Control Extension (00 21 F9) into one-frame GIFs, each
// completed with its trailer and decoded from memory by Qt's GIF reader; every frame kept, the
// first included. `MatrixLibraryFrames`: pictures squeezed onto a W x H `Picture` on the background
// colour, as one frame (a library picture) or as the frames of both animations (a GIF).
#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

class AnimatedGif
{
public:
    static inline const QString NotFound = QStringLiteral("File not found.");
    static inline const QString ErrorTitle = QStringLiteral("File Error");
    // More frames than this are not cut (each frame file repeats the header).
    static constexpr int MaxFrames = 1024;
    static constexpr qint64 MaxFileBytes = 16 * 1024 * 1024;

    // The one-frame GIF files of a GIF's bytes, each complete with its trailer. Empty for no bytes.
    static std::vector<QByteArray> split(const QByteArray &bytes);
    // One frame file decoded; a null image when it is no picture.
    static QImage decodeFrame(const QByteArray &frameFile);

    // The file read, cut and decoded. False (the frames kept as they were) when it is missing, too
    // large or a frame does not decode.
    bool splitFile(const QString &path);
    // The same from bytes already read.
    bool splitBytes(const QByteArray &bytes);
    const std::vector<QImage> &frames() const { return m_frames; }
    // TxtNroFrames: the number of frames of the last split.
    QString frameCountText() const { return QString::number(m_frames.size()); }

private:
    std::vector<QImage> m_frames;
};
