#pragma once
// The picture of the matrix addressing window: it keeps what was drawn on it (an image the size
// of the widget) and hands its mouse presses and releases to the window, in pixels.
#include <QImage>
#include <QWidget>

class MatrixAddressingPicture : public QWidget
{
    Q_OBJECT
public:
    explicit MatrixAddressingPicture(QWidget *parent = nullptr);

    QImage &image() { return m_image; }
    const QImage &image() const { return m_image; }
    // Clears the picture to black, at the widget's present size.
    void Cls();

signals:
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_image;
};
