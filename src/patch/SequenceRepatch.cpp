/*
 * Moves a fixture's levels inside the show's sequence files. moveSequenceData checks the ranges
 * once, then takes the files one at a time: each is read whole, changed in memory by moveInBytes
 * and saved only if it holds the universe. A fault in one file is noted in the report and the next
 * file is still handled, so a run can end with some files moved and others skipped.
 */
#include "patch/SequenceRepatch.h"
#include "engine/SequenceFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {
// Byte offsets within a record: the step count is read from the first record as 16 bits, the
// universe count from the last record as 32 bits, both little-endian.
constexpr int OffsetStepCount = 516;
constexpr int OffsetUniverses = 574;

QStringList asqFilesIn(const QDir &folder)
{
    QStringList out;
    const QStringList names =
        folder.entryList({QStringLiteral("*.asq")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        out << folder.filePath(name);
    return out;
}
} // namespace

QStringList SequenceRepatch::sequenceFiles() const
{
    const QDir show(m_showFolder);
    // An empty path has to be caught by itself, because QDir takes it as the current directory,
    // which does exist.
    if (m_showFolder.isEmpty() || !show.exists())
        return {};
    // The members of multi buttons lie in the show folder itself; a multi button plays them, so
    // they must follow the fixture as the page buttons' sequences do.
    QStringList files = asqFilesIn(show);
    // Only folders directly inside the show folder are searched, not folders within them.
    const QStringList pages = show.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &page : pages)
        files << asqFilesIn(QDir(show.filePath(page)));
    return files;
}

QString SequenceRepatch::checkRanges(int oldStart, int newStart, int newEnd, int activeUniverse) const
{
    const int count = newEnd - newStart + 1;
    // The old range takes its length from the new one: a move from 10 to 20 through 24 covers 5
    // channels, so the old range ends at 14.
    const int oldLast = oldStart + count - 1;
    if (activeUniverse < 1)
        return QStringLiteral("there is no universe %1").arg(activeUniverse);
    if (newStart < 1 || count < 1 || newEnd > SequenceFile::Slots || oldStart < 1 || oldLast > SequenceFile::Slots)
        return QStringLiteral("the channels %1 to %2 and %3 to %4 do not all lie in one universe of %5 channels")
            .arg(oldStart)
            .arg(oldLast)
            .arg(newStart)
            .arg(newEnd)
            .arg(SequenceFile::Slots);
    // moveInBytes copies and clears in a single pass, so overlapping ranges would lose levels:
    // moving 10 through 14 to 12 through 16 would overwrite channel 12 before it was read.
    if (newStart <= oldLast && oldStart <= newEnd)
        return QStringLiteral("the channels %1 to %2 overlap the channels %3 to %4")
            .arg(oldStart)
            .arg(oldLast)
            .arg(newStart)
            .arg(newEnd);
    return {};
}

SequenceRepatch::Report SequenceRepatch::moveSequenceData(int oldStart, int newStart, int /*oldEnd*/, int newEnd,
                                                          int activeUniverse) const
{
    Report report;
    report.refusal = checkRanges(oldStart, newStart, newEnd, activeUniverse);
    if (!report.refusal.isEmpty()) {
        report.refused = true;
        return report;
    }
    for (const QString &path : sequenceFiles())
        moveFile(path, oldStart, newStart, newEnd - newStart + 1, activeUniverse, report);
    return report;
}

void SequenceRepatch::moveFile(const QString &path, int oldStart, int newStart, int count, int activeUniverse,
                               Report &report) const
{
    const QString name = QDir(m_showFolder).relativeFilePath(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        report.skipped << name + QStringLiteral(": ") + file.errorString();
        return;
    }
    QByteArray bytes = file.readAll();
    file.close();
    bool changed = false;
    QString reason;
    if (!moveInBytes(bytes, oldStart, newStart, count, activeUniverse, &changed, &reason)) {
        report.skipped << name + QStringLiteral(": ") + reason;
        return;
    }
    // A file without this universe is neither rewritten nor listed in the report.
    if (!changed)
        return;
    if (!SafeFileWriter::save(path, bytes, &reason, m_calls)) {
        report.skipped << name + QStringLiteral(": ") + reason;
        return;
    }
    report.moved << name;
}

bool SequenceRepatch::moveInBytes(QByteArray &bytes, int oldStart, int newStart, int count, int activeUniverse,
                                  bool *changed, QString *reason)
{
    *changed = false;
    const qsizetype length = bytes.size();
    // At least one full record must be there before the counts are read from the first and last
    // ones.
    if (length < SequenceFile::RecordSize || length % SequenceFile::RecordSize != 0) {
        *reason = QStringLiteral("its length of %1 bytes is not a whole number of records").arg(length);
        return false;
    }
    const qsizetype records = length / SequenceFile::RecordSize;
    auto *data = reinterpret_cast<uchar *>(bytes.data());
    const int steps = qFromLittleEndian<int16_t>(data + OffsetStepCount);
    const int universes = qFromLittleEndian<int32_t>(data + (records - 1) * SequenceFile::RecordSize + OffsetUniverses);
    // Each universe needs its step records and one flag record: 4 steps and 2 universes need 10
    // records, and more than that may be present. The product is taken in 64 bits so that a
    // damaged count cannot overflow it.
    if (steps < 0 || universes < 1 || qint64(universes) * (steps + 1) > records) {
        *reason = QStringLiteral("its counts (%1 steps, %2 universes) do not fit its %3 records")
                      .arg(steps)
                      .arg(universes)
                      .arg(records);
        return false;
    }
    // Too few universes is no fault: the call succeeds with changed still false.
    if (activeUniverse > universes)
        return true;
    // The universe's step records and its flag record follow one another.
    uchar *record = data + qsizetype(activeUniverse - 1) * (steps + 1) * SequenceFile::RecordSize;
    // Running up to and including steps takes in the flag record. With 4 steps, universe 3 begins
    // at record 10, counted from 0, and five records are changed.
    for (int r = 0; r <= steps; ++r, record += SequenceFile::RecordSize) {
        for (int k = 0; k < count; ++k) {
            // Channel 1 is the record's first byte, hence the - 1. The old slot is zeroed once
            // copied, so the levels no longer play on the channels left behind.
            uchar &from = record[oldStart - 1 + k];
            record[newStart - 1 + k] = from;
            from = 0;
        }
    }
    *changed = true;
    return true;
}
