#include "shapes/ui/CaptionButton.h"
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {
// Room the style's frame and a little air take around the caption.
constexpr int FrameMargin = 3;
} // namespace

CaptionButton::CaptionButton(const QString &text, QWidget *parent) : QToolButton(parent)
{
    setText(text);
    setToolTip(text);
    // The buttons share the width the frame has whatever their captions: a long one must not push
    // the frame (and the spinners at its right) past the palette's edge.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

QRect CaptionButton::captionRoom() const
{
    return rect().adjusted(FrameMargin, FrameMargin, -FrameMargin, -FrameMargin);
}

CaptionFit CaptionButton::shownCaption() const
{
    return CaptionFit::fit(text(), font(), captionRoom().size());
}

void CaptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    const CaptionFit shown = shownCaption();
    painter.setFont(shown.font);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(captionRoom(), Qt::AlignCenter, shown.lines.join(QLatin1Char('\n')));
}
