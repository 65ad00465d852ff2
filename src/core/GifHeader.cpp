#include "core/GifHeader.h"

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
