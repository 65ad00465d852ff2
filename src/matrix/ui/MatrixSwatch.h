#pragma once
// A colour box of the matrix editor: a swatch showing its back colour (the colour it holds), or a
// palette showing a picture of colours. It tells presses, moves (with or without a button), releases
// and a click (a left release inside it) with the pointer's place on the screen.
#include <QImage>
#include <QPoint>
#include <QWidget>

class MatrixSwatch : public QWidget
{
    Q_OBJECT
public:
    explicit MatrixSwatch(const QString &name, QWidget *parent = nullptr);

    int backColor() const { return m_backColor; }
    void setBackColor(int colour);
    // A palette: the picture is shown instead of the colour.
    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }

    // A palette of hues from left to right, pale at the top and deep at the bottom.
    static QImage colourPalette(QSize size);

signals:
    void MouseDown(Qt::MouseButton button, QPoint global);
    void MouseMove(Qt::MouseButtons buttons, QPoint global);
    void MouseUp(Qt::MouseButton button, QPoint global);
    void Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_backColor = 0;
    QImage m_picture;
};
