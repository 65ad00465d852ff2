#pragma once
// The matrix editor in the running program, with the 3 x 3 matrix "Wall" patched as an operator
// would, and the palette whose Matrix tab opens the editor.
#include "MatrixStartupRig.h"
#include "matrix/MatrixCellGeometry.h"
#include "palette/ui/frmPalettes.h"

class MatrixEditorStartup : public MatrixStartupRig
{
protected:
    frmPalettes &palette() const { return *main->findChild<frmPalettes *>(); }

    // The centre of the grid cell (column, row) from 0, shifted as the hit rule of a release wants.
    QPoint releasePoint(int column, int row) const
    {
        const MatrixCellGeometry &g = *console->find<MatrixCellGeometry>();
        return QPoint(int(15 + (g.matrixCellWidth + g.matrixPixelGap) * (column + 0.5)),
                      int((g.matrixCellHeight + g.matrixPixelGap) * (row + 0.5) - 15));
    }
};
