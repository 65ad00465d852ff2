#pragma once
// What a GIF's headers make Qt's GIF reader decode, read before a pixel is: the signature, the
// logical screen and the first image's place, found by walking the blocks (colour tables,
// extensions and their sub-blocks) the way the reader walks them. The reader makes one image for a
// GIF, of the logical screen's size, and takes a side the screen gives as 0 from the first image's
// far edge (left + width, top + height): so a 43-byte file with a 65,535 x 0 screen makes a
// 65,535 x 1 picture although the reader's size() says 1 x 1. The reader itself does not look at
// the signature when it is told the format: only a file that starts "GIF87a" or "GIF89a" is one.
//
// The walk reads the bytes by position and skips every sub-block by its length, so it costs the
// number of blocks, never a copy. Every position is checked against the size.
//
// What the reader's decoding of an image costs is not told by its size: the reader decodes every
// LZW code of the image's data and walks each code's whole string, pixels past the image's end and
// off the screen included, until the end code or the data's end. A code may stand for 4,095 pixels,
// so a megabyte of codes can make three billion pixels for a 1,024 x 1,024 screen. codeWork reckons
// them without decoding a pixel: it follows the codes as the reader reads them (their widths, the
// clear and end codes, the table growing) keeping only each table entry's length, and counts the
// pixels the reader would walk (where the reader would give up, the count stops; an entry whose
// string the reader cannot tell is counted as the longest it walks before it gives up).
#include <QByteArray>
#include <QRect>
#include <QSize>
#include <optional>

namespace GifHeader
{
// A GIF's bytes read by position: a file in memory, a file on the disk, or a frame put together
// from pieces of one file.
class Bytes
{
public:
    virtual ~Bytes() = default;
    virtual qint64 size() const = 0;
    // The byte at 0 <= at < size().
    virtual uint8_t at(qint64 at) const = 0;
};

// Bytes that lie whole in memory.
class ArrayBytes : public Bytes
{
public:
    explicit ArrayBytes(const QByteArray &bytes) : m_bytes(bytes) {}
    qint64 size() const override { return m_bytes.size(); }
    uint8_t at(qint64 at) const override { return uint8_t(m_bytes[qsizetype(at)]); }

private:
    const QByteArray &m_bytes;
};

struct Layout {
    QSize screen;      // the logical screen as the header gives it (a side may be 0)
    QRect firstImage;  // the first image descriptor's place and size
    qint64 imageAt = 0; // where the first image descriptor begins
};

// "GIF87a" or "GIF89a" at the start.
bool hasSignature(const Bytes &gif);
bool hasSignature(const QByteArray &head);
// The screen and the first image the reader would decode; nothing when the bytes hold no image
// descriptor before their end, their trailer or a block the reader stops at (the signature is not
// looked at: the caller decides whether the bytes are a GIF).
std::optional<Layout> layoutOf(const Bytes &gif);
// The size of the image the reader makes for that layout (a side may come out 0: no picture).
QSize decodedSize(const Layout &layout);

// What the reader's decoding of the first image walks: its codes and the pixels they make.
struct CodeWork {
    qint64 codes = 0;
    qint64 pixels = 0;
};
CodeWork codeWork(const Bytes &gif, const Layout &layout);
// The pixels an image's codes may make before the reader is not given it: twice the pixels of the
// picture it makes, and this many more (a GIF encoder's codes make exactly the image's pixels).
constexpr qint64 CodeWorkSlack = 65536;
qint64 codeWorkBudget(QSize decoded);
} // namespace GifHeader
