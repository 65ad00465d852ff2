#include "core/ScheduleRecord.h"
#include "platform/EngineLock.h"
#include "platform/Cp1252.h"
#include <QFile>
#include <QtEndian>
#include <algorithm>

QByteArray ScheduleRecord::toBytes() const
{
    QByteArray bytes(Size, '\0');
    for (int i = 0; i < Fields; ++i)
        if (fields[size_t(i)])
            bytes.replace(Offsets[size_t(i)], Widths[size_t(i)], Cp1252::fixedField(*fields[size_t(i)], Widths[size_t(i)]));
    qToLittleEndian<int16_t>(rowCount, bytes.data() + RowCountOffset);
    return bytes;
}

ScheduleRecord ScheduleRecord::fromBytes(const char *bytes)
{
    ScheduleRecord r;
    for (int i = 0; i < Fields; ++i) {
        const QByteArray raw(bytes + Offsets[size_t(i)], Widths[size_t(i)]);
        if (raw.count('\0') == raw.size())
            continue;
        // A NUL is no letter of a text: it reads as the blank that pads the field, wherever it
        // stands, so that a text read and written back reads the same again.
        QString text = Cp1252::toUnicode(raw).replace(QChar(0), QLatin1Char(' '));
        while (!text.isEmpty() && text.back() == QLatin1Char(' '))
            text.chop(1);
        r.fields[size_t(i)] = text;
    }
    r.rowCount = qFromLittleEndian<int16_t>(bytes + RowCountOffset);
    return r;
}

bool ScheduleRecord::readFile(const QString &path, std::vector<ScheduleRecord> &records, QString *reason,
                              NegativeCount negative)
{
    records.clear();
    const EngineLock::SlowWork waitForTheDisk;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    // No count can reach past the largest 16-bit count of records: the rest is never read.
    const QByteArray bytes = file.read(qint64(INT16_MAX) * Size);
    if (bytes.size() < Size)
        return true; // no record 1: no rows
    const int held = int(std::min<qsizetype>(bytes.size() / Size, INT16_MAX));
    const int said = fromBytes(bytes.constData()).rowCount;
    if (said < 0 && negative == NegativeCount::Refused) {
        if (reason)
            *reason = QStringLiteral("the file says it holds %1 rows").arg(said);
        return false;
    }
    const int count = std::clamp<int>(said, 0, held);
    records.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        records.push_back(fromBytes(bytes.constData() + qsizetype(i) * Size));
    return true;
}

QByteArray ScheduleRecord::fileBytes(const std::vector<ScheduleRecord> &records)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(records.size()) * Size);
    for (const ScheduleRecord &r : records)
        bytes += r.toBytes();
    return bytes;
}
