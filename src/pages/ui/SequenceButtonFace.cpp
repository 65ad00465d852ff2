#include "pages/ui/SequenceButtonFace.h"
#include "core/ui/WindowPlacement.h"
#include "pages/SequencePages.h"
#include "pages/ui/StatePictures.h"
#include "platform/Twips.h"
#include "platform/BgrColour.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr double TwipsPerPixel = Twips::PerPixelAt96Dpi;

int px(double twips)
{
    return int(std::lround(twips / TwipsPerPixel));
}

// A face text at its place; the place is the top of the text, as the console prints.
void drawText(QPainter &p, const FaceText &t)
{
    if (t.text.isEmpty())
        return;
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSize(t.size);
    p.setFont(font);
    p.setPen(BgrColour::toColor(t.colour));
    p.drawText(QPointF(t.x / TwipsPerPixel, t.y / TwipsPerPixel + QFontMetricsF(font).ascent()), t.text);
}

int buttonOf(Qt::MouseButton b)
{
    return b == Qt::RightButton ? 2 : b == Qt::MiddleButton ? 4 : 1;
}

// The arrow keys as the console stores keys (virtual-key codes); the others go unnamed.
int keyCodeOf(int key)
{
    switch (key) {
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    default: return 0;
    }
}

int shiftOf(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
}
} // namespace

SequenceButtonFace::SequenceButtonFace(SequencePages &model, const StatePictures &pictures, int index, QWidget *parent)
    : QWidget(parent), m_model(model), m_pictures(pictures), m_index(index)
{
    setObjectName(QStringLiteral("cmdSequence_%1").arg(index));
    // A tool window opened over the pages keeps clear of the buttons where it can.
    WindowPlacement::markButton(this);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setFocusPolicy(Qt::ClickFocus);
    hide();
}

void SequenceButtonFace::syncGeometry(QPoint scroll)
{
    const PageButtonState &b = m_model.button(m_index);
    setGeometry(px(b.left) - scroll.x(), px(b.top) - scroll.y(), px(b.width), px(b.height));
    setToolTip(b.name);
    setVisible(b.visible);
}

void SequenceButtonFace::paintEvent(QPaintEvent *)
{
    const PageButtonState &b = m_model.button(m_index);
    QPainter p(this);
    p.drawPixmap(rect(), m_pictures.picture(b.picture));
    const ButtonFace &face = b.face;
    for (int l = 0; l < face.nameLineCount; ++l)
        drawText(p, face.nameLines[l]);
    if (face.fading)
        drawText(p, face.fadingText);
    drawText(p, face.keyText);
    if (face.timerMark) {
        const QPixmap &mark = m_pictures.timerImage();
        p.drawPixmap(width() - mark.width() - px(20), px(20), mark);
    }
    if (face.fadeBarPercent >= 0)
        p.fillRect(QRectF(0, 0, width() * face.fadeBarPercent / 100.0, height() / 20.0), BgrColour::toColor(0x404040));
}

void SequenceButtonFace::mousePressEvent(QMouseEvent *event)
{
    m_model.ports().triggers().cmdSequence_MouseDown(m_index, buttonOf(event->button()), shiftOf(event->modifiers()),
                                                     event->position().x() * TwipsPerPixel,
                                                     event->position().y() * TwipsPerPixel);
}

void SequenceButtonFace::mouseReleaseEvent(QMouseEvent *event)
{
    m_model.ports().triggers().cmdSequence_MouseUp(m_index, buttonOf(event->button()), shiftOf(event->modifiers()),
                                                   event->position().x() * TwipsPerPixel,
                                                   event->position().y() * TwipsPerPixel);
}

void SequenceButtonFace::mouseDoubleClickEvent(QMouseEvent *)
{
    m_model.ports().triggers().cmdSequence_DblClick(m_index);
}

// An arrow held down steps (or GOes) once, as a held key acts once everywhere on the console: the
// key's repeat would run the playback through its steps faster than anyone could follow them.
void SequenceButtonFace::keyPressEvent(QKeyEvent *event)
{
    const int code = keyCodeOf(event->key());
    if (code == 0)
        QWidget::keyPressEvent(event);
    else if (!event->isAutoRepeat())
        m_model.ports().triggers().cmdSequence_KeyDown(m_index, code, shiftOf(event->modifiers()));
}
