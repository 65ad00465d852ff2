#pragma once
// The effects' part of the matrix editor's effects panel: the gradient bar above the effect
// controls, scrolled when the window is too short to show them all, never taller than they are.
#include <QScrollArea>

class GradientPointerBarView;
class MatrixEffectControls;

class MatrixEffectsArea : public QScrollArea
{
    Q_OBJECT
public:
    MatrixEffectsArea(GradientPointerBarView *bar, MatrixEffectControls *controls, QWidget *panel);
};
