/*
 * Scales from a stored record instead of the present geometry, so rounding errors do not build up
 * over many resizes. GetLocation fills two lists that share an index and notes the window's design
 * size, all in twips; it has to run before either resize method has anything to place.
 * ResizeControls works out the two ratios from the window, ResizeControlsToPercentage takes them
 * from its argument, and both pass each control to place. The ratios are members and stay set
 * after the call, so the font sizes follow whichever method ran last.
 */
#include "core/ui/clsSizeFormControls.h"
#include "core/NumberText.h"

#include "core/Rounding.h"
#include "core/ScrollGeometry.h"
#include "core/ui/FormControls.h"
#include "platform/ScreenTwips.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

#include <algorithm>

namespace {

const QString SizeTag = QStringLiteral("Size");

// Other kinds of control are recorded with font size 0 and keep their font when the window is
// resized.
bool carriesFont(const QWidget *c)
{
    return qobject_cast<const QLabel *>(c) || qobject_cast<const QLineEdit *>(c) ||
           qobject_cast<const QTextEdit *>(c) || qobject_cast<const QPlainTextEdit *>(c);
}

double tppX(const QWidget *w)
{
    return Twips::perPixelX(w->screen());
}

double tppY(const QWidget *w)
{
    return Twips::perPixelY(w->screen());
}

// Moving a top-level window places its frame, so centring has to count the frame; a child widget
// has none.
QSize outerSize(const QWidget *w)
{
    return w->isWindow() ? w->frameGeometry().size() : w->size();
}

// The controls live in the window's contents and scale with them. The frame (title bar, borders) is
// the window manager's and may come after the design was taken: a window measured before it was
// framed had its controls scaled by the frame's height too, and its lowest controls were cut off.
QSize contentsSize(const QWidget *w)
{
    return w->size();
}

// Halves go to the even pixel: 2.5 becomes 2 and 3.5 becomes 4.
int px(double twips, double perPixel)
{
    return int(roundHalfEven(twips / perPixel));
}

} // namespace

void clsSizeFormControls::GetLocation(QWidget *theForm)
{
    // Cleared before the null check, so a call without a window still empties the record, and
    // repeated calls never add to it.
    m_placements.clear();
    m_controls.clear();
    if (!theForm)
        return;
    const double sx = tppX(theForm), sy = tppY(theForm);
    const QList<QWidget *> controls = FormControls::controlsOf(theForm);
    for (int i = 0; i < controls.size(); ++i) {
        QWidget *c = controls.at(i);
        if (FormControls::tagOf(c) != SizeTag)
            continue;
        controlPlacement p;
        // The position among all controls of the window, untagged ones included, so the stored
        // numbers can have gaps.
        p.tabIndex = roundToIntClamped<int16_t>(i);
        p.controlName = c->objectName();
        const QRect g = c->geometry();
        p.left = roundToIntClamped<int16_t>(g.x() * sx);
        p.top = roundToIntClamped<int16_t>(g.y() * sy);
        p.width = roundToIntClamped<int16_t>(g.width() * sx);
        p.height = roundToIntClamped<int16_t>(g.height() * sy);
        // Qt gives -1 as the point size of a font set in pixels; that is recorded as 0.
        p.fontSize = carriesFont(c) ? float(std::max(0.0, c->font().pointSizeF())) : 0.0f;
        m_placements.push_back(p);
        m_controls.emplace_back(c);
    }
    const QSize contents = contentsSize(theForm);
    m_designHeight = roundToIntClamped<int16_t>(contents.height() * sy);
    m_designWidth = roundToIntClamped<int16_t>(contents.width() * sx);
}

// Both ratios must be set before this runs. With resizing false only the geometry changes: the
// font stays, and a combo box is scaled like any other control.
void clsSizeFormControls::place(QWidget *c, const controlPlacement &design, bool resizing)
{
    const double sx = tppX(c), sy = tppY(c);
    const bool combo = qobject_cast<QComboBox *>(c) != nullptr;
    const ControlScaling::Box b = ControlScaling::scale(design, widthRatio, heightRatio, combo && resizing,
                                                        int(roundHalfEven(c->height() * sy)));
    c->setGeometry(px(b.left, sx), px(b.top, sy), px(b.width, sx), px(b.height, sy));
    if (!resizing || !carriesFont(c))
        return;
    // Taken from the design size and the height ratio alone; widening the window leaves the text
    // as it is.
    const int16_t f = SetFontSizeNew(design.fontSize);
    if (ControlScaling::appliesFont(f)) {
        QFont font = c->font();
        font.setPointSize(f);
        c->setFont(font);
    }
}

void clsSizeFormControls::ResizeControls(QWidget *theForm)
{
    // Before GetLocation, or after it found a window of no size, there is nothing to scale by.
    if (!theForm || m_designHeight == 0 || m_designWidth == 0)
        return;
    const QSize contents = contentsSize(theForm);
    // With a design height of 6000 twips, a window now 600 pixels high at 15 twips per pixel gives
    // 9000 / 6000 = 1.5.
    heightRatio = contents.height() * tppY(theForm) / m_designHeight;
    widthRatio = contents.width() * tppX(theForm) / m_designWidth;
    for (size_t i = 0; i < m_placements.size(); ++i) {
        QWidget *c = m_controls[i];
        // The pointer turns null once its control is deleted, and a control whose tag has changed
        // since GetLocation is left where it is.
        if (c && FormControls::tagOf(c) == SizeTag)
            place(c, m_placements[i], true);
    }
}

void clsSizeFormControls::ResizeControlsToPercentage(QWidget *theForm, float percentage)
{
    if (!theForm)
        return;
    // 150 gives a ratio of 1.5 both ways.
    heightRatio = widthRatio = percentage / 100.0;
    // Found again by name: members of a control array share one, so each takes the last entry's place.
    for (const controlPlacement &p : m_placements) {
        for (QWidget *c : FormControls::controlsOf(theForm)) {
            if (FormControls::tagOf(c) == SizeTag && c->objectName() == p.controlName)
                place(c, p, false);
        }
    }
}

void clsSizeFormControls::CenterForm(QWidget *frm)
{
    if (!frm)
        return;
    const QScreen *screen = frm->screen() ? frm->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const double sx = tppX(frm), sy = tppY(frm);
    const QSize outer = outerSize(frm);
    const QRect sg = screen->geometry();
    const int left = ControlScaling::centredOffset(sg.width() * sx, outer.width() * sx);
    const int top = ControlScaling::centredOffset(sg.height() * sy, outer.height() * sy);
    frm->move(px(left, sx), px(top, sy));
}

void clsSizeFormControls::ResizeForm(QWidget *frm)
{
    if (!frm)
        return;
    const QScreen *screen = frm->screen() ? frm->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Half of each side, so 1920 by 1080 gives 960 by 540. The controls are then scaled directly,
    // since Qt holds back the resize event of a hidden window until it is shown.
    frm->resize(screen->geometry().width() / 2, screen->geometry().height() / 2);
    ResizeControls(frm);
}
