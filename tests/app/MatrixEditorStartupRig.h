#pragma once
// The matrix editor in the running program, with the 3 x 3 matrix "Wall" patched as an operator
// would, and the palette whose Matrix tab opens the editor.
#include "MatrixStartupRig.h"
#include "matrix/MatrixCellGeometry.h"
#include "core/ui/ButtonPlus.h"
#include "palette/ui/frmPalettes.h"

class MatrixEditorStartup : public MatrixStartupRig
{
protected:
    frmPalettes &palette() const { return *main->findChild<frmPalettes *>(); }

    // The editor opened from its menu entry on the patched matrix "Wall".
    frmCalveroMatrix &editorOnWall()
    {
        patchWall();
        main->findChild<QAction *>(QStringLiteral("clkViewCalveroPixel"))->trigger();
        frmCalveroMatrix &window = *editor();
        window.fillMatrixList();
        window.cmboMatrixList->pickItem(0);
        return window;
    }

    // The editor on "Wall", whose frames went into `steps` stopped steps of the current playback by
    // "Create Button": fixture 9 (column 1, row 1: pixel 0) has step k's red level 10 x k.
    frmCalveroMatrix &editorOnSteppedRed(int steps)
    {
        frmCalveroMatrix &window = editorOnWall();
        auto frames = std::make_shared<ClsMatrix>();
        for (int k = 0; k < steps; ++k) {
            frames->SetFrame(k, std::make_shared<ClsColours>());
            frames->GetFrame(k)->SetColor(0, 10 * (k + 1));
        }
        window.model().pictureAnimation = frames;
        window.cmdCreatePreset->click();
        window.cmdStop->click();
        return window;
    }

    // The centre of the grid cell (column, row) from 0, shifted as the hit rule of a release wants.
    QPoint releasePoint(int column, int row) const
    {
        const MatrixCellGeometry &g = *console->find<MatrixCellGeometry>();
        return QPoint(int(15 + (g.matrixCellWidth + g.matrixPixelGap) * (column + 0.5)),
                      int((g.matrixCellHeight + g.matrixPixelGap) * (row + 0.5) - 15));
    }
};
