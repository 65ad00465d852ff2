/*
 * Shows a picture from a bitmap kept at the size of the box and reports mouse events in that
 * bitmap's pixels. Painting goes into the bitmap first and reaches the screen through paintEvent,
 * so a reader of bitmap() gets the colours on show. Both painting and resizing go through
 * fitBitmap, which keeps the two sizes equal.
 */
#include "attributes/ui/ColourPaletteBox.h"
#include "core/VirtualKeys.h"
#include <QCheckBox>
#include <QMouseEvent>
#include <QPainter>

namespace
{
constexpr int CheckSize = 13;  // 195 twips
constexpr int MarkerSize = 10; // 150 twips

// The square outline that marks the point last picked; presses go through it to the picture.
class Marker : public QWidget
{
public:
    explicit Marker(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        resize(MarkerSize, MarkerSize);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(Qt::white);
        // A white outline with a black one inside it stays visible on light and dark colours
        // alike. The rectangle is cut by 1 because drawRect with a one-pixel pen reaches one pixel
        // past the width: 9 covers pixels 0 to 9.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
};
} // namespace

ColourPaletteBox::ColourPaletteBox(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pctColorPalette"));
    // Qt then does not clear the background first, so paintEvent has to cover the whole area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_check = new QCheckBox(QStringLiteral("Check1"), this);
    m_check->setObjectName(QStringLiteral("chkAdustWhite"));
    m_check->setToolTip(QStringLiteral("Use White/Amber In Color Mix"));
    m_check->setGeometry(0, 0, CheckSize, CheckSize);
    m_marker = new Marker(this);
    m_marker->setObjectName(QStringLiteral("Shape1"));
}

void ColourPaletteBox::paintPicture(const QImage &picture)
{
    // A hidden box hears of its new size only when shown: the bitmap follows the size at once.
    fitBitmap();
    if (m_bitmap.isNull())
        return;
    QPainter p(&m_bitmap);
    p.drawImage(0, 0, picture);
    update();
}

void ColourPaletteBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitBitmap();
}

void ColourPaletteBox::fitBitmap()
{
    if (m_bitmap.size() == size())
        return;
    // An empty box holds a null bitmap, which paintPicture takes as nothing to paint on.
    if (size().isEmpty()) {
        m_bitmap = QImage();
        return;
    }
    QImage grown(size(), QImage::Format_RGB32);
    grown.fill(Qt::black);
    if (!m_bitmap.isNull()) {
        QPainter p(&grown);
        // The old content stays at the top left. Growing from 300 to 320 pixels leaves 20 black
        // columns, and shrinking cuts off the right and bottom.
        p.drawImage(0, 0, m_bitmap);
    }
    m_bitmap = grown;
}

void ColourPaletteBox::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // Source and target are the same rectangle, as bitmap and box match pixel for pixel.
    p.drawImage(event->rect(), m_bitmap, event->rect());
}

void ColourPaletteBox::mousePressEvent(QMouseEvent *event)
{
    emit MouseDown(VirtualKeys::mouseButton(event->button()), VirtualKeys::shiftMask(event->modifiers()),
                   event->position().x(), event->position().y());
}

void ColourPaletteBox::mouseMoveEvent(QMouseEvent *event)
{
    // A move event carries no single button, so the held ones are reported, unlike at press and
    // release.
    emit MouseMove(VirtualKeys::mouseButtons(event->buttons()), VirtualKeys::shiftMask(event->modifiers()),
                   event->position().x(), event->position().y());
}

void ColourPaletteBox::mouseReleaseEvent(QMouseEvent *event)
{
    emit MouseUp(VirtualKeys::mouseButton(event->button()), VirtualKeys::shiftMask(event->modifiers()),
                 event->position().x(), event->position().y());
}

void ColourPaletteBox::mouseDoubleClickEvent(QMouseEvent *)
{
    // The second press of a double click is the double click alone: the first one picked already.
    emit DblClick();
}
