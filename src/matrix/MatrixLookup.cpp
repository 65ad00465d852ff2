/*
 * Answers which fixtures belong to a named matrix and where they sit, by scanning the show's
 * per-fixture tables, which count from 1. contains decides membership, and fixtureAtCell and
 * extent filter with it before they read column and row. Nothing is cached, so a call sees the
 * show as it stands, and the show must outlive the lookup.
 */
#include "matrix/MatrixLookup.h"
#include "core/ShowModel.h"
#include <algorithm>

namespace
{
template <class T> T at(const std::vector<T> &table, int f)
{
    // A table may be shorter than the fixture count, so an index outside it, or 0, reads as an
    // empty value.
    return f >= 1 && size_t(f) < table.size() ? table[size_t(f)] : T{};
}
} // namespace

MatrixLookup::MatrixLookup(const ShowModel &show, QString matrixName, Mark mark)
    : m_show(show), m_name(std::move(matrixName)), m_mark(mark)
{
}

bool MatrixLookup::contains(int f) const
{
    if (f < 1 || f > m_show.fixtureCount || size_t(f) >= m_show.fixtureMatrixName.size())
        return false;
    if (m_mark == Mark::Required && at(m_show.fixtureMatrixFlag, f) != YesMatrix)
        return false;
    return m_show.fixtureMatrixName[size_t(f)] == m_name;
}

int MatrixLookup::column(int f) const
{
    return at(m_show.fixtureMatrixColumn, f);
}

int MatrixLookup::row(int f) const
{
    return at(m_show.fixtureMatrixRow, f);
}

int MatrixLookup::fixtureAtCell(int column0, int row0) const
{
    for (int f = 1; f <= m_show.fixtureCount; ++f) {
        // Cells count from 0 but the show's columns and rows from 1: cell (0, 2) matches column 1,
        // row 3.
        if (contains(f) && column(f) == column0 + 1 && row(f) == row0 + 1)
            return f;
    }
    return 0;
}

std::pair<int32_t, int32_t> MatrixLookup::extent() const
{
    int32_t columns = 0, rows = 0;
    for (int f = 1; f <= m_show.fixtureCount; ++f) {
        if (!contains(f))
            continue;
        columns = std::max(columns, column(f));
        rows = std::max(rows, row(f));
    }
    return {columns, rows};
}
