// The matrix editor in the running program: Advanced › RGB and Matrix › "Calvero Matrix " shows it
// on top, the palette's Matrix tab opens it on the layout's matrix layer and every other tab hides
// it, a cell painted on its grid lands in the current playback's step, and with the editor shown a
// tick paints the running step of its matrix on the grid.
#include "MatrixEditorStartupRig.h"
#include "core/ui/ButtonPlus.h"
#include "matrix/MatrixCellGeometry.h"
#include "matrix/ui/MatrixGrid.h"
#include "matrix/ui/frmCalveroMatrix.h"
#include "matrix/ui/frmMatrixAddressing.h"
#include "palette/ui/PaletteTabBar.h"
#include "palette/ui/frmPalettes.h"
#include "programming/ui/MainDeskPanel.h"
#include "programming/ui/MainSequenceCommands.h"
#include "core/ui/HSlider.h"
#include <QCheckBox>
#include "patch/PatchWindowModel.h"
#include "patch/ui/NewWhat.h"
#include "platform/ConsoleClock.h"
#include "platform/FrameBeat.h"
#include "stage/FixtureLayout.h"
#include "stage/ui/fixture.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QMenu>
#include <QPushButton>
#include <QTest>

TEST_F(MatrixEditorStartup, TheMenuShowsTheEditorOnTopAndATickDrawsOnlyWhileItIsShown)
{
    frmCalveroMatrix *window = editor();
    ASSERT_NE(window, nullptr); // made hidden at start-up
    EXPECT_FALSE(window->isVisible());
    QAction *entry = main->findChild<QAction *>(QStringLiteral("clkViewCalveroPixel"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), QStringLiteral("Calvero Matrix "));
    ASSERT_TRUE(entry->isEnabled());

    // Hidden, the tick draws nothing: the step label keeps its design value.
    manager().HiResTimer1_Timer();
    EXPECT_EQ(window->lblStep->text(), QStringLiteral("1"));

    entry->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Calvero Matrix "));
}

TEST_F(MatrixEditorStartup, ThePaletteOpensItOnTheLayerAndEveryOtherTabHidesIt)
{
    patchWall();
    console->find<FixtureLayout>()->changeFixtureLayer(QStringLiteral("Wall"));
    emit palette().tabBar().tab(frmPalettes::cmdMisc2)->Click();
    frmCalveroMatrix *window = editor();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->cmboMatrixList->text(), QStringLiteral("Wall"));
    EXPECT_EQ(window->model().myMatrixName, QStringLiteral("Wall"));
    EXPECT_EQ(window->txtX->text(), QStringLiteral("3"));
    EXPECT_EQ(window->txtY->text(), QStringLiteral("3"));

    // "Edit Matrix": the addressing window on the matrix picked, on top.
    window->cmdEditMatrix->click();
    auto *addressing = main->findChild<frmMatrixAddressing *>();
    ASSERT_TRUE(addressing->isVisible());
    EXPECT_EQ(addressing->lblMatrixName->text(), QStringLiteral("Wall"));
    EXPECT_TRUE(addressing->windowFlags() & Qt::WindowStaysOnTopHint);

    emit palette().tabBar().tab(frmPalettes::cmdColor)->Click();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MatrixEditorStartup, APaintedCellLandsInTheStepAndTheTickShowsTheRunningStep)
{
    patchWall();
    QAction *entry = main->findChild<QAction *>(QStringLiteral("clkViewCalveroPixel"));
    entry->trigger();
    frmCalveroMatrix &window = *editor();
    window.fillMatrixList();
    ASSERT_EQ(window.cmboMatrixList->itemCount(), 1);
    window.cmboMatrixList->pickItem(0);
    ASSERT_EQ(window.model().myMatrixName, QStringLiteral("Wall"));

    // Two recorded steps on the current playback, read back as two frames.
    window.cmdRecordAndAddScene->click();
    window.cmdRecordAndAddScene->click();
    const int pb = show().currentPlayback;
    ASSERT_EQ(manager().queries().getMaxSteps(pb), 2);
    window.cmboMatrixList->pickItem(0);
    ASSERT_EQ(window.model().pictureAnimation->Count(), 2);

    // Paint fixture 13 (column 2, row 2) on step 1 in 255, 128, 64.
    window.hscrColor[0]->setValue(255);
    window.hscrColor[1]->setValue(128);
    window.hscrColor[2]->setValue(64);
    manager().commands().setCurrentStep(pb, 1);
    manager().HiResTimer1_Timer();
    ASSERT_EQ(window.lblStep->text(), QStringLiteral("1"));
    const int f = 13;
    ASSERT_EQ(show().fixtureMatrixColumn[f], 2);
    ASSERT_EQ(show().fixtureMatrixRow[f], 2);
    QTest::mouseRelease(window.PicMatrix, Qt::LeftButton, {}, releasePoint(1, 1));
    const int start = show().fixtureStartChannel[f];
    EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(start, 1, pb), 255);
    EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(start + 1, 1, pb), 128);
    EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(start + 2, 1, pb), 64);
    EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(start, 2, pb), 0);

    // The tick draws the colour the mixer shows for each pixel of the matrix.
    show().channelMixedColour[size_t(start + 1)] = 4227327;
    manager().HiResTimer1_Timer();
    window.PicMatrix->flush();
    const MatrixCellGeometry &g = *console->find<MatrixCellGeometry>();
    const int x = int((g.matrixCellWidth + g.matrixPixelGap) * 1.5), y = int((g.matrixCellHeight + g.matrixPixelGap) * 1.5);
    EXPECT_EQ(window.PicMatrix->pixel(x, y), 4227327);
}

TEST_F(MatrixEditorStartup, CreateButtonWritesTheFramesAndNamesTheCurrentPlayback)
{
    frmCalveroMatrix &window = editorOnWall();
    // Three frames, the middle one with fixture 9 (column 1, row 1) in pure blue.
    auto frames = std::make_shared<ClsMatrix>();
    for (int k = 0; k < 3; ++k)
        frames->SetFrame(k, std::make_shared<ClsColours>());
    frames->GetFrame(1)->SetColor(0, 0xFF0000);
    window.model().pictureAnimation = frames;
    window.HSsldVelocity->setValue(40);
    window.cmdCreatePreset->click();
    // The speed went to the main desk's fade time, whose override box the button then clears.
    auto *desk = main->findChild<MainDeskPanel *>();
    EXPECT_EQ(desk->sldrFadetime()->value(), 40);
    EXPECT_FALSE(desk->chkUseFadetime()->isChecked());

    const int pb = show().currentPlayback;
    EXPECT_EQ(manager().queries().getMaxSteps(pb), 3);
    EXPECT_TRUE(manager().queries().getChaserFlag(pb)); // started in auto mode
    const int start = show().fixtureStartChannel[9];
    EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(start + 2, 2, pb), 255);
    EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(start, 2, pb), 0);
    auto *commands = console->find<MainSequenceCommands>();
    ASSERT_NE(commands, nullptr);
    ASSERT_NE(commands->propertiesDialog(), nullptr);
    EXPECT_TRUE(commands->propertiesDialog()->isVisible());
    EXPECT_EQ(commands->propertiesDialog()->playback, pb);
}

// A cell painted on the grid writes every frame into the steps: after "DEL" or "REC + ADD" the
// frames follow the playback, so the paint changes the painted step and no other.
TEST_F(MatrixEditorStartup, APaintAfterDeleteOrRecordChangesOnlyThePaintedStep)
{
    frmCalveroMatrix &window = editorOnSteppedRed(4);
    const int pb = show().currentPlayback;
    const int red = show().fixtureStartChannel[9];
    ASSERT_EQ(manager().queries().getMaxSteps(pb), 4);

    const auto levels = [&] {
        std::vector<int> out;
        for (int s = 1; s <= manager().queries().getMaxSteps(pb); ++s)
            out.push_back(manager().commands().sendChaserValueFromPlayback(red, s, pb));
        return out;
    };
    // Shows step `shown`, then paints fixture 17 (column 3, row 3) there in white.
    const auto paintOn = [&](int shown) {
        manager().commands().setCurrentStep(pb, shown);
        manager().HiResTimer1_Timer();
        ASSERT_EQ(window.lblStep->text(), QString::number(shown));
        QTest::mouseRelease(window.PicMatrix, Qt::LeftButton, {}, releasePoint(2, 2));
        ASSERT_EQ(manager().commands().sendChaserValueFromPlayback(show().fixtureStartChannel[17], shown, pb), 255);
    };

    struct Case {
        const char *name;
        ButtonPlus *button;
        int shownBefore;
    };
    const Case cases[] = {{"DEL", window.cmdDelete, 2}, {"REC + ADD", window.cmdRecordAndAddScene, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        manager().commands().setCurrentStep(pb, c.shownBefore);
        manager().HiResTimer1_Timer();
        c.button->click();
        const std::vector<int> before = levels();
        paintOn(1);
        EXPECT_EQ(levels(), before);
    }
}

// Another window changes the playback's steps while the editor stays open (a level typed into the
// step grid, the step count cut): a paint then changes only the painted cell and keeps those edits.
TEST_F(MatrixEditorStartup, APaintKeepsWhatAnotherWindowChangedInTheSteps)
{
    frmCalveroMatrix &window = editorOnSteppedRed(3);
    const int pb = show().currentPlayback;
    const int red = show().fixtureStartChannel[9];
    ASSERT_EQ(manager().queries().getMaxSteps(pb), 3);

    manager().commands().recieveChaserValueData(red, 2, 77, pb);
    manager().commands().setMaxStepsValue(pb, 2);

    manager().commands().setCurrentStep(pb, 1);
    manager().HiResTimer1_Timer();
    ASSERT_EQ(window.lblStep->text(), QStringLiteral("1"));
    QTest::mouseRelease(window.PicMatrix, Qt::LeftButton, {}, releasePoint(2, 2));
    EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(show().fixtureStartChannel[17], 1, pb), 255);
    EXPECT_EQ(manager().queries().getMaxSteps(pb), 2);
    EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(red, 1, pb), 10);
    EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(red, 2, pb), 77);
}

// The grid follows the running matrix step every display frame: while it draws, the frame clock
// wakes the user-interface thread at that pace, not only at the progress bars'.
class MatrixGridPace : public MatrixEditorStartup
{
protected:
    void SetUp() override
    {
        manualTime = fixedTime(); // frames by hand, on the console's own clock
        MatrixEditorStartup::SetUp();
    }
    bool paceKept() const { return console->clock().frames().displayPaceKept(console->clock().monotonicMs()); }
    // Frames of 20 ms, each with a new colour on the matrix's fixture 13.
    void frames(int ms)
    {
        const size_t channel = size_t(show().fixtureStartChannel[13] + 1);
        for (int t = 0; t < ms; t += 20) {
            show().channelMixedColour[channel] = (show().channelMixedColour[channel] + 4099) % 0x1000000;
            console->clock().advance(20);
            manager().HiResTimer1_Timer();
        }
    }
};

TEST_F(MatrixGridPace, TheGridDrawingTheRunningStepKeepsTheDisplayPace)
{
    frmCalveroMatrix &window = editorOnSteppedRed(2);
    manager().commands().setCurrentStep(show().currentPlayback, 1);
    ASSERT_TRUE(window.isVisible());
    // The other windows that follow every display frame, out of the way.
    palette().hide();
    if (auto *layout = main->findChild<fixture *>())
        layout->hide();
    window.hide();
    frames(200);
    ASSERT_FALSE(paceKept()) << "nothing live on the screen";
    window.show();
    frames(200); // each tick draws the running step on the grid
    EXPECT_TRUE(paceKept());
}
