#pragma once
// The colour picker's picture box (pctColorPalette): a bitmap of its own size that keeps what is
// painted into it (a new chart covers the old one; nothing clears it), the white-and-amber check box
// in its corner and the marker of the point last picked. Its mouse events are told in its pixels.
#include <QImage>
#include <QWidget>

class QCheckBox;

class ColourPaletteBox : public QWidget
{
    Q_OBJECT
public:
    explicit ColourPaletteBox(QWidget *parent = nullptr);

    // The picture painted into the bitmap at its top-left corner.
    void paintPicture(const QImage &picture);
    // What the box shows, pixel for pixel (its size).
    const QImage &bitmap() const { return m_bitmap; }
    QCheckBox *chkAdustWhite() const { return m_check; }
    QWidget *Shape1() const { return m_marker; }

signals:
    // Button: 1 left, 2 right, 4 middle (a move: the buttons held, added together).
    void MouseDown(int Button, int Shift, double X, double Y);
    void MouseMove(int Button, int Shift, double X, double Y);
    void MouseUp(int Button, int Shift, double X, double Y);
    void DblClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    // The bitmap at the box's size, keeping what it held.
    void fitBitmap();

    QImage m_bitmap;
    QCheckBox *m_check;
    QWidget *m_marker;
};
