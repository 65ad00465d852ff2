/*
 * Draws the bar as two rectangles that meet at one computed column, so that together they cover
 * the whole widget, as the opaque attribute demands.
 */
#include "programming/ui/DeskProgressBar.h"
#include <QPainter>
#include <algorithm>

DeskProgressBar::DeskProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // paints every pixel: nothing behind it is repainted
}

void DeskProgressBar::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    const QRect r = rect();
    // In 64 bits, because the span and its product with the width can overflow an int.
    const qint64 range = qint64(maximum()) - minimum();
    const qint64 done = qint64(value()) - minimum();
    // Range 50, 20 done, width 200: 20 * 200 / 50 = 80 pixels. A zero range draws an empty bar,
    // and the clamp holds a value below the minimum at 0.
    const int filled = range > 0 ? int(std::clamp<qint64>(done * r.width() / range, 0, r.width())) : 0;
    painter.fillRect(QRect(r.left(), r.top(), filled, r.height()), palette().color(QPalette::Highlight));
    painter.fillRect(QRect(r.left() + filled, r.top(), r.width() - filled, r.height()), palette().color(QPalette::Base));
}
