/*
 * Converts a sequence between its in-memory form and a file of fixed-size records. Each universe
 * has one record per step followed by a flag record; after the last universe come one timing
 * record per step and a trailer. Reading takes the step count from the first record and the
 * universe count from the last, checks that enough records are there, and then walks them in
 * order; writing lays them out in that same order. Replacing the trigger text works on the file's
 * own bytes instead and does not rebuild the records.
 */
#include "engine/SequenceFile.h"
#include "core/Rounding.h"
#include "core/NumberText.h"
#include "core/miscGlobalFunctions.h"
#include "platform/Cp1252.h"
#include <QFile>
#include "platform/SafeFileWriter.h"
#include <QtEndian>
#include <cstring>
#include <limits>

namespace {

// Step, flag and trailer records share these offsets, but what a field means depends on the
// record: 512 holds a step's extra value or a flag's fade-up time, and 570 holds
// useSequenceFadeTime in the first record but fadeFromCurrent in a flag record.
constexpr int OffsetSingle = 512;
constexpr int OffsetStepCount = 516;
constexpr int OffsetText50 = 518;
constexpr int OffsetFlagMarker = 568;
constexpr int OffsetFlag570 = 570;
constexpr int OffsetMotion = 572;
constexpr int OffsetUniverses = 574;
constexpr int OffsetText30 = 578;

// Timing record offsets.
constexpr int TimingNextStep = 24;
constexpr int TimingMinusOne = 28;
constexpr int TimingWaitForGo = 34;
constexpr int TimingMarkerAt = 36;
constexpr int TimingCommand = 96;

// Reads little-endian fields by byte offset. It keeps only a pointer and checks no bounds, so the
// buffer must outlive it and hold the whole record.
class RecordReader
{
public:
    explicit RecordReader(const char *record) : m_r(record) {}
    int16_t i16(int at) const { return qFromLittleEndian<int16_t>(m_r + at); }
    int32_t i32(int at) const { return qFromLittleEndian<int32_t>(m_r + at); }
    float f32(int at) const
    {
        // The bits pass through an integer so that the byte order is settled before they become a
        // float; memcpy also works at unaligned offsets, where a pointer cast would not be
        // allowed.
        const uint32_t bits = qFromLittleEndian<uint32_t>(m_r + at);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    QString text(int at, int length) const { return Cp1252::toUnicode(m_r + at, length); }
    const uint8_t *bytes(int at) const { return reinterpret_cast<const uint8_t *>(m_r + at); }

private:
    const char *m_r;
};

class RecordWriter
{
public:
    // Clearing the record first makes every field that is not set afterwards go out as zero bytes.
    explicit RecordWriter(char *record) : m_r(record) { std::memset(m_r, 0, SequenceFile::RecordSize); }
    void i16(int at, int16_t v) { qToLittleEndian<int16_t>(v, m_r + at); }
    void i32(int at, int32_t v) { qToLittleEndian<int32_t>(v, m_r + at); }
    void f32(int at, float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        qToLittleEndian<uint32_t>(bits, m_r + at);
    }
    void text(int at, int length, const QString &t)
    {
        // The copy takes exactly length bytes, so the field must come back padded or cut to that
        // size.
        const QByteArray field = Cp1252::fixedField(t, length);
        std::memcpy(m_r + at, field.constData(), size_t(length));
    }
    void bytes(int at, const uint8_t *data, int length) { std::memcpy(m_r + at, data, size_t(length)); }

private:
    char *m_r;
};

// The step count and the motion fade that writeFlagFields also stores are not read here, because
// fromBytes takes both from the first record.
SequenceFile::FlagRecord readFlag(const RecordReader &r)
{
    SequenceFile::FlagRecord flag;
    std::memcpy(flag.marks.data(), r.bytes(0), SequenceFile::Slots);
    flag.fadeUpTime = r.f32(OffsetSingle);
    flag.fadeDownText = r.text(OffsetText50, SequenceFile::SceneNameLength);
    flag.marker = r.i16(OffsetFlagMarker);
    flag.fadeFromCurrent = r.i16(OffsetFlag570);
    flag.universes = r.i32(OffsetUniverses);
    flag.triggerText = r.text(OffsetText30, SequenceFile::TriggerTextLength);
    return flag;
}

SequenceFile::TimingRecord readTiming(const RecordReader &r)
{
    SequenceFile::TimingRecord t;
    t.fadeUp = r.f32(0);
    t.fadeDown = r.f32(4);
    t.delayUp = r.f32(8);
    t.delayDown = r.f32(12);
    t.follow = r.f32(16);
    t.nextStep = r.i32(TimingNextStep);
    t.waitForGo = r.i16(TimingWaitForGo);
    // All 12 bytes must match. Only the result is kept, and toBytes writes the marker again when
    // it is set.
    t.marked = std::memcmp(r.bytes(TimingMarkerAt), SequenceFile::TimingMarker.constData(), 12) == 0;
    t.commandText = r.text(TimingCommand, SequenceFile::CommandTextLength);
    return t;
}

// The part of a step-shaped record that follows the levels: flag and trailer records carry the
// flag values, step records their own.
void writeFlagFields(RecordWriter &w, const SequenceFile::FlagRecord &flag, const SequenceFile &file)
{
    w.f32(OffsetSingle, flag.fadeUpTime);
    w.i16(OffsetStepCount, file.stepCount);
    w.text(OffsetText50, SequenceFile::SceneNameLength, flag.fadeDownText);
    // Written as -1 whatever flag.marker holds, because rewriteTriggerText recognises a flag
    // record by this value.
    w.i16(OffsetFlagMarker, -1);
    w.i16(OffsetFlag570, flag.fadeFromCurrent);
    w.i16(OffsetMotion, file.useMotionfade);
    w.i32(OffsetUniverses, flag.universes);
    w.text(OffsetText30, SequenceFile::TriggerTextLength, flag.triggerText);
}

} // namespace

SequenceFile SequenceFile::blank(int steps, int universes)
{
    SequenceFile file;
    // The file keeps the count in 16 bits while the arrays below are sized from the int, so steps
    // must lie between 0 and 32767 for the two to agree.
    file.stepCount = int16_t(steps);
    file.universeCount = universes;
    file.blocks.resize(size_t(universes));
    for (UniverseBlock &block : file.blocks) {
        block.levels.assign(size_t(steps) * Slots, 0);
        block.extraValues.assign(size_t(steps), 0.5f);
        block.sceneNames.assign(size_t(steps), QString());
        block.flag.universes = universes;
        block.flag.fadeDownText = QStringLiteral("0");
    }
    file.timing.resize(size_t(steps));
    return file;
}

// The isEmptyFile flag lets a caller tell an empty file from the other failures, which also return
// false. On any failure out keeps its old content.
bool SequenceFile::read(const QString &path, SequenceFile &out, QString *error, bool *isEmptyFile)
{
    if (isEmptyFile)
        *isEmptyFile = false;
    QByteArray bytes;
    if (!miscGlobalFunctions::readWholeFile(path, bytes, error))
        return false;
    if (bytes.isEmpty()) {
        if (isEmptyFile)
            *isEmptyFile = true;
        if (error)
            *error = QStringLiteral("the file is empty");
        return false;
    }
    return fromBytes(bytes, out, error);
}

bool SequenceFile::fromBytes(const QByteArray &input, SequenceFile &out, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // Without this check there would be no record 1 to read the step count from.
    if (input.isEmpty())
        return fail(QStringLiteral("the file is empty"));

    // A last record cut short reads as if padded with zero bytes.
    QByteArray bytes = input;
    // Rounds up to whole records, so a file of two records and one more byte counts as three.
    const qint64 records = (bytes.size() + RecordSize - 1) / RecordSize;
    bytes.resize(records * RecordSize, '\0');
    // Records are numbered from 1, so record 1 starts at byte 0.
    auto record = [&bytes](qint64 number) { return RecordReader(bytes.constData() + (number - 1) * RecordSize); };

    const int16_t steps = record(1).i16(OffsetStepCount);
    const int32_t universes = record(records).i32(OffsetUniverses);
    if (steps < 0)
        return fail(QStringLiteral("the step count %1 is not valid").arg(steps));
    if (universes < 1)
        return fail(QStringLiteral("the universe count %1 is not valid").arg(universes));
    // The trailer is not counted here: 10 steps over 2 universes need 2 * 11 + 10 = 32 records to
    // pass, and the message names 33. The check comes before anything is sized from the counts, so
    // a damaged count cannot ask for more memory than the file's length bears out. The 64-bit
    // product cannot overflow.
    const qint64 needed = qint64(universes) * (steps + 1) + steps;
    if (needed > records)
        return fail(QStringLiteral("the file holds %1 records, but %2 steps over %3 universes need %4")
                        .arg(records)
                        .arg(steps)
                        .arg(universes)
                        .arg(needed + 1));

    SequenceFile result;
    result.stepCount = steps;
    result.universeCount = universes;
    // With no steps, record 1 is the first universe's flag record, and these settings are then
    // read from its fields.
    const RecordReader first = record(1);
    result.useSequenceFadeTime = first.i16(OffsetFlag570);
    result.useMotionfade = first.i16(OffsetMotion);
    result.targetPlayback = first.text(OffsetText30, TriggerTextLength);

    result.blocks.resize(size_t(universes));
    // One running number crosses the whole file, so the loops below must consume the records in
    // exactly the order toBytes writes them.
    qint64 next = 1;
    for (UniverseBlock &block : result.blocks) {
        block.levels.resize(size_t(steps) * Slots);
        block.extraValues.resize(size_t(steps));
        block.sceneNames.resize(size_t(steps));
        for (int j = 1; j <= steps; ++j, ++next) {
            const RecordReader r = record(next);
            std::memcpy(block.stepLevels(j), r.bytes(0), Slots);
            // Steps count from 1 and the vectors from 0, hence j - 1.
            block.extraValues[size_t(j - 1)] = r.f32(OffsetSingle);
            block.sceneNames[size_t(j - 1)] = r.text(OffsetText50, SceneNameLength);
        }
        block.flag = readFlag(record(next++));
    }
    result.timing.reserve(size_t(steps));
    for (int j = 1; j <= steps; ++j)
        result.timing.push_back(readTiming(record(next++)));

    // The caller's sequence changes only here, after the checks have passed.
    out = std::move(result);
    return true;
}

// The buffer is sized from stepCount and the number of blocks, while the loops also follow the
// vectors. So timing must hold stepCount entries, and each block must hold levels, an extra value
// and a name for every step.
QByteArray SequenceFile::toBytes() const
{
    const int universes = int(blocks.size());
    QByteArray bytes(qsizetype(recordCount(stepCount, universes)) * RecordSize, '\0');
    char *at = bytes.data();
    // Carries the latest flag record forward, into the step records of the next universe and
    // finally into the trailer.
    FlagRecord last;
    last.universes = universeCount;
    for (int u = 0; u < universes; ++u) {
        const UniverseBlock &block = blocks[size_t(u)];
        for (int j = 1; j <= stepCount; ++j, at += RecordSize) {
            RecordWriter w(at);
            w.bytes(0, block.stepLevels(j), Slots);
            w.f32(OffsetSingle, block.extraValues[size_t(j - 1)]);
            w.i16(OffsetStepCount, stepCount);
            w.text(OffsetText50, SceneNameLength, block.sceneNames[size_t(j - 1)]);
            w.i16(OffsetMotion, useMotionfade);
            // The first universe carries the sequence settings; later ones repeat the flag
            // record written just before them.
            if (u == 0) {
                w.i16(OffsetFlag570, useSequenceFadeTime);
                w.text(OffsetText30, TriggerTextLength, targetPlayback);
            } else {
                w.i16(OffsetFlag570, last.fadeFromCurrent);
                w.i32(OffsetUniverses, last.universes);
                w.text(OffsetText30, TriggerTextLength, last.triggerText);
            }
        }
        RecordWriter w(at);
        w.bytes(0, block.flag.marks.data(), Slots);
        writeFlagFields(w, block.flag, *this);
        last = block.flag;
        // Moves past the flag record, so that the next universe or the first timing record follows
        // directly.
        at += RecordSize;
    }
    for (const TimingRecord &t : timing) {
        RecordWriter w(at);
        w.f32(0, t.fadeUp);
        w.f32(4, t.fadeDown);
        w.f32(8, t.delayUp);
        w.f32(12, t.delayDown);
        w.f32(16, t.follow);
        w.i32(TimingNextStep, t.nextStep);
        w.i16(TimingMinusOne, -1);
        w.i16(TimingWaitForGo, t.waitForGo);
        if (t.marked)
            w.bytes(TimingMarkerAt, reinterpret_cast<const uint8_t *>(TimingMarker.constData()), 12);
        w.text(TimingCommand, CommandTextLength, t.commandText);
        at += RecordSize;
    }
    RecordWriter trailer(at);
    // The last block's flag has replaced the value set at the start and may hold another number.
    // The count is set again because fromBytes reads it from this record.
    last.universes = universeCount;
    writeFlagFields(trailer, last, *this);
    return bytes;
}

bool SequenceFile::write(const QString &path, QString *error, const SafeFileWriter::Calls &calls) const
{
    return SafeFileWriter::save(path, toBytes(), error, calls);
}

// Takes the words in any letter case and with blanks around them, so " True " gives 1; other text
// is read as a number.
int SequenceFile::triggerTypeFromText(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == QLatin1String("true"))
        return 1;
    if (t == QLatin1String("false"))
        return 0;
    // A damaged text may hold a number no int can hold: like any other unknown number, it selects
    // no trigger.
    return roundToInt<int>(NumberText::leadingNumber(t)).value_or(-1);
}

double SequenceFile::targetPlaybackValue() const
{
    return NumberText::leadingNumber(targetPlayback);
}

// Patches one field in the bytes as read, so content that the parsed form does not keep survives.
// The parse is needed only for the two counts that locate the field.
bool SequenceFile::rewriteTriggerText(const QString &path, const QString &triggerText, QString *error,
                                      const SafeFileWriter::Calls &calls)
{
    QByteArray bytes;
    if (!miscGlobalFunctions::readWholeFile(path, bytes, error))
        return false;
    SequenceFile parsed;
    if (!fromBytes(bytes, parsed, error))
        return false;
    // Finds the last universe's flag record: with 2 universes of 10 steps it is record 22, which
    // starts after 2 * 11 - 1 = 21 records.
    const qint64 flagAt = (qint64(parsed.universeCount) * (parsed.stepCount + 1) - 1) * RecordSize;
    // fromBytes padded its own copy, not these bytes, so the record must lie wholly inside the
    // file before it is patched. The marker then confirms that it is a flag record.
    if (flagAt + RecordSize > bytes.size() ||
        RecordReader(bytes.constData() + flagAt).i16(OffsetFlagMarker) != -1) {
        if (error)
            *error = QStringLiteral("the last universe's flag record is not where the file's counts put it");
        return false;
    }
    const QByteArray field = Cp1252::fixedField(triggerText, TriggerTextLength);
    std::memcpy(bytes.data() + flagAt + OffsetText30, field.constData(), TriggerTextLength);

    return SafeFileWriter::save(path, bytes, error, calls);
}
