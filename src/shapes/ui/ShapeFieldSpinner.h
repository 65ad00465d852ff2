#pragma once
// The up-down arrows beside a shape box: each click steps the number in the box by the increment,
// held to the spinner's range, and writes it back into the box, whose own change handler then
// does the work. The box's text is the value (the operator may have typed into it): a text that
// does not begin with a number counts as 0.
#include <QWidget>

class QLineEdit;
class QToolButton;

class ShapeFieldSpinner : public QWidget
{
    Q_OBJECT
public:
    ShapeFieldSpinner(QLineEdit &buddy, int minimum, int maximum, int increment, QWidget *parent);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    int increment() const { return m_increment; }
    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

    void UpClick() { step(m_increment); }
    void DownClick() { step(-m_increment); }

private:
    void step(int by);

    QLineEdit &m_buddy;
    int m_minimum, m_maximum, m_increment;
    QToolButton *m_up, *m_down;
};
