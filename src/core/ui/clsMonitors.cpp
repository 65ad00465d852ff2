/*
 * Turns the screens, or the records of a replaceable source, into a monitor list and answers
 * questions about windows, points and the desktop's bounds. Monitors is a snapshot that changes
 * only through Refresh within this class, while the other lookups, except monitorByKey, ask
 * m_source afresh. After a screen change the two can therefore differ until Refresh runs. Handles
 * tie a lookup's answer to its record.
 */
#include "core/ui/clsMonitors.h"

#include "core/ui/MonitorChooser.h"
#include "platform/ScreenTwips.h"
#include "core/Rounding.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

const QScreen *screenFor(const QWidget *w)
{
    if (w && w->screen())
        return w->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

clsMonitors::clsMonitors(Source source)
    : m_source(source ? std::move(source) : Source([this] { return screenMonitors(); }))
{
    // Runs in the body because the default source writes to m_seen, which is constructed after
    // m_source.
    Refresh();
}

void clsMonitors::setSource(Source source)
{
    // m_seen is kept, so going back to the real screens gives each one still present its earlier
    // handle.
    m_source = source ? std::move(source) : Source([this] { return screenMonitors(); });
    Refresh();
}

int clsMonitors::handleOf(QScreen *screen)
{
    // Handles are never reused: a screen that goes away leaves an empty slot behind.
    if (!screen)
        return 0;
    // The null check above matters here: a null screen would match the emptied slot of one that
    // went away. Handles are the position plus one, which leaves 0 free for none.
    const auto it = std::find(m_seen.begin(), m_seen.end(), screen);
    if (it != m_seen.end())
        return int(it - m_seen.begin()) + 1;
    m_seen.emplace_back(screen);
    return int(m_seen.size());
}

std::vector<clsMonitor> clsMonitors::screenMonitors()
{
    std::vector<clsMonitor> out;
    for (QScreen *s : QGuiApplication::screens()) {
        const QRect g = s->geometry();
        const QRect w = s->availableGeometry();
        clsMonitor m;
        m.handle = handleOf(s);
        m.Left = g.left();
        m.Top = g.top();
        // The right and bottom edges are exclusive, one more than QRect::right() and bottom()
        // give: a screen at 1920 that is 1280 wide ends at 3200, not 3199.
        m.Right = g.left() + g.width();
        m.Bottom = g.top() + g.height();
        m.WorkLeft = w.left();
        m.WorkTop = w.top();
        m.WorkRight = w.left() + w.width();
        m.WorkBottom = w.top() + w.height();
        m.deriveSize();
        out.push_back(m);
    }
    return out;
}

const clsMonitor *clsMonitors::monitorByKey(const QString &key) const
{
    for (const clsMonitor &m : Monitors) {
        // The key is compared as text, so "01" does not find handle 1. The pointer returned goes
        // into Monitors and is no longer valid after Refresh.
        if (QString::number(m.handle) == key)
            return &m;
    }
    return nullptr;
}

MonitorGeometry::Desktop clsMonitors::screenSizeDesktop() const
{
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? MonitorGeometry::Desktop{0, 0, s->geometry().width(), s->geometry().height()}
             : MonitorGeometry::Desktop{};
}

MonitorGeometry::Desktop clsMonitors::desktop() const
{
    return MonitorGeometry::desktopOf(m_source(), screenSizeDesktop());
}

int clsMonitors::GetMonitorFromWindow(const QWidget *hWnd, int dwFlags) const
{
    if (!hWnd)
        return 0;
    // The middle of the frame decides for a window lying across two monitors. hWnd should be a
    // top-level window, since a child's geometry is relative to its parent and not to the desktop.
    const QPoint c = hWnd->frameGeometry().center();
    return MonitorGeometry::monitorAt(m_source(), c.x(), c.y(), dwFlags);
}

int clsMonitors::GetMonitorFromXYPoint(int x, int y, int dwFlags) const
{
    return MonitorGeometry::monitorAt(m_source(), x, y, dwFlags);
}

void clsMonitors::Refresh()
{
    Monitors.clear();
    const std::vector<clsMonitor> screens = m_source();
    // Without any monitor from the source, one record of the primary screen's size stands in, its
    // work area equal to its full bounds.
    if (screens.empty()) {
        const MonitorGeometry::Desktop d = screenSizeDesktop();
        clsMonitor m;
        m.Right = m.WorkRight = d.width;
        m.Bottom = m.WorkBottom = d.height;
        m.deriveSize();
        Monitors.push_back(m);
        return;
    }
    // The probes and the lookup below use the same copy, so a handle and its record come from one
    // reading. The entries follow the order in which sweep returns the handles, not the source's.
    const auto at = [&screens](int x, int y) { return MonitorGeometry::monitorAt(screens, x, y, 0); };
    for (int handle : MonitorGeometry::sweep(desktop(), at)) {
        const auto it = std::find_if(screens.begin(), screens.end(),
                                     [handle](const clsMonitor &m) { return m.handle == handle; });
        Monitors.push_back(*it);
    }
}

bool clsMonitors::CenterFormOnMonitor(QWidget *FormToCenter, const QWidget *ReferenceForm) const
{
    if (!FormToCenter)
        return false;
    const QScreen *screen = screenFor(FormToCenter);
    // The scale of the form's own screen serves both ways: at 15 twips a pixel, a width of 800
    // pixels goes in as 12000 twips, and a left edge of 6000 twips comes back as pixel 400.
    const double sx = Twips::perPixelX(screen), sy = Twips::perPixelY(screen);
    const QSize size = FormToCenter->frameGeometry().size();
    const int widthTwips = int(roundHalfEven(size.width() * sx));
    const int heightTwips = int(roundHalfEven(size.height() * sy));

    const int handle = ReferenceForm ? GetMonitorFromWindow(ReferenceForm, MonitorGeometry::DefaultToPrimary)
                                     : GetMonitorFromXYPoint(1, 1, MonitorGeometry::DefaultToPrimary);
    MonitorGeometry::TwipPoint at;
    if (handle != 0) {
        const std::vector<clsMonitor> screens = m_source();
        const auto it = std::find_if(screens.begin(), screens.end(),
                                     [handle](const clsMonitor &m) { return m.handle == handle; });
        if (it == screens.end())
            return false; // the monitor went away meanwhile: leave the window where it is
        at = MonitorGeometry::centreOnMonitor(*it, sx, sy, widthTwips, heightTwips);
    } else {
        const MonitorGeometry::Desktop d = screenSizeDesktop();
        at = MonitorGeometry::centreOnScreen(int(roundHalfEven(d.width * sx)), int(roundHalfEven(d.height * sy)),
                                             widthTwips, heightTwips);
    }
    // move places a window by its frame's corner, which is why the size above is the frame's and
    // not the contents'.
    FormToCenter->move(int(roundHalfEven(at.left / sx)), int(roundHalfEven(at.top / sy)));
    return false;
}

int clsMonitors::ShowMonitorDialog(const QString &Prompt, const QString &Caption, QWidget *OwnerForm,
                                   MonitorChooser *chooser)
{
    return chooser ? chooser->chooseMonitor(*this, Prompt, Caption, OwnerForm) : 0;
}
