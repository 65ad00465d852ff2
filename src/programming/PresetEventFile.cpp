/*
 * Turns a list of preset events into a run of fixed-size binary records and back again. Writing
 * builds the whole file in memory and hands it to the file writer in one piece; reading loads the
 * whole file and decodes it record by record. Both directions share the same byte offsets, so a
 * change to the layout must be made for both. The shape numbers and the position travel as
 * comma-separated text inside one field, and every record repeats the total count, of which the
 * reader uses the first.
 */
#include "programming/PresetEventFile.h"
#include "core/libParsePath.h"
#include "core/NumberText.h"
#include "core/miscGlobalFunctions.h"
#include "platform/Cp1252.h"
#include "platform/SafeFileWriter.h"
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <limits>
#include <cstring>

namespace
{

// The fields follow each other without gaps: 32 + 1024 = 1056, 1056 + 128 = 1184, then two
// four-byte numbers up to 1192. The last field ends at 1384, which RecordSize has to cover.
constexpr int TypeAt = 0, TypeWidth = 32;
constexpr int FixturesAt = 32, FixturesWidth = 1024;
constexpr int NameAt = 1056, NameWidth = 128;
constexpr int StepAt = 1184, CountAt = 1188;
constexpr int ShapeAt = 1192, ShapeWidth = 128;
constexpr int MarkAt = 1320, MarkWidth = 64;

void putText(char *record, int at, int width, const QString &text)
{
    // The copy below takes exactly width bytes, so the padded field must never be shorter than
    // that.
    const QByteArray field = Cp1252::fixedField(text, width);
    std::memcpy(record + at, field.constData(), size_t(width));
}

void putLong(char *record, int at, int32_t value)
{
    std::memcpy(record + at, &value, 4);
}

QString text(const char *record, int at, int width)
{
    return Cp1252::toUnicode(record + at, width).trimmed();
}

int32_t longAt(const char *record, int at)
{
    int32_t value;
    // Copied bytewise in the machine's own byte order, as putLong stores it, so the record needs
    // no alignment.
    std::memcpy(&value, record + at, 4);
    return value;
}

// The shortest decimal text that reads back as the same single, with a point.
QString singleText(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

// A whole shape value: the leading number, rounded half to even; beyond a Long is damage.
bool wholeValue(const QString &field, int32_t &out)
{
    const std::optional<int32_t> v = roundToInt<int32_t>(NumberText::leadingNumber(field));
    if (!v)
        return false;
    out = *v;
    return true;
}

// A position kept as a single: a number beyond its range is held at the largest single of its sign,
// so that it is written back as a number (not "inf", which would read as 0) and reads the same again.
float singleValue(const QString &field)
{
    constexpr double Largest = std::numeric_limits<float>::max();
    return float(std::clamp(NumberText::leadingNumber(field), -Largest, Largest));
}

// Expects the order in which shapeValuesText writes. After a failure the event is partly filled
// and must be discarded.
bool readShapeValues(const QString &textValue, clsEvent &e)
{
    const QStringList fields = textValue.split(QLatin1Char(','));
    // A text with too few commas yields empty fields instead of an index out of range.
    auto field = [&](int i) { return i < fields.size() ? fields[i] : QString(); };
    int32_t *wholes[] = {&e.xCenter, &e.yCenter, &e.shapeOffset, &e.shapeDirection,
                         &e.shapeSpeed, &e.theXSize, &e.theYSize};
    for (int i = 0; i < 7; ++i)
        if (!wholeValue(field(i), *wholes[i]))
            return false;
    e.shortcutLeft = singleValue(field(7));
    e.shortcutTop = singleValue(field(8));
    return true;
}

} // namespace

QString PresetEventFile::companionPath(const QString &sequencePath)
{
    return libParsePath::parsePath(sequencePath, 7) + QStringLiteral(".UQF");
}

QString PresetEventFile::shapeValuesText(const clsEvent &e)
{
    QString out;
    for (int32_t v : {e.xCenter, e.yCenter, e.shapeOffset, e.shapeDirection, e.shapeSpeed, e.theXSize, e.theYSize})
        out += QString::number(v) + QLatin1Char(',');
    // Even the last value gets a comma; the reader ignores the empty tenth field this makes. Seven
    // whole numbers of up to 11 characters and two singles of up to 15, with their commas, come to
    // 116 at most, within the 128 of the field.
    out += singleText(e.shortcutLeft) + QLatin1Char(',');
    out += singleText(e.shortcutTop) + QLatin1Char(',');
    return out;
}

QByteArray PresetEventFile::toBytes(const EventCollection &events, int stepLimit)
{
    QByteArray bytes(qsizetype(events.size()) * RecordSize, '\0');
    const int32_t count = int32_t(events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        const clsEvent &e = events[i];
        char *record = bytes.data() + qsizetype(i) * RecordSize;
        putText(record, TypeAt, TypeWidth, e.eventType);
        putText(record, FixturesAt, FixturesWidth, e.eventFixtureNumbers());
        putText(record, NameAt, NameWidth, e.eventName);
        // A limit below 1 switches the capping off. With a limit of 5, an event on step 8 is
        // written on step 5; the event in memory keeps 8.
        const bool beyond = stepLimit >= 1 && e.eventStepNumber > stepLimit;
        putLong(record, StepAt, beyond ? stepLimit : e.eventStepNumber);
        putLong(record, CountAt, count);
        putText(record, ShapeAt, ShapeWidth, shapeValuesText(e));
        putText(record, MarkAt, MarkWidth, QStringLiteral("1"));
    }
    return bytes;
}

bool PresetEventFile::write(const QString &path, const EventCollection &events, int stepLimit, QString *error,
                            const SafeFileWriter::Calls &calls)
{
    return SafeFileWriter::save(path, toBytes(events, stepLimit), error, calls);
}

bool PresetEventFile::read(const QString &path, EventCollection &out, QString *error)
{
    // No file means no events, which is a success and leaves the list as it was.
    if (!QFileInfo::exists(path))
        return true;
    QByteArray bytes;
    if (!miscGlobalFunctions::readWholeFile(path, bytes, error))
        return false;
    return fromBytes(bytes, out, error);
}

// Appends to the list without clearing it. A true result can still come with an error text, so
// callers have to look at both.
bool PresetEventFile::fromBytes(const QByteArray &bytes, EventCollection &out, QString *error)
{
    if (bytes.isEmpty())
        return true;
    if (bytes.size() < RecordSize) {
        if (error)
            *error = QStringLiteral("The preset events file is shorter than one record");
        return true;
    }
    const int32_t promised = longAt(bytes.constData(), CountAt);
    const qsizetype whole = bytes.size() / RecordSize;
    // With 5 promised and 3 whole records present, 3 are read; a negative count reads none, and a
    // partial record at the end is left out.
    const qsizetype count = promised < 0 ? 0 : std::min<qsizetype>(promised, whole);
    for (qsizetype i = 0; i < count; ++i) {
        const char *record = bytes.constData() + i * RecordSize;
        clsEvent e;
        e.setEventFixtureNumbers(text(record, FixturesAt, FixturesWidth));
        e.eventName = text(record, NameAt, NameWidth);
        e.eventType = text(record, TypeAt, TypeWidth);
        e.eventStepNumber = longAt(record, StepAt);
        if (!readShapeValues(Cp1252::toUnicode(record + ShapeAt, ShapeWidth), e)) {
            if (error)
                *error = QStringLiteral("Overflow");
            // Events decoded before this record stay in the list.
            return false;
        }
        // Tested after the shape values, so a record without the mark is skipped only if its
        // numbers can be read.
        if (text(record, MarkAt, MarkWidth) == QLatin1String("1"))
            out.push_back(std::move(e));
    }
    if (promised > whole && error)
        *error = QStringLiteral("The preset events file holds fewer records than it counts");
    return true;
}
