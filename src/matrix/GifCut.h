#pragma once
// An animated GIF's bytes cut apart at each frame's Graphic Control Extension, every frame left in
// place in the one file buffer. The cut works on the bytes: the header runs up to the first marker
// 00 21 (F9), and a frame is the header followed by the bytes from one marker's F9 label to the next
// marker, completed into a whole GIF (block terminator and trailer). A file without any marker is
// one frame. At most MaxFrames are cut, in the GIF's own order, the first included.
//
// A frame is never copied out: the reader is given it through GifFrameDevice, which reads the
// header, the frame's own bytes and its end where they lie. What matters for the bound is what the
// reader reads: the header once per frame, extension blocks and all (a GIF may put 16 MB of comment
// there and follow it with a thousand one-pixel frames), so bytesToRead() counts it that way, in
// arithmetic on the positions, before anything is read.
//
// A cut shares the file's bytes (QByteArray's own sharing): it may be handed to another thread and
// read there while this one keeps its copy.
#include "core/GifHeader.h"
#include <QByteArray>
#include <vector>

class GifCut
{
public:
    static constexpr int MaxFrames = 1024;

    // One frame read by position: the header, its own bytes, then its end.
    class Frame : public GifHeader::Bytes
    {
    public:
        Frame(const QByteArray &file, qsizetype headerEnd, qsizetype from, qsizetype to, const char *end, int endSize);
        qint64 size() const override { return m_headerEnd + (m_to - m_from) + m_endSize; }
        uint8_t at(qint64 at) const override;
        // Copies up to n bytes from position at into out; the number copied.
        qint64 copy(qint64 at, char *out, qint64 n) const;

    private:
        const QByteArray &m_file;
        qsizetype m_headerEnd, m_from, m_to;
        const char *m_end;
        int m_endSize;
    };

    GifCut() = default;
    // The frames of a GIF file's bytes. None when there are no bytes.
    explicit GifCut(const QByteArray &file);

    int count() const { return int(m_pieces.size()); }
    bool isEmpty() const { return m_pieces.empty(); }
    // Whether the file starts with a GIF signature: only then is it given to the GIF reader.
    bool isGif() const;
    Frame frame(int index) const;
    // What the reader reads for all frames together: every frame's header, own bytes and end.
    qint64 bytesToRead() const;
    // The frame as a file of its own (for tests: the reader is never given a copy).
    QByteArray frameFile(int index) const;

private:
    struct Piece {
        qsizetype from = 0, to = 0;
        bool last = false; // the tail: ended by the block terminator and trailer both
    };
    QByteArray m_file;
    qsizetype m_headerEnd = 0;
    std::vector<Piece> m_pieces;
};
