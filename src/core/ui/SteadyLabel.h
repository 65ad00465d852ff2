#pragma once
// A label whose text changes while the console runs (a step number on every step of a chase).
// A QLabel asks its window to lay itself out again on every new text, whether the text needs
// another size or not, and the relayout of a desk full of buttons measures every caption. This one
// holds its QLabel in a widget of its own without a layout: the label's geometry news stops here,
// and goes on to the window's layout only when the label's size hints changed. A new text of the
// same size repaints the label alone.
//
// Everything about the text (text, font, colours, alignment) is set on label(); a least size is
// set on the SteadyLabel, which the layout holds.
#include <QSize>
#include <QWidget>

class QLabel;

class SteadyLabel : public QWidget
{
    Q_OBJECT
public:
    explicit SteadyLabel(QWidget *parent = nullptr);

    QLabel *label() const { return m_label; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Takes the label's hints; true when they changed (the window lays itself out again then).
    bool takeHints();

    QLabel *m_label;
    QSize m_hint, m_minimumHint;
};
