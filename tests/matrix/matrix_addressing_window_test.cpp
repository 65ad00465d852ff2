// The matrix addressing window offscreen: its grid, the drop-down orders, the drag, and what it
// hands back when it closes.
#include "core/Console.h"
#include "core/ShowModel.h"
#include "core/ui/ButtonPlus.h"
#include "matrix/MatrixCellGeometry.h"
#include "matrix/ui/MatrixAddressingPicture.h"
#include "matrix/ui/frmMatrixAddressing.h"
#include "platform/BgrColour.h"
#include "platform/Prompter.h"
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Opens the window on a small show and lets the tests work it through its controls. The window and
// the tests meet in two objects of the console: the show model, where the pixel places end up, and
// the cell geometry, from which the tests work out where to click.
class AddressingWindow : public ::testing::Test
{
protected:
    // The directory and the prompter are declared before the console that uses them, so they are
    // destroyed after it.
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<Console> console;
    std::unique_ptr<frmMatrixAddressing> window;

    void SetUp() override
    {
        console = std::make_unique<Console>(dir.path(), &prompter);
        // Fixtures 1 .. 6: a 3 x 2 matrix "Wall" numbered row by row.
        ShowModel &s = console->showModel();
        for (int f = 1; f <= 6; ++f) {
            s.fixtureCount = int16_t(f);
            s.fixtureMatrixFlag[size_t(f)] = QStringLiteral("YesMatrix");
            s.fixtureMatrixName[size_t(f)] = QStringLiteral("Wall");
            // Fixture 5 gets column 4 % 3 + 1 = 2 and row 4 / 3 + 1 = 2. Its start channel is 3 x
            // 5 - 2 = 13, three channels to a fixture without gaps.
            s.fixtureMatrixColumn[size_t(f)] = (f - 1) % 3 + 1;
            s.fixtureMatrixRow[size_t(f)] = (f - 1) / 3 + 1;
            s.fixtureStartChannel[size_t(f)] = int16_t(3 * f - 2);
        }
        window = std::make_unique<frmMatrixAddressing>(*console);
        // Size and matrix name are set before showing, so the grid the tests measure is the one
        // for a 600 x 400 window and a 3 x 2 matrix.
        window->resize(600, 400);
        window->setMatrixName(QStringLiteral("Wall"));
        window->showOnTop();
    }
    void TearDown() override
    {
        // The window was built on a reference to the console, so it has to go first.
        window.reset();
        console.reset();
    }
    std::pair<int, int> placeOf(int f) const
    {
        const ShowModel &s = console->showModel();
        return {s.fixtureMatrixColumn[size_t(f)], s.fixtureMatrixRow[size_t(f)]};
    }
    MatrixCellGeometry &geometry() const { return *console->find<MatrixCellGeometry>(); }
    // The middle of cell (column0, row0) of the picture.
    QPoint cellMiddle(int column0, int row0) const
    {
        // Cells repeat at their width plus the gap, and half a cell leads to the middle. With
        // cells of 139.67 x 177.5 and no gap, cell (2, 1) gives (349, 266). The sizes are read at
        // the time of the call, so the window must have laid out its grid by then.
        const MatrixCellGeometry &g = geometry();
        return QPoint(int((g.matrixCellWidth + g.matrixPixelGap) * float(column0) + g.matrixCellWidth / 2),
                      int((g.matrixCellHeight + g.matrixPixelGap) * float(row0) + g.matrixCellHeight / 2));
    }
    // Gives the colour as one number with red in the low byte.
    int pictureColour(QPoint p) const { return BgrColour::fromColor(window->PicMatrix->image().pixelColor(p)); }
};
} // namespace

TEST_F(AddressingWindow, ItShowsTheMatrixOnTopAsAGridOfDarkRedCells)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Matrix Addressing"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->lblMatrixName->text(), QStringLiteral("Wall"));
    EXPECT_EQ(window->cmdLeftRight->text(), QStringLiteral("Left To Right"));
    EXPECT_EQ(window->cmdLeftRight->itemCount(), 2);
    EXPECT_EQ(window->cmdTopToBottom->item(1).caption, QStringLiteral("Bottom To Top"));
    EXPECT_TRUE(window->optHorizontalVerticle[0]->isChecked());
    // The picture is 2725 twips narrower and 675 lower than the window, split into 3 x 2 cells.
    EXPECT_EQ(window->PicMatrix->width(), 600 - 181);
    // At 15 twips to a pixel, 2725 is 181.67, cut to 181, and 675 is exactly 45. That leaves a
    // picture of 419 x 355 and cells of 139.67 x 177.5.
    EXPECT_EQ(window->PicMatrix->height(), 400 - 45);
    EXPECT_NEAR(geometry().matrixCellWidth, (600 - 181) / 3.0, 0.01);
    EXPECT_NEAR(geometry().matrixCellHeight, (400 - 45) / 2.0, 0.01);
    // Bottom right corner of each cell, clear of its texts.
    const QPoint corner(int(geometry().matrixCellWidth) - 3, int(geometry().matrixCellHeight) - 3);
    // Red 128 with no green or blue is the plain number 128, because red is the low byte.
    EXPECT_EQ(pictureColour(corner), 128);
}

TEST_F(AddressingWindow, PickingADirectionRenumbersTheWholeMatrixAtOnce)
{
    window->cmdLeftRight->pickItem(1);
    EXPECT_EQ(window->cmdLeftRight->text(), QStringLiteral("Right To Left"));
    // Rows now start at column 3, so fixtures 1 and 4, the first of their rows, both move there.
    EXPECT_EQ(placeOf(1), std::make_pair(3, 1));
    EXPECT_EQ(placeOf(4), std::make_pair(3, 2));
    window->optHorizontalVerticle[1]->click();
    // The direction picked before stays in force: columns of 2 fill from the right, so fixture 2
    // goes below fixture 1 and fixture 3 opens column 2.
    EXPECT_EQ(placeOf(2), std::make_pair(3, 2));
    EXPECT_EQ(placeOf(3), std::make_pair(2, 1));
    window->cmdTopToBottom->pickItem(1);
    EXPECT_EQ(placeOf(1), std::make_pair(3, 2));
    // With all three choices combined, the last pixel ends at the top left, which is also the
    // origin of the plan.
    EXPECT_EQ(placeOf(6), std::make_pair(1, 1));
    EXPECT_EQ(console->showModel().fixturePositionX[6], 0);
    EXPECT_EQ(console->showModel().fixturePositionY[6], 0);
}

TEST_F(AddressingWindow, DraggingACellOntoAnotherSwapsThem)
{
    // No move is sent between press and release; the two end points alone decide the swap. Cell
    // (0, 0) holds fixture 1 and cell (2, 1) fixture 6.
    QTest::mousePress(window->PicMatrix, Qt::LeftButton, {}, cellMiddle(0, 0));
    // The drag cursor is set on the window itself, and the release has to put the arrow back.
    EXPECT_EQ(window->cursor().shape(), Qt::SizeAllCursor);
    QTest::mouseRelease(window->PicMatrix, Qt::LeftButton, {}, cellMiddle(2, 1));
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(placeOf(1), std::make_pair(3, 2));
    EXPECT_EQ(placeOf(6), std::make_pair(1, 1));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(AddressingWindow, ClosingHandsTheCellSizesBackAndOpeningAgainStartsFresh)
{
    window->cmdLeftRight->pickItem(1);
    // The geometry belongs to the console and outlives the closing, so the spy can sit on it
    // before the window closes.
    QSignalSpy handedBack(&geometry(), &MatrixCellGeometry::addressingClosed);
    window->close();
    EXPECT_EQ(handedBack.count(), 1);
    window->setMatrixName(QStringLiteral("Wall"));
    window->showOnTop();
    EXPECT_EQ(window->cmdLeftRight->text(), QStringLiteral("Left To Right"));
    // Still two entries: opening again must not append the directions to the list a second time.
    EXPECT_EQ(window->cmdLeftRight->itemCount(), 2);
    // The stored addressing is shown, not numbered again.
    EXPECT_EQ(placeOf(1), std::make_pair(3, 1));
}

TEST_F(AddressingWindow, AnOpenWindowGivenAnotherMatrixShowsItAtOnce)
{
    ShowModel &s = console->showModel();
    // The count is raised together with the new fixture's fields, because fixture 7 lies beyond
    // the six that SetUp made. The open window takes the change up through the two calls below,
    // without being closed first.
    s.fixtureCount = 7;
    s.fixtureMatrixFlag[7] = QStringLiteral("YesMatrix");
    s.fixtureMatrixName[7] = QStringLiteral("Bar");
    s.fixtureMatrixColumn[7] = 1;
    s.fixtureMatrixRow[7] = 1;
    window->setMatrixName(QStringLiteral("Bar"));
    window->showOnTop();
    EXPECT_EQ(window->lblMatrixName->text(), QStringLiteral("Bar"));
    // A matrix of one pixel has a single cell, as wide as the whole picture.
    EXPECT_NEAR(geometry().matrixCellWidth, float(window->PicMatrix->width()), 0.01);
}
