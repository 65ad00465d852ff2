#pragma once
// The gradient bar's example picture (picExample): the gradient of the bar's stops at the angle the
// gradient effect uses, with a guide line (lnAngle). Pressed with Shift (and no other modifier
// key) the line starts at the press point; dragged with the left button and Shift it ends at the
// mouse and shows; a release hides it, and a left release paints the examples again.
#include <QImage>
#include <QLine>
#include <QWidget>

class MatrixEditor;
class Prompter;

class GradientExampleView : public QWidget
{
    Q_OBJECT
public:
    GradientExampleView(MatrixEditor &editor, Prompter &prompter, QWidget *parent);

    // The angle in degrees the example is painted at (the gradient effect's angle box).
    void setAngle(float degrees);
    float angle() const { return m_angle; }
    // The gradient painted again from the stops.
    void PaintExample();

    const QImage &example() const { return m_example; }
    // The guide line, in the picture's pixels, and whether it shows.
    QLine lnAngle() const { return m_line; }
    bool lnAngleVisible() const { return m_lineVisible; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    MatrixEditor &m_editor;
    Prompter &m_prompter;
    float m_angle = 0;
    QImage m_example;
    QLine m_line;
    bool m_lineVisible = false;
};
