#pragma once
// The effects' part of the matrix editor's effects panel: the gradient bar above the effect
// controls, scrolled when the window is too short to show them all, never taller than they are
// (their height follows the effect mode chosen).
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
