#pragma once
// Pictures that are small on the disk and costly to decode, made in code for the tests (none is kept
// as a file): a GIF whose LZW codes stand for ever longer runs of one colour, and a progressive JPEG
// of many scans of a few bytes each, every one a pass over all the picture's blocks.
#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <optional>

namespace costly
{
// LZW codes, least significant bit first, of a minimum code size of 2.
class CodeBits
{
public:
    void put(uint32_t code, int width)
    {
        m_accum |= uint64_t(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            m_out.append(char(m_accum & 0xFF));
            m_accum >>= 8;
            m_count -= 8;
        }
    }
    QByteArray done()
    {
        if (m_count > 0)
            m_out.append(char(m_accum & 0xFF));
        return m_out;
    }
    qsizetype size() const { return m_out.size(); }

private:
    uint64_t m_accum = 0;
    int m_count = 0;
    QByteArray m_out;
};

struct Codes {
    QByteArray bytes;
    qint64 pixels = 0; // the pixels the codes stand for
};

// Colour 0 again and again: clear, 0, then each new table entry (one pixel longer than the one
// before) until the table is full, then its longest entry (4,091 pixels) again and again, until
// `pixels` are made or `bytes` of codes are written; then the end code.
inline Codes runOfColourZero(std::optional<qint64> pixels, std::optional<qsizetype> bytes)
{
    CodeBits bits;
    int width = 3, limit = 8, next = 6;
    bits.put(4, width);
    bits.put(0, width);
    Codes codes{{}, 1};
    for (int code = 6;;) {
        if ((pixels && codes.pixels >= *pixels) || (bytes && bits.size() >= *bytes))
            break;
        if (code < 4096) {
            bits.put(uint32_t(code), width);
            codes.pixels += code - 4;
            ++code;
            if (next < 4096 && ++next >= limit && limit < 4096) {
                limit *= 2;
                ++width;
            }
        } else {
            bits.put(4095, width);
            codes.pixels += 4091;
        }
    }
    bits.put(5, width);
    codes.bytes = bits.done();
    return codes;
}

inline void word(QByteArray &out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// A GIF of one frame of side x side on a screen of that size, its image data the codes given.
inline QByteArray gifOf(int side, const QByteArray &codes)
{
    QByteArray out("GIF89a");
    word(out, side);
    word(out, side);
    out.append(QByteArray("\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF", 9));
    out.append(QByteArray("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8));
    out.append(char(0x2C));
    word(out, 0);
    word(out, 0);
    word(out, side);
    word(out, side);
    out.append(char(0));
    out.append(char(2));
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        out.append(char(block.size()));
        out.append(block);
    }
    out.append(char(0));
    out.append(char(0x3B));
    return out;
}

inline void bigEndian(QByteArray &out, int value)
{
    out.append(char((value >> 8) & 0xFF));
    out.append(char(value & 0xFF));
}

// A progressive grey JPEG of side x side of `scans` AC scans, each an end-of-band run
// over every block (a few bytes a scan).
inline QByteArray progressiveJpeg(int side, int scans)
{
    QByteArray out("\xFF\xD8", 2);
    out.append("\xFF\xDB", 2);
    bigEndian(out, 67);
    out.append(char(0));
    out.append(QByteArray(64, char(1)));
    out.append("\xFF\xC2", 2);
    bigEndian(out, 11);
    out.append(char(8));
    bigEndian(out, side);
    bigEndian(out, side);
    out.append(QByteArray("\x01\x01\x11\x00", 4));
    // AC table 0: one symbol, E0 (an end-of-band run of 2^14 and 14 bits), coded '0'.
    out.append("\xFF\xC4", 2);
    bigEndian(out, 2 + 1 + 16 + 1);
    out.append(char(0x10));
    out.append(char(1));
    out.append(QByteArray(15, char(0)));
    out.append(char(0xE0));
    const int blocks = ((side + 7) / 8) * ((side + 7) / 8);
    QByteArray scan("\xFF\xDA", 2);
    bigEndian(scan, 8);
    scan.append(QByteArray("\x01\x01\x00\x01\x3F\x00", 6));
    uint32_t accum = 0;
    int count = 0;
    const auto put = [&](uint32_t value, int width) {
        accum = (accum << width) | value;
        count += width;
        while (count >= 8) {
            const char byte = char((accum >> (count - 8)) & 0xFF);
            count -= 8;
            scan.append(byte);
            if (uchar(byte) == 0xFF)
                scan.append(char(0));
        }
    };
    for (int left = blocks; left > 0;) {
        const int run = std::min(left, 32767);
        put(0, 1);
        put(run >= 16384 ? uint32_t(run - 16384) : 0u, 14);
        left -= std::max(run, 16384);
    }
    if (count > 0)
        put((1u << (8 - count)) - 1, 8 - count);
    for (int i = 0; i < scans; ++i)
        out.append(scan);
    out.append("\xFF\xD9", 2);
    return out;
}
} // namespace costly
