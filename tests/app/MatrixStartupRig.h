#pragma once
// The running program on the shipped data, with a 3 x 3 matrix of RGB pars named "Wall" (or as the
// test names it) patched through the patch window when a test asks for it (fixtures 9 .. 17, column
// and row from 1).
#include "StartupRig.h"
#include "matrix/ui/frmCalveroMatrix.h"
#include "matrix/ui/frmMatrixAddressing.h"
#include "patch/PatchWindowModel.h"
#include "patch/ui/NewWhat.h"
#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>

class MatrixStartupRig : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        startWithShippedData();
    }
    frmCalveroMatrix *editor() const { return main->findChild<frmCalveroMatrix *>(); }

    // The addressing window that opens after the patch is closed again.
    void patchWall(const QString &name = QStringLiteral("Wall"))
    {
        patchWallKeepingAddressing(name);
        if (auto *addressing = main->findChild<frmMatrixAddressing *>())
            addressing->close();
    }
    // The patch window on the shipped three-channel RGB par, as Patch › "Load / Patch New Fixture"
    // opens it (null when it did not open).
    NewWhat *openPatchOnRgbPar()
    {
        prompter.files.push_back(root + QStringLiteral("/Fixtures/Generic/RGB Par 3ch.FIX"));
        for (QAction *a : main->menuNamed(QStringLiteral("Patch"))->actions())
            if (a->text() == QStringLiteral("Load / Patch New Fixture"))
                a->trigger();
        return main->findChild<NewWhat *>();
    }
    void patchWallKeepingAddressing(const QString &name = QStringLiteral("Wall"))
    {
        auto *patch = openPatchOnRgbPar();
        ASSERT_NE(patch, nullptr);
        patch->model().setMatrixSize(QStringLiteral("3"), QStringLiteral("3"));
        patch->model().matrixName = name;
        QTest::mouseClick(patch->newOKbutton, Qt::LeftButton);
        ASSERT_EQ(show().fixtureCount, 17) << prompter.lastMessage().toStdString();
    }
};
