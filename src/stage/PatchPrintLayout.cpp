/*
 * Cuts a table into sheets by two nested walks: rows into bands, then the columns into blocks
 * again for each band. Each helper accepts its first row or column without testing it, so both
 * walks always advance and end even when one item exceeds the page.
 */
#include "stage/PatchPrintLayout.h"

namespace PatchPrintLayout {

Margins getPrintMargins(double L, double T, double W, double H)
{
    // An area of 12240 by 15840 at 0, 0 gives left and top 720, right 11160, bottom 15120 and
    // headerRight 11880.
    return {L + 720, T + 720, L + W - 1080, T + H - 720, L + W - 360, T + 720};
}

namespace {
// The last row of the band that starts at first.
int lastRowOfBand(const std::vector<double> &heights, int first, const Margins &m)
{
    double y = m.top + heights[size_t(first)] + CellPadY;
    int last = first;
    for (size_t r = size_t(first) + 1; r < heights.size(); ++r) {
        // The padding below the row counts too, and landing exactly on the limit still fits. With
        // top 720, bottom 1500 and rows of 240, y goes 1020, 1320, then 1620 is refused: two rows.
        if (y + heights[r] + CellPadY > m.bottom)
            break;
        y += heights[r] + CellPadY;
        last = int(r);
    }
    return last;
}

Sheet blockFrom(const std::vector<double> &widths, int first, const Margins &m)
{
    Sheet sheet;
    sheet.firstColumn = sheet.lastColumn = first;
    double x = m.left + widths[size_t(first)] + CellPadX;
    for (size_t k = size_t(first) + 1; k < widths.size(); ++k) {
        if (x + widths[k] + CellPadX > m.right)
            break;
        x += widths[k] + CellPadX;
        sheet.lastColumn = int(k);
    }
    // Includes the padding after the last column.
    sheet.right = x;
    return sheet;
}
} // namespace

std::vector<Sheet> sheets(const std::vector<double> &rowHeights, const std::vector<double> &columnWidths,
                          const Margins &m)
{
    std::vector<Sheet> out;
    if (columnWidths.empty())
        return out;
    int band = 0;
    for (int start = 0; start < int(rowHeights.size()); ++band) {
        const int last = lastRowOfBand(rowHeights, start, m);
        // Summed once per band with the same padding as lastRowOfBand(), so its blocks share one
        // bottom edge.
        double bottom = m.top;
        for (int r = start; r <= last; ++r)
            bottom += rowHeights[size_t(r)] + CellPadY;
        int block = 0;
        for (int column = 0; column < int(columnWidths.size()); ++block) {
            Sheet sheet = blockFrom(columnWidths, column, m);
            sheet.band = band;
            sheet.block = block;
            sheet.firstRow = start;
            sheet.lastRow = last;
            sheet.bottom = bottom;
            out.push_back(sheet);
            column = sheet.lastColumn + 1;
        }
        start = last + 1;
    }
    return out;
}

QString headerText(const QString &showFilePath, int band, int block)
{
    // Both numbers count from 0 in sheets(), so the first sheet reads (0, 0).
    return QStringLiteral("::Show Name: ") + showFilePath + QStringLiteral("::Page (") + QString::number(band) +
           QStringLiteral(", ") + QString::number(block) + QStringLiteral(")");
}

} // namespace PatchPrintLayout
