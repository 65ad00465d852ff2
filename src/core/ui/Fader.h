#pragma once
// What the console's vertical and horizontal faders (VSlider, HSlider) share. The value is a whole
// number within the range; the maximum may lie below the minimum, which turns the fader's direction
// round (the minimum always sits at the bottom or the left end). Change is raised whenever the value
// changes, also when the program sets it; Scroll only while the operator moves the fader. Windows
// that set a fader by code and want the scroll behaviour call their own scroll handler.
//
// The style value is the look the window asks for: 0 pressed, 3 normal; the fader never changes it
// by itself.
#include <QWidget>
#include <algorithm>

class Fader : public QWidget
{
    Q_OBJECT
public:
    static constexpr int PressedStyle = 0;
    static constexpr int NormalStyle = 3;

    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    int value() const { return m_value; }
    void setMinimum(int minimum) { setRange(minimum, m_max); }
    void setMaximum(int maximum) { setRange(m_min, maximum); }
    void setRange(int minimum, int maximum);
    // Clamped into the range; raises Change when the value differs.
    void setValue(int value);
    // The operator's move: sets the value and raises Scroll after Change (nothing when unchanged).
    void scrollTo(int value);

    int backColor() const { return m_backColor; }
    void setBackColor(int colour);
    int style() const { return m_style; }
    void setStyle(int style);

    Qt::Orientation orientation() const { return m_orientation; }
    // The value a press at this point of the widget gives.
    int valueAt(QPoint point) const;

signals:
    void Change(int value);
    void Scroll(int value);
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void GotFocus();

protected:
    Fader(Qt::Orientation orientation, QWidget *parent);
    // For a new control-array element: every property of the template, hidden.
    void takePropertiesOf(const Fader &element);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    int low() const { return std::min(m_min, m_max); }
    int high() const { return std::max(m_min, m_max); }
    int towardMaximum(int steps) const;
    int trackLength() const;
    QRect knobRect() const;

    Qt::Orientation m_orientation;
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
    int m_backColor = 0x404040;
    int m_style = NormalStyle;
    bool m_dragging = false;
};
