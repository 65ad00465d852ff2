/*
 * Paints a page of submaster columns and feeds the mouse back into the SubmasterPage, which holds
 * the levels, captions, colours and boxes. A press is turned from pixels into twips, matched to a
 * box by hitAt and remembered in m_held; moves and the release then go to that remembered part,
 * wherever the pointer has got to. The page answers with its changed signal, which repaints the
 * whole window. Nothing drawn here is a widget, so painting, hit testing and tool tips must all
 * work from the same boxes.
 */
#include "live/ui/frmPageSubmasters.h"
#include "live/SubmasterPage.h"
#include "platform/BgrColour.h"
#include "platform/Twips.h"
#include <QAction>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <algorithm>

namespace {
using Box = SubmasterPage::Box;

QRectF pixels(const Box &b)
{
    const double f = Twips::PerPixelAt96Dpi;
    return {b.left / f, b.top / f, b.width / f, b.height / f};
}

bool inside(const Box &b, QPointF p)
{
    // Left and top edges belong to the box, right and bottom do not, so of two boxes that touch
    // only one claims a point on their common edge.
    return p.x() >= b.left && p.x() < b.right() && p.y() >= b.top && p.y() < b.bottom();
}

QColor grey(int level)
{
    const int g = SubmasterPage::levelGrey(level);
    return {g, g, g};
}

void drawButton(QPainter &painter, const Box &b, int face, const QString &text)
{
    const QRectF r = pixels(b);
    painter.fillRect(r, BgrColour::toColor(face));
    painter.setPen(Qt::black);
    painter.drawRect(r);
    painter.drawText(r, Qt::AlignCenter, text);
}

void drawFader(QPainter &painter, const Box &b, int level)
{
    const QRectF r = pixels(b);
    painter.fillRect(r, grey(level));
    // The knob's middle sits at the level measured up from the foot: level 75 in a fader 200
    // pixels high puts it 150 above the bottom. Being 8 pixels high, it reaches 4 pixels past the
    // box at 0 and at 100.
    const double y = r.bottom() - r.height() * level / 100.0;
    painter.fillRect(QRectF(r.left() + 2, y - 4, r.width() - 4, 8), QColor(220, 220, 220));
    painter.setPen(Qt::black);
    painter.drawRect(r);
}

void drawBox(QPainter &painter, const Box &b, const QColor &back, const QString &text)
{
    const QRectF r = pixels(b);
    painter.fillRect(r, back);
    painter.setPen(Qt::black);
    painter.drawText(r.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
}
} // namespace

frmPageSubmasters::frmPageSubmasters(SubmasterPage &page, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::Tool), m_page(page), m_menu(new QMenu(this))
{
    setObjectName(QStringLiteral("frmPageSubmasters"));
    setWindowTitle(Caption);
    QAction *assign = m_menu->addAction(QStringLiteral("Assign/Delete Midi Note"));
    assign->setObjectName(QStringLiteral("clkAssignMidiNote"));
    connect(assign, &QAction::triggered, this, &frmPageSubmasters::assignMidiNoteRequested);
    // update has several overloads; the empty qOverload picks the one without arguments, which
    // repaints the whole window.
    connect(&page, &SubmasterPage::changed, this, qOverload<>(&QWidget::update));
    placeOnScreen();
}

void frmPageSubmasters::placeOnScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const int width = int(area.width() * 0.995);
    const int height = int(area.height() * 0.21);
    // bottom() is the last row inside the area, so the 1 is added to reach its edge. With 1040
    // free rows from 0, the height is 218 and the top 1039 + 1 - 218 = 822.
    setGeometry(area.left(), area.bottom() + 1 - height, width, height);
}

void frmPageSubmasters::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The page works in twips, so it is told the new height before the repaint that follows a
    // resize.
    m_page.setPageHeight(Twips::fromPixels(height()));
}

void frmPageSubmasters::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(24, 24, 24));
    drawButton(painter, SubmasterPage::BlackOutBox, m_page.blackOutColour, QString());
    drawFader(painter, m_page.grandMasterBox(), m_page.grandMaster);
    for (int i = 1; i <= SubmasterPage::MaxColumns; ++i) {
        const SubmasterPage::Column &c = *m_page.column(i);
        if (!c.visible)
            continue;
        drawButton(painter, c.previous, c.previousFace, QStringLiteral("<"));
        drawButton(painter, c.nextButton, c.nextFace, QStringLiteral(">"));
        drawButton(painter, c.go, c.goFace, QStringLiteral("GO"));
        drawFader(painter, c.fader, c.level);
        // The crossfader is painted before the two sequence boxes because they cover its ends.
        // hitAt tests them in the opposite order, so a click there reaches the box that is seen.
        drawFader(painter, c.crossFader, c.crossFade);
        drawBox(painter, c.sequence, BgrColour::toColor(c.colour), c.next);
        drawBox(painter, c.currentBox, Qt::white, QStringLiteral("Current\n") + c.current);
        const QRectF strip = pixels(c.name);
        // A strip that rounds to nothing would make a null image that cannot be painted on, so the
        // image is at least 1 by 1.
        QImage image(strip.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
        image.fill(Qt::black);
        // One drawer serves all the columns, so both captions and both colours are set again for
        // each strip; one left out would show the previous column's.
        m_groupLogo.setCaption(c.groupName());
        m_groupLogo.setSecondCaption(c.secondCaption);
        m_groupLogo.setStartColor(0);
        m_groupLogo.setEndColor(c.stripEnd);
        m_groupLogo.paint(image, font(), logicalDpiY());
        painter.drawImage(strip.topLeft(), image);
    }
}

// Takes twips, not pixels. Blackout and grand master come first and carry column 0, as does a
// miss; the submaster columns count from 1.
frmPageSubmasters::Hit frmPageSubmasters::hitAt(QPointF p) const
{
    if (inside(SubmasterPage::BlackOutBox, p))
        return {Part::BlackOut, 0};
    if (inside(m_page.grandMasterBox(), p))
        return {Part::GrandMaster, 0};
    for (int i = 1; i <= m_page.pageSubmasterCount; ++i) {
        const SubmasterPage::Column &c = *m_page.column(i);
        if (!c.visible)
            continue;
        const std::pair<const Box &, Part> parts[] = {
            {c.go, Part::Go},       {c.nextButton, Part::Next},         {c.previous, Part::Previous},
            {c.fader, Part::Fader}, {c.name, Part::Name},               {c.sequence, Part::Sequence},
            // The sequence boxes lie over the ends of the crossfader.
            {c.currentBox, Part::Current}, {c.crossFader, Part::CrossFader}};
        // The first box that holds the point wins, so the order of the table decides where boxes
        // overlap.
        for (const auto &[box, part] : parts)
            if (inside(box, p))
                return {part, i};
    }
    return {};
}

QString frmPageSubmasters::toolTipAt(QPointF twips) const
{
    switch (hitAt(twips).part) {
    case Part::GrandMaster: return QStringLiteral("Grand Master");
    case Part::BlackOut: return QStringLiteral("Blackout");
    case Part::Previous: return QStringLiteral("Previous Button in group");
    case Part::Next: return QStringLiteral("Next Button in group");
    case Part::Go: return QStringLiteral("Go button");
    case Part::Name: return QStringLiteral("Click here to Change crossfade Time");
    case Part::Sequence: return QStringLiteral("Next Sequence Name");
    case Part::CrossFader: return QStringLiteral("Manual Crossfader");
    case Part::Current: return QStringLiteral("Current Sequence Name, Also Used as a Bump Button");
    case Part::Fader:
    case Part::None: break;
    }
    return {};
}

// The controls are painted, not widgets: the page answers the tool tip event for the one under the
// pointer.
bool frmPageSubmasters::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto *help = static_cast<QHelpEvent *>(event);
    const QString text = toolTipAt(QPointF(help->pos()) * double(Twips::PerPixelAt96Dpi));
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, this);
    }
    // The event counts as handled even without a text, so QWidget's own tool tip handling never
    // runs for this window.
    return true;
}

int frmPageSubmasters::levelAt(double y, double top, double height) const
{
    if (height <= 0)
        return 0;
    // Screen y grows downwards, so the distance is taken from the foot. With top 300 and height
    // 2000, y 800 gives 100 * 1500 / 2000 = 75. Points above or below the fader are held at 100 or
    // 0, which lets a drag run past its ends.
    return std::clamp(int(std::lround(100.0 * (top + height - y) / height)), 0, 100);
}

void frmPageSubmasters::mousePressEvent(QMouseEvent *event)
{
    const QPointF p = event->position() * double(Twips::PerPixelAt96Dpi);
    // The page's handlers take 1 or 2 for the button; anything but the right one counts as 1.
    const int button = event->button() == Qt::RightButton ? 2 : 1;
    m_held = hitAt(p);
    const int i = m_held.column;
    switch (m_held.part) {
    case Part::Go: m_page.cmdGo_MouseDown(i, button); break;
    case Part::Next: m_page.cmdNextSequence_MouseDown(i, button); break;
    case Part::Previous: m_page.CmdPreviousSequence_MouseDown(i, button); break;
    case Part::Current: m_page.txtCurrentSequence_MouseDown(i, button); break;
    case Part::Fader: m_page.sldrGroupSubMaster_MouseDown(i, button); break;
    case Part::CrossFader: m_page.crossFader_MouseDown(i); break;
    case Part::GrandMaster: m_page.sldrGrandMaster_MouseDown(button); break;
    case Part::BlackOut: m_page.cmdBlackOut_MouseDown(button); break;
    case Part::Name:
    case Part::Sequence:
    case Part::None: break;
    }
    // The press itself already moves a fader to the pointer, after its MouseDown has been
    // reported. For parts that are not faders drag does nothing.
    if (button == 1)
        drag(p);
}

void frmPageSubmasters::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        drag(event->position() * double(Twips::PerPixelAt96Dpi));
}

// A held fader follows the pointer.
void frmPageSubmasters::drag(QPointF p)
{
    // Works from the part taken at the press, so a fader goes on following when the pointer slips
    // sideways onto its neighbour.
    const int i = m_held.column;
    if (m_held.part == Part::Fader) {
        const Box &b = m_page.column(i)->fader;
        m_page.sldrGroupSubMaster_Scroll(i, levelAt(p.y(), b.top, b.height));
    } else if (m_held.part == Part::CrossFader) {
        const Box &b = m_page.column(i)->crossFader;
        m_page.crossFader_Scroll(i, levelAt(p.y(), b.top, b.height));
    } else if (m_held.part == Part::GrandMaster) {
        const Box b = m_page.grandMasterBox();
        m_page.sldrGrandMaster_Scroll(levelAt(p.y(), b.top, b.height));
    }
}

void frmPageSubmasters::mouseReleaseEvent(QMouseEvent *event)
{
    // The hold is cleared before any action runs, so a second release without a new press finds
    // Part::None and does nothing. The release goes to the pressed part even when the pointer has
    // left its box.
    const Hit held = std::exchange(m_held, Hit{});
    const int i = held.column;
    const bool left = event->button() == Qt::LeftButton;
    switch (held.part) {
    case Part::Go: m_page.cmdGo_MouseUp(i); break;
    case Part::Next: m_page.cmdNextSequence_MouseUp(i); break;
    case Part::Previous: m_page.CmdPreviousSequence_MouseUp(i); break;
    case Part::Current: m_page.txtCurrentSequence_MouseUp(i); break;
    case Part::CrossFader: m_page.crossFader_MouseUp(i); break;
    // Any button's release asks for the crossfade time; only the blackout below insists on the
    // left one.
    case Part::Name: emit crossFadeTimeRequested(i); break;
    case Part::BlackOut:
        if (left)
            m_page.cmdBlackOut_Click();
        break;
    default: break;
    }
}

// Closing only hides the page: it lives as long as the program.
void frmPageSubmasters::closeEvent(QCloseEvent *event)
{
    event->ignore();
    hide();
}
