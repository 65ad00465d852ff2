// The matrix editor's effect settings in the running program (Advanced › RGB and Matrix ›
// "Calvero Matrix "): the angle and dot-spacing spinners step their boxes and run their effect
// again into the current playback, the example picture draws the gradient at the angle with a guide
// line while Shift is held, the font dialog opens on the font named in the boxes and fills them (a
// cancel changes nothing), and each effect mode shows its own settings and library alone.
#include "MatrixEditorStartupRig.h"
#include "common/GifBuilder.h"
#include "core/ui/ButtonPlus.h"
#include "matrix/MatrixEditor.h"
#include "matrix/ui/GradientExampleView.h"
#include "matrix/ui/GradientPointerBarView.h"
#include "matrix/ui/MatrixEffectControls.h"
#include "matrix/ui/MatrixEffectsArea.h"
#include "matrix/ui/MatrixLibraryList.h"
#include "matrix/ui/MatrixLibraryPanel.h"
#include "matrix/ui/MatrixSwatch.h"
#include "matrix/ui/MatrixUpDown.h"
#include "matrix/ui/SoundToMatrixPanel.h"
#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QRadioButton>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

namespace
{
class MatrixEffectControlsStartup : public MatrixEditorStartup
{
protected:
    frmCalveroMatrix &openEditor()
    {
        main->findChild<QAction *>(QStringLiteral("clkViewCalveroPixel"))->trigger();
        return *editor();
    }
    MatrixEffectControls &controls() { return *editor()->effectsPanel->findChild<MatrixEffectControls *>(); }
    // The colour mode's frames are made beside: the loop runs until they came.
    void framesCame() { ASSERT_TRUE(QTest::qWaitFor([this] { return !controls().effects().makingFrames(); }, 10000)); }
    frmCalveroMatrix &openOnWall()
    {
        patchWall();
        frmCalveroMatrix &window = openEditor();
        window.fillMatrixList();
        window.cmboMatrixList->pickItem(0);
        return window;
    }
    // The colour of pixel (column, row) of a frame of the 3 x 3 matrix.
    static int pixel(const ClsMatrix &animation, int frame, int column, int row)
    {
        return animation.GetFrame(frame)->GetColor(row * 3 + column);
    }
};
} // namespace

TEST_F(MatrixEffectControlsStartup, TheAngleSpinnerTurnsTheGradientAndPlaysItAgain)
{
    frmCalveroMatrix &window = openOnWall();
    MatrixEffectControls &c = controls();
    const int pb = show().currentPlayback;
    c.cmdColor->click();
    c.cmdOption->click();
    ASSERT_NO_FATAL_FAILURE(framesCame());
    // At 0 degrees the colours change along the rows and not down the columns.
    const ClsMatrix &flat = *window.model().pictureAnimation;
    EXPECT_NE(pixel(flat, 0, 0, 0), pixel(flat, 0, 2, 0));
    EXPECT_EQ(pixel(flat, 0, 0, 0), pixel(flat, 0, 0, 2));
    const int flatTopLeft = c.picExample->example().pixel(0, 0), flatTopRight = c.picExample->example().pixel(71, 0);
    EXPECT_NE(flatTopLeft, flatTopRight);

    // One step up from 89: 90 degrees, drawn again, previewed and written into the steps.
    c.txtGradAngle->setText(QStringLiteral("89"));
    c.optRotate[2]->click(); // two frames, so that the new steps are told from the old ten
    ASSERT_NO_FATAL_FAILURE(framesCame());
    ASSERT_EQ(manager().queries().getMaxSteps(pb), 2);
    c.TxtNroFrames->clear();
    QTest::keyClicks(c.TxtNroFrames, QStringLiteral("3"));
    QTest::mouseClick(c.upDownAngle->up, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(framesCame());
    EXPECT_EQ(c.txtGradAngle->text(), QStringLiteral("90"));
    const ClsMatrix &turned = *window.model().pictureAnimation;
    EXPECT_EQ(turned.Count(), 3);
    EXPECT_EQ(manager().queries().getMaxSteps(pb), 3);
    EXPECT_EQ(pixel(turned, 0, 0, 0), pixel(turned, 0, 2, 0));
    EXPECT_NE(pixel(turned, 0, 0, 0), pixel(turned, 0, 0, 2));
    // The example picture follows the angle.
    EXPECT_FLOAT_EQ(c.picExample->angle(), 90);
    EXPECT_EQ(c.picExample->example().pixel(0, 0), c.picExample->example().pixel(71, 0));

    // An angle runs round: down from 0 is 359.
    c.txtGradAngle->setText(QStringLiteral("0"));
    QTest::mouseClick(c.upDownAngle->down, Qt::LeftButton);
    EXPECT_EQ(c.txtGradAngle->text(), QStringLiteral("359"));
}

TEST_F(MatrixEffectControlsStartup, TheDotSpacingSpinnerRunsTheColourStepsAgain)
{
    frmCalveroMatrix &window = openOnWall();
    MatrixEffectControls &c = controls();
    // The colour offset reaches one step per pixel of the 3 x 3 matrix.
    EXPECT_EQ(c.upDownOffset->maximum(), 9);
    c.cmdColor->click();
    c.cmdStepColor->click();
    c.txtOffset2->setText(QStringLiteral("0"));
    c.upDownOffset->setValue(2);
    ASSERT_NO_FATAL_FAILURE(framesCame());
    const ClsMatrix &plain = *window.model().textAnimation;
    ASSERT_EQ(plain.Count(), 10);
    EXPECT_NE(plain.GetFrame(0)->GetColor(0), plain.GetFrame(0)->GetColor(9));

    // Up from 0: every second pixel takes the colour the frame ends with.
    QTest::mouseClick(c.upDownOffset2->up, Qt::LeftButton);
    EXPECT_EQ(c.txtOffset2->text(), QStringLiteral("1"));
    QTest::mouseClick(c.upDownOffset2->up, Qt::LeftButton);
    EXPECT_EQ(c.txtOffset2->text(), QStringLiteral("2"));
    ASSERT_NO_FATAL_FAILURE(framesCame());
    const ClsMatrix &dotted = *window.model().textAnimation;
    ASSERT_EQ(dotted.Count(), 10);
    const ClsColours &first = *dotted.GetFrame(0);
    for (int j : {0, 2, 4, 6, 8})
        EXPECT_EQ(first.GetColor(j), first.GetColor(9)) << j;
    EXPECT_EQ(manager().queries().getMaxSteps(show().currentPlayback), 10);
    // At the bottom the arrow changes nothing and runs nothing.
    c.txtOffset2->setText(QStringLiteral("0"));
    window.model().textAnimation.reset();
    QTest::mouseClick(c.upDownOffset2->down, Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(framesCame());
    EXPECT_EQ(c.txtOffset2->text(), QStringLiteral("0"));
    EXPECT_EQ(window.model().textAnimation, nullptr);
}

TEST_F(MatrixEffectControlsStartup, TheExamplesGuideLineShowsOnlyWhileDraggedWithShift)
{
    frmCalveroMatrix &window = openEditor();
    MatrixEffectControls &c = controls();
    c.cmdColor->click();
    GradientExampleView &example = *c.picExample;
    ASSERT_TRUE(example.isVisibleTo(&window));

    // Without Shift, or with Shift and Control, no line starts.
    QTest::mousePress(&example, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, QPoint(5, 5));
    QMouseEvent moved(QEvent::MouseMove, QPointF(40, 30), example.mapToGlobal(QPointF(40, 30)), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&example, &moved);
    EXPECT_FALSE(example.lnAngleVisible());
    QTest::mouseRelease(&example, Qt::LeftButton, {}, QPoint(40, 30));

    QTest::mousePress(&example, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
    EXPECT_FALSE(example.lnAngleVisible());
    QMouseEvent dragged(QEvent::MouseMove, QPointF(60, 40), example.mapToGlobal(QPointF(60, 40)), Qt::NoButton,
                        Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(&example, &dragged);
    EXPECT_TRUE(example.lnAngleVisible());
    EXPECT_EQ(example.lnAngle(), QLine(5, 6, 60, 40));

    // A left release hides it and paints the examples again from the stops as they are now.
    window.model().gradientPointers[1].colour = 0x00FFFF;
    QTest::mouseRelease(&example, Qt::LeftButton, Qt::ShiftModifier, QPoint(60, 40));
    EXPECT_FALSE(example.lnAngleVisible());
    auto *bar = window.effectsPanel->findChild<GradientPointerBarView *>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->gradientStrip().pixelColor(4, 0), QColor(255, 255, 0)); // the first stop, at place 2
    EXPECT_EQ(example.example().pixelColor(1, 1), QColor(255, 255, 0));
}

TEST_F(MatrixEffectControlsStartup, TheFontDialogOpensOnTheNamedFontAndFillsTheBoxes)
{
    openEditor();
    MatrixEffectControls &c = controls();
    c.cmdText->click();
    EXPECT_EQ(c.TxtFont->text(), QStringLiteral("Arial"));
    EXPECT_EQ(c.TxtSize->text(), QStringLiteral("9"));
    const QFont before = c.effects().textSettings.font;

    // Cancelled: the dialog opened on the boxes' font, and nothing changes.
    QTest::mouseClick(c.CmdLblFont, Qt::LeftButton);
    ASSERT_EQ(countShown(QStringLiteral("font")), 1);
    QFont opened;
    ASSERT_TRUE(opened.fromString(prompter.shown.back().detail));
    EXPECT_EQ(opened.family(), QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(opened.pointSizeF(), 9);
    EXPECT_EQ(c.TxtFont->text(), QStringLiteral("Arial"));
    EXPECT_EQ(c.TxtSize->text(), QStringLiteral("9"));
    EXPECT_EQ(c.effects().textSettings.font, before);

    // Typed name, size and bold are what the dialog opens on; its choice fills the boxes.
    c.TxtFont->setText(QStringLiteral("DejaVu Sans"));
    c.TxtSize->setText(QStringLiteral("14"));
    c.ChkNegrita->click();
    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPointSizeF(10.5);
    chosen.setItalic(true);
    prompter.fonts.push_back(chosen);
    QTest::mouseClick(c.CmdLblFont, Qt::LeftButton);
    ASSERT_TRUE(opened.fromString(prompter.shown.back().detail));
    EXPECT_EQ(opened.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_DOUBLE_EQ(opened.pointSizeF(), 14);
    EXPECT_TRUE(opened.bold());
    EXPECT_EQ(c.TxtFont->text(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(c.TxtSize->text(), QStringLiteral("10.5"));
    EXPECT_FALSE(c.ChkNegrita->isChecked());
    EXPECT_TRUE(c.ChkItalic->isChecked());
    EXPECT_EQ(c.effects().textSettings.font.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_DOUBLE_EQ(c.effects().textSettings.font.pointSizeF(), 10.5);
    EXPECT_TRUE(c.effects().textSettings.font.italic());
    EXPECT_EQ(c.TxtMsg->font().family(), QStringLiteral("DejaVu Sans"));

    // A size that is no number: the dialog opens on the size the text has.
    c.TxtSize->setText(QStringLiteral("big"));
    QTest::mouseClick(c.CmdLblFont, Qt::LeftButton);
    ASSERT_TRUE(opened.fromString(prompter.shown.back().detail));
    EXPECT_DOUBLE_EQ(opened.pointSizeF(), 10.5);
    EXPECT_EQ(c.TxtSize->text(), QStringLiteral("big"));
}

TEST_F(MatrixEffectControlsStartup, EachModeShowsItsOwnSettingsAndLibraryAlone)
{
    frmCalveroMatrix &window = openEditor();
    MatrixEffectControls &c = controls();
    MatrixLibraryPanel &libraries = *window.libraries;
    struct Case {
        ButtonPlus *mode;
        bool colours, text, sound, rotate, pictures, gifs;
    };
    const Case cases[] = {{c.cmdText, false, true, false, false, false, false},
                          {c.cmdImage, false, false, false, true, true, false},
                          {c.cmdGif, false, false, false, false, false, true},
                          {c.cmdColor, true, false, false, true, false, false},
                          {c.cmdAudio, false, false, true, false, false, false},
                          {c.cmdImage, false, false, false, true, true, false}};
    for (const Case &k : cases) {
        k.mode->click();
        const QString name = k.mode->objectName();
        EXPECT_EQ(c.frmImage1Matrix->isVisibleTo(&window), k.colours) << name.toStdString();
        EXPECT_EQ(c.frmTextMatrix->isVisibleTo(&window), k.text) << name.toStdString();
        EXPECT_EQ(window.soundToMatrix->isVisibleTo(&window), k.sound) << name.toStdString();
        EXPECT_EQ(c.frmRotateandScroll->isVisibleTo(&window), k.rotate) << name.toStdString();
        EXPECT_EQ(libraries.frmImage->isVisibleTo(&window), k.pictures) << name.toStdString();
        EXPECT_EQ(libraries.frmGif->isVisibleTo(&window), k.gifs) << name.toStdString();
    }

    // Picture mode paints the palette image into the palette picture.
    window.pctColorPalette->setPicture(QImage(4, 1, QImage::Format_RGB32));
    c.cmdImage->click();
    EXPECT_EQ(window.pctColorPalette->picture(), window.imgColorPalette->picture());

    // Every press of "GIF" reads the GIF library again (beside: the loop runs until it is read).
    const auto listed = [&libraries] { return QTest::qWaitFor([&libraries] { return !libraries.readingLibrary(); }, 10000); };
    c.cmdGif->click();
    ASSERT_TRUE(listed());
    EXPECT_EQ(libraries.gifListView->count(), 0);
    QDir().mkpath(root + QStringLiteral("/images/MatrixGIFs"));
    QFile gif(root + QStringLiteral("/images/MatrixGIFs/two.gif"));
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    gif.write(gifbuilder::make(3, 3, {gifbuilder::solid(3, 3, 0), gifbuilder::solid(3, 3, 1)}));
    gif.close();
    c.cmdGif->click();
    ASSERT_TRUE(listed());
    EXPECT_EQ(libraries.gifListView->count(), 1);
}

// Each mode shows the direction pad it reads and no other: the text's four arrows and Swing in text
// mode, the 3 x 3 pad in picture and colour mode, neither where no scroll is made (a gradient set
// with the text pad showing beside it scrolled nowhere).
TEST_F(MatrixEffectControlsStartup, EachModeShowsOnlyTheDirectionPadItReads)
{
    frmCalveroMatrix &window = openEditor();
    MatrixEffectControls &c = controls();
    const QList<ButtonPlus *> textPad{c.cUp, c.cDown, c.cLeft, c.cRight, c.cmdSwing};
    const QList<ButtonPlus *> picturePad{c.cmdNone, c.cmdLeft, c.cmdRight, c.cmdUp, c.cmdDown,
                                         c.cmdUpLeft, c.cmdUpRight, c.cmdDownLeft, c.cmdDownRight};
    struct Case {
        ButtonPlus *mode;
        bool text, picture;
    };
    const Case cases[] = {{c.cmdText, true, false}, {c.cmdImage, false, true}, {c.cmdGif, false, false},
                          {c.cmdColor, false, true}, {c.cmdAudio, false, false}, {c.cmdText, true, false}};
    for (const Case &k : cases) {
        k.mode->click();
        const std::string name = k.mode->objectName().toStdString();
        for (ButtonPlus *b : textPad)
            EXPECT_EQ(b->isVisibleTo(&window), k.text) << name << ' ' << b->objectName().toStdString();
        for (ButtonPlus *b : picturePad)
            EXPECT_EQ(b->isVisibleTo(&window), k.picture) << name << ' ' << b->objectName().toStdString();
        EXPECT_TRUE(c.cmdPreview->isVisibleTo(&window)) << name;
    }
}

// Each mode's groups follow the mode buttons one below the other, with no empty band where another
// mode's group would be; the effects area is as tall as the controls, so nothing is cut off; and the
// offset spinner's arrows are drawn dark on their light buttons, as the other spinners' are.
TEST_F(MatrixEffectControlsStartup, EachModesGroupsFollowTheModeButtonsWithoutAGap)
{
    frmCalveroMatrix &window = openEditor();
    window.resize(1160, 640);
    MatrixEffectControls &c = controls();
    auto *area = window.effectsPanel->findChild<MatrixEffectsArea *>();
    ASSERT_NE(area, nullptr);
    for (ButtonPlus *mode : {c.cmdText, c.cmdImage, c.cmdGif, c.cmdColor, c.cmdAudio, c.cmdText}) {
        mode->click();
        QCoreApplication::processEvents();
        const std::string name = mode->objectName().toStdString();
        int bottom = c.cmdText->geometry().bottom() + 1;
        for (QWidget *group : {c.frmImage1Matrix, c.frmTextMatrix, c.frmDirections, c.frmRotateandScroll}) {
            if (!group->isVisibleTo(&c))
                continue;
            EXPECT_GE(group->y(), bottom) << name << " " << group->objectName().toStdString();
            EXPECT_LE(group->y() - bottom, 4) << name << " " << group->objectName().toStdString();
            bottom = group->geometry().bottom() + 1;
        }
        EXPECT_EQ(c.height(), bottom) << name;
        EXPECT_GE(area->height(), c.y() + c.height()) << name;
    }
    EXPECT_LT(c.upDownOffset->palette().color(QPalette::ButtonText).lightness(), 64);
}
