#pragma once
// The grid that places buttons without a stored position: cells of the template button's size plus
// 30 twips, row 0 after the template (which stands out of sight left of the page), every later row
// from Left 30. All in twips.
#include <QPointF>

class PageGrid
{
public:
    static constexpr double Gap = 30;
    static constexpr double FirstRowTop = 585;

    // Window width ÷ template width − 1, half to even; never below one column, so that a window too
    // narrow for the grid still places every button (one a row).
    static int columns(double windowWidth, double templateWidth);

    PageGrid(int columns, double templateLeft, double templateTop, double templateWidth, double templateHeight);
    // The cell of running number p (1, 2 ...), given the Left and Width of button p − 1.
    QPointF place(int p, double previousLeft, double previousWidth);
    double rowTop() const { return m_rowTop; }

private:
    int m_columns;
    double m_height;
    double m_rowTop;
};
