#pragma once
// pctMatrix: the picture on which the layout window paints the cells of a matrix layer. Presses go
// to the layout's matrix handlers in picture twips.
#include <QWidget>

class FixtureLayout;

class LayerMatrixView : public QWidget
{
    Q_OBJECT
public:
    explicit LayerMatrixView(FixtureLayout &layout, QWidget *parent = nullptr);
    void syncGeometry();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    FixtureLayout &m_layout;
};
