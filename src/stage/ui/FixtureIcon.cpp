#include "stage/ui/FixtureIcon.h"
#include "platform/BgrColour.h"
#include "platform/Twips.h"
#include "core/FixtureSelection.h"
#include "stage/FixtureIconModel.h"
#include "stage/IconLiveState.h"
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

FixtureIcon::FixtureIcon(FixtureIconModel &model, const IconLiveState &live, const FixtureSelection &selection)
    : m_model(model), m_live(live), m_selection(selection), m_index(model.index())
{
    m_name.setTextFormat(Qt::PlainText);
    syncGeometry();
}

int FixtureIcon::toPixels(double twips)
{
    return int(std::lround(twips / Twips::PerPixelAt96Dpi));
}

QColor FixtureIcon::readableOn(const QColor &back)
{
    return IconPictureCache::readableOn(back);
}

void FixtureIcon::syncGeometry()
{
    const QRect placed(toPixels(m_model.Left), toPixels(m_model.Top), std::max(1, toPixels(m_model.Width)),
                       std::max(1, toPixels(m_model.Height)));
    if (placed != m_rect)
        m_known = false; // the parts moved with it
    m_rect = placed;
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

QString FixtureIcon::toolTipAt(QPoint at, QRect &area) const
{
    using P = FixtureIconModel;
    // Topmost first: the readout and the gobo lie over the swatch.
    for (P::Part part : {P::lblIntensity, P::imgGobo, P::imgFixtureIcon, P::lblFixtureName}) {
        const P::PartState &state = m_model.part(part);
        const QRect shape = partRect(part).toRect();
        if (state.visible && !state.toolTip.isEmpty() && shape.contains(at)) {
            area = shape;
            return state.toolTip;
        }
    }
    area = m_rect;
    return m_model.ToolTipText;
}

void FixtureIcon::takeShape(IconPictureCache &pictures)
{
    using P = FixtureIconModel;
    m_stamp = m_live.shapeStamp(m_index);
    m_known = true;
    m_visible = 0;
    for (int part = 0; part < P::PartCount; ++part) {
        m_parts[part] = partRect(part).toRect();
        if (m_model.part(P::Part(part)).visible)
            m_visible |= uint8_t(1u << part);
    }
    m_iconPicture = pictures.picture(m_model.iconPicture(), m_parts[P::imgFixtureIcon].size());
    m_goboPicture = pictures.picture(m_model.goboPicture(), m_parts[P::imgGobo].size());
    m_readouts = &pictures.readouts(m_parts[P::lblIntensity].size(), m_model.part(P::lblIntensity).fontSize);
    // The name is fitted to its strip again only when it, its font size or the strip's width
    // changed: a placement moves every icon, and fitting a name means measuring it.
    const double nameSize = m_model.part(P::lblFixtureName).fontSize;
    const double width = partRect(P::lblFixtureName).width();
    m_nameFont = &pictures.font(nameSize);
    if (m_nameText != m_model.myFixtureName || m_nameFontSize != nameSize || m_nameWidth != width) {
        m_nameText = m_model.myFixtureName;
        m_nameFontSize = nameSize;
        m_nameWidth = width;
        m_name.setText(fittedText(m_nameText, *m_nameFont, width));
        m_nameLaidOut = false; // on its first drawing, for the painter's font
    }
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
    if (!m_known || m_stamp != m_live.shapeStamp(m_index))
        takeShape(pictures);
    // Every fill and picture is cut to `shown` here: a clip set on the painter per icon cost more
    // than the icon's own drawing. A part wholly outside is skipped: on a crowded plan most of an
    // icon is covered.
    const auto fill = [&](const QRect &r, const QColor &c) {
        const QRect cut = r & shown;
        if (!cut.isEmpty())
            painter.fillRect(cut, c);
    };
    // A picture (or the part `from` of one) at the part's place.
    const auto picture = [&](int part, const QPixmap &pixmap, const QRect &from) {
        const QRect &r = m_parts[part];
        const QRect cut = QRect(r.topLeft(), from.size()) & shown;
        if (!cut.isEmpty())
            painter.drawPixmap(cut, pixmap, cut.translated(from.topLeft() - r.topLeft()));
    };
    // Under a swatch that covers all of `shown` (a repaint of the swatch alone) the body and its
    // picture do not show.
    const bool swatchCovers = shows(P::lblColor) && m_parts[P::lblColor].contains(shown);
    if (!swatchCovers) {
        fill(m_rect, colour(m_selection.soloMode(m_index) ? FixtureSelection::SoloColour : 0));
        if (!m_iconPicture.isNull() && reaches(P::imgFixtureIcon, shown))
            picture(P::imgFixtureIcon, m_iconPicture, m_iconPicture.rect());
    }
    if (reaches(P::lblColor, shown))
        fill(m_parts[P::lblColor], colour(m_live.colour(m_index)));
    if (!m_goboPicture.isNull() && reaches(P::imgGobo, shown))
        picture(P::imgGobo, m_goboPicture, m_goboPicture.rect());
    if (reaches(P::lblIntensity, shown))
        picture(P::lblIntensity, pictures.readoutRows(*m_readouts), IconPictureCache::readoutRow(*m_readouts, levelKey()));
    if (reaches(P::lblFixtureName, shown))
        paintName(painter, shown);

    // The one-pixel frame as four filled lines (a stroked outline costs many times more), each
    // only where `shown` reaches it.
    const QRect &frame = m_parts[P::Shape1];
    const QRect lines[] = {QRect(frame.left(), frame.top(), frame.width() + 1, 1),
                           QRect(frame.left(), frame.bottom() + 1, frame.width() + 1, 1),
                           QRect(frame.left(), frame.top(), 1, frame.height() + 1),
                           QRect(frame.right() + 1, frame.top(), 1, frame.height() + 1)};
    QColor line;
    for (const QRect &r : lines) {
        const QRect cut = r & shown;
        if (cut.isEmpty())
            continue;
        if (!line.isValid())
            line = colour(m_selection.frameColour(m_index));
        painter.fillRect(cut, line);
    }
}

int32_t FixtureIcon::levelKey() const
{
    return m_live.levelShown(m_index) ? m_live.level(m_index) : IconPictureCache::NoLevel;
}

int FixtureIcon::lookChange(const QRect &box, QRect (&parts)[2]) const
{
    using P = FixtureIconModel;
    if (!m_known || m_shownStamp != m_live.shapeStamp(m_index)) {
        parts[0] = box;
        return box.isEmpty() ? 0 : 1;
    }
    int count = 0;
    const auto add = [&](const QRect &r) {
        if (!r.isEmpty())
            parts[count++] = r;
    };
    if (shows(P::lblColor) && m_shownColour != m_live.colour(m_index))
        add(m_parts[P::lblColor] & box);
    if (shows(P::lblIntensity) && m_shownLevel != levelKey())
        add(m_parts[P::lblIntensity] & box);
    return count;
}

namespace {
// How much of `r` the rectangles (apart from each other) cover.
long long coveredArea(std::span<const QRect> painted, const QRect &r)
{
    long long area = 0;
    for (const QRect &q : painted) {
        const QRect c = q & r;
        area += (long long)c.width() * c.height();
    }
    return area;
}
long long areaOf(const QRect &r)
{
    return r.isEmpty() ? 0 : (long long)r.width() * r.height();
}
} // namespace

// A part painted whole shows the value it was painted with; painted in part, or cut by a clip not
// known here, it shows a mix of the old and the new unless both were the same.
void FixtureIcon::notePart(int part, int32_t &shown, int32_t now, std::span<const QRect> painted, const QRect &box,
                           bool exact) const
{
    const QRect seen = m_parts[part] & box;
    if (!shows(part) || seen.isEmpty())
        return;
    const long long covered = coveredArea(painted, seen);
    if (covered == 0)
        return;
    if (exact && covered == areaOf(seen))
        shown = now;
    else if (shown != now)
        shown = NotKnown;
}

void FixtureIcon::notePainted(std::span<const QRect> painted, const QRect &box, bool exact)
{
    using P = FixtureIconModel;
    const long long covered = coveredArea(painted, box);
    if (!m_known || covered == 0)
        return;
    if (exact && covered == areaOf(box))
        m_shownStamp = m_stamp;
    else if (m_shownStamp != m_stamp)
        m_shownStamp = 0;
    notePart(P::lblColor, m_shownColour, m_live.colour(m_index), painted, box, exact);
    notePart(P::lblIntensity, m_shownLevel, levelKey(), painted, box, exact);
}

void FixtureIcon::paintName(QPainter &painter, const QRect &shown)
{
    const QRect &strip = m_parts[FixtureIconModel::lblFixtureName];
    const QColor back = colour(m_selection.nameColour(m_index));
    painter.fillRect(strip & shown, back);
    // The name is laid out for the font the painter ends up with (the window's resolves the label
    // font): laid out for another, it would be laid out again on every drawing. Most icons find
    // the font and pen of the icon before them still set.
    if (!m_nameLaidOut || !(painter.font() == m_nameLaidOutFor)) {
        painter.setFont(*m_nameFont);
        if (!m_nameLaidOut || !(painter.font() == m_nameLaidOutFor)) {
            m_nameLaidOutFor = painter.font();
            m_name.prepare(QTransform(), m_nameLaidOutFor);
            m_nameSize = m_name.size();
            m_nameLaidOut = true;
        }
    }
    const QColor ink = readableOn(back);
    if (painter.pen().color() != ink || painter.pen().style() != Qt::SolidLine)
        painter.setPen(ink);
    const QRectF r(strip);
    const QSizeF size = m_nameSize;
    const QPointF at(r.left() + (r.width() - size.width()) / 2, r.top() + (r.height() - size.height()) / 2);
    // A name that does not fit its strip, or a strip partly covered, is cut.
    if (shown.contains(strip) && size.width() <= r.width() && size.height() <= r.height()) {
        painter.drawStaticText(at, m_name);
        return;
    }
    if (painter.hasClipping()) {
        painter.save();
        painter.setClipRect(strip & shown, Qt::IntersectClip);
        painter.drawStaticText(at, m_name);
        painter.restore();
        return;
    }
    painter.setClipRect(strip & shown);
    painter.drawStaticText(at, m_name);
    painter.setClipping(false);
}
