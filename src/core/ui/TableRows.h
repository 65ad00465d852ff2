#pragma once
// The height a table needs to show its column header (when shown) and `rows` rows whole, frame
// included: the least height of a window whose grid must keep its first rows in sight.
#include <QHeaderView>
#include <QTableView>

inline int tableHeightForRows(const QTableView &table, int rows)
{
    const QHeaderView &header = *table.horizontalHeader();
    return (header.isHidden() ? 0 : header.sizeHint().height()) + rows * table.verticalHeader()->defaultSectionSize() +
           2 * table.frameWidth();
}
