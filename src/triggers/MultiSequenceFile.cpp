/*
 * Turns lists of sequence entries into fixed-length records and back. record and entry use the
 * same offsets in opposite directions, so a field moved in one has to move in the other as well.
 * read lets isEntry judge each record before entry decodes it, while write builds all the bytes in
 * memory before the save routine touches the disk. No state is kept between calls.
 */
#include "triggers/MultiSequenceFile.h"
#include "platform/EngineLock.h"
#include "platform/Cp1252.h"
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <utility>

namespace {
constexpr int NameAt = 0, NameLength = 512;
constexpr int PageAt = 552, PageLength = 128;
constexpr int BeatBoolAt = 700, TimeBoolAt = 702, BeatAt = 704, TimeAt = 708, TypeAt = 712, ReleaseAt = 766;
constexpr int32_t HiddenMultiType = 99;
// What the writer leaves zero: the three reserved areas.
constexpr std::pair<int, int> Reserved[] = {{512, 40}, {680, 20}, {716, 50}};

void put16(QByteArray &r, int at, bool value)
{
    // True becomes -1, the bytes FF FF, which isTruth accepts on the way back; a 1 would make the
    // whole file unreadable to read.
    qToLittleEndian<int16_t>(value ? -1 : 0, r.data() + at);
}

void put32(QByteArray &r, int at, int32_t value)
{
    qToLittleEndian<int32_t>(value, r.data() + at);
}

bool get16(const QByteArray &r, int at)
{
    return qFromLittleEndian<int16_t>(r.constData() + at) != 0;
}

int32_t get32(const QByteArray &r, int at)
{
    return qFromLittleEndian<int32_t>(r.constData() + at);
}

// A truth value is 0 or -1 and nothing else.
bool isTruth(const QByteArray &r, int at)
{
    const int16_t value = qFromLittleEndian<int16_t>(r.constData() + at);
    return value == 0 || value == -1;
}

// Names are blank-padded text: a control byte is no letter of a name.
bool isText(const QByteArray &r, int at, int length)
{
    // The cast matters where char is signed: a letter such as 0xE4 would be negative there and
    // pass for a control byte. A field of zero bytes fails too, so a record of nothing but zeros
    // is no entry.
    return std::none_of(r.constData() + at, r.constData() + at + length,
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

void putText(QByteArray &r, int at, int length, const QString &text)
{
    // The field must come back exactly length bytes long. A shorter or longer text would make
    // replace shift every field behind it and change the record's size.
    r.replace(at, length, Cp1252::fixedField(text, length));
}
} // namespace

QByteArray MultiSequenceFile::record(const clsSequence &e, bool hiddenMultiType)
{
    // Starting from zeros is what keeps the reserved areas zero, since nothing below writes to
    // them and isEntry refuses a record where they are not.
    QByteArray r(RecordLength, '\0');
    putText(r, NameAt, NameLength, e.theName);
    putText(r, PageAt, PageLength, e.myPage);
    put16(r, BeatBoolAt, e.beatBool);
    put16(r, TimeBoolAt, e.timeBool);
    put32(r, BeatAt, e.theBeat);
    put32(r, TimeAt, e.theTime);
    // The entry's own mySequenceType is not stored: the file gets 99 or 0 by the flag alone.
    put32(r, TypeAt, hiddenMultiType ? HiddenMultiType : 0);
    put16(r, ReleaseAt, e.releaseActive);
    return r;
}

std::shared_ptr<clsSequence> MultiSequenceFile::entry(const QByteArray &r, bool withType)
{
    auto e = std::make_shared<clsSequence>();
    e->theName = Cp1252::toUnicode(r.constData() + NameAt, NameLength);
    e->myPage = Cp1252::toUnicode(r.constData() + PageAt, PageLength);
    e->beatBool = get16(r, BeatBoolAt);
    e->timeBool = get16(r, TimeBoolAt);
    e->theBeat = get32(r, BeatAt);
    e->theTime = get32(r, TimeAt);
    // Without withType the stored number is ignored and the entry keeps the type a new clsSequence
    // starts with.
    if (withType)
        e->mySequenceType = get32(r, TypeAt);
    e->releaseActive = get16(r, ReleaseAt);
    return e;
}

bool MultiSequenceFile::isEntry(const QByteArray &r)
{
    // The size comes first because the checks below read at fixed offsets without bounds of their
    // own, the last at 766 and 767.
    if (r.size() != RecordLength)
        return false;
    for (const auto &[at, length] : Reserved)
        if (std::any_of(r.constData() + at, r.constData() + at + length, [](char c) { return c != 0; }))
            return false;
    return isText(r, NameAt, NameLength) && isText(r, PageAt, PageLength) && isTruth(r, BeatBoolAt) &&
           isTruth(r, TimeBoolAt) && isTruth(r, ReleaseAt);
}

MultiSequenceFile::List MultiSequenceFile::read(const QString &path, bool withType, QString *error)
{
    const EngineLock::SlowWork waitForTheDisk;
    List list;
    QFile file(path);
    if (!file.exists())
        return list;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return list;
    }
    // The count follows from the size; nothing is allocated from the file's own numbers.
    const qint64 count = file.size() / RecordLength;
    // The division drops a remainder: 1600 bytes give 2 records, and the last 64 bytes are not
    // read.
    for (qint64 i = 0; i < count; ++i) {
        const QByteArray r = file.read(RecordLength);
        if (r.size() < RecordLength) {
            if (error)
                *error = file.errorString();
            break;
        }
        // One record that is no entry and the file is none of ours: nothing of it is taken.
        if (!isEntry(r)) {
            if (error)
                *error = QStringLiteral("record %1 of %2 is no list entry").arg(i + 1).arg(count);
            return {};
        }
        list.push_back(entry(r, withType));
    }
    return list;
}

bool MultiSequenceFile::write(const QString &path, const List &list, bool hiddenMultiType, QString *error,
                              const SafeFileWriter::Calls &calls)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(list.size()) * RecordLength);
    // A null entry stops the write before save is called, so the file on disk stays as it was. An
    // empty list passes through and saves zero bytes, which read turns into an empty list again.
    for (const auto &e : list) {
        if (!e) {
            if (error)
                *error = QStringLiteral("an entry of the list is missing");
            return false;
        }
        bytes += record(*e, hiddenMultiType);
    }
    return SafeFileWriter::save(path, bytes, error, calls);
}
