// The matrix editor's window: choosing a matrix, its size boxes and their errors, the live grid,
// painting with the mouse, and the colour controls (sliders, number boxes, palettes, dialogs).
#include "MatrixEditorRig.h"
#include "core/ui/ButtonPlus.h"
#include "matrix/ui/MatrixGrid.h"
#include "matrix/ui/MatrixSwatch.h"
#include "matrix/ui/frmCalveroMatrix.h"
#include "platform/BgrColour.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

namespace
{
class CalveroMatrixWindow : public MatrixEditorRig
{
protected:
    std::unique_ptr<frmCalveroMatrix> window;

    void SetUp() override
    {
        // The base rig has to be set up first, since the next line already uses its console.
        MatrixEditorRig::SetUp();
        // A clock set by hand keeps the time of day the same on every run.
        console.clock().useManualTime(QDateTime(QDate(2026, 3, 4), QTime(20, 0)));
    }
    // Tests prepare fixtures and playbacks before calling this where the window is to find them at
    // its start. A second call would replace the window and leave earlier references dangling.
    frmCalveroMatrix &open()
    {
        window = std::make_unique<frmCalveroMatrix>(console, playbacks, desk);
        window->resize(1000, 640);
        window->show();
        return *window;
    }
    // Dereferences the window, so open() has to come first.
    MatrixEditor &model() { return window->model(); }
    // Sends real key presses, so the box's handlers run after each character as they do for a
    // user: "300" passes through "3" and "30". Selecting all and pressing Backspace empties the
    // box first, which also makes the empty text a case of its own.
    void typeInto(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }
};
} // namespace

TEST_F(CalveroMatrixWindow, LoadsInPictureModeWithTwentyPointerTicks)
{
    frmCalveroMatrix &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Calvero Matrix "));
    EXPECT_EQ(model().effectMode, MatrixEditor::EffectMode::Image);
    EXPECT_EQ(w.cboPointers->currentText(), QStringLiteral("20"));
    EXPECT_EQ(w.cboPointers->count(), 25);
    EXPECT_EQ(w.cmboMatrixList->text(), QStringLiteral("Select Matrix Here"));
    EXPECT_EQ(w.lblStep->text(), QStringLiteral("1"));
    EXPECT_EQ(w.HSsldVelocity->value(), 700); // where the main desk's fade time stood
}

// The two names are interleaved, so the list has to gather four fixtures into two entries. Q's
// fixtures carry 4, 1 and 1, 2; the size boxes show the largest of each, 4 and 2, although no
// single fixture has both.
TEST_F(CalveroMatrixWindow, PickFirstMatrixTakesTheLayerElseTheFirstEntry)
{
    addFixture(QStringLiteral("P"), 1, 1);
    addFixture(QStringLiteral("Q"), 4, 1);
    addFixture(QStringLiteral("Q"), 1, 2);
    addFixture(QStringLiteral("P"), 2, 1);
    frmCalveroMatrix &w = open();
    ASSERT_EQ(w.cmboMatrixList->itemCount(), 2);
    w.pickFirstMatrix(QStringLiteral("Q"));
    EXPECT_EQ(w.cmboMatrixList->text(), QStringLiteral("Q"));
    EXPECT_EQ(model().myMatrixName, QStringLiteral("Q"));
    EXPECT_EQ(w.txtX->text(), QStringLiteral("4"));
    EXPECT_EQ(w.txtY->text(), QStringLiteral("2"));
    EXPECT_EQ(model().gridWidth, 4);
    // An unknown layer falls back to the first entry even though Q is already chosen, and does so
    // without a message.
    w.pickFirstMatrix(QStringLiteral("No such layer"));
    EXPECT_EQ(w.cmboMatrixList->text(), QStringLiteral("P"));
    EXPECT_EQ(model().myMatrixName, QStringLiteral("P"));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(CalveroMatrixWindow, WithoutMatricesPickingLeavesTheCaption)
{
    frmCalveroMatrix &w = open();
    w.pickFirstMatrix(QStringLiteral("Wall"));
    EXPECT_EQ(w.cmboMatrixList->text(), QStringLiteral("Select Matrix Here"));
    EXPECT_TRUE(model().myMatrixName.isEmpty());
}

// The second case fails by its product, 200 x 200 = 40,000, and the third by a single box of
// 99,999; both are past 32,767, the top of a signed 16-bit number.
TEST_F(CalveroMatrixWindow, SizeBoxesThatCannotBeAMatrixAreTold)
{
    frmCalveroMatrix &w = open();
    const struct {
        const char *x, *y, *message;
    } cases[] = {{"0", "10", "error Resizing Matrix:Division by zero"},
                 {"200", "200", "error Resizing Matrix:Overflow"},
                 {"99999", "1", "error Resizing Matrix:Overflow"}};
    for (const auto &c : cases) {
        // Two neighbouring cases expect the same text, so a message left over from the one before
        // could hide a missing one.
        prompter.shown.clear();
        w.txtX->setText(QString::fromLatin1(c.x));
        w.txtY->setText(QString::fromLatin1(c.y));
        w.resizeMatrix();
        EXPECT_EQ(prompter.lastMessage(), QString::fromLatin1(c.message)) << c.x;
    }
    // The last case left 99999 in the box, so a valid size is put back before the arrow is tried.
    w.txtX->setText(QStringLiteral("8"));
    w.txtY->setText(QStringLiteral("8"));
    prompter.shown.clear();
    // One step up turns 8 into 9 and resizes the grid as well, with no separate call to
    // resizeMatrix.
    w.UpDownX_Change(1);
    EXPECT_EQ(w.txtX->text(), QStringLiteral("9"));
    EXPECT_EQ(model().gridWidth, 9);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(CalveroMatrixWindow, DrawMatrixPaintsCellsOfRunningStepsAndShowsTheStep)
{
    frmCalveroMatrix &w = open();
    w.txtX->setText(QStringLiteral("4"));
    w.txtY->setText(QStringLiteral("4"));
    w.resizeMatrix();
    const MatrixCellGeometry &g = MatrixCellGeometry::of(console);
    // Cells repeat every cell width plus gap, so this point lies 3 pixels inside the cell at
    // column 1, row 2, both counted from 0.
    const int x = int(1 * (g.matrixCellWidth + g.matrixPixelGap) + 3), y = int(2 * (g.matrixCellHeight + g.matrixPixelGap) + 3);
    // Step 0 changes the label but leaves the cell unpainted; the same call with step 3 below
    // paints it.
    w.drawMatrix(1, 2, 0x00FF00, 0);
    EXPECT_EQ(w.lblStep->text(), QStringLiteral("0"));
    EXPECT_EQ(w.PicMatrix->pixel(x, y), MatrixGrid::Ground);
    w.drawMatrix(1, 2, 0x00FF00, 3);
    EXPECT_EQ(w.lblStep->text(), QStringLiteral("3"));
    EXPECT_EQ(w.PicMatrix->pixel(x, y), 0x00FF00);
    EXPECT_EQ(w.PicMatrix->pixel(int(g.matrixCellWidth + 1), y), MatrixGrid::Ground); // the gap
}

TEST_F(CalveroMatrixWindow, AReleaseOnTheGridWritesThePaintedCellIntoTheStep)
{
    // Fixture places count from 1 but frame cells from 0, so column 2, row 1 is cell 1 of the
    // frame checked below.
    const int f = addFixture(QStringLiteral("Wall"), 2, 1);
    frmCalveroMatrix &w = open();
    w.pickFirstMatrix(QString());
    playbacks.steps = 1; // one dark step, read back as the frame the paint starts from
    // 4227327 is 255 + 256 * 128 + 65536 * 64, so red, green and blue are 255, 128 and 64, the
    // levels expected below on three neighbouring channels of step 1.
    model().matrixPaintColour = 4227327;
    const MatrixCellGeometry &g = MatrixCellGeometry::of(console);
    const QPoint cell(int(15 + (g.matrixCellWidth + g.matrixPixelGap) * 1.2), 2);
    // Press and release share one point, so a single cell is painted without any mouse move
    // between them.
    QTest::mousePress(w.PicMatrix, Qt::LeftButton, {}, cell);
    QTest::mouseRelease(w.PicMatrix, Qt::LeftButton, {}, cell);
    EXPECT_EQ(model().pictureAnimation->GetFrame(0)->GetColor(1), 4227327);
    EXPECT_EQ(playbacks.levels.at({startOf(f), 1}), 255);
    EXPECT_EQ(playbacks.levels.at({startOf(f) + 1, 1}), 128);
    EXPECT_EQ(playbacks.levels.at({startOf(f) + 2, 1}), 64);
}

TEST_F(CalveroMatrixWindow, SlidersAndNumberBoxesSetThePaintColour)
{
    frmCalveroMatrix &w = open();
    // Sliders 0, 1 and 2 are red, green and blue: 255 + 256 * 128 + 65536 * 64 = 4227327.
    w.hscrColor[0]->setValue(255);
    w.hscrColor[1]->setValue(128);
    w.hscrColor[2]->setValue(64);
    EXPECT_EQ(w.PicColorPicker->backColor(), 4227327);
    EXPECT_EQ(model().matrixPaintColour, 4227327);
    EXPECT_EQ(w.txtColorDec[2]->text(), QStringLiteral("64"));
    // The selected stop follows the sliders.
    EXPECT_EQ(model().gradientPointers[size_t(model().intSelPointer)].colour, 4227327);

    // What is typed is brought into 0 to 255 and written back into the box: 300 becomes 255, an
    // empty box becomes 0, and the letter in "x7" is dropped. The slider has to follow each time.
    const struct {
        const char *typed, *shown;
        int level;
    } cases[] = {{"300", "255", 255}, {"", "0", 0}, {"12", "12", 12}, {"x7", "7", 7}};
    for (const auto &c : cases) {
        typeInto(w.txtColorDec[1], QString::fromLatin1(c.typed));
        EXPECT_EQ(w.txtColorDec[1]->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(w.hscrColor[1]->value(), c.level) << c.typed;
    }
}

TEST_F(CalveroMatrixWindow, APaletteDragRecoloursTheStopOnlyAtALeftRelease)
{
    frmCalveroMatrix &w = open();
    // Counts the signal sent when the stops change, so a recolouring during the drag shows up even
    // if the colour were later put back.
    QSignalSpy recoloured(&model(), &MatrixEditor::pointersChanged);
    const int stop = model().intSelPointer;
    const int before = model().gradientPointers[size_t(stop)].colour;
    w.pctColorPalette_MouseDown();
    for (const int colour : {0x0000FF, 0x00FF00, 0x102030}) {
        // From the second colour on the flag has to be still set, which shows that applying a
        // colour does not clear it. The first pass is let through because no move has set it yet.
        ASSERT_TRUE(model().bolSkipExample || colour == 0x0000FF);
        model().bolSkipExample = true; // what a move with the left button sets before it reads the screen
        w.applyPickedColour(colour);
    }
    // During the drag the paint colour follows each colour picked, while the selected stop keeps
    // its old one.
    EXPECT_EQ(model().matrixPaintColour, 0x102030);
    EXPECT_EQ(recoloured.count(), 0);
    EXPECT_EQ(model().gradientPointers[size_t(stop)].colour, before);

    // A right release ends the drag and clears the flag but leaves the stop alone.
    w.pctColorPalette_MouseUp(Qt::RightButton);
    EXPECT_FALSE(model().bolSkipExample);
    EXPECT_EQ(recoloured.count(), 0);

    // The right release cleared the flag, so a new drag is imitated before the left release, which
    // hands the last colour to the stop with one signal.
    model().bolSkipExample = true;
    w.applyPickedColour(0x405060);
    w.pctColorPalette_MouseUp(Qt::LeftButton);
    EXPECT_EQ(recoloured.count(), 1);
    EXPECT_EQ(model().gradientPointers[size_t(stop)].colour, 0x405060);
}

TEST_F(CalveroMatrixWindow, ColourDialogs)
{
    frmCalveroMatrix &w = open();
    // The swatch's dialog sets the sliders; a cancel changes nothing.
    prompter.colours.push_back(QColor(10, 20, 30));
    w.PicColorPicker_Click();
    // Red is the low byte: 10 + 5120 + 1966080 = 1971210.
    EXPECT_EQ(model().matrixPaintColour, 10 + 256 * 20 + 65536 * 30);
    w.PicColorPicker_Click(); // none left: cancelled
    EXPECT_EQ(model().matrixPaintColour, 10 + 256 * 20 + 65536 * 30);

    const int textColour = w.PicColorIni->backColor();
    // The prompter's queue is empty here, which counts as a cancel, so the swatch keeps its
    // colour.
    w.effectSwatch_Choose(w.PicColorIni);
    EXPECT_EQ(w.PicColorIni->backColor(), textColour);
    prompter.colours.push_back(QColor(1, 2, 3));
    w.effectSwatch_Choose(w.PictureBackGroundColor);
    // Red 1 lands in the low byte and blue 3 in the high one, giving 0x030201.
    EXPECT_EQ(w.PictureBackGroundColor->backColor(), 0x030201);

    // A sound colour first stops the sound drawing, then asks for the sound preview again.
    QSignalSpy again(&w, &frmCalveroMatrix::soundColoursChanged);
    prompter.colours.push_back(QColor(255, 0, 0));
    w.effectSwatch_Choose(w.pctFrontColor);
    EXPECT_EQ(playbacks.calls.back(), "stopAudioMatrix p3");
    EXPECT_EQ(w.pctFrontColor->backColor(), 255);
    EXPECT_EQ(again.count(), 1);
}

TEST_F(CalveroMatrixWindow, TheEyedropperReadsTheColourUnderThePointer)
{
    frmCalveroMatrix &w = open();
    // Lets the window finish showing and painting before colours are read from it.
    QApplication::processEvents();
    // Over the picker's own palette (the console's own windows can always be read).
    const QPoint inside(37, 12);
    // Taken from the palette itself before the pointer moves, so the test depends on no fixed
    // colour in the picture.
    const int expected = BgrColour::fromColor(w.imgColorPalette->grab(QRect(inside, QSize(1, 1))).toImage().pixelColor(0, 0));
    // The handler takes screen coordinates, hence the mapping from the palette's own.
    w.imgColorPalette_MouseMove(w.imgColorPalette->mapToGlobal(inside));
    EXPECT_TRUE(model().bolSkipExample);
    EXPECT_EQ(model().matrixPaintColour, expected);
    EXPECT_EQ(w.PicColorPicker->backColor(), expected);

    // "Edit Matrix" opens the addressing window on the matrix named by the list.
    w.cmdEditMatrix->click();
    EXPECT_EQ(desk.calls.back(), "editMatrix Select Matrix Here");
}

TEST_F(CalveroMatrixWindow, LoadSequenceDrawsAFrameAndClearEmptiesTheGrid)
{
    frmCalveroMatrix &w = open();
    auto frame = std::make_shared<ClsColours>();
    // Cells are numbered row by row from 0: 3 % 2 = 1 and 3 / 2 = 1.
    frame->SetColor(3, 0x0000FF); // column 1, row 1 of a 2 x 2 grid
    w.loadSequence(frame, 2, 2, 7, QStringLiteral("Preview"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Preview"));
    const MatrixCellGeometry &g = MatrixCellGeometry::of(console);
    const int x = int(g.matrixCellWidth + g.matrixPixelGap + 2), y = int(g.matrixCellHeight + g.matrixPixelGap + 2);
    EXPECT_EQ(w.PicMatrix->pixel(x, y), 0x0000FF);
    // Inside a loaded frame an unset cell is drawn black rather than in the ground colour.
    EXPECT_EQ(w.PicMatrix->pixel(2, 2), 0); // never set: black

    // Clearing drops the frame and the grid size as well as the picture, so the point just painted
    // shows the ground again.
    w.clear();
    EXPECT_EQ(model().gridWidth, 0);
    EXPECT_EQ(model().currentFrame, nullptr);
    EXPECT_EQ(w.PicMatrix->pixel(x, y), MatrixGrid::Ground);
}
