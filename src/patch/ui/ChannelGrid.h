#pragma once
// The patch window's 512 channel boxes of one universe, 17 to a row: light grey free, grey taken,
// blue (white text) the start channel of a fixture, red (yellow text) a marked range. Each box shows
// its number; a start box's tool tip names the fixture and the channel's function. A box pressed and
// moved past the drag distance is being dragged: released over another box it is dropped there.
#include <QWidget>

class PatchWindowModel;

class ChannelGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Columns = 17;
    static constexpr int BoxWidth = 25;  // 380 twips at 96 dpi, less the gap
    static constexpr int BoxHeight = 20; // 300 twips

    explicit ChannelGrid(PatchWindowModel &model, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // The box under a point of the widget, 0 for none.
    int boxAt(const QPoint &point) const;
    QRect boxRect(int box) const;

signals:
    // A press (shift: 1 Shift, 2 Ctrl, 4 Alt), a press and release on the same box, and a box
    // dragged onto another one.
    void boxPressed(int box, int shift);
    void boxClicked(int box);
    void boxDropped(int target, int source);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    PatchWindowModel &m_model;
    int m_pressedBox = 0;
    QPoint m_pressPoint;
    bool m_dragging = false;
};
