/*
 * Paints the pictures the sequence buttons show for their states, and the timer mark. The
 * constructor draws the whole set once into a map keyed by kind and element, so that painting a
 * button later costs no more than a lookup. The state painters start from one shared body with a
 * vertical gradient, lay a lamp bar over it and add their own icons or text. The helpers take a
 * painter already open on the pixmap and change its pen and brush, so what is drawn after them
 * sets its own.
 */
#include "pages/ui/StatePictures.h"
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
QPixmap blank(const QColor &body)
{
    QPixmap pm(StatePictures::Size, StatePictures::Size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, StatePictures::Size);
    g.setColorAt(0, body.lighter(130));
    g.setColorAt(1, body.darker(130));
    p.setBrush(g);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    // The half-pixel inset centres the one pixel outline on whole pixels and keeps it inside the
    // pixmap; the corners outside it stay transparent.
    p.drawRoundedRect(QRectF(0.5, 0.5, StatePictures::Size - 1, StatePictures::Size - 1), 6, 6);
    return pm;
}

void lampBar(QPainter &p, const QColor &lamp)
{
    p.setPen(Qt::NoPen);
    p.setBrush(lamp);
    p.drawRoundedRect(QRectF(6, 4, StatePictures::Size - 12, 6), 3, 3);
}

// The listening head of the trigger zone (a list in the scene-list editions).
void triggerIcon(QPainter &p, bool lit, bool list)
{
    const QColor c = lit ? QColor(40, 220, 60) : QColor(60, 60, 60);
    p.setPen(QPen(c, 2));
    p.setBrush(Qt::NoBrush);
    if (list) {
        for (int i = 0; i < 3; ++i)
            p.drawLine(8, 56 + i * 5, 22, 56 + i * 5);
        return;
    }
    p.drawEllipse(QRectF(8, 52, 12, 14));
    // QPainter counts arcs in sixteenths of a degree, anticlockwise from three o'clock: from -60
    // over 120 degrees, the arc bulges to the right.
    p.drawArc(QRectF(20, 54, 6, 10), -60 * 16, 120 * 16);
}

void padlock(QPainter &p, bool locked)
{
    const QColor c = locked ? QColor(40, 220, 60) : QColor(60, 60, 60);
    p.setPen(QPen(c, 2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(55, 50, 10, 10), 0, 180 * 16);
    p.setBrush(c);
    p.drawRect(QRectF(53, 56, 14, 11));
}
} // namespace

StatePictures::StatePictures()
{
    m_pictures[key({ButtonPicture::Off, 0})] = paintOff();
    // Elements stay below 10, so that kind times 10 plus element gives no two pictures the same
    // key.
    for (int e = 0; e <= 5; ++e)
        m_pictures[key({ButtonPicture::On, e})] = paintOn(e);
    m_pictures[key({ButtonPicture::Auto, 0})] = paintPlain(QColor(70, 70, 110), QColor(40, 40, 70), QStringLiteral("AUTO"));
    m_pictures[key({ButtonPicture::Auto, 1})] = paintPlain(QColor(90, 110, 220), QColor(120, 200, 255), QStringLiteral("AUTO"));
    m_pictures[key({ButtonPicture::Multi, 0})] = paintPlain(QColor(110, 80, 50), QColor(70, 50, 30), QStringLiteral("MULTI"));
    m_pictures[key({ButtonPicture::Multi, 1})] = paintPlain(QColor(230, 150, 40), QColor(255, 230, 90), QStringLiteral("MULTI"));
    m_pictures[key({ButtonPicture::Timeline, 0})] = paintPlain(QColor(60, 100, 100), QColor(30, 60, 60), QStringLiteral("TIMELINE"));
    m_pictures[key({ButtonPicture::Timeline, 1})] = paintPlain(QColor(40, 190, 190), QColor(150, 255, 255), QStringLiteral("TIMELINE"));
    m_timer = paintTimer();
}

// A combination that was not painted shows the stopped button. That entry must stay in the
// constructor, since at() throws without it. The reference points into the map, which does not
// change after construction.
const QPixmap &StatePictures::picture(const ButtonPicture &p) const
{
    const auto it = m_pictures.find(key(p));
    return it != m_pictures.end() ? it->second : m_pictures.at(key({ButtonPicture::Off, 0}));
}

// The stopped button: Release on its upper part, Stack on its lower part (the two press zones).
QPixmap StatePictures::paintOff()
{
    QPixmap pm = blank(QColor(150, 150, 150));
    QPainter p(&pm);
    lampBar(p, QColor(80, 80, 80));
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(8);
    p.setFont(f);
    p.setPen(QColor(70, 70, 70));
    p.drawText(QRect(0, 11, Size, 10), Qt::AlignCenter, QStringLiteral("Release"));
    p.drawLine(8, 46, Size - 8, 46);
    p.drawText(QRect(0, 62, Size, 10), Qt::AlignCenter, QStringLiteral("Stack"));
    return pm;
}

// 0 running, 1 locked, 2 audio-triggered, 3 both; 4 and 5 (scene-list editions) running and locked.
QPixmap StatePictures::paintOn(int element)
{
    const bool list = element >= 4;
    // Element 3 lights both icons, while element 5 draws the list grey and the padlock lit,
    // because audio covers 2 and 3 alone.
    const bool locked = element == 1 || element == 3 || element == 5;
    const bool audio = element == 2 || element == 3;
    QPixmap pm = blank(QColor(230, 200, 60));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    lampBar(p, QColor(255, 60, 40));
    triggerIcon(p, audio, list);
    padlock(p, locked);
    return pm;
}

QPixmap StatePictures::paintPlain(const QColor &body, const QColor &lamp, const QString &label)
{
    QPixmap pm = blank(body);
    QPainter p(&pm);
    lampBar(p, lamp);
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(7);
    p.setFont(f);
    p.setPen(QColor(20, 20, 20));
    p.drawText(QRect(0, Size - 14, Size, 10), Qt::AlignCenter, label);
    return pm;
}

// The face draws this mark at its own 12 pixels, whereas it stretches the state pictures to the
// button's size.
QPixmap StatePictures::paintTimer()
{
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(0.5, 0.5, 11, 11));
    p.drawLine(6, 6, 6, 2);
    p.drawLine(6, 6, 9, 6);
    return pm;
}
