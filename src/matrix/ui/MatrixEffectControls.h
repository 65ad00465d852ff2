#pragma once
// The matrix editor's effect controls, inside its effects panel: the colour variants and their
// settings. Which button of a group is active is kept on the editor model as an enum and only shown
// through the buttons' face colours (active red 255, idle 16512 for the colour variants).
#include <QWidget>

class ButtonPlus;
class MatrixEditor;
class MatrixEffects;
class QLineEdit;
class QSpinBox;

class MatrixEffectControls : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Active = 255, ColourIdle = 16512;

    MatrixEffectControls(MatrixEditor &editor, QWidget *parent);

    MatrixEffects &effects() { return *m_effects; }

    // --- handlers (public so that tests drive them as the controls do) -------------------------------
    void cmdStepColor_Click();
    void upDownOffset_Change();

    // --- controls ---------------------------------------------------------------------------------
    ButtonPlus *cmdStepColor;
    QSpinBox *upDownOffset;
    QLineEdit *txtOffset2;

private:
    // The colour variant's button shows red; the others idle.
    void showColourVariant();

    MatrixEditor &m_editor;
    MatrixEffects *m_effects;
};
