/*
 * Scrolls a form by moving its controls one by one and fits two scroll bars to it, with the
 * geometry worked out in twips. initializeMe or GetFullSize measures the controls into m_extents,
 * which formResize then reads, so measuring must come first. The two scroll methods share the last
 * bar positions: after one has handled a change, the other finds no difference and moves nothing.
 * Extents and positions are not kept per window, so one object serves one form.
 */
#include "core/ui/clsScrolling.h"
#include "core/NumberText.h"

#include "core/Rounding.h"
#include "core/ui/FormControls.h"
#include "core/ui/hookModule.h"
#include "platform/ScreenTwips.h"

#include <QAbstractSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

struct TwipScale {
    double x = 15;
    double y = 15;
};

TwipScale scaleOf(const QWidget *w)
{
    return {Twips::perPixelX(w->screen()), Twips::perPixelY(w->screen())};
}

int toPixels(double twips, double perPixel)
{
    return int(roundHalfEven(twips / perPixel));
}

int toTwips(int pixels, double perPixel)
{
    return int(roundHalfEven(pixels * perPixel));
}

std::vector<ScrollGeometry::ControlBox> boxesOf(const QWidget *myWin, bool visibleOnly)
{
    const TwipScale s = scaleOf(myWin);
    std::vector<ScrollGeometry::ControlBox> boxes;
    for (const QWidget *c : FormControls::controlsOf(myWin)) {
        // isHidden is true only for a control hidden itself, so the controls of a form not yet
        // shown still count; isVisible would leave them all out. The geometry is the present one,
        // so measuring while scrolled includes the shift.
        const bool visible = !c->isHidden();
        if (visibleOnly && !visible)
            continue;
        const QRect g = c->geometry();
        boxes.push_back({toTwips(g.x(), s.x), toTwips(g.y(), s.y), toTwips(g.width(), s.x),
                         toTwips(g.height(), s.y), visible});
    }
    return boxes;
}

QSize outerSize(const QWidget *w)
{
    return w->isWindow() ? w->frameGeometry().size() : w->size();
}

void applyRange(QScrollBar *bar, const ScrollGeometry::BarRange &r)
{
    // A maximum below the minimum leaves a single value: 0 to -300 becomes 0 to 0. A shrinking
    // range can pull the bar's value in and so emit valueChanged.
    bar->setRange(r.min, std::max(r.min, r.max));
    bar->setSingleStep(r.smallChange);
    bar->setPageStep(std::max(0, r.largeChange));
}

} // namespace

clsScrolling::~clsScrolling()
{
    unhookTheMoFo();
}

void clsScrolling::initializeMe(QWidget *myWin, QScrollBar * /*vScroll*/, QScrollBar * /*hScroll*/,
                                bool firstTime, int /*lessAmount*/)
{
    // Only controls not hidden are measured, and a null window clears the extents. The hook is set
    // up on the first call alone, and not when it already holds a window; it needs its window
    // before hookWindow, which takes none.
    m_extents = myWin ? ScrollGeometry::measure(boxesOf(myWin, true)) : ScrollGeometry::Extents{};
    if (firstTime && myWin && m_colourHook && !m_colourHook->isHooked()) {
        m_colourHook->setHookedWindow(myWin);
        m_colourHook->hookWindow();
    }
}

void clsScrolling::formResize(QWidget *myWin, QScrollBar *vScroll, QScrollBar *hScroll)
{
    if (!myWin || !vScroll || !hScroll)
        return;
    const TwipScale s = scaleOf(myWin);
    const QSize outer = outerSize(myWin);
    ScrollGeometry::FitInput in;
    in.outerWidth = toTwips(outer.width(), s.x);
    in.outerHeight = toTwips(outer.height(), s.y);
    in.clientWidth = toTwips(myWin->width(), s.x);
    in.clientHeight = toTwips(myWin->height(), s.y);
    in.vScrollWidth = toTwips(vScroll->width(), s.x);
    in.vScrollEnabled = vScroll->isEnabled();
    in.hScrollHeight = toTwips(hScroll->height(), s.y);
    in.twipsPerPixelX = s.x;
    in.twipsPerPixelY = s.y;
    in.extents = m_extents;

    const ScrollGeometry::Fit fit = ScrollGeometry::fit(in);
    // The vertical bar is placed and shown or hidden even when the fit gives no sizes; the rest
    // then stays as it was.
    vScroll->move(toPixels(fit.vScrollLeft, s.x), vScroll->y());
    vScroll->setVisible(fit.vScrollVisible);
    if (!fit.sized)
        return;
    hScroll->setEnabled(fit.hScrollEnabled);
    // A negative length is held at 0: -45 twips at 15 a pixel would be -3 pixels. A bar for which
    // the fit gives no range keeps its old one.
    hScroll->resize(std::max(0, toPixels(fit.hScrollWidth, s.x)), hScroll->height());
    if (fit.hRange)
        applyRange(hScroll, *fit.hRange);
    vScroll->resize(vScroll->width(), std::max(0, toPixels(fit.vScrollHeight, s.y)));
    if (fit.vRange)
        applyRange(vScroll, *fit.vRange);
}

bool clsScrolling::isMovableKind(const QWidget *c)
{
    if (qobject_cast<const QLabel *>(c) || qobject_cast<const QLineEdit *>(c) ||
        qobject_cast<const QTextEdit *>(c) || qobject_cast<const QPlainTextEdit *>(c) ||
        qobject_cast<const QAbstractSpinBox *>(c))
        return true;
    // Kinds without a widget class of their own are told by this property. A plain scroll bar
    // matches neither test, so the bars stay put while the form scrolls.
    const QString kind = c->property("controlKind").toString();
    return kind == QLatin1String("Image") || kind == QLatin1String("Shape") || kind == QLatin1String("Wheel");
}

template <class Test>
void clsScrolling::moveControls(QWidget *myWin, QScrollBar *vScroll, QScrollBar *hScroll, Test test)
{
    if (!myWin || !vScroll || !hScroll)
        return;
    const TwipScale s = scaleOf(myWin);
    const int v = vScroll->value();
    const int h = hScroll->value();
    // Moving by the difference of the two positions in whole pixels (not the twip change turned into
    // pixels) lets rounding cancel out: scrolling back always puts a control back where it was.
    const int dy = toPixels(m_lastVValue, s.y) - toPixels(v, s.y);
    // At 15 twips a pixel, going from 0 to 50 to 100 moves by -3 and then -4 pixels, the same -7
    // as in one go; rounding each change of 50 by itself would give only -6.
    const int dx = toPixels(m_lastHValue, s.x) - toPixels(h, s.x);
    if (dx != 0 || dy != 0) {
        for (QWidget *c : FormControls::controlsOf(myWin)) {
            if (test(c))
                c->move(c->x() + dx, c->y() + dy);
        }
    }
    // Stored even when nothing moved, and no part of a pixel is lost: 0 to 7 twips moves nothing,
    // and 7 to 14 then moves the whole pixel.
    m_lastVValue = v;
    m_lastHValue = h;
}

void clsScrolling::pScrollForm(QWidget *myWin, QScrollBar *vScroll, QScrollBar *hScroll)
{
    moveControls(myWin, vScroll, hScroll, [](const QWidget *c) {
        return isMovableKind(c) && FormControls::tagOf(c) != QLatin1String("nomove");
    });
}

void clsScrolling::pScrollFormSpecial(QWidget *myWin, QScrollBar *vScroll, QScrollBar *hScroll)
{
    // The tag alone decides here, so a control of a kind that pScrollForm leaves standing moves
    // too.
    moveControls(myWin, vScroll, hScroll,
                 [](const QWidget *c) { return FormControls::tagOf(c) == QLatin1String("Shortcut"); });
}

void clsScrolling::unhookTheMoFo()
{
    if (m_colourHook)
        m_colourHook->unhookWindow();
}

void clsScrolling::GetFullSize(QWidget *myWin, QScrollBar *vScroll, QScrollBar *hScroll)
{
    if (!myWin || !vScroll || !hScroll)
        return;
    const TwipScale s = scaleOf(myWin);
    // Hidden controls count here, unlike in initializeMe, and the thickness of both bars goes into
    // the sum. The result replaces the earlier extents but changes no bar until the next
    // formResize.
    m_extents = ScrollGeometry::fullSize(boxesOf(myWin, false), toTwips(hScroll->height(), s.y),
                                         toTwips(vScroll->width(), s.x));
}
