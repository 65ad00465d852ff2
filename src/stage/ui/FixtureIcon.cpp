#include "stage/ui/FixtureIcon.h"
#include "platform/BgrColour.h"
#include "platform/Twips.h"
#include "stage/FixtureIconModel.h"
#include "stage/ui/IconPictureCache.h"
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

int FixtureIcon::mouseButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
    }
}

int FixtureIcon::modifierCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

FixtureIcon::FixtureIcon(FixtureIconModel &model) : m_model(model)
{
    m_name.setTextFormat(Qt::PlainText);
    syncGeometry();
}

QColor FixtureIcon::colour(int32_t value)
{
    return BgrColour::toColor(value);
}

int FixtureIcon::toPixels(double twips)
{
    return int(std::lround(twips / Twips::PerPixelAt96Dpi));
}

QColor FixtureIcon::readableOn(const QColor &back)
{
    // The readout's grey follows the level down to black, and a pressed name strip takes the
    // (black) colour variable: light text keeps both legible.
    const int luma = (299 * back.red() + 587 * back.green() + 114 * back.blue()) / 1000;
    return luma < 128 ? Qt::white : Qt::black;
}

void FixtureIcon::syncGeometry()
{
    m_rect = QRect(toPixels(m_model.Left), toPixels(m_model.Top), std::max(1, toPixels(m_model.Width)),
                   std::max(1, toPixels(m_model.Height)));
}

bool FixtureIcon::isShown() const
{
    return m_model.Visible;
}

QRectF FixtureIcon::partRect(int part) const
{
    const auto &p = m_model.part(FixtureIconModel::Part(part));
    const double k = Twips::PerPixelAt96Dpi;
    return QRectF(m_rect.left() + p.left / k, m_rect.top() + p.top / k, p.width / k, p.height / k);
}

void FixtureIcon::paintLabel(QPainter &painter, IconPictureCache &pictures, int part, int32_t back,
                             const QStaticText &text)
{
    const auto &p = m_model.part(FixtureIconModel::Part(part));
    if (!p.visible)
        return;
    const QRectF r = partRect(part);
    const QColor backColour = colour(back);
    painter.fillRect(r, backColour);
    painter.setFont(pictures.font(p.fontSize));
    painter.setPen(readableOn(backColour));
    const QSizeF size = text.size();
    const QPointF at(r.left() + (r.width() - size.width()) / 2, r.top() + (r.height() - size.height()) / 2);
    // Text wider or taller than its strip is cut at the strip's edge.
    const bool fits = size.width() <= r.width() && size.height() <= r.height();
    if (!fits) {
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
    }
    painter.drawStaticText(at, text);
    if (!fits)
        painter.restore();
}

QStaticText &FixtureIcon::laidOutName(IconPictureCache &pictures)
{
    const double nameSize = m_model.part(FixtureIconModel::lblFixtureName).fontSize;
    const double width = partRect(FixtureIconModel::lblFixtureName).width();
    if (m_nameText != m_model.myFixtureName || m_nameFontSize != nameSize || m_nameWidth != width) {
        m_nameText = m_model.myFixtureName;
        m_nameFontSize = nameSize;
        m_nameWidth = width;
        const QFont &font = pictures.font(nameSize);
        m_name.setText(fittedText(m_nameText, font, width));
        m_name.prepare(QTransform(), font);
    }
    return m_name;
}

// A long name loses its middle rather than both ends, so "Spot 250 Moving Head 14ch 1" and "… 2"
// stay told apart by their numbers.
QString FixtureIcon::fittedText(const QString &text, const QFont &font, double width)
{
    return QFontMetricsF(font).elidedText(text, Qt::ElideMiddle, width);
}

void FixtureIcon::paint(QPainter &painter, IconPictureCache &pictures, const QRect &shown)
{
    using P = FixtureIconModel;
    const QRectF shownF(shown);
    // The rectangle of each shown part worked out once; a part wholly outside what is shown is
    // skipped: on a crowded plan most of an icon is covered.
    QRectF parts[P::PartCount];
    bool reach[P::PartCount];
    for (int part = 0; part < P::PartCount; ++part) {
        reach[part] = m_model.part(P::Part(part)).visible;
        if (reach[part]) {
            parts[part] = partRect(part);
            reach[part] = parts[part].intersects(shownF);
        }
    }
    painter.fillRect(m_rect & shown, colour(m_model.controlBackColour()));
    const auto picture = [&](int part, const QString &path) {
        if (path.isEmpty() || !reach[part])
            return;
        const QRect r = parts[part].toRect();
        const QPixmap &scaled = pictures.picture(path, r.size());
        if (!scaled.isNull())
            painter.drawPixmap(r.topLeft(), scaled);
    };
    picture(P::imgFixtureIcon, m_model.iconPicture());
    if (reach[P::lblColor])
        painter.fillRect(parts[P::lblColor], colour(m_model.swatchColour()));
    picture(P::imgGobo, m_model.goboPicture());

    if (reach[P::lblIntensity]) {
        const int percent = m_model.levelShown() ? P::percentOf(m_model.level()) : -1;
        paintLabel(painter, pictures, P::lblIntensity, m_model.intensityBackColour(),
                   pictures.percent(percent, m_model.part(P::lblIntensity).fontSize));
    }
    if (reach[P::lblFixtureName])
        paintLabel(painter, pictures, P::lblFixtureName, m_model.nameColour(), laidOutName(pictures));

    // The one-pixel frame as four filled lines: a stroked outline costs many times more.
    const QRect frame = (m_model.part(P::Shape1).visible ? parts[P::Shape1] : partRect(P::Shape1)).toRect();
    if (frame.adjusted(-1, -1, 1, 1).intersects(shown)) {
        const QColor line = colour(m_model.frameColour());
        painter.fillRect(QRect(frame.left(), frame.top(), frame.width() + 1, 1), line);
        painter.fillRect(QRect(frame.left(), frame.bottom() + 1, frame.width() + 1, 1), line);
        painter.fillRect(QRect(frame.left(), frame.top(), 1, frame.height() + 1), line);
        painter.fillRect(QRect(frame.right() + 1, frame.top(), 1, frame.height() + 1), line);
    }
}
