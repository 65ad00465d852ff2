// The matrix addressing window in the running program: a new matrix patched through the patch
// window opens it on that matrix, the layout window's "Edit Matrix" opens it on the layer shown,
// and a renumbering shows at once in the layout's picture of the matrix.
#include "StartupRig.h"
#include "core/ClsFixture.h"
#include "core/ui/ButtonPlus.h"
#include "matrix/ui/frmMatrixAddressing.h"
#include "patch/PatchWindowModel.h"
#include "patch/ui/NewWhat.h"
#include "stage/FixtureLayout.h"
#include "stage/ui/fixture.h"
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace
{
class MatrixAddressingStartup : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        startWithShippedData();
    }
    FixtureLayout &layout() const { return *console->find<FixtureLayout>(); }
    frmMatrixAddressing *addressing() const { return main->findChild<frmMatrixAddressing *>(); }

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
    }
    // The colour the layout's matrix picture shows in cell (column0, row0), -1 when it has none.
    int cellColour(int column0, int row0) const
    {
        const auto &cells = layout().pctMatrix.cells;
        const auto found = cells.find({column0, row0});
        return found == cells.end() ? -1 : found->second.colour;
    }
};
} // namespace

TEST_F(MatrixAddressingStartup, PatchingANewMatrixShowsItsAddressingOnTop)
{
    patchWall();
    frmMatrixAddressing *window = addressing();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->lblMatrixName->text(), QStringLiteral("Wall"));
    EXPECT_EQ(window->model().firstMatrixFixture, 9);
    EXPECT_EQ(window->model().lastMatrixFixture, 17);
    EXPECT_EQ(window->model().matrixWidth, 3);
    EXPECT_EQ(window->model().matrixHeight, 3);
}

TEST_F(MatrixAddressingStartup, ARenumberingShowsAtOnceInTheLayoutsPictureOfTheMatrix)
{
    patchWall();
    layout().changeFixtureLayer(QStringLiteral("Wall"));
    ASSERT_TRUE(layout().isCurrentLayerMatrix());
    // Fixture 9 alone is lit red by the colour mixer.
    const int red = show().fixtureStartChannel[9] + layout().profileOf(9)->redChannel;
    show().channelValueText[size_t(red)] = QStringLiteral("255");
    layout().simulation().tick();
    ASSERT_EQ(cellColour(0, 0), 255);

    addressing()->cmdLeftRight->pickItem(1); // "Right To Left"
    EXPECT_EQ(show().fixtureMatrixColumn[9], 3);
    EXPECT_EQ(cellColour(2, 0), 255);
    EXPECT_EQ(cellColour(0, 0), 0);
    EXPECT_EQ(show().fixturePositionY[9], 540);
    EXPECT_EQ(show().fixturePositionX[9], 0);
}

TEST_F(MatrixAddressingStartup, TheLayoutsEditMatrixOpensItOnTheLayerShown)
{
    patchWall();
    addressing()->close();
    layout().changeFixtureLayer(QStringLiteral("Wall"));
    auto *window = main->findChild<fixture *>();
    ASSERT_NE(window, nullptr);
    QAction *edit = nullptr;
    for (QAction *a : window->matrixMenu()->actions())
        if (a->objectName() == QStringLiteral("clkEditMatrix"))
            edit = a;
    ASSERT_NE(edit, nullptr);
    edit->trigger();
    ASSERT_TRUE(addressing()->isVisible());
    EXPECT_TRUE(addressing()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(addressing()->lblMatrixName->text(), QStringLiteral("Wall"));
    EXPECT_EQ(addressing()->model().currentMatrixName, QStringLiteral("Wall"));
}
