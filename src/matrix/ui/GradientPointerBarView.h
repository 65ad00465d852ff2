#pragma once
// The gradient bar of the matrix editor (fraPointer): the stops as pointers on a bar, the ticks
// under it and the strip showing the gradient. A left press selects a pointer and drags it, a right
// press on a stop offers "Delete", and the strip is painted again when a drag ends. Typing a count
// into the editor's tick box shows that many ticks. Coordinates are kept in twips, 15 to the pixel.
#include "matrix/GradientPointerBar.h"
#include <QImage>
#include <QWidget>

class MatrixEditor;
class Prompter;
class QComboBox;
class QMenu;

class GradientPointerBarView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int StripTop = 26, StripHeight = 14; // pixels

    GradientPointerBarView(MatrixEditor &editor, Prompter &prompter, QComboBox *cboPointers, QWidget *parent);

    GradientPointerBar &bar() { return m_bar; }
    // The pointer index under a point (pixels); 0 for none. The selected pointer lies on top.
    int pointerAt(QPoint point) const;
    // The pointer's picture left edge, in pixels.
    int pointerLeft(int index) const;
    const std::vector<int> &ticks() const { return m_ticks; }
    // The gradient strip as last painted.
    const QImage &gradientStrip() const { return m_strip; }

    // --- handlers (public so that tests drive them as the controls do) -------------------------------
    void cboPointers_Change(const QString &text);
    void PaintExamples();
    void DrawSnapPointers(int parts);

signals:
    // A pointer was pressed: the colour controls show its colour (without painting it back).
    void pointerPressed(int colour);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    MatrixEditor &m_editor;
    Prompter &m_prompter;
    GradientPointerBar m_bar;
    QMenu *mnuPointer;
    std::vector<int> m_ticks;
    QImage m_strip;
    int m_dragged = 0;
    int m_grabTwips = 0;
};
