#pragma once
// The body of the Scheduler's grid: the schedule rows, numbered from 1, and whether they hold edits
// not saved yet; the row commands of the Edit menu, the rows that dropped media files make, and the
// defaults a row takes from the row above.
//
// `ScheduleRow` (seven texts by grid column) and `ScheduleRows`: the grid's rows, numbered from 1,
// with `scheduleChanged` and a `revision` count of changes; "Add Event", "Insert Event" (after the
// current row), "Remove Event" (never row 1), "Clear Scheduler", dropped MP3 files as a playlist,
// the trigger a row takes from the row above.
#include "automation/ScheduleRow.h"
#include <QStringList>
#include <cstdint>
#include <vector>

class ScheduleRows
{
public:
    // A fresh grid: one empty schedule row.
    std::vector<ScheduleRow> rows{ScheduleRow{}};
    // Edits the grid holds that were not saved.
    bool scheduleChanged = false;
    // Counts every change of the rows, so that a reader can tell its copy of them is old. Whoever
    // changes `rows` directly calls touch().
    uint64_t revision = 0;
    void touch() { ++revision; }

    int count() const { return int(rows.size()); }
    // Empty outside the rows.
    QString cell(int row, int column) const;
    // Nothing happens outside the rows.
    void setCell(int row, int column, const QString &text);

    // "Add Event": an empty row at the end.
    void addEvent();
    // "Insert Event": an empty row right after currentRow (0: before row 1); the rows below move down.
    void insertEvent(int currentRow);
    // "Remove Event": false, and nothing removed, for row 0 or 1; the rows below move up. Either way
    // the grid counts as changed.
    bool removeEvent(int row);
    // "Clear Scheduler": one empty row. A grid without rows (a schedule of none was loaded) stays so.
    void clearScheduler();
    // Dropped files in their order k = 1, 2 …: each MP3 file becomes a new row at row k (after the
    // last row when k lies beyond it), a media row of the playlist; the first file starts it at
    // relative time zero. Other files make no row but count for k. Returns the rows made; insertedAt,
    // when given, gets the index (from 0) each was inserted at, in order.
    int dropFiles(const QStringList &paths, std::vector<int> *insertedAt = nullptr);

    // The trigger a sequence or multi row with an empty trigger gets: that of the row above, when it
    // has one, else "Relative Time".
    QString defaultTrigger(int row) const;
};
