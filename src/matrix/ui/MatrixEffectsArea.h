#pragma once
// The effects' part of the matrix editor's effects panel: the gradient bar above the effect
// controls, scrolled when the window is too short to show them all, never taller than they are
// (their height follows the effect mode chosen).
//
// `MatrixEffectsArea` (fills `effectsPanel`, the column between the editor's own controls and the
// grid, scrolling the bar and the controls when the window is short); `MatrixEffectControls` (the
// mode, colour-variant, direction, text-direction and swing buttons, shown as face colours; each
// mode shows only its own settings: the colour settings `frmImage1Matrix` with the offset spinner,
// the dot spacing and angle boxes stepped by `MatrixUpDown` arrows and the example picture
// `GradientExampleView` (`picExample`, the gradient at the angle, its Shift-drawn guide line
// `lnAngle`), the text settings `frmTextMatrix` with `TxtFont` / `TxtSize` and the font dialog
// through the `Prompter` (a cancel changes nothing), zoom and rotation `frmRotateandScroll` in
// picture and colour modes, and "Preview"); `GradientPointerBarView` (`fraPointer`: the pointers,
// ticks and gradient strip, with the drag and the pointer menu; it reads the editor's
// `cboPointers`).
#include <QScrollArea>

class GradientPointerBarView;
class MatrixEffectControls;

class MatrixEffectsArea : public QScrollArea
{
    Q_OBJECT
public:
    MatrixEffectsArea(GradientPointerBarView *bar, MatrixEffectControls *controls, QWidget *panel);

    // As tall as the controls (the panel gives it less, and it scrolls, when the window is short).
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitControls();

    GradientPointerBarView *m_bar;
    MatrixEffectControls *m_controls;
};
