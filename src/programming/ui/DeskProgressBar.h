#pragma once
// One of the main desk's progress bars: a QProgressBar that paints itself as two flat rectangles
// (the filled share in the highlight colour, the rest in the base colour), opaque. The platform
// style draws its bar with gradients and rounded frames, and every new value of a running fade
// repaints it: that drawing cost many times the bar's few pixels and woke the painter's helper
// threads on each showing.
#include <QProgressBar>

class DeskProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit DeskProgressBar(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
