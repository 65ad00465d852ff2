#pragma once
// A pair of arrows tied to a number box beside it (its buddy). An arrow takes the number the box
// shows (its leading number, rounded), steps it by one within minimum .. maximum, writes it back
// and tells valueChanged; with wrap the number runs round from one end to the other, else it
// stops at the ends. Typing into the box moves nothing until an arrow is pressed.
#include <QWidget>

class QLineEdit;
class QToolButton;

class MatrixUpDown : public QWidget
{
    Q_OBJECT
public:
    MatrixUpDown(const QString &name, QLineEdit *buddy, int minimum, int maximum, bool wrap, QWidget *parent);

    // The buddy's number, kept to the range.
    int value() const;
    // One press of the up (+1) or down (-1) arrow.
    void step(int direction);

    QToolButton *const up, *const down;

signals:
    void valueChanged(int value);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLineEdit *m_buddy;
    int m_minimum, m_maximum;
    bool m_wrap;
};
