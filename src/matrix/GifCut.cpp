#include "matrix/GifCut.h"
#include <algorithm>
#include <cstring>

namespace
{
const QByteArray Marker("\x00\x21\xF9", 3);
// A frame ended by the next marker's 00 21 keeps the 00 (its image's block terminator) and gets the
// trailer; the file's last frame stops before the file's last two bytes and gets both again.
constexpr char CutEnd[] = "\x3B";
constexpr char TailEnd[] = "\x00\x3B";
} // namespace

GifCut::Frame::Frame(const QByteArray &file, qsizetype headerEnd, qsizetype from, qsizetype to, const char *end, int endSize)
    : m_file(file), m_headerEnd(headerEnd), m_from(from), m_to(to), m_end(end), m_endSize(endSize)
{
}

uint8_t GifCut::Frame::at(qint64 at) const
{
    if (at < m_headerEnd)
        return uint8_t(m_file[qsizetype(at)]);
    at -= m_headerEnd;
    if (at < m_to - m_from)
        return uint8_t(m_file[qsizetype(m_from + at)]);
    return uint8_t(m_end[at - (m_to - m_from)]);
}

qint64 GifCut::Frame::copy(qint64 at, char *out, qint64 n) const
{
    // A read of nothing may come with no buffer at all.
    if (n <= 0)
        return 0;
    const struct {
        const char *data;
        qint64 size;
    } parts[] = {{m_file.constData(), m_headerEnd}, {m_file.constData() + m_from, m_to - m_from}, {m_end, m_endSize}};
    qint64 copied = 0;
    for (const auto &part : parts) {
        if (at >= part.size) {
            at -= part.size;
            continue;
        }
        const qint64 take = std::min(part.size - at, n - copied);
        std::memcpy(out + copied, part.data + at, size_t(take));
        copied += take;
        at = 0;
        if (copied == n)
            break;
    }
    return copied;
}

GifCut::GifCut(const QByteArray &file) : m_file(file)
{
    const qsizetype length = m_file.size();
    if (length == 0)
        return;
    const qsizetype first = m_file.indexOf(Marker);
    // The header ends with the first marker's 00 21; without a marker it is the first byte.
    m_headerEnd = first < 0 ? 1 : first + 2;
    qsizetype from = m_headerEnd; // the F9 label of the frame being cut
    while (count() < MaxFrames && first >= 0) {
        const qsizetype next = m_file.indexOf(Marker, from + 1);
        if (next < 0)
            break;
        m_pieces.push_back({from, next + 1, false});
        from = next + 2;
    }
    // What lies behind the last marker, less the file's last two bytes.
    if (count() < MaxFrames && from < length - 2)
        m_pieces.push_back({from, length - 2, true});
}

bool GifCut::isGif() const
{
    return GifHeader::hasSignature(m_file);
}

GifCut::Frame GifCut::frame(int index) const
{
    const Piece &piece = m_pieces.at(size_t(index));
    return piece.last ? Frame(m_file, m_headerEnd, piece.from, piece.to, TailEnd, 2)
                      : Frame(m_file, m_headerEnd, piece.from, piece.to, CutEnd, 1);
}

qint64 GifCut::bytesToRead() const
{
    qint64 total = 0;
    for (const Piece &piece : m_pieces)
        total += m_headerEnd + (piece.to - piece.from) + (piece.last ? 2 : 1);
    return total;
}

QByteArray GifCut::frameFile(int index) const
{
    const Frame one = frame(index);
    QByteArray bytes(qsizetype(one.size()), Qt::Uninitialized);
    one.copy(0, bytes.data(), one.size());
    return bytes;
}
