#pragma once
// The size of one matrix cell in the picture last drawn and the gap between cells, shared by the
// matrix addressing window and the matrix editor: each works them out for its own picture when
// it draws, and the editor sets the gap when it starts. One object, a child of the console, found
// with find<MatrixCellGeometry>().
//
// `matrixCellWidth`, `matrixCellHeight`, `matrixPixelGap`, one console child shared with the
// editor; `addressingClosed` tells the editor to size its cells again.
#include <QObject>

class Console;

class MatrixCellGeometry : public QObject
{
    Q_OBJECT
public:
    explicit MatrixCellGeometry(QObject *parent = nullptr);
    // The console's one, made with the first call.
    static MatrixCellGeometry &of(Console &console);

    float matrixCellWidth = 0;
    float matrixCellHeight = 0;
    float matrixPixelGap = 0;

    // The cell size for a picture of the given size holding columns x rows cells with the gap.
    void fitCells(double pictureWidth, double pictureHeight, int columns, int rows);

signals:
    // The addressing window closed: whoever drew its own picture with the cell sizes works them out
    // again for it (the editor, while it is shown).
    void addressingClosed();
};
