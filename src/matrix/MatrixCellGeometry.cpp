/*
 * Hands out one cell-size object per console, made on demand, and divides a picture into equal
 * cells.
 */
#include "matrix/MatrixCellGeometry.h"
#include "core/Console.h"

MatrixCellGeometry::MatrixCellGeometry(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("matrixCellGeometry"));
}

MatrixCellGeometry &MatrixCellGeometry::of(Console &console)
{
    if (auto *geometry = console.find<MatrixCellGeometry>())
        return *geometry;
    // The console, as parent, deletes it.
    return *new MatrixCellGeometry(&console);
}

void MatrixCellGeometry::fitCells(double pictureWidth, double pictureHeight, int columns, int rows)
{
    // Every row carries a gap, even the last: height 200, 10 rows, gap 2 give 18. Callers must
    // rule out zero rows or columns.
    matrixCellHeight = float((pictureHeight - double(matrixPixelGap) * rows) / rows);
    matrixCellWidth = float((pictureWidth - double(matrixPixelGap) * columns) / columns);
}
