/*
 * Holds one profile record as raw bytes and converts its numbers and texts as they are read or
 * written. The constructor fixes the buffer at Size bytes and the writers replace bytes without
 * changing its length, so the field offsets stay valid.
 */
#include "profiles/FixtureProfileRecord.h"
#include "platform/Cp1252.h"

FixtureProfileRecord::FixtureProfileRecord(const QByteArray &data) : m_bytes(data.left(Size))
{
    if (m_bytes.size() < Size)
        m_bytes.append(QByteArray(Size - m_bytes.size(), '\0'));
}

int16_t FixtureProfileRecord::profileChannels() const
{
    const auto low = uint8_t(m_bytes[ProfileChannelsOffset]);
    const auto high = uint8_t(m_bytes[ProfileChannelsOffset + 1]);
    // Low byte first: 0x2C, 0x01 gives 0x2C | 0x0100 = 300, and 0xFF, 0xFF reads as -1.
    return int16_t(uint16_t(low | (high << 8)));
}

void FixtureProfileRecord::setProfileChannels(int16_t count)
{
    const auto value = uint16_t(count);
    m_bytes[ProfileChannelsOffset] = char(value & 0xFF);
    m_bytes[ProfileChannelsOffset + 1] = char(value >> 8);
}

QString FixtureProfileRecord::text(const QByteArray &field)
{
    qsizetype begin = 0;
    qsizetype end = field.size();
    // A field of nothing but blanks and zero bytes ends with begin == end and gives an empty text.
    while (begin < end && (field[begin] == ' ' || field[begin] == '\0'))
        ++begin;
    while (end > begin && (field[end - 1] == ' ' || field[end - 1] == '\0'))
        --end;
    return Cp1252::toUnicode(field.mid(begin, end - begin));
}

QByteArray FixtureProfileRecord::trimBlanks(const QByteArray &field)
{
    qsizetype begin = 0;
    qsizetype end = field.size();
    while (begin < end && field[begin] == ' ')
        ++begin;
    while (end > begin && field[end - 1] == ' ')
        --end;
    return field.mid(begin, end - begin);
}

void FixtureProfileRecord::putText(int offset, int size, const QString &text)
{
    putBytes(offset, size, Cp1252::fromUnicode(text));
}

void FixtureProfileRecord::putBytes(int offset, int size, const QByteArray &bytes)
{
    QByteArray field = bytes.left(size);
    if (field.size() < size)
        field.append(QByteArray(size - field.size(), ' '));
    // Exactly size bytes replace size bytes; another length would shift the fields behind.
    m_bytes.replace(offset, size, field);
}
