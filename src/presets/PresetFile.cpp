/*
 * Turns preset files into structures and back, and edits them in place when a fixture leaves the
 * show. Reading starts from the end: the header is the last HeaderLength bytes, and its count,
 * held to the room before it, says how many records to take from byte 0. Full reads and writes
 * pass through PresetFileContents, while withoutFixture works on the raw bytes so that fields the
 * structures do not carry survive. The helpers that take an offset check no bounds, so the public
 * functions test the length before calling them.
 */
#include "presets/PresetFile.h"
#include "platform/EngineLock.h"
#include "platform/Cp1252.h"
#include "platform/FileReader.h"
#include "presets/PresetNames.h"
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>

namespace
{
// Event record.
constexpr int FixtureNameAt = 0, ValueAt = 132, ChannelAt = 136, PropertyNameAt = 140, ChannelNameAt = 268;
// Header.
constexpr int Number3At = 8, Number5At = 16, PresetNameAt = 20, VisualDescriptionAt = 2652;
// Read by no one, written by every writer as they always were.
constexpr float Number3 = 1.0f;
constexpr float Number5 = 11111.1f;

// The array must already reach at + 4 bytes; nothing here makes it longer.
void put32(QByteArray &r, int at, int32_t value)
{
    qToLittleEndian<int32_t>(value, r.data() + at);
}

void putFloat(QByteArray &r, int at, float value)
{
    // The bit pattern is copied, not the value converted: 1.0f is 0x3F800000 and lands in the file
    // as 00 00 80 3F.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian<uint32_t>(bits, r.data() + at);
}

int32_t get32(const char *data, int at)
{
    return qFromLittleEndian<int32_t>(data + at);
}

void putText(QByteArray &r, int at, int length, const QString &text)
{
    // The replacement has to be exactly length bytes, or every field after it would shift.
    r.replace(at, length, Cp1252::fixedField(text, length));
}

// Up to the first zero byte: a field the writer never filled reads as empty.
QString getText(const char *data, int at, int length)
{
    const void *zero = std::memchr(data + at, 0, size_t(length));
    const int used = zero ? int(static_cast<const char *>(zero) - (data + at)) : length;
    return Cp1252::toUnicode(data + at, used);
}

// Returns false so that a caller can set the reason and leave in one statement; error may be null.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// The records the file really holds of those its header promises.
int32_t recordsPresent(const QByteArray &bytes)
{
    // Needs at least HeaderLength bytes, which the callers check. A file of 3,963 bytes has 1,052
    // before the header, room for 2 records: a promised 5 gives 2, and a promised -1 gives 0.
    const qsizetype headerAt = bytes.size() - PresetFile::HeaderLength;
    const int32_t promised = get32(bytes.constData() + headerAt, PresetFile::EventCountAt);
    const qsizetype room = headerAt / PresetFile::EventLength;
    return int32_t(std::clamp<qsizetype>(promised, 0, room));
}

// A fixture's number after the removal: 0 for the removed one itself; numbers beyond the show as it
// was are no fixture of it and stay.
int32_t renumbered(int32_t number, int removed, int countBefore)
{
    // With fixture 5 of 12 removed, 4 stays 4, 5 becomes 0, 6 becomes 5, 12 becomes 11 and 13
    // stays 13. A stored 0 comes back as 0 as well, so callers compare the old number with the
    // removed one before they drop anything.
    if (removed < 1 || number > countBefore || number < removed)
        return number;
    return number == removed ? 0 : number - 1;
}
} // namespace

namespace PresetFile
{

QByteArray eventBytes(const PresetFileEvent &e)
{
    // Starting from zero bytes gives the spare fields their content, and leaves the property name
    // unfilled when the event has none.
    QByteArray r(EventLength, '\0');
    putText(r, FixtureNameAt, NameLength, e.fixtureName);
    put32(r, FixtureNumberAt, e.fixtureNumber);
    put32(r, ValueAt, e.value);
    put32(r, ChannelAt, e.channel);
    if (e.propertyName)
        putText(r, PropertyNameAt, NameLength, *e.propertyName);
    putText(r, ChannelNameAt, NameLength, e.channelName);
    return r;
}

QByteArray headerBytes(const PresetFileHeader &h, int32_t eventCount)
{
    QByteArray r(HeaderLength, '\0');
    putFloat(r, Number3At, Number3);
    putFloat(r, Number5At, Number5);
    putText(r, PresetNameAt, NameLength, h.presetName);
    put32(r, EventCountAt, eventCount);
    putText(r, FixtureListAt, FixtureListLength, h.fixtureList);
    putText(r, VisualDescriptionAt, VisualDescriptionLength, h.visualDescription);
    return r;
}

QByteArray toBytes(const PresetFileContents &contents)
{
    // Records first, header last, as the readers expect: two events make 2 x 526 + 2,911 = 3,963
    // bytes.
    QByteArray bytes;
    bytes.reserve(qsizetype(contents.events.size()) * EventLength + HeaderLength);
    for (const PresetFileEvent &e : contents.events)
        bytes += eventBytes(e);
    bytes += headerBytes(contents.header, int32_t(contents.events.size()));
    return bytes;
}

bool fromBytes(const QByteArray &bytes, PresetFileContents &contents, QString *error)
{
    // Cleared before the length check, so a refused file leaves nothing of an earlier read behind.
    contents = {};
    if (bytes.size() < HeaderLength)
        return fail(error, QStringLiteral("the preset file is shorter than its header (%1 of %2 bytes)")
                               .arg(bytes.size())
                               .arg(HeaderLength));
    const char *header = bytes.constData() + bytes.size() - HeaderLength;
    contents.header.presetName = getText(header, PresetNameAt, NameLength);
    contents.header.fixtureList = getText(header, FixtureListAt, FixtureListLength);
    contents.header.visualDescription = getText(header, VisualDescriptionAt, VisualDescriptionLength);
    // The count used is the one held to the file's length, so the loop cannot run into the header
    // or past the end.
    const int32_t count = recordsPresent(bytes);
    contents.events.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i) {
        const char *r = bytes.constData() + qsizetype(i) * EventLength;
        PresetFileEvent e;
        e.fixtureName = getText(r, FixtureNameAt, NameLength);
        e.fixtureNumber = get32(r, FixtureNumberAt);
        e.value = get32(r, ValueAt);
        e.channel = get32(r, ChannelAt);
        // A field of zero bytes was never filled; one of blanks was filled with nothing.
        if (r[PropertyNameAt] != '\0')
            e.propertyName = getText(r, PropertyNameAt, NameLength);
        e.channelName = getText(r, ChannelNameAt, NameLength);
        contents.events.push_back(std::move(e));
    }
    return true;
}

bool read(const QString &path, PresetFileContents &contents, QString *error)
{
    QByteArray bytes;
    QString reason;
    if (!FileReader::readWhole(path, bytes, &reason)) {
        contents = {};
        return fail(error, reason);
    }
    return fromBytes(bytes, contents, error);
}

namespace
{
// head: the file's first bytes (up to one record), tail: its last HeaderLength bytes.
bool faceFromParts(const QByteArray &head, const QByteArray &tail, qint64 fileSize, PresetFileFace &face,
                   QString *error)
{
    face = {};
    // The tail is checked as well as the size, because a read from disk can bring fewer bytes than
    // the size promised.
    if (fileSize < HeaderLength || tail.size() != HeaderLength)
        return fail(error, QStringLiteral("the preset file is shorter than its header (%1 of %2 bytes)")
                               .arg(fileSize)
                               .arg(HeaderLength));
    const char *header = tail.constData();
    face.header.presetName = getText(header, PresetNameAt, NameLength);
    face.header.fixtureList = getText(header, FixtureListAt, FixtureListLength);
    face.header.visualDescription = getText(header, VisualDescriptionAt, VisualDescriptionLength);
    // The size test matters for a file that is header only: its first 526 bytes are header bytes,
    // and a wrong count would otherwise have them read as a record.
    const bool oneRecord = get32(header, EventCountAt) >= 1 && fileSize - HeaderLength >= EventLength &&
                           head.size() >= EventLength;
    if (oneRecord)
        face.firstChannelName = getText(head.constData(), ChannelNameAt, NameLength);
    return true;
}
} // namespace

bool faceFromBytes(const QByteArray &bytes, PresetFileFace &face, QString *error)
{
    return faceFromParts(bytes.left(EventLength), bytes.right(HeaderLength), bytes.size(), face, error);
}

bool readFace(const QString &path, PresetFileFace &face, QString *error)
{
    // Lives until the function returns, so it spans the opening, the seek and both reads.
    const EngineLock::SlowWork waitForTheDisk;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        face = {};
        return fail(error, file.errorString());
    }
    const qint64 size = file.size();
    const QByteArray head = file.read(EventLength);
    QByteArray tail;
    // When the file is too short or the seek fails, tail stays empty and faceFromParts refuses the
    // file.
    if (size >= HeaderLength && file.seek(size - HeaderLength))
        tail = file.read(HeaderLength);
    return faceFromParts(head, tail, size, face, error);
}

bool write(const QString &path, const PresetFileContents &contents, QString *error,
           const SafeFileWriter::Calls &calls)
{
    const QByteArray bytes = toBytes(contents);
    // Generating the palettes again rewrites every preset of a show; most come out as they were, and
    // a save that changes nothing need not wait for the disk.
    QFile old(path);
    // The lengths are compared first, so a preset whose size changed is not read at all. A missing
    // file has size 0, never the length of a preset, and goes on to the save.
    if (old.size() == bytes.size() && old.open(QIODevice::ReadOnly) && old.readAll() == bytes)
        return true;
    return SafeFileWriter::save(path, bytes, error, calls);
}

QString fixtureListWithout(const QString &list, int removed, int countBefore)
{
    QString out;
    // For "2,5,6,11," without fixture 5 of 12, 2 is kept, 5 is dropped, 6 becomes 5 and 11 becomes
    // 10. The empty item after the last comma is skipped.
    for (const QString &item : PresetNames::blankTrimmed(list).split(QLatin1Char(','))) {
        const QString number = PresetNames::blankTrimmed(item);
        if (number.isEmpty())
            continue;
        bool ok = false;
        const int32_t value = number.toInt(&ok);
        // Text that is no whole number is carried over as it stands.
        if (!ok) {
            out += number + QLatin1Char(',');
            continue;
        }
        const int32_t now = renumbered(value, removed, countBefore);
        if (now == 0 && value == removed)
            continue;
        // An unchanged number keeps its own spelling, so "02" does not turn into "2".
        out += (now == value ? number : QString::number(now)) + QLatin1Char(',');
    }
    return out;
}

std::optional<QByteArray> withoutFixture(const QByteArray &bytes, int removed, int countBefore)
{
    if (bytes.size() < HeaderLength)
        return std::nullopt;
    QByteArray header = bytes.right(HeaderLength);
    const int32_t count = recordsPresent(bytes);
    QByteArray out;
    out.reserve(qsizetype(count) * EventLength + HeaderLength);
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i) {
        // A copy of the raw record, in which only the fixture number is replaced.
        QByteArray r = bytes.mid(qsizetype(i) * EventLength, EventLength);
        const int32_t number = get32(r.constData(), FixtureNumberAt);
        const int32_t now = renumbered(number, removed, countBefore);
        if (now == 0 && number == removed)
            continue;
        put32(r, FixtureNumberAt, now);
        out += r;
        ++kept;
    }
    // The count has to equal the records written, since readers take it to find how many there
    // are.
    put32(header, EventCountAt, kept);
    const QString list = fixtureListWithout(getText(header.constData(), FixtureListAt, FixtureListLength), removed,
                                            countBefore);
    putText(header, FixtureListAt, FixtureListLength, list);
    out += header;
    return out;
}

} // namespace PresetFile
