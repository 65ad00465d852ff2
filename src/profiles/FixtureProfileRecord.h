#pragma once
// One record of a fixture profile file (.FIX): 1,727 bytes, little-endian, texts in Windows-1252
// padded with blanks. Records 1 .. N describe the channels, record N + 1 carries the metadata in
// its first five range-name slots. The record also serves as the editor's range clipboard.
#include <QByteArray>
#include <QString>
#include <cstdint>

class FixtureProfileRecord
{
public:
    static constexpr int Size = 1727;
    static constexpr int Ranges = 50;

    static constexpr int ProfileNameOffset = 0;
    static constexpr int ProfileNameSize = 50;
    static constexpr int ProfileChannelsOffset = 50;
    static constexpr int ChannelNameOffset = 52;
    static constexpr int ChannelNameSize = 25;
    static constexpr int RangeNameOffset = 77;
    static constexpr int RangeNameSize = 30;
    static constexpr int RangeFromOffset = 1577;
    static constexpr int RangeToOffset = 1627;
    static constexpr int IconFileOffset = 1677;
    static constexpr int IconFileSize = 50;

    // Metadata slots of the last record.
    enum MetaSlot { BeamAngleSlot = 1, PanRangeSlot = 2, TiltRangeSlot = 3, FixtureTypeSlot = 4, VersionSlot = 5 };
    static inline const QString Version2 = QStringLiteral("Version2");

    FixtureProfileRecord() : m_bytes(Size, '\0') {}
    // The first Size bytes of data; a short tail reads as zero bytes.
    explicit FixtureProfileRecord(const QByteArray &data);

    const QByteArray &bytes() const { return m_bytes; }

    QByteArray profileName() const { return m_bytes.mid(ProfileNameOffset, ProfileNameSize); }
    void setProfileName(const QString &text) { putText(ProfileNameOffset, ProfileNameSize, text); }
    int16_t profileChannels() const;
    void setProfileChannels(int16_t count);
    QByteArray channelName() const { return m_bytes.mid(ChannelNameOffset, ChannelNameSize); }
    void setChannelNameForTest(const QString &text) { putText(ChannelNameOffset, ChannelNameSize, text); }
    void setChannelNameBytes(const QByteArray &bytes) { putBytes(ChannelNameOffset, ChannelNameSize, bytes); }
    // Range slots 1 .. 50.
    QByteArray rangeName(int r) const { return m_bytes.mid(rangeNameOffset(r), RangeNameSize); }
    void setRangeName(int r, const QString &text) { putText(rangeNameOffset(r), RangeNameSize, text); }
    void setRangeNameBytes(int r, const QByteArray &bytes) { putBytes(rangeNameOffset(r), RangeNameSize, bytes); }
    uint8_t rangeFrom(int r) const { return uint8_t(m_bytes[RangeFromOffset + r - 1]); }
    void setRangeFrom(int r, uint8_t value) { m_bytes[RangeFromOffset + r - 1] = char(value); }
    uint8_t rangeTo(int r) const { return uint8_t(m_bytes[RangeToOffset + r - 1]); }
    void setRangeTo(int r, uint8_t value) { m_bytes[RangeToOffset + r - 1] = char(value); }
    QByteArray iconFile() const { return m_bytes.mid(IconFileOffset, IconFileSize); }
    void setIconFile(const QString &text) { putText(IconFileOffset, IconFileSize, text); }

    static int rangeNameOffset(int r) { return RangeNameOffset + RangeNameSize * (r - 1); }

    // A plain stored text (profile name, icon file, metadata) as characters, with the blanks and
    // the zero bytes of a never-filled field around it removed. Scrambled names do not come here:
    // they may hold zero bytes that matter.
    static QString text(const QByteArray &field);
    // Leading and trailing blanks (0x20) removed from stored bytes.
    static QByteArray trimBlanks(const QByteArray &field);

private:
    void putText(int offset, int size, const QString &text);
    // Cut at size or padded with blanks.
    void putBytes(int offset, int size, const QByteArray &bytes);

    QByteArray m_bytes;
};
