/*
 * Keeps a list of text items and paints them all, edged and filled, at each repaint; printing and
 * clearing only change the list and ask for a repaint.
 */
#include "palette/ui/PaletteTextOverlay.h"
#include "platform/BgrColour.h"
#include "platform/Twips.h"
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

PaletteTextOverlay::PaletteTextOverlay(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("paletteText"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // No background is filled in, so the panel beneath stays visible between the letters.
    setAttribute(Qt::WA_NoSystemBackground);
}

void PaletteTextOverlay::clearText()
{
    if (m_items.empty())
        return;
    m_items.clear();
    update();
}

void PaletteTextOverlay::print(const Item &item)
{
    m_items.push_back(item);
    update();
}

void PaletteTextOverlay::paintEvent(QPaintEvent *)
{
    if (m_items.empty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (const Item &item : m_items) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(item.pointSize);
        font.setBold(item.bold);
        const QFontMetrics metrics(font);
        // addText places text by its baseline; adding the ascent makes the item's top the top of
        // the text.
        const QPointF at(Twips::toPixels(item.left), Twips::toPixels(item.top) + metrics.ascent());
        // A thin dark edge keeps white text legible on a white or yellow swatch.
        QPainterPath path;
        path.addText(at, font, item.text);
        // The edge goes first, so the fill covers its inner half and the letters keep their full
        // width.
        p.strokePath(path, QPen(QColor(0, 0, 0, 160), 2));
        p.fillPath(path, BgrColour::toColor(item.colour));
    }
}
