// The matrix editor's effects in the running program: "Color Step" makes its frames from the
// gradient bar and leaves exactly those frames as the current playback's steps, played in auto
// mode with the speed slider's fade time; with no matrix picked it makes frames and writes nothing.
// The gradient bar's pointers are dragged, added and deleted with the mouse; scrolling text is
// printed and played the same way; the button groups show their choices as face colours.
#include "MatrixEditorStartupRig.h"
#include <QTest>
#include "core/ui/ButtonPlus.h"
#include "matrix/MatrixEditor.h"
#include "matrix/Picture.h"
#include "matrix/ui/GradientPointerBarView.h"
#include "matrix/ui/MatrixEffectControls.h"
#include "matrix/ui/MatrixSwatch.h"
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QRadioButton>
#include "core/ui/HSlider.h"
#include "programming/ui/MainDeskPanel.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>

namespace
{
class MatrixEffectsStartup : public MatrixEditorStartup
{
protected:
    frmCalveroMatrix &openEditor()
    {
        main->findChild<QAction *>(QStringLiteral("clkViewCalveroPixel"))->trigger();
        return *editor();
    }
    MatrixEffectControls &effects() { return *editor()->effectsPanel->findChild<MatrixEffectControls *>(); }
    // The colour mode's frames are made beside: the loop runs until they came.
    void framesCame() { ASSERT_TRUE(QTest::qWaitFor([this] { return !effects().effects().makingFrames(); }, 10000)); }
    // The start channels of the fixtures at column 1 and column 3 of row 1 of "Wall".
    std::pair<int, int> rowOneEnds() const
    {
        int left = 0, right = 0;
        for (int f = 9; f <= 17; ++f) {
            if (show().fixtureMatrixRow[f] == 1 && show().fixtureMatrixColumn[f] == 1)
                left = show().fixtureStartChannel[f];
            if (show().fixtureMatrixRow[f] == 1 && show().fixtureMatrixColumn[f] == 3)
                right = show().fixtureStartChannel[f];
        }
        return {left, right};
    }
};
} // namespace

TEST_F(MatrixEffectsStartup, ColourStepsBecomeThePlaybacksStepsOnlyWithAMatrixPicked)
{
    patchWall();
    frmCalveroMatrix &window = openEditor();
    const int pb = show().currentPlayback;
    const int stepsBefore = manager().queries().getMaxSteps(pb);
    EXPECT_EQ(effects().cmdStepColor->faceColor(), MatrixEffectControls::ColourIdle);

    // No matrix picked: the frames are made, the playback is left alone.
    effects().cmdStepColor->click();
    ASSERT_NO_FATAL_FAILURE(framesCame());
    EXPECT_EQ(effects().cmdStepColor->faceColor(), MatrixEffectControls::Active);
    ASSERT_NE(window.model().textAnimation, nullptr);
    EXPECT_EQ(window.model().textAnimation->Count(), 101); // the 10 x 10 grid of the design
    EXPECT_EQ(manager().queries().getMaxSteps(pb), stepsBefore);

    window.fillMatrixList();
    window.cmboMatrixList->pickItem(0);
    ASSERT_EQ(window.model().myMatrixName, QStringLiteral("Wall"));
    window.HSsldVelocity->setValue(30);
    effects().cmdStepColor->click();
    ASSERT_NO_FATAL_FAILURE(framesCame());

    // 3 x 3 pixels: ten whole-matrix frames walking red, green, blue along the bar's stops.
    EXPECT_EQ(window.model().textAnimation->Count(), 10);
    EXPECT_EQ(manager().queries().getMaxSteps(pb), 10);
    EXPECT_TRUE(manager().queries().getChaserFlag(pb));
    EXPECT_EQ(main->findChild<MainDeskPanel *>()->sldrFadetime()->value(), 30);
    const int first = show().fixtureStartChannel[9], last = show().fixtureStartChannel[17];
    const int expected[][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 0, 0}};
    for (int step = 1; step <= 4; ++step)
        for (int role = 0; role < 3; ++role) {
            EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(first + role, step, pb), expected[step - 1][role]) << step;
            EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(last + role, step, pb), expected[step - 1][role]) << step;
        }

    // A new offset runs the effect again: with no dots, colours now walk along the pixels.
    effects().txtOffset2->setText(QStringLiteral("0"));
    effects().upDownOffset->setValue(2);
    EXPECT_EQ(manager().queries().getMaxSteps(pb), 10);
    int second = 0; // the fixture of pixel 1: column 2, row 1
    for (int f = 9; f <= 17; ++f)
        if (show().fixtureMatrixColumn[f] == 2 && show().fixtureMatrixRow[f] == 1)
            second = show().fixtureStartChannel[f];
    ASSERT_GT(second, 0);
    EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(first, 1, pb), 255);      // pixel 0 red
    EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(second + 1, 1, pb), 255); // pixel 1 green
    EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(second, 1, pb), 0);
}

TEST_F(MatrixEffectsStartup, TheGradientBarEditsTheStopsTheColourStepsUse)
{
    frmCalveroMatrix &window = openEditor();
    auto *bar = window.effectsPanel->findChild<GradientPointerBarView *>();
    ASSERT_NE(bar, nullptr);
    MatrixEditor &m = window.model();
    ASSERT_EQ(m.gradientPointers.size(), 5u); // red, green, blue and the spare

    // Typing a tick count: "3" shows three ticks, "1" two, "40" all 26.
    window.cboPointers->lineEdit()->clear();
    QTest::keyClicks(window.cboPointers->lineEdit(), QStringLiteral("3"));
    EXPECT_EQ(bar->ticks(), (std::vector<int>{360, 2360, 4360}));
    window.cboPointers->lineEdit()->setText(QStringLiteral("1"));
    EXPECT_EQ(bar->ticks(), (std::vector<int>{360, 4360}));
    window.cboPointers->lineEdit()->setText(QStringLiteral("40"));
    EXPECT_EQ(bar->ticks().size(), 26u);

    // Green (place 50) dragged: held 5 pixels right of its left edge whatever the press point.
    const int left = bar->pointerLeft(2);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(left + 8, 8));
    EXPECT_EQ(m.intSelPointer, 2);
    // Its colour is in the colour controls, and the pointer is not painted over with the sliders' own.
    const int green = m.gradientPointers[2].colour;
    EXPECT_EQ(window.hscrColor[0]->value() + 256 * window.hscrColor[1]->value() + 65536 * window.hscrColor[2]->value(),
              green);
    EXPECT_EQ(window.hscrColor[1]->value(), 255);
    QMouseEvent move(QEvent::MouseMove, QPointF(104 + 3, 8), bar->mapToGlobal(QPointF(107, 8)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(107, 8));
    EXPECT_FLOAT_EQ(m.gradientPointers[2].place, 30); // 104 pixels: 1560 twips

    // The spare dragged onto the bar is a stop, and a new spare waits.
    const int spareLeft = bar->pointerLeft(4);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(spareLeft + 5, 8));
    QMouseEvent drag(QEvent::MouseMove, QPointF(200, 8), bar->mapToGlobal(QPointF(200, 8)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &drag);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(200, 8));
    ASSERT_EQ(m.gradientPointers.size(), 6u);
    EXPECT_FLOAT_EQ(m.gradientPointers[4].place, 66);
    EXPECT_FLOAT_EQ(m.gradientPointers[5].place, -1);

    // "Delete" from the stop's menu; the spare has none.
    QTest::mousePress(bar, Qt::RightButton, {}, QPoint(bar->pointerLeft(2) + 5, 8));
    auto *menu = bar->findChild<QMenu *>(QStringLiteral("mnuPointer"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    menu->actions().front()->trigger();
    menu->hide();
    EXPECT_EQ(m.gradientPointers.size(), 5u);
    EXPECT_EQ(m.intSelPointer, 4);
    QTest::mousePress(bar, Qt::RightButton, {}, QPoint(bar->pointerLeft(4) + 5, 8));
    EXPECT_FALSE(menu->isVisible());

    // The colour steps take the stops as the bar now holds them: red, blue, black, the spare.
    effects().cmdStepColor->click();
    const ClsMatrix::Frame second = m.textAnimation->GetFrame(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetColor(0), 0xFF0000);
}

TEST_F(MatrixEffectsStartup, TheButtonGroupsShowTheirChoiceInFaceColours)
{
    patchWall();
    frmCalveroMatrix &window = openEditor();
    window.fillMatrixList();
    window.cmboMatrixList->pickItem(0);
    MatrixEffectControls &c = effects();
    // Picture mode after the window's load.
    EXPECT_EQ(c.cmdImage->faceColor(), MatrixEffectControls::Active);
    EXPECT_EQ(c.cmdText->faceColor(), MatrixEffectControls::ModeIdle);
    c.cmdText->click();
    EXPECT_EQ(c.cmdText->faceColor(), MatrixEffectControls::Active);
    EXPECT_EQ(c.cmdImage->faceColor(), MatrixEffectControls::ModeIdle);
    EXPECT_EQ(window.model().effectMode, MatrixEditor::EffectMode::Text);

    // A diagonal keeps "Up" and shows itself; the plain "Up" leaves the diagonals idle.
    c.cmdUpRight->click();
    EXPECT_EQ(c.effects().optOrientation, MatrixEffects::OptUp);
    EXPECT_EQ(c.cmdUpRight->faceColor(), MatrixEffectControls::Active);
    EXPECT_EQ(c.TxtNroFrames->text(), QStringLiteral("6")); // twice the width of 3
    c.cmdUp->click();
    EXPECT_EQ(c.cmdUpRight->faceColor(), MatrixEffectControls::DirectionIdle);
    EXPECT_EQ(c.cmdUp->faceColor(), MatrixEffectControls::Active);

    c.cmdSwing->click();
    EXPECT_EQ(c.cmdSwing->faceColor(), MatrixEffectControls::Active);
    c.cmdSwing->click();
    EXPECT_EQ(c.cmdSwing->faceColor(), 16576);

    c.cmdCircle->click();
    EXPECT_EQ(c.cmdCircle->faceColor(), MatrixEffectControls::Active);
    EXPECT_EQ(c.cmdOption->faceColor(), 16512);
    EXPECT_EQ(c.TxtNroFrames->text(), QStringLiteral("3"));
}

TEST_F(MatrixEffectsStartup, ScrollingTextBecomesThePlaybacksStepsInTheColoursChosen)
{
    patchWall();
    frmCalveroMatrix &window = openEditor();
    MatrixEffectControls &c = effects();
    c.cmdText->click();
    EXPECT_TRUE(c.frmTextMatrix->isVisibleTo(&window));
    EXPECT_FALSE(c.frmImage1Matrix->isVisibleTo(&window));
    const int pb = show().currentPlayback;
    const int stepsBefore = manager().queries().getMaxSteps(pb);

    // No matrix picked: frames are made, nothing is written.
    c.TxtMsg->setText(QString());
    c.cmdPreview->click();
    EXPECT_EQ(window.model().textAnimation->Count(), 11); // W + 1 on the 10-wide design grid
    EXPECT_EQ(manager().queries().getMaxSteps(pb), stepsBefore);

    window.fillMatrixList();
    window.cmboMatrixList->pickItem(0);
    window.PicColorIni->setBackColor(0x00FF00);
    window.PicBackGroundColor->setBackColor(0x000080);
    c.TxtMsg->setText(QStringLiteral("HI"));
    c.HSOffset->setValue(-3); // the line's top three rows: the capitals start lower in it
    c.cmdLeft->click(); // a scroll button runs the preview too
    const int frames = window.model().textAnimation->Count();
    EXPECT_GT(frames, 4);
    EXPECT_EQ(manager().queries().getMaxSteps(pb), frames);
    EXPECT_TRUE(manager().queries().getChaserFlag(pb));
    // The first frame is all background: red 128 on every pixel.
    const int first = show().fixtureStartChannel[9];
    EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(first, 1, pb), 128);
    EXPECT_EQ(manager().commands().sendChaserValueFromPlayback(first + 1, 1, pb), 0);
    // Some step shows the text's green somewhere on the matrix.
    bool green = false;
    for (int step = 1; step <= frames && !green; ++step)
        for (int f = 9; f <= 17; ++f)
            green = green || manager().commands().sendChaserValueFromPlayback(show().fixtureStartChannel[f] + 1, step, pb) == 255;
    EXPECT_TRUE(green);

    // Swing runs it back: twice the frames.
    c.cmdSwing->click();
    c.cmdPreview->click();
    EXPECT_EQ(manager().queries().getMaxSteps(pb), 2 * frames);
}

TEST_F(MatrixEffectsStartup, TheGradientEffectsFramesBecomeThePlaybacksSteps)
{
    patchWall();
    frmCalveroMatrix &window = openEditor();
    window.fillMatrixList();
    window.cmboMatrixList->pickItem(0);
    MatrixEffectControls &c = effects();
    const int pb = show().currentPlayback;
    c.cmdColor->click();
    EXPECT_TRUE(c.frmImage1Matrix->isVisibleTo(&window));
    EXPECT_TRUE(c.frmRotateandScroll->isVisibleTo(&window));
    c.cmdOption->click(); // red to blue left to right over a 6 x 6 picture
    ASSERT_NO_FATAL_FAILURE(framesCame());
    EXPECT_EQ(window.model().pictureAnimation->Count(), 10);
    EXPECT_EQ(manager().queries().getMaxSteps(pb), 10);
    EXPECT_TRUE(manager().queries().getChaserFlag(pb));
    const auto [left, right] = rowOneEnds();
    EXPECT_GT(manager().commands().sendChaserValueFromPlayback(left, 1, pb), manager().commands().sendChaserValueFromPlayback(right, 1, pb));
    EXPECT_GT(manager().commands().sendChaserValueFromPlayback(right + 2, 1, pb), manager().commands().sendChaserValueFromPlayback(left + 2, 1, pb));

    // "No Rotation" makes two frames; "Zoom In" adds its eight.
    c.optRotate[2]->click();
    ASSERT_NO_FATAL_FAILURE(framesCame());
    EXPECT_EQ(c.TxtNroFrames->text(), QStringLiteral("2"));
    EXPECT_EQ(manager().queries().getMaxSteps(pb), 2);
    c.ChkZoom[0]->click();
    ASSERT_NO_FATAL_FAILURE(framesCame());
    EXPECT_EQ(manager().queries().getMaxSteps(pb), 10);
}

// The editor starts with "Gradient" shown as the colour variant: choosing the colour mode and
// previewing sends that gradient, red at the left to blue at the right, without a press on
// "Gradient" first.
TEST_F(MatrixEffectsStartup, TheColourModePreviewsTheGradientShownAsChosen)
{
    editorOnWall();
    MatrixEffectControls &c = effects();
    ASSERT_EQ(c.cmdOption->faceColor(), MatrixEffectControls::Active);
    c.cmdColor->click();
    c.cmdPreview->click();
    ASSERT_NO_FATAL_FAILURE(framesCame());
    const int pb = show().currentPlayback;
    ASSERT_GT(manager().queries().getMaxSteps(pb), 0);
    const auto [left, right] = rowOneEnds();
    EXPECT_GT(manager().commands().sendChaserValueFromPlayback(left, 1, pb), 0) << "red at the left";
    EXPECT_GT(manager().commands().sendChaserValueFromPlayback(right + 2, 1, pb), 0) << "blue at the right";
}

// What the gradients draw: the bar's strip and the gradient effect begin in the first stop's colour
// (red), and the circle effect's rings of the stops' colours reach the corners without black, as
// the stops turn.
TEST_F(MatrixEffectsStartup, TheGradientsBeginWithTheFirstStopAndTheCircleHasNoBlack)
{
    frmCalveroMatrix &window = editorOnWall();
    const QImage &strip = window.effectsPanel->findChild<GradientPointerBarView *>()->gradientStrip();
    ASSERT_FALSE(strip.isNull());
    for (int y = 0; y < strip.height(); ++y)
        EXPECT_EQ(strip.pixel(0, y), qRgb(255, 0, 0)) << "strip row " << y;

    MatrixEffectControls &c = effects();
    c.cmdColor->click();
    ASSERT_NO_FATAL_FAILURE(framesCame());
    const Picture &from = c.effects().PicFrom;
    for (int y = 0; y < from.image().height(); ++y)
        EXPECT_EQ(from.pixel(0, y), 0x0000FF) << "gradient row " << y;

    // Rings blend neighbouring stops of red, green and blue: no pixel of them is black.
    for (int press = 0; press < 3; ++press) {
        c.cmdCircle->click();
        ASSERT_NO_FATAL_FAILURE(framesCame());
        int black = 0;
        for (int y = 0; y < from.image().height(); ++y)
            for (int x = 0; x < from.image().width(); ++x)
                black += from.pixel(x, y) == 0;
        EXPECT_EQ(black, 0) << "press " << press;
        EXPECT_NE(from.pixel(0, 0), 0) << "press " << press << ": the corner";
    }
}
