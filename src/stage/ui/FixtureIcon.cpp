#include "stage/ui/FixtureIcon.h"
#include "stage/FixtureIconModel.h"
#include "platform/Twips.h"
#include "platform/BgrColour.h"
#include <QFontMetricsF>
#include <QMouseEvent>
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

FixtureIcon::FixtureIcon(FixtureIconModel &model, QWidget *parent) : QWidget(parent), m_model(model)
{
    // The icon paints every pixel of itself: a new level repaints the icon, not the layout behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_model, &FixtureIconModel::changed, this, [this] { update(); });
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
    setGeometry(toPixels(m_model.Left), toPixels(m_model.Top), std::max(1, toPixels(m_model.Width)),
                std::max(1, toPixels(m_model.Height)));
    setToolTip(m_model.ToolTipText);
    setVisible(m_model.Visible);
}

QRectF FixtureIcon::partRect(int part) const
{
    const auto &p = m_model.part(FixtureIconModel::Part(part));
    const double k = Twips::PerPixelAt96Dpi;
    return QRectF(p.left / k, p.top / k, p.width / k, p.height / k);
}

void FixtureIcon::refreshPictures()
{
    if (m_iconPath != m_model.iconPicture()) {
        m_iconPath = m_model.iconPicture();
        m_icon = QPixmap(m_iconPath);
    }
    if (m_goboPath != m_model.goboPicture()) {
        m_goboPath = m_model.goboPicture();
        m_gobo = QPixmap(m_goboPath);
    }
}

void FixtureIcon::paintEvent(QPaintEvent *)
{
    using P = FixtureIconModel;
    refreshPictures();
    QPainter painter(this);
    painter.fillRect(rect(), colour(m_model.controlBackColour()));
    if (m_model.part(P::imgFixtureIcon).visible && !m_icon.isNull())
        painter.drawPixmap(partRect(P::imgFixtureIcon).toRect(), m_icon);
    if (m_model.part(P::lblColor).visible)
        painter.fillRect(partRect(P::lblColor), colour(m_model.swatchColour()));
    if (m_model.part(P::imgGobo).visible && !m_gobo.isNull())
        painter.drawPixmap(partRect(P::imgGobo).toRect(), m_gobo);
    const auto label = [&](int part, int32_t back, const QString &text) {
        const auto &p = m_model.part(P::Part(part));
        if (!p.visible)
            return;
        const QRectF r = partRect(part);
        painter.fillRect(r, colour(back));
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(std::max(1.0, p.fontSize));
        painter.setFont(font);
        painter.setPen(readableOn(colour(back)));
        painter.drawText(r, Qt::AlignCenter, fittedText(text, font, r.width()));
    };
    label(P::lblIntensity, m_model.intensityBackColour(), m_model.intensityCaption());
    label(P::lblFixtureName, m_model.nameColour(), m_model.myFixtureName);
    painter.setPen(QPen(colour(m_model.frameColour()), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(partRect(P::Shape1));
}

// A text wider than its label loses its middle, not both ends: "Spot 250…14ch 1" and
// "Spot 250…14ch 2" stay told apart by their numbers.
QString FixtureIcon::fittedText(const QString &text, const QFont &font, double width)
{
    return QFontMetricsF(font).elidedText(text, Qt::ElideMiddle, width);
}

void FixtureIcon::mousePressEvent(QMouseEvent *event)
{
    const auto &strip = m_model.part(FixtureIconModel::lblFixtureName);
    if (strip.visible && partRect(FixtureIconModel::lblFixtureName).contains(event->position())) {
        m_namePressed = true;
        m_model.lblFixtureName_MouseDown(mouseButtonCode(event->button()), modifierCode(event->modifiers()));
        event->accept();
        return;
    }
    if (m_model.part(FixtureIconModel::lblIntensity).visible &&
        partRect(FixtureIconModel::lblIntensity).contains(event->position()))
        m_model.lblIntensity_Click();
    event->ignore(); // the layout window handles presses on the rest of the icon
}

void FixtureIcon::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_namePressed) {
        event->ignore();
        return;
    }
    m_namePressed = false;
    m_model.lblFixtureName_MouseUp(mouseButtonCode(event->button()));
}
