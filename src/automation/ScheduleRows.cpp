/*
 * Carries out the edits of the schedule grid on a vector whose index is the row number less 1.
 * Changes end in touch(), and the raised revision makes ScheduleRun read the cells again. The
 * scheduleChanged flag is separate: setCell and clearScheduler leave it as it was. ScheduleRun
 * keeps marks and starts by row position, so during its use inserts, removals and drops go through
 * its own methods, which shift those along.
 */
#include "automation/ScheduleRows.h"
#include <QFileInfo>
#include <algorithm>

QString ScheduleRows::cell(int row, int column) const
{
    if (row < 1 || row > count() || column < 0 || column >= ScheduleColumn::Count)
        return {};
    return rows[size_t(row - 1)][size_t(column)];
}

void ScheduleRows::setCell(int row, int column, const QString &text)
{
    if (row < 1 || row > count() || column < 0 || column >= ScheduleColumn::Count)
        return;
    rows[size_t(row - 1)][size_t(column)] = text;
    touch();
}

void ScheduleRows::addEvent()
{
    rows.emplace_back();
    touch();
    scheduleChanged = true;
}

void ScheduleRows::insertEvent(int currentRow)
{
    // The number of the current row is also the index just after it: with currentRow 2 the new row
    // lands at index 2 and becomes row 3. Numbers out of range go to the nearest end.
    const int at = std::clamp(currentRow, 0, count());
    rows.insert(rows.begin() + at, ScheduleRow{});
    touch();
    scheduleChanged = true;
}

bool ScheduleRows::removeEvent(int row)
{
    scheduleChanged = true;
    if (row <= 1)
        return false;
    // A row past the end erases nothing, yet the call still raises the revision and returns true.
    if (row <= count())
        rows.erase(rows.begin() + (row - 1));
    touch();
    return true;
}

void ScheduleRows::clearScheduler()
{
    if (!rows.empty())
        rows.assign(1, ScheduleRow{});
    touch();
}

int ScheduleRows::dropFiles(const QStringList &paths, std::vector<int> *insertedAt)
{
    int made = 0;
    for (int k = 1; k <= int(paths.size()); ++k) {
        const QString &path = paths[k - 1];
        if (QFileInfo(path).suffix().toUpper() != QLatin1String("MP3"))
            continue;
        ScheduleRow row;
        row[ScheduleColumn::EventType] = QStringLiteral("Start Media File");
        row[ScheduleColumn::EventToExecute] = path;
        // This tests the place in the drop, not the first MP3: when another kind of file comes
        // first, no row gets the relative start.
        if (k == 1) {
            row[ScheduleColumn::Trigger] = QStringLiteral("Relative Time");
            row[ScheduleColumn::Start] = QStringLiteral("00:00:00.00");
        } else {
            row[ScheduleColumn::Trigger] = QStringLiteral("Media Playlist");
        }
        // Dropping a.mp3, b.txt and c.mp3 on one empty row puts a at index 0, skips b, and puts c
        // (k = 3) at index 2, after the empty row.
        const int at = std::min(k - 1, count());
        rows.insert(rows.begin() + at, row);
        // Each index holds for the moment of its insertion, so a caller shifting its own arrays
        // must replay them in this order.
        if (insertedAt)
            insertedAt->push_back(at);
        ++made;
    }
    touch();
    // The dropped rows are the operator's work like any other edit: closing asks to keep them.
    if (made > 0)
        scheduleChanged = true;
    return made;
}

QString ScheduleRows::defaultTrigger(int row) const
{
    // Row 1 asks for row 0, which cell() answers with an empty text, so it gets "Relative Time".
    const QString above = cell(row - 1, ScheduleColumn::Trigger);
    return above.isEmpty() ? QStringLiteral("Relative Time") : above;
}
