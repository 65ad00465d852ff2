/*
 * Searches for a drawable size by stepping the font down half a point at a time. Each size is
 * tried on one line first and then on the best two, and the first that fits wins, so a larger font
 * counts for more than staying on one line. If no size fits, the text is elided.
 */
#include "core/ui/CaptionFit.h"
#include <QFontMetrics>
#include <algorithm>

namespace {
constexpr double PointStep = 0.5;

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
    // indexOf gives -1 after the last space, which ends the loop; a caption without a space yields
    // an empty list.
    for (qsizetype at = text.indexOf(QLatin1Char(' ')); at > 0; at = text.indexOf(QLatin1Char(' '), at + 1)) {
        const QStringList lines = {text.left(at), text.mid(at + 1)};
        const int width = std::max(metrics.horizontalAdvance(lines[0]), metrics.horizontalAdvance(lines[1]));
        // On equal widths the earlier break stays.
        if (best.isEmpty() || width < bestWidth) {
            best = lines;
            bestWidth = width;
        }
    }
    return best;
}
} // namespace

CaptionFit CaptionFit::fit(const QString &text, const QFont &font, const QSize &room)
{
    CaptionFit f{font, {text}};
    // A font sized in pixels reports -1 here, so only the floor size is tried.
    const double start = font.pointSizeF() > 0 ? font.pointSizeF() : LeastPointSize;
    // From 8 points this tries 8, 7.5, 7 and 6.5; a font already below the floor skips the loop.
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
