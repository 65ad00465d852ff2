#pragma once
// Small GIF files made in code for the tests: a four-colour global palette (its last colour black,
// so that the colour table ends in 00 before the first frame's extension), full-screen frames given
// as palette indices, each with or without a Graphic Control Extension. The image data is LZW coded
// with a clear code every two pixels, so the code size never grows past three bits.
#include <QByteArray>
#include <QRgb>
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace gifbuilder
{
inline const std::array<QRgb, 4> Palette{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(0, 0, 0)};

struct Frame {
    std::vector<uint8_t> indices; // width x height palette indices, row by row
    bool control = true;          // with a Graphic Control Extension
};

inline void word(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

inline QByteArray imageData(const std::vector<uint8_t> &indices)
{
    std::vector<int> codes;
    for (size_t i = 0; i < indices.size(); ++i) {
        if (i % 2 == 0)
            codes.push_back(4); // clear
        codes.push_back(indices[i]);
    }
    codes.push_back(5); // end of information
    QByteArray packed;
    uint32_t bits = 0;
    int count = 0;
    for (int code : codes) {
        bits |= uint32_t(code) << count;
        count += 3;
        while (count >= 8) {
            packed.append(char(bits & 0xFF));
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        packed.append(char(bits & 0xFF));
    QByteArray out;
    out.append(char(2)); // minimum code size
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append(char(0));
    return out;
}

inline QByteArray make(int width, int height, const std::vector<Frame> &frames)
{
    QByteArray out("GIF89a");
    word(out, width);
    word(out, height);
    out.append(char(0xF1));
    out.append(char(0));
    out.append(char(0));
    for (QRgb c : Palette) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    for (const Frame &frame : frames) {
        if (frame.control)
            out.append(QByteArray("\x21\xF9\x04\x00\x02\x00\x00\x00", 8));
        out.append(char(0x2C));
        word(out, 0);
        word(out, 0);
        word(out, width);
        word(out, height);
        out.append(char(0));
        out.append(imageData(frame.indices));
    }
    out.append(char(0x3B));
    return out;
}

// A frame of one colour.
inline Frame solid(int width, int height, uint8_t index, bool control = true)
{
    return {std::vector<uint8_t>(size_t(width * height), index), control};
}

// A hostile GIF of a few kilobytes: a screen of width x height, a one-pixel image in the header and
// markers (00 21 F9) back to back up to size bytes, so that every cut repeats the header's image on
// the whole screen.
inline QByteArray markersOnScreen(int width, int height, int size)
{
    QByteArray out("GIF89a");
    word(out, width);
    word(out, height);
    out.append(QByteArray("\xF0\x00\x00", 3)); // two colours, black last
    out.append(QByteArray("\xFF\xFF\xFF\x00\x00\x00", 6));
    out.append(char(0x2C));
    word(out, 0);
    word(out, 0);
    word(out, 1);
    word(out, 1);
    out.append(char(0));
    out.append(QByteArray("\x02\x02\x44\x01", 4)); // code size 2, one sub-block: clear, index 0, end
    while (out.size() + 3 <= size)
        out.append(QByteArray("\x00\x21\xF9", 3));
    out.append(QByteArray(size - out.size(), '\x3B'));
    return out;
}

// A GIF of frames one pixel each (every one with its Graphic Control Extension) on a screen of
// width x height: about 25 bytes a frame.
inline QByteArray tinyFramesOnScreen(int width, int height, int frames)
{
    QByteArray out("GIF89a");
    word(out, width);
    word(out, height);
    out.append(QByteArray("\xF0\x00\x00", 3));
    out.append(QByteArray("\xFF\xFF\xFF\x00\x00\x00", 6));
    for (int f = 0; f < frames; ++f) {
        out.append(QByteArray("\x21\xF9\x04\x00\x02\x00\x00\x00", 8));
        out.append(char(0x2C));
        word(out, f % width);
        word(out, f % height);
        word(out, 1);
        word(out, 1);
        out.append(char(0));
        out.append(QByteArray("\x02\x02\x44\x01\x00", 5));
    }
    out.append(char(0x3B));
    return out;
}

// A comment extension of about `bytes` bytes (sub-blocks of 255).
inline QByteArray comment(qint64 bytes)
{
    QByteArray out("\x21\xFE", 2);
    out.reserve(qsizetype(bytes + bytes / 255 + 4));
    for (qint64 left = bytes; left > 0; left -= 255) {
        const int n = int(std::min<qint64>(255, left));
        out.append(char(n));
        out.append(QByteArray(n, 'c'));
    }
    out.append(char(0));
    return out;
}

// The header-GIF: a 16 x 16 screen, a comment of `commentBytes` before the first Graphic Control
// Extension, then `frames` one-pixel frames. Every frame's cut repeats the comment.
inline QByteArray headerGif(qint64 commentBytes, int frames)
{
    QByteArray out("GIF89a");
    word(out, 16);
    word(out, 16);
    out.append(QByteArray("\xF0\x00\x00", 3));
    out.append(QByteArray("\xFF\xFF\xFF\x00\x00\x00", 6));
    out.append(comment(commentBytes));
    for (int f = 0; f < frames; ++f) {
        out.append(QByteArray("\x21\xF9\x04\x00\x02\x00\x00\x00", 8));
        out.append(char(0x2C));
        word(out, f % 16);
        word(out, f % 16);
        word(out, 1);
        word(out, 1);
        out.append(char(0));
        out.append(QByteArray("\x02\x02\x44\x01\x00", 5));
    }
    out.append(char(0x3B));
    return out;
}

// One one-colour image of width x height at (left, top) on a screen of screenWidth x screenHeight,
// after the extensions given (whole, introducer and label included): about 40 bytes.
inline QByteArray placedImage(int screenWidth, int screenHeight, int left, int top, int width, int height,
                              const QByteArray &extensions = {})
{
    QByteArray out("GIF89a");
    word(out, screenWidth);
    word(out, screenHeight);
    out.append(QByteArray("\xF0\x00\x00", 3));
    out.append(QByteArray("\xFF\xFF\xFF\x00\x00\x00", 6));
    out.append(extensions);
    out.append(char(0x2C));
    word(out, left);
    word(out, top);
    word(out, width);
    word(out, height);
    out.append(char(0));
    out.append(QByteArray("\x02\x02\x44\x01\x00", 5)); // clear, index 0, end
    out.append(char(0x3B));
    return out;
}
} // namespace gifbuilder
