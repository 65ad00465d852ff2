/*
 * Renders a bottom-to-top gradient with two upward captions into an off-screen image and hands the
 * finished pixmap to a widget. The colour setters turn a colour value into a QColor at once, and
 * painting reads only those resolved colours. Draw makes the image, paint fills the bands first
 * and then writes the text over them. Setting a caption only stores it, so a new text shows after
 * the next Draw.
 */
#include "core/ui/cLogo.h"

#include "core/Rounding.h"

#include "platform/BgrColour.h"
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

#include <array>
#include <optional>

namespace {

// The system colours by index, as the running style's palette has them.
std::optional<QPalette::ColorRole> systemRole(quint32 index)
{
    switch (index) {
    case 1: return QPalette::Window;           // desktop
    case 2: return QPalette::Highlight;        // active caption
    case 4: return QPalette::Window;           // menu
    case 5: return QPalette::Base;             // window
    case 6: return QPalette::Shadow;           // window frame
    case 7: return QPalette::WindowText;       // menu text
    case 8: return QPalette::Text;             // window text
    case 9: return QPalette::HighlightedText;  // caption text
    case 12: return QPalette::Mid;             // application workspace
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;          // button face
    case 16: return QPalette::Dark;            // button shadow
    case 17: return QPalette::Mid;             // grey text
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;           // button highlight
    case 21: return QPalette::Shadow;          // 3D dark shadow
    case 22: return QPalette::Midlight;        // 3D light
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return std::nullopt;
    }
}

// Multiplying as double keeps the fraction that whole-number division would drop: from 0 by 255,
// 50 of 100 done gives 127.5, rounded to the even 128. total must not be zero; paint makes sure of
// that by leaving early for an image of no height.
int stepTowards(int start, int difference, int done, int total)
{
    return int(roundHalfEven(start + double(done) * difference / total));
}

} // namespace

// The resolved colours must match the default values of m_startColor and m_endColor, because the
// setters skip a value equal to the stored one and would never correct them.
cLogo::cLogo() : m_start(resolve(0)), m_end(resolve(ButtonFace)) {}

// A top byte of 0 means a plain colour and 0x80 a system colour: 0x8000000F has index 15 and gives
// the palette's Button colour. Another top byte, or an index systemRole does not know, ends at
// black.
QColor cLogo::resolve(quint32 value)
{
    if ((value & 0xFF000000u) == 0)
        return BgrColour::toColor(int(value & 0xFFFFFF));
    if ((value & 0xFF000000u) == 0x80000000u) {
        if (const auto role = systemRole(value & 0x00FFFFFFu))
            return QGuiApplication::palette().color(QPalette::Active, *role);
    }
    return QColor(Qt::black);
}

void cLogo::setStartColor(quint32 oColor)
{
    // An equal value is not resolved again, so a system colour keeps the shade the palette had
    // when it was set.
    if (oColor == m_startColor)
        return;
    m_startColor = oColor;
    m_start = resolve(oColor);
    if (m_picture)
        Draw();
}

void cLogo::setEndColor(quint32 oColor)
{
    if (oColor == m_endColor)
        return;
    m_endColor = oColor;
    m_end = resolve(oColor);
    if (m_picture)
        Draw();
}

void cLogo::paintBands(QImage &image) const
{
    const int h = image.height();
    const int w = image.width();
    // The band height is at least 1, or the loop would never advance. A height of 600 gives bands
    // of 2 pixels and 301 passes; the last one lies above the image and is clipped.
    const int f = h / 255 > 0 ? h / 255 : 1;
    const std::array<int, 3> start{m_start.red(), m_start.green(), m_start.blue()};
    const std::array<int, 3> diff{m_end.red() - start[0], m_end.green() - start[1], m_end.blue() - start[2]};
    QPainter p(&image);
    QColor current = m_start;
    int bottom = h;
    // The colour lags one band behind the counter: the two lowest bands carry the start colour and
    // the top one stops just short of the end colour.
    for (int i = h; i >= 0; i -= f) {
        const int top = bottom - f;
        p.fillRect(QRect(0, top, w, f), current);
        bottom = top;
        current = QColor(stepTowards(start[0], diff[0], h - i, h), stepTowards(start[1], diff[1], h - i, h),
                         stepTowards(start[2], diff[2], h - i, h));
    }
}

int cLogo::paint(QImage &image, const QFont &pictureFont, double dpiY) const
{
    const int h = image.height();
    if (h <= 0 || image.width() <= 0)
        return 0;
    paintBands(image);

    QFont font(pictureFont);
    // Points are rounded to whole ones before scaling: 8.25 points at 96 dpi become 8, then 10.67,
    // then 11 pixels. The lower bound of 1 covers a font sized in pixels, whose point size reads
    // -1.
    font.setPixelSize(std::max(1, int(roundHalfEven(roundHalfEven(pictureFont.pointSizeF()) * dpiY / 72.0))));
    font.setWeight(pictureFont.bold() ? QFont::Bold : QFont::Normal);
    font.setStyleStrategy(QFont::PreferAntialias);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(Qt::white);
    const int ascent = QFontMetrics(font).ascent();
    // After the turn the text runs up from y and its baseline lies to the right, so drawing it one
    // ascent down puts the tops of the letters at x. Restoring the painter lets the next caption
    // start unturned.
    const auto writeUpward = [&](int x, int y, const QString &text) {
        p.save();
        p.translate(x, y);
        p.rotate(-90);
        p.drawText(0, ascent, text);
        p.restore();
    };
    writeUpward(5, h - 8, m_caption);
    // This line starts a sixth of the height below the top and has only that much room: 50 pixels
    // at a height of 300.
    writeUpward(5, int(roundHalfEven(h / 6.0)), m_secondCaption);
    const int f = h / 255 > 0 ? h / 255 : 1;
    // Repeats the band height of paintBands, so the two must change together for the count to stay
    // right.
    return h / f + 1;
}

void cLogo::Draw()
{
    QWidget *picture = m_picture;
    if (!picture || picture->width() <= 0 || picture->height() <= 0)
        return;
    QImage image(picture->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    paint(image, picture->font(), picture->logicalDpiY());
    const QPixmap pixmap = QPixmap::fromImage(image);
    if (auto *label = qobject_cast<QLabel *>(picture)) {
        label->setPixmap(pixmap);
        return;
    }
    QPalette pal = picture->palette();
    pal.setBrush(QPalette::Window, QBrush(pixmap));
    picture->setPalette(pal);
    // A child widget does not paint its Window brush by itself; without this the pixmap would stay
    // unseen.
    picture->setAutoFillBackground(true);
    picture->update();
}
