#pragma once
// The matrix editor's effect controls, inside its effects panel: the effect modes, the colour
// variants with their settings, the scroll directions and the text's scroll direction and swing.
// Which button of a group is active is kept on the models (MatrixEditor, MatrixEffects) and only
// shown through the buttons' face colours: active red 255; idle grey 8421504 for the modes, 16576
// for the directions, text directions and swing, 16512 for the colour variants.
#include "matrix/MatrixEffects.h"
#include <QWidget>
#include <array>

class ButtonPlus;
class GradientExampleView;
class MatrixEditor;
class MatrixUpDown;
class MatrixSwatch;
class QCheckBox;
class QComboBox;
class QSlider;
class QRadioButton;
class Prompter;
class QLineEdit;
class QSpinBox;

class MatrixEffectControls : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Active = 255, ModeIdle = 8421504, DirectionIdle = 16576, ColourIdle = 16512;

    // The text is printed in the colour of textColour on the colour of backColour (either may be
    // absent: white on black).
    // pictureBack is the picture effect's background.
    MatrixEffectControls(MatrixEditor &editor, Prompter &prompter, MatrixSwatch *textColour, MatrixSwatch *backColour,
                         MatrixSwatch *pictureBack, QWidget *parent);

    MatrixEffects &effects() { return *m_effects; }

    // --- handlers (public so that tests drive them as the controls do) -------------------------------
    void cmdStepColor_Click();
    void upDownOffset_Change();
    // The angle spinner: the gradient drawn again at the angle in txtGradAngle, then the preview.
    void upDownAngle_Change();
    // The font dialog, opened on the font named in TxtFont at the size in TxtSize with the bold and
    // italic boxes; the font chosen goes into the boxes, the message and the text panel. A cancel
    // changes nothing.
    void CmdLblFont_Click();
    // The text colours and offset as the window shows them, then the preview.
    void cmdPreview_Click();

    // --- controls ---------------------------------------------------------------------------------
    ButtonPlus *cmdText, *cmdImage, *cmdGif, *cmdColor, *cmdAudio;
    ButtonPlus *cmdOption, *cmdStepColor, *cmdCircle;
    // In the order of MatrixEffects::Direction.
    ButtonPlus *cmdNone, *cmdLeft, *cmdRight, *cmdUp, *cmdDown, *cmdUpLeft, *cmdUpRight, *cmdDownLeft, *cmdDownRight;
    ButtonPlus *cUp, *cDown, *cLeft, *cRight, *cmdSwing, *cmdPreview;
    QSpinBox *upDownOffset;
    QLineEdit *txtOffset2, *txtGradAngle, *TxtNroFrames;
    MatrixUpDown *upDownOffset2, *upDownAngle; // step txtOffset2 and txtGradAngle
    GradientExampleView *picExample;
    // The settings of one effect mode each (the sound's are the editor's SoundToMatrixPanel).
    QWidget *frmImage1Matrix, *frmTextMatrix;
    QLineEdit *TxtMsg, *TxtFont, *TxtSize;
    QComboBox *CboConv;
    ButtonPlus *CmdLblFont;
    QCheckBox *ChkNegrita, *ChkItalic;
    QSlider *HSOffset;
    QWidget *frmRotateandScroll;
    // The scroll directions, the frame count, the text's direction, swing and preview: shown in
    // every mode, right below whatever the mode shows above them.
    QWidget *frmDirections;
    std::array<QCheckBox *, 2> ChkZoom{};
    QLineEdit *TxtZoomFrame;
    std::array<QRadioButton *, 3> optRotate{};

private:
    ButtonPlus *button(const char *name, const QString &caption, QRect place, QWidget *parent = nullptr);
    void buildModes();
    void buildColours();
    void buildDirections();
    void buildTextSettings();
    void buildText();
    void buildRotateAndScroll();
    void pushTextColours();
    // Every group's choice shown again as face colours, the frame count in its box.
    void showState();
    // The mode's groups stacked below the mode buttons without gaps; the controls as tall as they are.
    void stackGroups();

    MatrixEditor &m_editor;
    Prompter &m_prompter;
    MatrixEffects *m_effects;
    MatrixSwatch *m_textColour, *m_backColour, *m_pictureBack;
};
