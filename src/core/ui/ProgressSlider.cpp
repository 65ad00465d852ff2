#include "core/ui/ProgressSlider.h"
#include "platform/ui/ConsoleApplication.h"
#include <QEvent>
#include <QPainter>
#include <QSignalBlocker>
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
    measureTravel();
}

void ProgressSlider::measureTravel()
{
    const int length = orientation() == Qt::Horizontal ? width() : height();
    m_travel = m_look == Look::Handle ? length - style()->pixelMetric(QStyle::PM_SliderLength, nullptr, this) : length;
}

void ProgressSlider::resizeEvent(QResizeEvent *event)
{
    measureTravel();
    QSlider::resizeEvent(event);
}

void ProgressSlider::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::StyleChange)
        measureTravel();
    QSlider::changeEvent(event);
}

bool ProgressSlider::upsideDown() const
{
    // As the slider tells its style: a vertical slider has its minimum at the bottom unless inverted.
    if (orientation() == Qt::Horizontal)
        return invertedAppearance() != (layoutDirection() == Qt::RightToLeft);
    return !invertedAppearance();
}

QRect ProgressSlider::handleRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

QRect ProgressSlider::filledRect() const
{
    const QRect r = rect();
    const int length = m_travel;
    // The filled share starts where the minimum lies (right to left, inverted, bottom up).
    const int end = drawnPosition();
    const int from = upsideDown() ? end : 0;
    const int to = upsideDown() ? length : end;
    return orientation() == Qt::Horizontal ? QRect(from, 0, to - from, r.height()) : QRect(0, from, r.width(), to - from);
}

int ProgressSlider::drawnPosition() const
{
    // The style places the handle by the same rule over its travel (length less the handle).
    return QStyle::sliderPositionFromValue(minimum(), maximum(), sliderPosition(), m_travel, upsideDown());
}

bool ProgressSlider::showProgress(int maximum, int value)
{
    if (ConsoleApplication::outOfSight(*this)) {
        m_keptMaximum = maximum;
        m_keptValue = value;
        if (!m_kept) {
            m_kept = true;
            // Marked once, so that a window wholly covered paints the slider when it shows again
            // (what else comes into sight is painted whole anyway).
            update();
        }
        return false;
    }
    m_kept = false;
    setRange(0, maximum);
    setValue(value);
    return true;
}

void ProgressSlider::takeKeptProgress()
{
    if (!m_kept)
        return;
    m_kept = false;
    m_taking = true;
    // Told to no one: whoever follows the slider was told as the value was kept (a paint runs with
    // the engine let go, and reads nothing of it).
    const QSignalBlocker quiet(this);
    setRange(0, m_keptMaximum);
    setValue(m_keptValue);
    m_taking = false;
}

void ProgressSlider::sliderChange(SliderChange change)
{
    if (change != SliderValueChange && change != SliderRangeChange) {
        QSlider::sliderChange(change);
        return;
    }
    const int drawn = drawnPosition();
    if (drawn == m_drawn || m_taking) // taken inside a paint: that paint draws it
        return;
    m_drawn = drawn;
    update();
}

void ProgressSlider::paintEvent(QPaintEvent * /*event*/)
{
    takeKeptProgress();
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
