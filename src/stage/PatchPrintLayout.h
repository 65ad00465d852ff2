#pragma once
// How the patch list's table is laid out on printed sheets, in twips. Rows go down the sheet in
// bands: a band takes rows while they fit above the bottom limit (its first row always, however
// tall). Each band is printed in blocks of columns that fit left of the right limit (the first
// column always, however wide). Every block of every band is one sheet, headed
// "::Show Name: <show>::Page (<band>, <block>)".
#include <QString>
#include <vector>

namespace PatchPrintLayout {

constexpr double CellPadX = 120; // between columns
constexpr double CellPadY = 60;  // between rows
constexpr double TextInsetX = 60;
constexpr double TextInsetY = 30;

// The printer's drawing area (its scale left, top, width and height) gives the page geometry.
struct Margins {
    double left = 0, top = 0, right = 0, bottom = 0, headerRight = 0, headerTop = 0;
};
Margins getPrintMargins(double scaleLeft, double scaleTop, double scaleWidth, double scaleHeight);

struct Sheet {
    int band = 0, block = 0;
    int firstRow = 0, lastRow = 0;
    int firstColumn = 0, lastColumn = 0;
    double right = 0;  // the block's right edge (where the last vertical line goes)
    double bottom = 0; // the table's bottom on this sheet
};
// Every sheet, in printing order. rowHeights and columnWidths in twips; no rows gives no sheet.
std::vector<Sheet> sheets(const std::vector<double> &rowHeights, const std::vector<double> &columnWidths,
                          const Margins &m);

QString headerText(const QString &showFilePath, int band, int block);

} // namespace PatchPrintLayout
