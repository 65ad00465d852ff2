#include "core/ShowFile.h"
#include "platform/Cp1252.h"
#include <QFile>
#include <QSaveFile>
#include <cstring>
#include <stdexcept>

namespace
{

struct FileFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fault(const QString &reason)
{
    throw FileFault(reason.toStdString());
}

// Blanks only, as the console has always trimmed its fixed texts.
QString trimBlanks(const QString &text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

// Reads little-endian values from a file image, never past limit.
class Cursor
{
public:
    Cursor(const QByteArray &bytes, qint64 limit) : m_bytes(&bytes), m_limit(limit) {}

    qint64 pos() const { return m_pos; }
    qint64 remaining() const { return m_limit - m_pos; }
    void setBlock(int block) { m_block = block; }

    void need(qint64 count) const
    {
        if (count < 0 || count > remaining())
            fault(QStringLiteral("the file ends inside block %1 (at byte %2 of %3)")
                      .arg(m_block)
                      .arg(m_pos)
                      .arg(m_bytes->size()));
    }
    const char *take(qint64 count)
    {
        need(count);
        const char *p = m_bytes->constData() + m_pos;
        m_pos += count;
        return p;
    }
    uint8_t u8() { return uint8_t(*take(1)); }
    int16_t i16()
    {
        const auto *p = reinterpret_cast<const uint8_t *>(take(2));
        return int16_t(uint16_t(p[0] | (p[1] << 8)));
    }
    uint16_t u16() { return uint16_t(i16()); }
    int32_t i32()
    {
        const auto *p = reinterpret_cast<const uint8_t *>(take(4));
        return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                       (uint32_t(p[3]) << 24));
    }
    float f32()
    {
        const int32_t bits = i32();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    bool boolean() { return i16() != 0; }
    QString text()
    {
        const uint16_t length = u16();
        return Cp1252::toUnicode(take(length), length);
    }
    QString fix(int length) { return Cp1252::toUnicode(take(length), length); }

private:
    const QByteArray *m_bytes;
    qint64 m_limit;
    qint64 m_pos = 0;
    int m_block = 0;
};

// Appends little-endian values to a file image.
class Sink
{
public:
    QByteArray bytes;

    void u8(uint8_t v) { bytes.append(char(v)); }
    void i16(int16_t v)
    {
        const auto u = uint16_t(v);
        bytes.append(char(u & 0xFF));
        bytes.append(char(u >> 8));
    }
    void i32(int32_t v)
    {
        const auto u = uint32_t(v);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((u >> shift) & 0xFF));
    }
    void f32(float v)
    {
        int32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        i32(bits);
    }
    void boolean(bool v) { i16(v ? -1 : 0); }
    void text(const QString &v)
    {
        QByteArray encoded = Cp1252::fromUnicode(v);
        if (encoded.size() > 0xFFFF)
            encoded.truncate(0xFFFF);
        i16(int16_t(uint16_t(encoded.size())));
        bytes.append(encoded);
    }
    void fix(const QString &v, int length) { bytes.append(Cp1252::fixedField(v, length)); }
    void zeros(int length) { bytes.append(QByteArray(length, '\0')); }
};

// --- tables ---------------------------------------------------------------------------------------

template <class T, class Read> void readTable(std::vector<T> &table, int32_t n, Read read)
{
    for (int32_t i = 1; i <= n; ++i)
        table[size_t(i)] = read();
}

template <class T, class Write> void writeTable(const std::vector<T> &table, int32_t n, Write write)
{
    for (int32_t i = 1; i <= n; ++i)
        write(table[size_t(i)]);
}

// The first 25 fixture types, stored as parallel tables with the type varying fastest.
void readFixtureTypes(Cursor &in, std::vector<StoredFixtureType> &types)
{
    constexpr int T = ShowFileContents::FirstTypes;
    constexpr int C = StoredFixtureType::Channels;
    constexpr int R = StoredFixtureType::Ranges;
    in.setBlock(27);
    for (auto &t : types)
        t.taken = in.boolean();
    in.setBlock(28);
    for (auto &t : types)
        t.Name = in.text();
    in.setBlock(29);
    for (auto &t : types)
        t.ChannelsUsed = in.u8();
    in.setBlock(30);
    for (auto &t : types)
        t.iconpath = in.text();
    in.setBlock(31);
    for (int c = 0; c < C; ++c)
        for (int t = 0; t < T; ++t)
            types[size_t(t)].channelProp[size_t(c)] = in.text();
    in.setBlock(32);
    for (int i = 0; i < R * C; ++i)
        for (int t = 0; t < T; ++t)
            types[size_t(t)].properties[size_t(i)] = in.text();
    in.setBlock(33);
    in.need(qint64(R) * C * T);
    for (int i = 0; i < R * C; ++i)
        for (int t = 0; t < T; ++t)
            types[size_t(t)].from[size_t(i)] = in.u8();
    in.setBlock(34);
    in.need(qint64(R) * C * T);
    for (int i = 0; i < R * C; ++i)
        for (int t = 0; t < T; ++t)
            types[size_t(t)].too[size_t(i)] = in.u8();
}

void writeFixtureTypes(Sink &out, const std::vector<StoredFixtureType> &types)
{
    constexpr int T = ShowFileContents::FirstTypes;
    constexpr int C = StoredFixtureType::Channels;
    constexpr int R = StoredFixtureType::Ranges;
    for (int t = 0; t < T; ++t)
        out.boolean(types[size_t(t)].taken);
    for (int t = 0; t < T; ++t)
        out.text(types[size_t(t)].Name);
    for (int t = 0; t < T; ++t)
        out.u8(types[size_t(t)].ChannelsUsed);
    for (int t = 0; t < T; ++t)
        out.text(types[size_t(t)].iconpath);
    for (int c = 0; c < C; ++c)
        for (int t = 0; t < T; ++t)
            out.text(types[size_t(t)].channelProp[size_t(c)]);
    for (int i = 0; i < R * C; ++i)
        for (int t = 0; t < T; ++t)
            out.text(types[size_t(t)].properties[size_t(i)]);
    for (int i = 0; i < R * C; ++i)
        for (int t = 0; t < T; ++t)
            out.u8(types[size_t(t)].from[size_t(i)]);
    for (int i = 0; i < R * C; ++i)
        for (int t = 0; t < T; ++t)
            out.u8(types[size_t(t)].too[size_t(i)]);
}

template <size_t N> void readFixed(Cursor &in, std::array<QString, N> &table)
{
    for (size_t i = 1; i < N; ++i)
        table[i] = in.text();
}

template <size_t N> void writeFixed(Sink &out, const std::array<QString, N> &table)
{
    for (size_t i = 1; i < N; ++i)
        out.text(table[i]);
}

// --- blocks 1 to 52 ---------------------------------------------------------------------------------

void readChannelBlocks(Cursor &in, ShowFileContents &s)
{
    const int32_t n = s.channelCount;
    auto boolean = [&] { return uint8_t(in.boolean()); };
    auto i16 = [&] { return in.i16(); };
    auto i32 = [&] { return in.i32(); };
    auto text = [&] { return in.text(); };
    in.setBlock(1), readTable(s.channelFades, n, boolean);
    in.setBlock(2), readTable(s.channelFunction, n, text);
    in.setBlock(3), readTable(s.channelInvert, n, boolean);
    in.setBlock(4), readTable(s.channelSynced, n, boolean);
    in.setBlock(5), readTable(s.channelSyncSource, n, i16);
    in.setBlock(6), readTable(s.channelPilotAuto, n, boolean);
    in.setBlock(7), readTable(s.strobeRateHigh, n, i32);
    in.setBlock(8), readTable(s.strobeRateLow, n, i32);
    in.setBlock(9), readTable(s.channelStrobeIntensity, n, boolean);
    in.setBlock(10), readTable(s.channelStrobeRate, n, boolean);
    in.setBlock(11), readTable(s.channelFixtureName, n, text);
    in.setBlock(12), readTable(s.channelProfileName, n, text);
    in.setBlock(13), readTable(s.channelPilotMin, n, i16);
    in.setBlock(14), readTable(s.channelPilotMax, n, i16);
    in.setBlock(15), readTable(s.fixturePositionX, n, i32);
    in.setBlock(16), readTable(s.fixturePositionY, n, i32);
    in.setBlock(17), readTable(s.dmxPilotShortcutFiles, n, text);
    in.setBlock(18), readTable(s.sequenceShortcutFiles, n, text);
    in.setBlock(19), readTable(s.fixtureName, n, text);
    in.setBlock(20), readTable(s.reservedTexts, n, text);
    in.setBlock(21), readTable(s.channelPilotStep, n, i16);
    in.setBlock(22);
    for (auto &v : s.reservedLongs)
        v = in.i32();
}

void readShowBlocks(Cursor &in, ShowFileContents &s)
{
    const int32_t n = s.channelCount;
    auto i16 = [&] { return in.i16(); };
    auto i32 = [&] { return in.i32(); };
    readChannelBlocks(in, s);
    in.setBlock(23), s.fixtureCount = in.i16();
    // Every fixture loop of the console runs 1 .. fixtureCount over tables of channelCount elements.
    if (s.fixtureCount < 0 || s.fixtureCount > n)
        fault(QStringLiteral("the file counts %1 fixtures in a show of %2 channels")
                  .arg(s.fixtureCount)
                  .arg(n));
    in.setBlock(24), s.fixtureProfileCount = in.i32();
    in.setBlock(25), s.strobeRateMinimum = in.i16();
    in.setBlock(26), s.strobeIntensityMinimum = in.i16();
    readFixtureTypes(in, s.fixtureTypes);
    in.setBlock(35), readFixed(in, s.fixtureGroupMembers);
    in.setBlock(36), readFixed(in, s.fixtureGroupNames);
    in.setBlock(37), readFixed(in, s.playbackLabels);
    in.setBlock(38), readFixed(in, s.scheduleShortcutFiles);
    in.setBlock(39), readFixed(in, s.multiChaseNames);
    in.setBlock(40), readTable(s.fixtureAreaPanMax, n, i16);
    in.setBlock(41), readTable(s.fixtureAreaTiltMax, n, i16);
    in.setBlock(42), readTable(s.fixtureAreaPanMin, n, i16);
    in.setBlock(43), readTable(s.fixtureAreaTiltMin, n, i16);
    in.setBlock(44);
    for (auto &t : s.fixtureTypes)
        t.panRange = in.i16();
    in.setBlock(45);
    for (auto &t : s.fixtureTypes)
        t.tiltRange = in.i16();
    in.setBlock(46);
    for (auto &t : s.fixtureTypes)
        t.beamAngle = in.i16();
    in.setBlock(47);
    for (auto &t : s.fixtureTypes)
        t.fixtureType = in.text();
    in.setBlock(48), readTable(s.fixtureRotationX, n, i32);
    in.setBlock(49), readTable(s.fixtureRotationY, n, i32);
    in.setBlock(50), readTable(s.fixtureRotationZ, n, i32);
    in.setBlock(51), readTable(s.fixturePositionZ, n, i32);
    in.setBlock(52);
    for (auto &v : s.roomDimensions)
        v = in.f32();
}

void writeChannelBlocks(Sink &out, const ShowFileContents &s)
{
    const int32_t n = s.channelCount;
    auto boolean = [&](uint8_t v) { out.boolean(v != 0); };
    auto i16 = [&](int16_t v) { out.i16(v); };
    auto i32 = [&](int32_t v) { out.i32(v); };
    auto text = [&](const QString &v) { out.text(v); };
    writeTable(s.channelFades, n, boolean);
    writeTable(s.channelFunction, n, text);
    writeTable(s.channelInvert, n, boolean);
    writeTable(s.channelSynced, n, boolean);
    writeTable(s.channelSyncSource, n, i16);
    writeTable(s.channelPilotAuto, n, boolean);
    writeTable(s.strobeRateHigh, n, i32);
    writeTable(s.strobeRateLow, n, i32);
    writeTable(s.channelStrobeIntensity, n, boolean);
    writeTable(s.channelStrobeRate, n, boolean);
    writeTable(s.channelFixtureName, n, text);
    writeTable(s.channelProfileName, n, text);
    writeTable(s.channelPilotMin, n, i16);
    writeTable(s.channelPilotMax, n, i16);
    writeTable(s.fixturePositionX, n, i32);
    writeTable(s.fixturePositionY, n, i32);
    writeTable(s.dmxPilotShortcutFiles, n, text);
    writeTable(s.sequenceShortcutFiles, n, text);
    writeTable(s.fixtureName, n, text);
    writeTable(s.reservedTexts, n, text);
    writeTable(s.channelPilotStep, n, i16);
    for (int32_t v : s.reservedLongs)
        out.i32(v);
}

void writeShowBlocks(Sink &out, const ShowFileContents &s)
{
    const int32_t n = s.channelCount;
    auto i16 = [&](int16_t v) { out.i16(v); };
    auto i32 = [&](int32_t v) { out.i32(v); };
    writeChannelBlocks(out, s);
    out.i16(s.fixtureCount);
    out.i32(s.fixtureProfileCount);
    out.i16(s.strobeRateMinimum);
    out.i16(s.strobeIntensityMinimum);
    writeFixtureTypes(out, s.fixtureTypes);
    writeFixed(out, s.fixtureGroupMembers);
    writeFixed(out, s.fixtureGroupNames);
    writeFixed(out, s.playbackLabels);
    writeFixed(out, s.scheduleShortcutFiles);
    writeFixed(out, s.multiChaseNames);
    writeTable(s.fixtureAreaPanMax, n, i16);
    writeTable(s.fixtureAreaTiltMax, n, i16);
    writeTable(s.fixtureAreaPanMin, n, i16);
    writeTable(s.fixtureAreaTiltMin, n, i16);
    for (int t = 0; t < ShowFileContents::FirstTypes; ++t)
        out.i16(s.fixtureTypes[size_t(t)].panRange);
    for (int t = 0; t < ShowFileContents::FirstTypes; ++t)
        out.i16(s.fixtureTypes[size_t(t)].tiltRange);
    for (int t = 0; t < ShowFileContents::FirstTypes; ++t)
        out.i16(s.fixtureTypes[size_t(t)].beamAngle);
    for (int t = 0; t < ShowFileContents::FirstTypes; ++t)
        out.text(s.fixtureTypes[size_t(t)].fixtureType);
    writeTable(s.fixtureRotationX, n, i32);
    writeTable(s.fixtureRotationY, n, i32);
    writeTable(s.fixtureRotationZ, n, i32);
    writeTable(s.fixturePositionZ, n, i32);
    for (float v : s.roomDimensions)
        out.f32(v);
}

// --- blocks 53 to 62 ---------------------------------------------------------------------------------

StoredThreeDObject readThreeDObject(Cursor &in)
{
    StoredThreeDObject o;
    o.objectAlias = in.fix(255);
    o.fileNamePath = trimBlanks(in.fix(255));
    o.ObjectColor = in.i32();
    in.i32();
    o.x = in.f32(), o.Y = in.f32(), o.z = in.f32();
    o.xRotation = in.f32(), o.yRotation = in.f32(), o.zRotation = in.f32();
    o.ScaleX = in.f32(), o.ScaleY = in.f32(), o.Scalez = in.f32();
    in.i32();
    return o;
}

void writeThreeDObject(Sink &out, const StoredThreeDObject &o)
{
    out.fix(o.objectAlias, 255);
    out.fix(trimBlanks(o.fileNamePath), 255);
    out.i32(o.ObjectColor);
    out.i32(0);
    for (float v : {o.x, o.Y, o.z, o.xRotation, o.yRotation, o.zRotation, o.ScaleX, o.ScaleY, o.Scalez})
        out.f32(v);
    out.i32(0);
}

void readWalls(Cursor &in, StoredWallTextures &w)
{
    for (QString *wall : {&w.ceiling, &w.leftWall, &w.rightWall, &w.backWall, &w.frontWall, &w.floor})
        *wall = trimBlanks(in.fix(256));
    in.take(52);
}

void writeWalls(Sink &out, const StoredWallTextures &w)
{
    for (const QString *wall : {&w.ceiling, &w.leftWall, &w.rightWall, &w.backWall, &w.frontWall, &w.floor})
        out.fix(*wall, 256);
    out.zeros(52);
}

void readLayerBlocks(Cursor &in, ShowFileContents &s)
{
    const int32_t n = s.channelCount;
    auto i32 = [&] { return in.i32(); };
    auto text = [&] { return in.text(); };
    in.setBlock(55), readTable(s.fixtureLayer, n, text);
    in.setBlock(56), readTable(s.layerNames, n, text);
    in.setBlock(57), readTable(s.fixtureMatrixFlag, n, text);
    in.setBlock(58), readTable(s.fixtureMatrixColumn, n, i32);
    in.setBlock(59), readTable(s.fixtureMatrixRow, n, i32);
    in.setBlock(60), readTable(s.fixtureMatrixName, n, text);
}

void writeLayerBlocks(Sink &out, const ShowFileContents &s)
{
    const int32_t n = s.channelCount;
    auto i32 = [&](int32_t v) { out.i32(v); };
    auto text = [&](const QString &v) { out.text(v); };
    writeTable(s.fixtureLayer, n, text);
    writeTable(s.layerNames, n, text);
    writeTable(s.fixtureMatrixFlag, n, text);
    writeTable(s.fixtureMatrixColumn, n, i32);
    writeTable(s.fixtureMatrixRow, n, i32);
    writeTable(s.fixtureMatrixName, n, text);
}

StoredFixtureType readExtensionRecord(Cursor &in)
{
    constexpr int C = StoredFixtureType::Channels;
    constexpr int RC = StoredFixtureType::Ranges * C;
    StoredFixtureType t;
    in.need(ShowFile::ExtensionRecordSize);
    t.taken = in.boolean();
    t.Name = trimBlanks(in.fix(255));
    t.ChannelsUsed = in.u8();
    t.iconpath = trimBlanks(in.fix(512));
    for (auto &name : t.channelProp)
        name = trimBlanks(in.fix(255));
    for (int i = 0; i < RC; ++i)
        t.properties[size_t(i)] = trimBlanks(in.fix(255));
    for (int i = 0; i < RC; ++i)
        t.from[size_t(i)] = in.u8();
    for (int i = 0; i < RC; ++i)
        t.too[size_t(i)] = in.u8();
    return t;
}

void writeExtensionRecord(Sink &out, const StoredFixtureType &t)
{
    out.boolean(t.taken);
    out.fix(t.Name, 255);
    out.u8(t.ChannelsUsed);
    out.fix(t.iconpath, 512);
    for (const auto &name : t.channelProp)
        out.fix(name, 255);
    for (const auto &name : t.properties)
        out.fix(name, 255);
    for (uint8_t v : t.from)
        out.u8(v);
    for (uint8_t v : t.too)
        out.u8(v);
}

// The extension header: the type count when the 54 bytes form one, else 0.
int32_t readExtensionHeader(Cursor &in)
{
    const QString marker = trimBlanks(in.fix(50));
    const int32_t count = in.i32();
    return marker == QLatin1String(ShowFile::ExtensionMarker) && count > ShowFileContents::FirstTypes ? count
                                                                                                      : 0;
}

struct Trailer {
    bool marked = false;
    int32_t channelCount = 0;
    int32_t universes = 0;
    int32_t objectCount = 0;
};

Trailer readTrailer(const QByteArray &bytes)
{
    Cursor in(bytes, bytes.size());
    in.take(bytes.size() - ShowFile::TrailerSize);
    Trailer t;
    t.channelCount = in.i32();
    t.universes = in.i32();
    t.objectCount = in.i32();
    in.take(16);
    t.marked = trimBlanks(in.fix(255)) == QLatin1String(ShowFile::TrailerMarker);
    return t;
}

int32_t checkedChannelCount(const Trailer &t)
{
    if (!t.marked)
        return 512;
    if (t.channelCount < 512 || t.channelCount % 512 != 0 || t.universes != t.channelCount / 512 ||
        t.universes > ShowFile::MaxUniverses)
        fault(QStringLiteral("the file names an impossible channel count (%1 channels in %2 universes)")
                  .arg(t.channelCount)
                  .arg(t.universes));
    return t.channelCount;
}

// Blocks 53 to 62. In a file with a trailer everything must end exactly where the trailer starts.
void readTail(Cursor &in, ShowFileContents &s, int32_t objectCount, bool exact)
{
    in.setBlock(53);
    if (objectCount < 0 || objectCount > 32767)
        fault(QStringLiteral("the trailer counts %1 3D objects").arg(objectCount));
    if (qint64(objectCount) * ShowFile::ThreeDObjectSize > in.remaining())
        fault(QStringLiteral("the file is too short for the %1 3D objects its trailer counts")
                  .arg(objectCount));
    s.objects.clear();
    for (int32_t i = 0; i < objectCount; ++i)
        s.objects.push_back(readThreeDObject(in));
    in.setBlock(54);
    readWalls(in, s.walls);
    readLayerBlocks(in, s);

    s.fixtureTypes.resize(ShowFileContents::FirstTypes);
    in.setBlock(61);
    if (in.remaining() == 0 && exact)
        return;
    if (in.remaining() < ShowFile::ExtensionHeaderSize) {
        if (exact)
            fault(QStringLiteral("%1 stray bytes stand before the trailer").arg(in.remaining()));
        return;
    }
    const int32_t types = readExtensionHeader(in);
    const qint64 records = types > 0 ? qint64(types) - ShowFileContents::FirstTypes : 0;
    const qint64 expected = records * ShowFile::ExtensionRecordSize;
    if (exact && (types == 0 || expected != in.remaining()))
        fault(QStringLiteral(
                  "the fixture-type extension does not fit the file (%1 types, %2 bytes left for them)")
                  .arg(types)
                  .arg(in.remaining()));
    if (expected > in.remaining())
        fault(
            QStringLiteral("the file is too short for the %1 fixture types its extension counts").arg(types));
    in.setBlock(62);
    for (qint64 i = 0; i < records; ++i)
        s.fixtureTypes.push_back(readExtensionRecord(in));
}

void checkTypeCount(const ShowFileContents &s)
{
    if (s.fixtureProfileCount < 0 || size_t(s.fixtureProfileCount) > s.fixtureTypes.size())
        fault(QStringLiteral("the file counts %1 fixture types in use but holds %2")
                  .arg(s.fixtureProfileCount)
                  .arg(s.fixtureTypes.size()));
}

} // namespace

void ShowFileContents::resizeChannels(int32_t n)
{
    channelCount = n;
    const size_t size = size_t(n) + 1;
    for (auto *t : {&channelFades, &channelInvert, &channelSynced, &channelPilotAuto, &channelStrobeIntensity,
                    &channelStrobeRate})
        t->assign(size, 0);
    for (auto *t : {&channelSyncSource, &channelPilotMin, &channelPilotMax, &channelPilotStep,
                    &fixtureAreaPanMax, &fixtureAreaTiltMax, &fixtureAreaPanMin, &fixtureAreaTiltMin})
        t->assign(size, 0);
    for (auto *t :
         {&strobeRateHigh, &strobeRateLow, &fixturePositionX, &fixturePositionY, &fixtureRotationX,
          &fixtureRotationY, &fixtureRotationZ, &fixturePositionZ, &fixtureMatrixColumn, &fixtureMatrixRow})
        t->assign(size, 0);
    for (auto *t : {&channelFunction, &channelFixtureName, &channelProfileName, &dmxPilotShortcutFiles,
                    &sequenceShortcutFiles, &fixtureName, &reservedTexts, &fixtureLayer, &layerNames,
                    &fixtureMatrixFlag, &fixtureMatrixName})
        t->assign(size, QString());
}

bool ShowFile::parse(const QByteArray &bytes, ShowFileContents &out, QString *reason)
{
    try {
        if (bytes.size() < TrailerSize)
            fault(QStringLiteral("the file is too short to be a show (%1 bytes)").arg(bytes.size()));
        const Trailer trailer = readTrailer(bytes);
        const int32_t channels = checkedChannelCount(trailer);

        // A file from before the trailer existed ends in show data, not in a trailer.
        const qint64 limit = trailer.marked ? bytes.size() - TrailerSize : bytes.size();
        // Every channel takes at least this many bytes over all the per-channel tables; refuse a
        // count the file cannot hold before the tables are sized for it.
        constexpr qint64 leastBytesPerChannel = 90;
        if (qint64(channels) * leastBytesPerChannel > limit)
            fault(QStringLiteral("the file is too short for the %1 channels it names").arg(channels));
        out.resizeChannels(channels);
        Cursor in(bytes, limit);
        readShowBlocks(in, out);
        if (trailer.marked) {
            readTail(in, out, trailer.objectCount, true);
            checkTypeCount(out);
            return true;
        }
        // Without a trailer the "3D object count" is whatever stands there: believe it only when
        // the rest of the file reads with it.
        const Cursor afterBlocks = in;
        try {
            readTail(in, out, trailer.objectCount, false);
        } catch (const FileFault &) {
            in = afterBlocks;
            readTail(in, out, 0, false);
        }
        checkTypeCount(out);
        return true;
    } catch (const FileFault &f) {
        if (reason)
            *reason = QString::fromStdString(f.what());
        return false;
    } catch (const std::bad_alloc &) {
        if (reason)
            *reason = QStringLiteral("not enough memory to read the file");
        return false;
    }
}

QByteArray ShowFile::serialize(const ShowFileContents &s)
{
    Sink out;
    writeShowBlocks(out, s);
    for (const auto &o : s.objects)
        writeThreeDObject(out, o);
    writeWalls(out, s.walls);
    writeLayerBlocks(out, s);
    if (s.fixtureTypes.size() > size_t(ShowFileContents::FirstTypes)) {
        out.fix(QLatin1String(ExtensionMarker), 50);
        out.i32(int32_t(s.fixtureTypes.size()));
        for (size_t t = ShowFileContents::FirstTypes; t < s.fixtureTypes.size(); ++t)
            writeExtensionRecord(out, s.fixtureTypes[t]);
    }
    out.i32(s.channelCount);
    out.i32(s.channelCount / 512);
    out.i32(int32_t(s.objects.size()));
    out.zeros(16);
    out.fix(QLatin1String(TrailerMarker), 255);
    out.zeros(255 * 2);
    return out.bytes;
}

bool ShowFile::read(const QString &path, ShowFileContents &out, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return parse(bytes, out, reason);
}

bool ShowFile::write(const QString &path, const ShowFileContents &contents, QString *reason)
{
    const QByteArray bytes = serialize(contents);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (reason)
            *reason = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}
