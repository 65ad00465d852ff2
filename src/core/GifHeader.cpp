#include "core/GifHeader.h"
#include <algorithm>
#include <array>

namespace
{
constexpr qint64 ScreenEnd = 13; // the signature and the logical screen descriptor
constexpr uint8_t ImageIntroducer = 0x2C, ExtensionIntroducer = 0x21;
constexpr uint8_t GraphicControlLabel = 0xF9, ApplicationLabel = 0xFF;

int word(const GifHeader::Bytes &gif, qint64 at)
{
    return gif.at(at) | (gif.at(at + 1) << 8);
}

// The position after a run of sub-blocks ended by an empty one (the size when the bytes end first).
qint64 afterSubBlocks(const GifHeader::Bytes &gif, qint64 at)
{
    const qint64 size = gif.size();
    while (at < size) {
        const int length = gif.at(at);
        at += 1 + length;
        if (length == 0)
            return at;
    }
    return size;
}
} // namespace

bool GifHeader::hasSignature(const Bytes &gif)
{
    if (gif.size() < 6)
        return false;
    QByteArray head(6, '\0');
    for (int i = 0; i < 6; ++i)
        head[i] = char(gif.at(i));
    return hasSignature(head);
}

bool GifHeader::hasSignature(const QByteArray &head)
{
    return head.startsWith("GIF87a") || head.startsWith("GIF89a");
}

std::optional<GifHeader::Layout> GifHeader::layoutOf(const Bytes &gif)
{
    const qint64 size = gif.size();
    if (size < ScreenEnd)
        return std::nullopt;
    Layout layout;
    layout.screen = QSize(word(gif, 6), word(gif, 8));
    const uint8_t packed = gif.at(10);
    qint64 at = ScreenEnd + ((packed & 0x80) ? 3 * (qint64(2) << (packed & 7)) : 0);
    while (at < size) {
        const uint8_t introducer = gif.at(at);
        if (introducer == ImageIntroducer) {
            // The reader makes its image once it has the descriptor's nine bytes.
            if (at + 10 > size)
                return std::nullopt;
            layout.firstImage = QRect(word(gif, at + 1), word(gif, at + 3), word(gif, at + 5), word(gif, at + 7));
            layout.imageAt = at;
            return layout;
        }
        if (introducer != ExtensionIntroducer || at + 2 >= size)
            return std::nullopt; // the trailer, or a block the reader stops at
        const uint8_t label = gif.at(at + 1);
        at += 2;
        // The reader takes a control or application extension's first sub-block as the extension's
        // own, an empty one too, and only then looks for the end of the sub-blocks.
        if (label == GraphicControlLabel || label == ApplicationLabel)
            at += 1 + gif.at(at);
        at = afterSubBlocks(gif, at);
    }
    return std::nullopt;
}

QSize GifHeader::decodedSize(const Layout &layout)
{
    const QRect &image = layout.firstImage;
    return QSize(layout.screen.width() > 0 ? layout.screen.width() : image.left() + image.width(),
                 layout.screen.height() > 0 ? layout.screen.height() : image.top() + image.height());
}

namespace
{
constexpr int MaxLzwBits = 12;
constexpr int TableSize = 1 << MaxLzwBits;
// The reader gives up on a string longer than its stack.
constexpr qint64 LongestString = 2 * TableSize;

// The reader's LZW state, each table entry kept as the length of its string only. The widths, the
// table's growth and the clear code's effect follow the reader's own rules, so that the codes are
// read at the widths the reader reads them.
class CodeCounter
{
public:
    explicit CodeCounter(int leastBits) : m_leastBits(leastBits), m_clear(1 << leastBits)
    {
        m_length.fill(LongestString);
        restart();
    }
    // Takes one byte of image data; false once the reader would read no more codes.
    bool take(uint8_t byte)
    {
        m_accum |= uint32_t(byte) << m_bits;
        m_bits += 8;
        while (m_bits >= m_codeSize) {
            const int code = int(m_accum & ((1u << m_codeSize) - 1));
            m_bits -= m_codeSize;
            m_accum >>= m_codeSize;
            ++work.codes;
            if (!follow(code))
                return false;
        }
        return true;
    }
    GifHeader::CodeWork work;

private:
    const int m_leastBits, m_clear;
    int m_codeSize = 0, m_maxCodeSize = 0, m_maxCode = 0, m_oldCode = 0;
    bool m_needFirst = true;
    uint32_t m_accum = 0;
    int m_bits = 0;
    std::array<qint64, 2 * TableSize> m_length{};

    void restart()
    {
        m_codeSize = m_leastBits + 1;
        m_maxCodeSize = 2 * m_clear;
        m_maxCode = m_clear + 2;
    }
    // The length of the string a code stands for now (the reader walks it from the table).
    qint64 lengthOf(int code) const
    {
        if (code < m_clear + 2)
            return 1;
        return code < m_maxCode ? m_length[size_t(code)] : LongestString;
    }
    bool follow(int code)
    {
        if (code == m_clear) {
            if (!m_needFirst)
                restart();
            m_needFirst = true;
            return true;
        }
        if (code == m_clear + 1)
            return false; // the end code: the reader reads no further codes of this image
        if (m_needFirst) {
            ++work.pixels;
            m_oldCode = code;
            m_needFirst = false;
            return true;
        }
        qint64 made = 0;
        int walked = code;
        if (code >= m_maxCode) { // the string of the code before and its first pixel again
            made = 1;
            walked = m_oldCode;
        }
        if (walked >= m_clear + 2 && walked >= m_maxCode)
            return false; // the reader gives up
        made = std::min(made + lengthOf(walked), LongestString);
        work.pixels += made;
        if (m_maxCode < TableSize) {
            m_length[size_t(m_maxCode)] = std::min(lengthOf(m_oldCode) + 1, LongestString);
            ++m_maxCode;
            if (m_maxCode >= m_maxCodeSize && m_maxCodeSize < TableSize) {
                m_maxCodeSize *= 2;
                ++m_codeSize;
            }
        }
        m_oldCode = code;
        return true;
    }
};
} // namespace

GifHeader::CodeWork GifHeader::codeWork(const Bytes &gif, const Layout &layout)
{
    const qint64 size = gif.size();
    qint64 at = layout.imageAt + 9; // the descriptor's packed byte
    if (at >= size)
        return {};
    const uint8_t packed = gif.at(at);
    at += 1 + ((packed & 0x80) ? 3 * (qint64(2) << (packed & 7)) : 0);
    if (at >= size || gif.at(at) > MaxLzwBits)
        return {}; // the reader decodes nothing
    CodeCounter counter(gif.at(at));
    ++at;
    while (at < size) {
        const int length = gif.at(at++);
        if (length == 0)
            break;
        const qint64 end = std::min(size, at + length);
        for (; at < end; ++at)
            if (!counter.take(gif.at(at)))
                return counter.work;
    }
    return counter.work;
}

qint64 GifHeader::codeWorkBudget(QSize decoded)
{
    return 2 * qint64(std::max(decoded.width(), 0)) * std::max(decoded.height(), 0) + CodeWorkSlack;
}
