#pragma once
// The matrix editor's grid `PicMatrix`: one frame as coloured cells on a grey ground, kept in an
// image of the widget's size. Cells are written straight into that image (the frame tick paints
// one per pixel fixture, allocating nothing), and the widget shows the image at most once per
// 40 ms, only after a cell really changed. It has its own paint cursor and tells its moves and
// releases in its own pixels.
#include <QImage>
#include <QWidget>
#include <memory>

class ConsoleClock;
class DisplayThrottle;

class MatrixGrid : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Ground = 0x808080; // grey 8421504, between the cells

    MatrixGrid(const ConsoleClock &clock, QWidget *parent = nullptr);
    ~MatrixGrid() override;

    const QImage &image() const { return m_image; }
    // Clears the grid to its ground.
    void Cls();
    // Cell (column, row) from 0, from x = (gap + width) x column, y = (height + gap) x row, filled
    // with the colour; nothing is written (or shown) when it already has it.
    void fillCell(int column, int row, int colour, double cellWidth, double cellHeight, double gap);
    // The colour (console number) at a pixel of the grid; -1 outside.
    int pixel(int x, int y) const;
    // What is pending is shown now.
    void flush();

signals:
    void MouseMove(Qt::MouseButtons buttons, double x, double y);
    void MouseUp(Qt::MouseButton button, double x, double y);
    void resized();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void changed();

    const ConsoleClock &m_clock;
    QImage m_image;
    std::unique_ptr<DisplayThrottle> m_throttle;
};
