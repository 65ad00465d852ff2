#include "platform/Cp1252.h"

#include <array>
#include <cstring>

namespace {

// Bytes 0x80-0x9F; the rest of the code page equals Latin-1. The five holes of the code page keep
// their C1 code point so that a file read and written back is byte for byte the same.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool isUnassigned(char16_t c)
{
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

char encodeOne(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF) || (c < 0x100 && isUnassigned(char16_t(c))))
        return char(c);
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == c && !isUnassigned(HighControls[i]))
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

namespace Cp1252 {

QString toUnicode(const char *bytes, int length)
{
    if (!bytes)
        return {};
    if (length < 0)
        length = int(std::strlen(bytes));
    QString text(length, Qt::Uninitialized);
    QChar *out = text.data();
    for (int i = 0; i < length; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(HighControls[b - 0x80]) : QChar(b);
    }
    return text;
}

QString toUnicode(const QByteArray &bytes)
{
    return toUnicode(bytes.constData(), int(bytes.size()));
}

QByteArray fromUnicode(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        // A character outside the basic plane is one character and becomes one '?'.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        bytes.append(encodeOne(c));
    }
    return bytes;
}

QByteArray fixedField(const QString &text, int length, char pad)
{
    if (length <= 0)
        return {};
    QByteArray bytes = fromUnicode(text).left(length);
    if (bytes.size() < length)
        bytes.append(QByteArray(length - bytes.size(), pad));
    return bytes;
}

} // namespace Cp1252
