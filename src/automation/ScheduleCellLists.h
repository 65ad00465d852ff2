#pragma once
// What a click on a schedule cell offers: the list of each column and, in the "Event To Execute "
// column, the editor that the row's event type asks for.
#include "pages/PageStore.h"
#include <QStringList>

namespace ScheduleCellLists {

// Each list starts with its empty entry, which empties the cell when picked.
QStringList eventTypes();
QStringList triggers();
QStringList days();
// The empty entry, "All Playbacks", then "1" to "100".
QStringList playbacks();
// "1" to "100", for "Set Volume Level".
QStringList volumeLevels();

// What column 1 offers for an event type.
enum class ColumnOne { SequenceList, MultiList, MediaDialog, ScheduleDialog, VolumeList, NotApplicable };
ColumnOne columnOneEditor(const QString &eventType);
inline const QString NotApplicable = QStringLiteral("Not Applicable");

// The page's button files of a kind (sequences or multis) as a row names them: show name,
// backslash, page name, backslash, file name with its extension.
QStringList pageButtons(const PageStore &store, const QString &page, PageStore::Kind kind);

} // namespace ScheduleCellLists
