/*
 * Prints a message into a panel and cuts it into frames by moving a matrix-sized window over it.
 * renderTextFrames runs the two halves, renderTextPanel and cutTextFrames, which can also be
 * called apart. The panel carries margins around the text, so a sideways scroll starts before the
 * text and ends behind it. textFrameCount works out the number of frames without cutting any, so
 * its limits have to stay the same as those of cutTextFrames.
 */
#include "matrix/TextFrames.h"
#include "matrix/MatrixValueText.h"
#include "platform/BgrColour.h"
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace
{
bool fitsShort(int64_t value)
{
    return value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max();
}

// One frame: the panel's pixels under the window at (x0, y0).
ClsMatrix::Frame frameAt(const QImage &panel, int x0, int y0, int width, int height)
{
    auto frame = std::make_shared<ClsColours>();
    frame->SetColor(width * height - 1, 0); // sized once, filled below
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i)
            frame->SetColor(j * width + i, BgrColour::fromColor(QColor(panel.pixel(x0 + i, y0 + j))));
    return frame;
}

void appendRun(ClsMatrix &animation, const QImage &panel, int from, int to, bool sideways, int width, int height)
{
    // The loop tests for the end after the append, so both ends get a frame: 0 to 2 gives three, 2
    // to 0 the same three backwards, and equal ends give one.
    const int step = from <= to ? 1 : -1;
    for (int v = from;; v += step) {
        animation.SetFrame(animation.Count(),
                           sideways ? frameAt(panel, v, height, width, height) : frameAt(panel, width, v, width, height));
        if (v == to)
            break;
    }
}
} // namespace

QString convertTextCase(const QString &text, int conversion)
{
    switch (conversion) {
    case 1:
        return text.toUpper();
    case 2:
        return text.toLower();
    case 3:
        return MatrixValueText::Titulo(text);
    default:
        return text;
    }
}

// W = 32, H = 16 and a text 50 pixels wide give a panel of 114 x 48 with the text from x = 32. A
// matrix of 200 x 200 gives nothing, since 40000 passes 32767.
std::optional<QImage> renderTextPanel(int width, int height, const TextFrameSettings &settings)
{
    // A matrix of more pixels than a 16-bit count holds is none the layout keeps (the colour steps
    // make no frames for it either): its frames would take gigabytes and place no pixel.
    if (width <= 0 || height <= 0 || !fitsShort(int64_t(width) * height) || !fitsShort(3 * int64_t(height)) ||
        !fitsShort(2 * int64_t(width)) || !fitsShort(int64_t(height) + settings.offset))
        return std::nullopt;
    QFont font = settings.font;
    font.setStyleStrategy(QFont::NoAntialias);
    // Measured after smoothing is turned off, so the width belongs to the font that prints.
    const int textWidth = QFontMetrics(font).horizontalAdvance(settings.text);
    QImage panel(2 * width + textWidth, 3 * height, QImage::Format_RGB32);
    panel.fill(BgrColour::toColor(settings.backColour));
    QPainter p(&panel);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setFont(font);
    p.setPen(BgrColour::toColor(settings.textColour));
    // The text's top stands at the print position.
    p.drawText(QPoint(width, height + settings.offset + QFontMetrics(font).ascent()), settings.text);
    return panel;
}

int64_t textFrameCount(const QImage &panel, int width, int height, TextFrameSettings::Direction direction, bool swing)
{
    using Direction = TextFrameSettings::Direction;
    if (panel.width() < 2 * width || panel.height() < 3 * height || width <= 0 || height <= 0)
        return 0;
    // A panel of 114 x 48 cut for 32 x 16 gives 114 - 32 + 1 = 83 frames sideways, or 166 with a
    // swing.
    if (direction == Direction::Left || direction == Direction::Right)
        return int64_t(panel.width() - width + 1) * (swing ? 2 : 1);
    // The same panel gives 48 - 16 + 1 = 33 frames up or down; a swing adds none here.
    return panel.height() - height + 1;
}

std::shared_ptr<ClsMatrix> cutTextFrames(const QImage &panel, int width, int height,
                                         TextFrameSettings::Direction direction, bool swing)
{
    using Direction = TextFrameSettings::Direction;
    auto animation = std::make_shared<ClsMatrix>();
    animation->setWidth(int16_t(width));
    animation->setHeight(int16_t(height));
    if (panel.width() < 2 * width || panel.height() < 3 * height || width <= 0 || height <= 0)
        return animation;
    if (direction == Direction::Left || direction == Direction::Right) {
        // The furthest x at which the window still lies inside the panel. Left runs up to it, so
        // the text moves left; Right starts there and runs back to 0.
        const int last = panel.width() - width;
        const int from = direction == Direction::Right ? last : 0, to = direction == Direction::Right ? 0 : last;
        appendRun(*animation, panel, from, to, true, width, height);
        if (swing) // back the way it came, the turning frame twice
            appendRun(*animation, panel, to, from, true, width, height);
    } else {
        // Down starts at the bottom, so the text sinks as the window climbs. x stays at W
        // throughout, so only the first W columns of the text are seen.
        const int last = panel.height() - height;
        appendRun(*animation, panel, direction == Direction::Down ? last : 0, direction == Direction::Down ? 0 : last,
                  false, width, height);
    }
    return animation;
}

std::shared_ptr<ClsMatrix> renderTextFrames(int width, int height, const TextFrameSettings &settings)
{
    const std::optional<QImage> panel = renderTextPanel(width, height, settings);
    if (!panel) {
        auto empty = std::make_shared<ClsMatrix>();
        // The clamp keeps the narrowing cast in range: 40000 becomes 32767 and -5 becomes 0.
        empty->setWidth(int16_t(std::clamp(width, 0, int(std::numeric_limits<int16_t>::max()))));
        empty->setHeight(int16_t(std::clamp(height, 0, int(std::numeric_limits<int16_t>::max()))));
        return empty;
    }
    return cutTextFrames(*panel, width, height, settings.direction, settings.swing);
}
