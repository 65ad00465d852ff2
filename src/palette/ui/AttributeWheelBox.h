#pragma once
// The picture box of one attribute wheel in the palette's wheel row: a fixed encoder-wheel picture,
// with the wheel's level printed near its top and its property name at its foot. A picture box is
// part of the window's frame: scrolling the panel does not move it. Its presses and moves are told
// in the picture's own pixels, with the console's button and shift numbers.
#include <QPixmap>
#include <QString>
#include "core/ui/CaptionFit.h"
#include <QWidget>

class AttributeWheelBox : public QWidget
{
    Q_OBJECT
public:
    static constexpr int CaptionActiveColour = 0x404040;   // dark grey on a wheel that serves a property
    static constexpr int CaptionInactiveColour = 0xFFFFFF; // white on one that does not

    explicit AttributeWheelBox(QWidget *parent = nullptr);

    // What the wheel prints on its picture; an empty text prints nothing.
    void setValueText(const QString &text);
    void setCaption(const QString &text, int colour);
    QString valueText() const { return m_valueText; }
    QString caption() const { return m_caption; }
    // Where the caption is printed, and how: whole, shrunk or broken to fit the strip.
    QRect captionStrip() const;
    const CaptionFit &shownCaption() const { return m_shownCaption; }

signals:
    // Button: 1 left, 2 right, 4 middle (a move: the buttons held, added together); Shift 1 Shift,
    // 2 Ctrl, 4 Alt added together.
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void paintPicture();
    void fitCaption();
    QFont textFont() const;

    QPixmap m_picture; // drawn once per size, not on every repaint
    QString m_valueText;
    QString m_caption;
    int m_captionColour = CaptionInactiveColour;
    CaptionFit m_shownCaption; // worked out per caption and size, not on every repaint
};
