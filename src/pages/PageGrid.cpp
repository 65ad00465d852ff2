/*
 * Places buttons cell by cell, one row after another. Call place with p rising from 1, because the
 * cells of a row reuse the top remembered when that row began.
 */
#include "pages/PageGrid.h"
#include "core/Rounding.h"
#include <algorithm>

int PageGrid::columns(double windowWidth, double templateWidth)
{
    if (templateWidth <= 0)
        return 1;
    return std::max(1, int(roundHalfEven(windowWidth / templateWidth - 1)));
}

PageGrid::PageGrid(int columns, double /*templateLeft*/, double templateTop, double /*templateWidth*/,
                   double templateHeight)
    : m_columns(std::max(1, columns)), m_height(templateHeight), m_rowTop(templateTop)
{
}

QPointF PageGrid::place(int p, double previousLeft, double previousWidth)
{
    if (p % m_columns != 0)
        return {previousLeft + previousWidth + Gap, m_rowTop};
    const int r = p / m_columns;
    // With ten columns and height 1125, p = 10 starts row 1 at 1125 + 585 + 30 = 1740.
    const double top = r * m_height + FirstRowTop + r * Gap;
    m_rowTop = roundHalfEven(top);
    return {Gap, top};
}
