#pragma once
// The matrix editor in the running program, with a 3 x 3 matrix "Wall" patched as an operator would.
#include "StartupRig.h"
#include "matrix/MatrixCellGeometry.h"
#include "matrix/ui/frmCalveroMatrix.h"
#include "matrix/ui/frmMatrixAddressing.h"
#include "palette/ui/frmPalettes.h"
#include "patch/PatchWindowModel.h"
#include "patch/ui/NewWhat.h"
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

class MatrixEditorStartup : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        startWithShippedData();
    }
    frmCalveroMatrix *editor() const { return main->findChild<frmCalveroMatrix *>(); }
    frmPalettes &palette() const { return *main->findChild<frmPalettes *>(); }

    // A 3 x 3 matrix of RGB pars named "Wall", patched through the patch window: fixtures 9 .. 17.
    void patchWall()
    {
        prompter.files.push_back(root + QStringLiteral("/Fixtures/Generic/RGB Par 3ch.FIX"));
        for (QAction *a : main->menuNamed(QStringLiteral("Patch"))->actions())
            if (a->text() == QStringLiteral("Load / Patch New Fixture"))
                a->trigger();
        auto *patch = main->findChild<NewWhat *>();
        ASSERT_NE(patch, nullptr);
        patch->model().setMatrixSize(QStringLiteral("3"), QStringLiteral("3"));
        patch->model().matrixName = QStringLiteral("Wall");
        QTest::mouseClick(patch->newOKbutton, Qt::LeftButton);
        ASSERT_EQ(show().fixtureCount, 17) << prompter.lastMessage().toStdString();
        main->findChild<frmMatrixAddressing *>()->close();
    }
    // The centre of the grid cell (column, row) from 0, shifted as the hit rule of a release wants.
    QPoint releasePoint(int column, int row) const
    {
        const MatrixCellGeometry &g = *console->find<MatrixCellGeometry>();
        return QPoint(int(15 + (g.matrixCellWidth + g.matrixPixelGap) * (column + 0.5)),
                      int((g.matrixCellHeight + g.matrixPixelGap) * (row + 0.5) - 15));
    }
};
