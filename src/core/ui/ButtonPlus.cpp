/*
 * Paints a button wholly from its own state and turns Qt's mouse and click events into the signals
 * the windows listen to. The setters store a value and request a repaint, and paintEvent combines
 * these fields with Qt's own down state. The item vector is the source of the drop-down: addItem
 * and clearItems rebuild the menu from it, and a chosen entry comes back through pickItem. A left
 * release over the button runs from mouseReleaseEvent through QAbstractButton's clicked to
 * onClicked, which raises Click before it opens the menu.
 */
#include "core/ui/ButtonPlus.h"
#include "core/VirtualKeys.h"
#include "platform/BgrColour.h"
#include "platform/Twips.h"
#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

ButtonPlus::ButtonPlus(QWidget *parent) : QAbstractButton(parent)
{
    // Qt then erases nothing before a paint, which is why paintEvent begins by filling the whole
    // of rect().
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(this, &QAbstractButton::clicked, this, &ButtonPlus::onClicked);
}

ButtonPlus *ButtonPlus::named(const QString &caption, const QString &name, QSize minimum, QWidget *parent)
{
    auto *button = new ButtonPlus(parent);
    button->setText(caption);
    button->setObjectName(name);
    button->setMinimumSize(minimum);
    return button;
}

ButtonPlus *ButtonPlus::loadElement(QWidget *parent) const
{
    auto *element = new ButtonPlus(parent);
    element->hide();
    element->setText(text());
    element->setFont(font());
    element->setToolTip(toolTip());
    element->setEnabled(isEnabled());
    element->setGeometry(geometry());
    element->m_faceColor = m_faceColor;
    element->m_backColor = m_backColor;
    element->m_foreColor = m_foreColor;
    element->m_picture = m_picture;
    // The latch is copied but the held pressed look is not, so a copy of a held button starts
    // raised unless it is latched.
    element->m_latched = m_latched;
    element->m_items = m_items;
    return element;
}

void ButtonPlus::setFaceColor(int colour)
{
    // An equal colour returns early, so a window may set the same state again and again without
    // causing a repaint.
    if (colour == m_faceColor)
        return;
    m_faceColor = colour;
    update();
}

void ButtonPlus::setBackColor(int colour)
{
    if (colour == m_backColor)
        return;
    m_backColor = colour;
    update();
}

void ButtonPlus::setForeColor(int colour)
{
    if (colour == m_foreColor)
        return;
    m_foreColor = colour;
    update();
}

void ButtonPlus::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void ButtonPlus::setPressedLook(bool pressed)
{
    if (pressed == m_pressedLook)
        return;
    m_pressedLook = pressed;
    update();
}

void ButtonPlus::setLatched(bool latched)
{
    if (latched == m_latched)
        return;
    m_latched = latched;
    update();
}

void ButtonPlus::clearItems()
{
    m_items.clear();
    rebuildMenu();
}

void ButtonPlus::addItem(const QString &caption, int value)
{
    m_items.push_back({caption, value});
    rebuildMenu();
}

void ButtonPlus::pickItem(int index)
{
    if (index < 0 || index >= itemCount())
        return;
    const Item picked = m_items[size_t(index)]; // a handler may clear the list
    emit ItemClick(picked);
}

void ButtonPlus::rebuildMenu()
{
    if (m_items.empty()) {
        delete m_menu;
        // onClicked tests this pointer to decide whether to open a list, so an emptied list must
        // leave it null.
        m_menu = nullptr;
        return;
    }
    if (!m_menu)
        m_menu = new QMenu(this);
    // Deletes the old entries, which the menu owns, and their connections with them.
    m_menu->clear();
    for (int i = 0; i < itemCount(); ++i) {
        QAction *entry = m_menu->addAction(m_items[size_t(i)].caption);
        // The entry keeps its index, not the item; addItem and clearItems both rebuild the menu,
        // which keeps the two in step.
        connect(entry, &QAction::triggered, this, [this, i] { pickItem(i); });
    }
}

QSize ButtonPlus::sizeHint() const
{
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
    // A caption 30 by 15 pixels gives the least size, 48 by 24; one 100 wide gives a width of 112.
    return {qMax(48, text.width() + 12), qMax(24, text.height() + 8)};
}

void ButtonPlus::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), BgrColour::toColor(m_backColor));
    const bool sunken = isDown() || m_pressedLook || m_latched;
    // Leaves the back colour visible only as a rim one pixel wide.
    const QRect face = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(face, BgrColour::toColor(m_faceColor));
    const QColor light(255, 255, 255, 110), dark(0, 0, 0, 150);
    // A raised face is light at the top and left and dark at the bottom and right; sunken swaps
    // the two pens.
    painter.setPen(sunken ? dark : light);
    painter.drawLine(face.topLeft(), face.topRight());
    painter.drawLine(face.topLeft(), face.bottomLeft());
    painter.setPen(sunken ? light : dark);
    painter.drawLine(face.bottomLeft(), face.bottomRight());
    painter.drawLine(face.topRight(), face.bottomRight());

    // The shift of one pixel right and down makes picture and caption sink with the face.
    const QRect content = face.adjusted(3, 3, -3, -3).translated(sunken ? 1 : 0, sunken ? 1 : 0);
    if (!m_picture.isNull()) {
        // boundedTo equals the picture's own size only if it fits both ways. In a room of 60 by
        // 30, a 40 by 20 picture is drawn as it is and a 120 by 30 one shrinks to 60 by 15; a
        // picture is never enlarged.
        const QPixmap scaled = m_picture.size().boundedTo(content.size()) == m_picture.size()
                                   ? m_picture
                                   : m_picture.scaled(content.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawPixmap(QRect(QPoint(), scaled.size()).translated(content.center() - scaled.rect().center()), scaled);
    }
    if (!text().isEmpty()) {
        painter.setPen(isEnabled() ? legibleTextColour() : disabledTextColour());
        painter.drawText(content, Qt::AlignCenter | Qt::TextWordWrap, text());
    }
}

// The windows colour the face to show a state (white while pressed, black while blacked out): a
// caption in the face's own colour would vanish, so it then takes black or white.
QColor ButtonPlus::legibleTextColour() const
{
    const QColor text = BgrColour::toColor(m_foreColor), face = BgrColour::toColor(m_faceColor);
    // White text (255) on a face of lightness 200 is only 55 apart, so it turns black; on a face
    // of 64 it is 191 apart and stays white.
    if (std::abs(text.lightness() - face.lightness()) >= 64)
        return text;
    return face.lightness() >= 128 ? QColor(Qt::black) : QColor(Qt::white);
}

// A disabled caption is grey; on a face of a middle grey (the main desk's pause button while its
// playback runs) that grey would vanish, so it then takes a grey well apart from the face.
QColor ButtonPlus::disabledTextColour() const
{
    constexpr int Grey = 128, Apart = 96;
    const int face = BgrColour::toColor(m_faceColor).lightness();
    // Faces from 65 to 191 fail this test and move the grey by 96 instead: a face of 128 gets 32,
    // a face of 100 gets 196.
    if (std::abs(face - Grey) >= 64)
        return {Grey, Grey, Grey};
    const int grey = face >= Grey ? face - Apart : face + Apart;
    return {grey, grey, grey};
}

void ButtonPlus::mousePressEvent(QMouseEvent *event)
{
    emit MouseDown(VirtualKeys::mouseButton(event->button()), VirtualKeys::shiftMask(event->modifiers()),
                   Twips::fromPixels(int(event->position().x())), Twips::fromPixels(int(event->position().y())));
    // Only the left button reaches the base class, which sets the down state and leads to clicked.
    // The others are accepted here so that the press does not go on to the parent.
    if (event->button() == Qt::LeftButton)
        QAbstractButton::mousePressEvent(event);
    else
        event->accept();
}

void ButtonPlus::mouseReleaseEvent(QMouseEvent *event)
{
    // Raised before the base class sees the release, because that call emits clicked; this keeps
    // MouseUp ahead of Click.
    emit MouseUp(VirtualKeys::mouseButton(event->button()), VirtualKeys::shiftMask(event->modifiers()),
                 Twips::fromPixels(int(event->position().x())), Twips::fromPixels(int(event->position().y())));
    if (event->button() == Qt::LeftButton)
        QAbstractButton::mouseReleaseEvent(event);
    else
        event->accept();
}

void ButtonPlus::onClicked()
{
    emit Click();
    // The menu is tested after Click, so a handler may fill or clear the items first, and one that
    // hides the button keeps the list shut.
    if (m_menu && isVisible())
        m_menu->popup(mapToGlobal(rect().bottomLeft()));
}
