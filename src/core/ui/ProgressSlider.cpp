#include "core/ui/ProgressSlider.h"
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace {
// The handle look's colours: a dark groove and a light handle on the window's background.
const QColor GrooveColour(96, 96, 96);
const QColor HandleColour(220, 220, 220);
constexpr int GrooveThickness = 6;

} // namespace

ProgressSlider::ProgressSlider(Qt::Orientation orientation, Look look, QWidget *parent)
    : QSlider(orientation, parent), m_look(look)
{
    // Paints every pixel, so nothing behind it is repainted. The repaint manager takes a widget as
    // opaque only with both: with the attribute alone every new value repainted the whole window
    // beneath the slider; the attribute keeps the filled background from being painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(true);
    if (look == Look::FilledShare) {
        // A bar shows, it is not worked: presses and keys go to the window beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }
}

QRect ProgressSlider::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

QRect ProgressSlider::filledRect() const
{
    const bool horizontal = orientation() == Qt::Horizontal;
    const QRect r = rect();
    const int length = horizontal ? r.width() : r.height();
    // Where the minimum lies, as the slider itself places it (right to left, inverted, bottom up).
    QStyleOptionSlider option;
    initStyleOption(&option);
    const int end = QStyle::sliderPositionFromValue(minimum(), maximum(), sliderPosition(), length, option.upsideDown);
    const int from = option.upsideDown ? end : 0;
    const int to = option.upsideDown ? length : end;
    return horizontal ? QRect(from, 0, to - from, r.height()) : QRect(0, from, r.width(), to - from);
}

int ProgressSlider::drawnPosition() const
{
    if (m_look == Look::Handle) {
        const QRect h = handleRect();
        return orientation() == Qt::Horizontal ? h.left() : h.top();
    }
    const QRect f = filledRect();
    return orientation() == Qt::Horizontal ? f.width() : f.height();
}

void ProgressSlider::sliderChange(SliderChange change)
{
    if (change != SliderValueChange && change != SliderRangeChange) {
        QSlider::sliderChange(change);
        return;
    }
    const int drawn = drawnPosition();
    if (drawn == m_drawn)
        return;
    m_drawn = drawn;
    update();
}

void ProgressSlider::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    const QRect r = rect();
    m_drawn = drawnPosition();
    if (m_look == Look::FilledShare) {
        painter.fillRect(r, palette().color(QPalette::Base));
        painter.fillRect(filledRect(), palette().color(QPalette::Highlight));
        return;
    }
    painter.fillRect(r, palette().color(QPalette::Window));
    const bool horizontal = orientation() == Qt::Horizontal;
    const QRect groove = horizontal ? QRect(0, r.center().y() - GrooveThickness / 2, r.width(), GrooveThickness)
                                    : QRect(r.center().x() - GrooveThickness / 2, 0, GrooveThickness, r.height());
    painter.fillRect(groove, GrooveColour);
    painter.fillRect(handleRect(), HandleColour);
}
