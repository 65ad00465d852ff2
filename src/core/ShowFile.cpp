/*
 * Turns the bytes of a show file into a ShowFileContents and back. The field order stands once, in
 * templates that take an IO: with a Cursor they read into the show, with a Sink they append from
 * it, so a change there alters both directions together. parse starts at the end of the file,
 * because the trailer gives the channel count that sizes the tables, then reads the blocks, the
 * room objects and the optional extension, and checks the counts last. Bad content is thrown as
 * FileFault, which parse turns into false with a reason.
 */
#include "core/ShowFile.h"
#include "core/ShowFileContents.h"
#include "core/ShowModel.h"
#include "core/ShowTables.h"
#include "core/miscGlobalFunctions.h"
#include "platform/Cp1252.h"
#include "platform/SafeFileWriter.h"
#include <cstring>
#include <stdexcept>

namespace
{

// Thrown for file content that cannot be right. A type of its own lets parse catch it apart from
// other errors: once to retry a file without a trailer, once to report the reason.
struct FileFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fault(const QString &reason)
{
    throw FileFault(reason.toStdString());
}

// The layout below is written once, as templates over an IO: the reader's Cursor fills the fields it
// is handed, the writer's Sink appends them. Both share these table loops.
template <class Self> class BlockIO
{
public:
    template <class Table> void booleans(Table &table, int32_t n)
    {
        each(table, n, [this](auto &v) { self().boolean(v); });
    }
    template <class Table> void i16s(Table &table, int32_t n)
    {
        each(table, n, [this](auto &v) { self().i16(v); });
    }
    template <class Table> void i32s(Table &table, int32_t n)
    {
        each(table, n, [this](auto &v) { self().i32(v); });
    }
    template <class Table> void texts(Table &table, int32_t n)
    {
        each(table, n, [this](auto &v) { self().text(v); });
    }
    // A fixed table numbered from 1 (element 0 unused).
    template <class Array> void textArray(Array &table) { texts(table, int32_t(table.size()) - 1); }

private:
    Self &self() { return static_cast<Self &>(*this); }
    // Tables are numbered from 1, so the caller must have sized the table to n + 1 elements: with
    // n = 512 the indices run from 1 to 512 of 513. Element 0 is neither read nor written.
    template <class Table, class One> static void each(Table &table, int32_t n, One one)
    {
        for (int32_t i = 1; i <= n; ++i)
            one(table[size_t(i)]);
    }
};

// Reads little-endian values from a file image, never past limit.
class Cursor : public BlockIO<Cursor>
{
public:
    Cursor(const QByteArray &bytes, qint64 limit) : m_bytes(&bytes), m_limit(limit) {}

    qint64 remaining() const { return m_limit - m_pos; }
    void block(int block) { m_block = block; }

    // The one place where the position moves, so this bounds check covers the reads below. A
    // negative count is refused, zero is allowed, and the returned pointer stays good only while
    // the byte array is left unchanged.
    const char *take(qint64 count)
    {
        if (count < 0 || count > remaining())
            fault(QStringLiteral("the file ends inside block %1 (at byte %2 of %3)")
                      .arg(m_block)
                      .arg(m_pos)
                      .arg(m_bytes->size()));
        const char *p = m_bytes->constData() + m_pos;
        m_pos += count;
        return p;
    }
    int32_t readI32()
    {
        const auto *p = reinterpret_cast<const uint8_t *>(take(4));
        // The bytes are widened as unsigned before shifting, so a byte of 0x80 or more brings no
        // sign bits with it; 00 02 00 00 gives 512.
        return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                       (uint32_t(p[3]) << 24));
    }
    QString readFix(int length) { return Cp1252::toUnicode(take(length), length); }

    void u8(uint8_t &v) { v = uint8_t(*take(1)); }
    void i16(int16_t &v)
    {
        const auto *p = reinterpret_cast<const uint8_t *>(take(2));
        v = int16_t(uint16_t(p[0] | (p[1] << 8)));
    }
    void i32(int32_t &v) { v = readI32(); }
    void f32(float &v)
    {
        const int32_t bits = readI32();
        std::memcpy(&v, &bits, sizeof v);
    }
    // Any value but 0 reads as true, while the Sink writes true as -1, bytes FF FF.
    void boolean(bool &v) { v = readI16() != 0; }
    void boolean(uint8_t &v) { v = uint8_t(readI16() != 0); }
    void text(QString &v)
    {
        // The length goes through uint16_t because a text over 32767 bytes stores it with the sign
        // bit set: 40000 arrives as -25536 and becomes 40000 again.
        const auto length = uint16_t(readI16());
        v = Cp1252::toUnicode(take(length), length);
    }
    void fix(QString &v, int length) { v = readFix(length); }
    void fixTrimmed(QString &v, int length) { v = ShowFile::trimBlanks(readFix(length)); }
    void zeros(int length) { take(length); }

private:
    int16_t readI16()
    {
        int16_t v;
        i16(v);
        return v;
    }

    const QByteArray *m_bytes;
    qint64 m_limit;
    qint64 m_pos = 0;
    int m_block = 0;
};

// Appends little-endian values to a file image.
class Sink : public BlockIO<Sink>
{
public:
    QByteArray bytes;

    void block(int) {}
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
        // The length prefix has 16 bits, so a longer text is cut at 65535 bytes; without the cut
        // the prefix would wrap and a reader would lose its place. Windows-1252 uses one byte for
        // a character, so the cut splits none.
        if (encoded.size() > 0xFFFF)
            encoded.truncate(0xFFFF);
        i16(int16_t(uint16_t(encoded.size())));
        bytes.append(encoded);
    }
    void fix(const QString &v, int length) { bytes.append(Cp1252::fixedField(v, length)); }
    void fixTrimmed(const QString &v, int length) { fix(ShowFile::trimBlanks(v), length); }
    void zeros(int length) { bytes.append(QByteArray(length, '\0')); }
};

// --- the layout ---------------------------------------------------------------------------------------
// Show is ShowFileContents for the reader and const ShowFileContents for the writer.

// Types above 25 are not in the parallel tables: they have records of their own at the end.
template <class Types, class Field> void eachFirstType(Types &types, Field field)
{
    for (int t = 0; t < ShowFileContents::FirstTypes; ++t)
        field(types[size_t(t)]);
}

// The first 25 fixture types, stored as parallel tables with the type varying fastest.
template <class IO, class Types> void fixtureTypeBlocks(IO &io, Types &types)
{
    constexpr int T = ShowFileContents::FirstTypes;
    constexpr int C = StoredFixtureType::Channels;
    constexpr int RC = StoredFixtureType::Ranges * C;
    const auto firstTypes = [&](auto field) { eachFirstType(types, field); };
    io.block(27), firstTypes([&](auto &t) { io.boolean(t.taken); });
    io.block(28), firstTypes([&](auto &t) { io.text(t.Name); });
    io.block(29), firstTypes([&](auto &t) { io.u8(t.ChannelsUsed); });
    io.block(30), firstTypes([&](auto &t) { io.text(t.iconpath); });
    io.block(31);
    // The file holds the first channel's name for the 25 types, then the second channel's.
    // Counting from 0, the name with c = 1 and t = 3 is text 1 * 25 + 3 = 28 of the block.
    // Swapping the loops would still read without a fault but would put names under other types.
    for (int c = 0; c < C; ++c)
        for (int t = 0; t < T; ++t)
            io.text(types[size_t(t)].channelProp[size_t(c)]);
    io.block(32);
    for (int i = 0; i < RC; ++i)
        for (int t = 0; t < T; ++t)
            io.text(types[size_t(t)].properties[size_t(i)]);
    io.block(33);
    for (int i = 0; i < RC; ++i)
        for (int t = 0; t < T; ++t)
            io.u8(types[size_t(t)].from[size_t(i)]);
    io.block(34);
    for (int i = 0; i < RC; ++i)
        for (int t = 0; t < T; ++t)
            io.u8(types[size_t(t)].too[size_t(i)]);
}

// Blocks 1 to 22.
template <class IO, class Show> void channelBlocks(IO &io, Show &s)
{
    // No block stores the channel count. The reader must have it in s before it starts, which is
    // why parse looks at the trailer first.
    const int32_t n = s.channelCount;
    io.block(1), io.booleans(s.channelFades, n);
    io.block(2), io.texts(s.channelFunction, n);
    io.block(3), io.booleans(s.channelInvert, n);
    io.block(4), io.booleans(s.channelSynced, n);
    io.block(5), io.i16s(s.channelSyncSource, n);
    io.block(6), io.booleans(s.channelPilotAuto, n);
    io.block(7), io.i32s(s.strobeRateHigh, n);
    io.block(8), io.i32s(s.strobeRateLow, n);
    io.block(9), io.booleans(s.channelStrobeIntensity, n);
    io.block(10), io.booleans(s.channelStrobeRate, n);
    io.block(11), io.texts(s.channelFixtureName, n);
    io.block(12), io.texts(s.channelProfileName, n);
    io.block(13), io.i16s(s.channelPilotMin, n);
    io.block(14), io.i16s(s.channelPilotMax, n);
    io.block(15), io.i32s(s.fixturePositionX, n);
    io.block(16), io.i32s(s.fixturePositionY, n);
    io.block(17), io.texts(s.dmxPilotShortcutFiles, n);
    io.block(18), io.texts(s.sequenceShortcutFiles, n);
    io.block(19), io.texts(s.fixtureName, n);
    io.block(20), io.texts(s.reservedTexts, n);
    io.block(21), io.i16s(s.channelPilotStep, n);
    io.block(22);
    for (auto &v : s.reservedLongs)
        io.i32(v);
}

// Blocks 1 to 52.
template <class IO, class Show> void showBlocks(IO &io, Show &s)
{
    const int32_t n = s.channelCount;
    channelBlocks(io, s);
    io.block(23), io.i16(s.fixtureCount);
    io.block(24), io.i32(s.fixtureProfileCount);
    io.block(25), io.i16(s.strobeRateMinimum);
    io.block(26), io.i16(s.strobeIntensityMinimum);
    fixtureTypeBlocks(io, s.fixtureTypes);
    io.block(35), io.textArray(s.fixtureGroupMembers);
    io.block(36), io.textArray(s.fixtureGroupNames);
    io.block(37), io.textArray(s.playbackLabels);
    io.block(38), io.textArray(s.scheduleShortcutFiles);
    io.block(39), io.textArray(s.multiChaseNames);
    io.block(40), io.i16s(s.fixtureAreaPanMax, n);
    io.block(41), io.i16s(s.fixtureAreaTiltMax, n);
    io.block(42), io.i16s(s.fixtureAreaPanMin, n);
    io.block(43), io.i16s(s.fixtureAreaTiltMin, n);
    const auto firstTypes = [&](auto field) { eachFirstType(s.fixtureTypes, field); };
    io.block(44), firstTypes([&](auto &t) { io.i16(t.panRange); });
    io.block(45), firstTypes([&](auto &t) { io.i16(t.tiltRange); });
    io.block(46), firstTypes([&](auto &t) { io.i16(t.beamAngle); });
    io.block(47), firstTypes([&](auto &t) { io.text(t.fixtureType); });
    io.block(48), io.i32s(s.fixtureRotationX, n);
    io.block(49), io.i32s(s.fixtureRotationY, n);
    io.block(50), io.i32s(s.fixtureRotationZ, n);
    io.block(51), io.i32s(s.fixturePositionZ, n);
    io.block(52);
    for (auto &v : s.roomDimensions)
        io.f32(v);
}

// One threeDObjectRecord: the alias keeps its blanks, the path does not.
template <class IO, class Object> void threeDObject(IO &io, Object &o)
{
    // The fields add up to ThreeDObjectSize: 255 + 255 + 4 + 4 + 9 * 4 + 4 = 558. readTail checks
    // the space by that constant, so the two must change together.
    io.fix(o.objectAlias, 255);
    io.fixTrimmed(o.fileNamePath, 255);
    io.i32(o.ObjectColor);
    io.zeros(4);
    for (auto *v :
         {&o.x, &o.Y, &o.z, &o.xRotation, &o.yRotation, &o.zRotation, &o.ScaleX, &o.ScaleY, &o.Scalez})
        io.f32(*v);
    io.zeros(4);
}

// The wallTexturesRecord; backWall comes before frontWall.
template <class IO, class Walls> void wallTextures(IO &io, Walls &w)
{
    for (auto *wall : {&w.ceiling, &w.leftWall, &w.rightWall, &w.backWall, &w.frontWall, &w.floor})
        io.fixTrimmed(*wall, 256);
    // Six names of 256 bytes and these 52 make the 1588 of WallTexturesSize.
    io.zeros(52);
}

// Blocks 55 to 60.
template <class IO, class Show> void layerBlocks(IO &io, Show &s)
{
    const int32_t n = s.channelCount;
    io.block(55), io.texts(s.fixtureLayer, n);
    io.block(56), io.texts(s.layerNames, n);
    io.block(57), io.texts(s.fixtureMatrixFlag, n);
    io.block(58), io.i32s(s.fixtureMatrixColumn, n);
    io.block(59), io.i32s(s.fixtureMatrixRow, n);
    io.block(60), io.texts(s.fixtureMatrixName, n);
}

// The extension record of one fixture type above 25: the range names channel fastest.
template <class IO, class Type> void extensionRecord(IO &io, Type &t)
{
    // A record must come to exactly ExtensionRecordSize bytes, as readTail multiplies by that
    // constant. Unlike the first 25 types, these are stored one whole type at a time, with names
    // in fixed fields, so the size does not depend on the content.
    io.boolean(t.taken);
    io.fixTrimmed(t.Name, 255);
    io.u8(t.ChannelsUsed);
    io.fixTrimmed(t.iconpath, 512);
    for (auto &name : t.channelProp)
        io.fixTrimmed(name, 255);
    for (auto &name : t.properties)
        io.fixTrimmed(name, 255);
    for (auto &v : t.from)
        io.u8(v);
    for (auto &v : t.too)
        io.u8(v);
}

// In a file without the marker these numbers are just show data. serialize fills the struct by
// position, so the order of the fields must stay as it is.
struct Trailer {
    int32_t channelCount = 0;
    int32_t universes = 0;
    int32_t objectCount = 0;
    QString marker;
    bool marked() const { return marker == QLatin1String(ShowFile::TrailerMarker); }
};

// Comes to TrailerSize: 3 * 4 + 16 + 255 + 2 * 255 = 793. readTrailer finds the trailer by
// stepping back that far from the end.
template <class IO, class T> void trailer(IO &io, T &t)
{
    io.i32(t.channelCount);
    io.i32(t.universes);
    io.i32(t.objectCount);
    io.zeros(16);
    io.fixTrimmed(t.marker, 255);
    io.zeros(255 * 2);
}

// The extension header: the type count when the 54 bytes form one, else 0.
int32_t readExtensionHeader(Cursor &in)
{
    // Both fields are read before either is judged, so the cursor moves 54 bytes in either case. A
    // count of 25 or less gives 0 too, since such a show needs no extension.
    const QString marker = ShowFile::trimBlanks(in.readFix(50));
    const int32_t count = in.readI32();
    return marker == QLatin1String(ShowFile::ExtensionMarker) && count > ShowFileContents::FirstTypes ? count
                                                                                                      : 0;
}

Trailer readTrailer(const QByteArray &bytes)
{
    Cursor in(bytes, bytes.size());
    in.take(bytes.size() - ShowFile::TrailerSize);
    Trailer t;
    trailer(in, t);
    return t;
}

int32_t checkedChannelCount(const Trailer &t)
{
    if (!t.marked())
        return 512;
    // Count and universes must agree: 1024 channels need 2 universes. The limit of 63 keeps the
    // count at 32256 or less, within the 16 bits that fixtureCount has.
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
    in.block(53);
    if (objectCount < 0 || objectCount > 32767)
        fault(QStringLiteral("the trailer counts %1 3D objects").arg(objectCount));
    // Checked before the resize, so a wild count cannot claim memory the file does not justify:
    // 100 objects need 55800 bytes still to come.
    if (qint64(objectCount) * ShowFile::ThreeDObjectSize > in.remaining())
        fault(QStringLiteral("the file is too short for the %1 3D objects its trailer counts")
                  .arg(objectCount));
    s.objects.clear();
    s.objects.resize(size_t(objectCount));
    for (auto &o : s.objects)
        threeDObject(in, o);
    in.block(54);
    wallTextures(in, s.walls);
    layerBlocks(in, s);

    s.fixtureTypes.resize(ShowFileContents::FirstTypes);
    in.block(61);
    if (in.remaining() == 0 && exact)
        return;
    if (in.remaining() < ShowFile::ExtensionHeaderSize) {
        if (exact)
            fault(QStringLiteral("%1 stray bytes stand before the trailer").arg(in.remaining()));
        return;
    }
    const int32_t types = readExtensionHeader(in);
    // The header counts the types of the whole show, so 27 types mean 2 records and 840260 bytes.
    // With a trailer that must be just what is left; without one, an unrecognised header counts as
    // no extension and the rest of the file is ignored.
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
    in.block(62);
    s.fixtureTypes.resize(size_t(types > 0 ? types : ShowFileContents::FirstTypes));
    for (size_t t = ShowFileContents::FirstTypes; t < s.fixtureTypes.size(); ++t)
        extensionRecord(in, s.fixtureTypes[t]);
}

// Every fixture loop of the console runs 1 .. fixtureCount over tables of channelCount elements.
void checkCounts(const ShowFileContents &s)
{
    if (s.fixtureCount < 0 || s.fixtureCount > s.channelCount)
        fault(QStringLiteral("the file counts %1 fixtures in a show of %2 channels")
                  .arg(s.fixtureCount)
                  .arg(s.channelCount));
    // Compared with the final list, so this must follow readTail, which sets its size. The
    // negative test comes first because the cast would turn -1 into a huge number.
    if (s.fixtureProfileCount < 0 || size_t(s.fixtureProfileCount) > s.fixtureTypes.size())
        fault(QStringLiteral("the file counts %1 fixture types in use but holds %2")
                  .arg(s.fixtureProfileCount)
                  .arg(s.fixtureTypes.size()));
}

} // namespace

QString ShowFile::trimBlanks(const QString &text)
{
    qsizetype begin = 0, end = text.size();
    // Only the space character counts; tabs and zero bytes stay. For two blanks, an a and one
    // blank, begin stops at 2 and end at 3. A text of nothing but blanks gives an empty one.
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

bool ShowFile::parse(const QByteArray &bytes, ShowFileContents &out, QString *reason)
{
    try {
        if (bytes.size() < TrailerSize)
            fault(QStringLiteral("the file is too short to be a show (%1 bytes)").arg(bytes.size()));
        const Trailer trailer = readTrailer(bytes);
        const int32_t channels = checkedChannelCount(trailer);

        // A file from before the trailer existed ends in show data, not in a trailer.
        const qint64 limit = trailer.marked() ? bytes.size() - TrailerSize : bytes.size();
        // Every channel takes at least this many bytes over all the per-channel tables; refuse a
        // count the file cannot hold before the tables are sized for it.
        constexpr qint64 leastBytesPerChannel = 90;
        // Two bytes for each of 25 flag, 16-bit and text tables (an empty text is its length
        // alone) and four for each of 10 tables of 32-bit numbers make the 90, so 512 channels
        // need at least 46080 bytes. A new per-channel table raises the figure.
        if (qint64(channels) * leastBytesPerChannel > limit)
            fault(QStringLiteral("the file is too short for the %1 channels it names").arg(channels));
        out.resizeChannels(channels);
        Cursor in(bytes, limit);
        showBlocks(in, out);
        if (trailer.marked()) {
            readTail(in, out, trailer.objectCount, true);
            checkCounts(out);
            return true;
        }
        // Without a trailer the "3D object count" is whatever stands there: believe it only when
        // the rest of the file reads with it.
        const Cursor afterBlocks = in;
        try {
            readTail(in, out, trailer.objectCount, false);
        } catch (const FileFault &) {
            in = afterBlocks;
            // Tries again from just after block 52 with no objects. A fault this time goes to the
            // outer handler and refuses the file.
            readTail(in, out, 0, false);
        }
        checkCounts(out);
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
    // The per-channel tables must hold channelCount + 1 elements and fixtureTypes at least 25, as
    // the loops index them without asking for their size.
    showBlocks(out, s);
    for (const auto &o : s.objects)
        threeDObject(out, o);
    wallTextures(out, s.walls);
    layerBlocks(out, s);
    // A show of 25 types or fewer gets no header at all; the reader then finds nothing left before
    // the trailer and stops.
    if (s.fixtureTypes.size() > size_t(ShowFileContents::FirstTypes)) {
        out.fix(QLatin1String(ExtensionMarker), 50);
        out.i32(int32_t(s.fixtureTypes.size()));
        for (size_t t = ShowFileContents::FirstTypes; t < s.fixtureTypes.size(); ++t)
            extensionRecord(out, s.fixtureTypes[t]);
    }
    // Universes and object count are derived here from what was written. channelCount must be a
    // multiple of 512 from 512 to 32256, or parse will refuse the file: 700 channels would be
    // stored with 1 universe.
    const Trailer end{s.channelCount, s.channelCount / 512, int32_t(s.objects.size()),
                      QLatin1String(TrailerMarker)};
    trailer(out, end);
    return out.bytes;
}

bool ShowFile::read(const QString &path, ShowFileContents &out, QString *reason)
{
    QByteArray bytes;
    if (!miscGlobalFunctions::readWholeFile(path, bytes, reason))
        return false;
    return parse(bytes, out, reason);
}

bool ShowFile::write(const QString &path, const ShowFileContents &contents, QString *reason,
                     const SafeFileWriter::Calls &calls)
{
    // The image is built whole in memory before save is called, so the disk is not touched while
    // the layout code runs.
    return SafeFileWriter::save(path, serialize(contents), reason, calls);
}
