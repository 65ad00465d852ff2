/*
 * Builds the texts that fill a schedule cell and picks the editor for column 1 from the row's
 * event type. Nothing is kept between calls: each list is made anew, and pageButtons asks the
 * given store. The words are also keys, since columnOneEditor here and ScheduleRowTimes compare
 * cells with the same literals, so a changed word must change in those places too.
 */
#include "automation/ScheduleCellLists.h"

namespace {
// Both ends are included; a from above to gives an empty list.
QStringList numbers(int from, int to)
{
    QStringList list;
    for (int n = from; n <= to; ++n)
        list << QString::number(n);
    return list;
}
} // namespace

QStringList ScheduleCellLists::eventTypes()
{
    return {QString(),
            QStringLiteral("Sequence Button"),
            QStringLiteral("Multi Button"),
            QStringLiteral("Start Media File"),
            QStringLiteral("Stop Playback"),
            QStringLiteral("Pause Playback"),
            QStringLiteral("Blackout Playback"),
            QStringLiteral("Restore Blackout"),
            QStringLiteral("Stop All Playbacks"),
            QStringLiteral("Pause All Playbacks"),
            QStringLiteral("Restart Relative Time"),
            QStringLiteral("Loop"),
            QStringLiteral("Load Schedule"),
            QStringLiteral("Set Volume Level")};
}

// ScheduleRowTimes::triggerOf matches these words exactly, except "Manual", which it reads as no
// trigger. A word changed only here would make rows that the tick never finds due.
QStringList ScheduleCellLists::triggers()
{
    return {QString(),
            QStringLiteral("Relative Time"),
            QStringLiteral("Media Time"),
            QStringLiteral("Manual"),
            QStringLiteral("MIDI Time"),
            QStringLiteral("System Time"),
            QStringLiteral("System Day/Time"),
            QStringLiteral("Media Playlist"),
            QStringLiteral("Loop")};
}

QStringList ScheduleCellLists::days()
{
    return {QString(),
            QStringLiteral("Sunday"),
            QStringLiteral("Monday"),
            QStringLiteral("Tuesday"),
            QStringLiteral("Wednesday"),
            QStringLiteral("Thursday"),
            QStringLiteral("Friday"),
            QStringLiteral("Saturday")};
}

QStringList ScheduleCellLists::playbacks()
{
    // Playback n stands at index n + 1, because two entries come before the numbers: "1" is at
    // index 2.
    return QStringList{QString(), QStringLiteral("All Playbacks")} + numbers(1, 100);
}

QStringList ScheduleCellLists::volumeLevels()
{
    return numbers(1, 100);
}

// The comparison is exact, blanks and case included. Event types that need no target, such as
// "Stop Playback", and an empty cell end at NotApplicable.
ScheduleCellLists::ColumnOne ScheduleCellLists::columnOneEditor(const QString &eventType)
{
    if (eventType == QLatin1String("Sequence Button"))
        return ColumnOne::SequenceList;
    if (eventType == QLatin1String("Multi Button"))
        return ColumnOne::MultiList;
    if (eventType == QLatin1String("Start Media File"))
        return ColumnOne::MediaDialog;
    if (eventType == QLatin1String("Load Schedule"))
        return ColumnOne::ScheduleDialog;
    if (eventType == QLatin1String("Set Volume Level"))
        return ColumnOne::VolumeList;
    return ColumnOne::NotApplicable;
}

QStringList ScheduleCellLists::pageButtons(const PageStore &store, const QString &page, PageStore::Kind kind)
{
    // Sequences come from the store as file names; for other kinds the store lists button names,
    // so the extension is added here to give both the same form.
    const QStringList files = kind == PageStore::Kind::Sequence ? store.sequenceFiles(page) : [&] {
        QStringList named;
        for (const QString &name : store.listButtons(page, kind))
            named << name + PageStore::extension(kind);
        return named;
    }();
    // The loop below drops a file whose name is blank before its last dot: "a.b.ASQ" is tested as
    // "a.b" and stays, " .ASQ" is left out.
    const QString folder = store.showName() + QLatin1Char('\\') + page + QLatin1Char('\\');
    QStringList entries;
    for (const QString &file : files)
        if (!file.section(QLatin1Char('.'), 0, -2).trimmed().isEmpty())
            entries << folder + file;
    return entries;
}
