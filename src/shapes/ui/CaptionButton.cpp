#include "shapes/ui/CaptionButton.h"
#include <QFontMetrics>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {
// Smaller than this a name is no longer read at a glance on a console screen.
constexpr double LeastPointSize = 6.5;
constexpr double PointStep = 0.5;
// Room the style's frame and a little air take around the caption.
constexpr int FrameMargin = 3;

bool fits(const QFontMetrics &metrics, const QStringList &lines, const QSize &room)
{
    if (lines.size() * metrics.height() > room.height())
        return false;
    for (const QString &line : lines)
        if (metrics.horizontalAdvance(line) > room.width())
            return false;
    return true;
}

// The two lines broken at the space that makes the wider of them narrowest.
QStringList twoLines(const QString &text, const QFontMetrics &metrics)
{
    QStringList best;
    int bestWidth = 0;
    for (qsizetype at = text.indexOf(QLatin1Char(' ')); at > 0; at = text.indexOf(QLatin1Char(' '), at + 1)) {
        const QStringList lines = {text.left(at), text.mid(at + 1)};
        const int width = std::max(metrics.horizontalAdvance(lines[0]), metrics.horizontalAdvance(lines[1]));
        if (best.isEmpty() || width < bestWidth) {
            best = lines;
            bestWidth = width;
        }
    }
    return best;
}
} // namespace

CaptionButton::CaptionButton(const QString &text, QWidget *parent) : QToolButton(parent)
{
    setText(text);
    setToolTip(text);
    // The buttons share the width the frame has whatever their captions: a long one must not push
    // the frame (and the spinners at its right) past the palette's edge.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

CaptionButton::Fit CaptionButton::fit(const QString &text, const QFont &font, const QSize &room)
{
    Fit f{font, {text}};
    const double start = font.pointSizeF() > 0 ? font.pointSizeF() : LeastPointSize;
    for (double size = start; size >= LeastPointSize; size -= PointStep) {
        f.font.setPointSizeF(size);
        const QFontMetrics metrics(f.font);
        if (fits(metrics, {text}, room)) {
            f.lines = {text};
            return f;
        }
        const QStringList two = twoLines(text, metrics);
        if (!two.isEmpty() && fits(metrics, two, room)) {
            f.lines = two;
            return f;
        }
    }
    // Even the floor is too large: one line, cut at its end.
    f.font.setPointSizeF(std::min(start, LeastPointSize));
    f.lines = {QFontMetrics(f.font).elidedText(text, Qt::ElideRight, room.width())};
    return f;
}

QRect CaptionButton::captionRoom() const
{
    return rect().adjusted(FrameMargin, FrameMargin, -FrameMargin, -FrameMargin);
}

CaptionButton::Fit CaptionButton::shownCaption() const
{
    return fit(text(), font(), captionRoom().size());
}

void CaptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    const Fit shown = shownCaption();
    painter.setFont(shown.font);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(captionRoom(), Qt::AlignCenter, shown.lines.join(QLatin1Char('\n')));
}
