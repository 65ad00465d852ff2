#include "core/ui/WindowPlacement.h"
#include "platform/EngineLock.h"
#include "platform/ui/ConsoleApplication.h"
#include "platform/ui/PressedWindow.h"
#include "platform/ui/QtPrompter.h"
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <tuple>

namespace {
// The band a window's title and menu bar take: from its frame's top to below its menu bar.
QRect topBand(const QWidget *w)
{
    const QRect frame = w->frameGeometry();
    int bottom = w->geometry().top();
    if (const auto *window = qobject_cast<const QMainWindow *>(w); window && window->menuWidget())
        bottom += window->menuWidget()->height();
    return {frame.left(), frame.top(), frame.width(), std::max(1, bottom - frame.top())};
}

bool framed(const QWidget *w)
{
    return w && w->isVisible() && w->frameGeometry() != w->geometry();
}

// Set on a window the console maximised itself (maximise).
const char *const MaximisedHere = "calveroMaximised";

// A maximised window (the playback manager) lies behind the others across the screen: it is no
// other window to keep clear of, and it keeps the place the maximising gave it.
bool backdrop(const QWidget *w)
{
    return WindowPlacement::isMaximised(w);
}

// The frame corner a window was given before the window manager framed it. Some window managers put
// the contents, not the frame, at the corner asked for; the corner is asked for again once the
// frame is known, so that a place kept between runs does not creep down by a title bar each start.
// A window manager still busy framing may answer the first request with the place it chose itself,
// after Qt has already taken the request as done: the corner stays wanted, and is asked for again
// whenever the frame turns up elsewhere, until the window has settled (SettleTimes) or the window
// manager has refused it MaxCornerRequests times.
const char *const PendingCorner = "calveroPendingFrameCorner";
// The frame size wanted with it: the contents are sized again to it once the real frame is known,
// so that a title bar is taken from the place given rather than added below it.
const char *const PendingSize = "calveroPendingFrameSize";
// The contents' size wanted while no frame is known yet (nothing is framed before the main window
// is): a size a window was given as its contents' (one kept from an earlier run) is no frame size,
// and the frame is added to it once known. Taken for the frame size, the window would lose its
// frame's size at every start.
const char *const PendingContentsSize = "calveroPendingContentsSize";
// A size kept from an earlier run, given as the contents' size (markContentsSize): while the window
// keeps it, it is no frame size (other sizes given before the frame is known are frames guessed).
const char *const ContentsSize = "calveroContentsSize";
const char *const CornerRequests = "calveroFrameCornerRequests";
// The stopgap corner of a window with no kept place (markNoKeptPlace).
const char *const NoKeptPlace = "calveroNoKeptPlace";
// The frame a window stood at before placeOverOthers moved it, and the one it was moved to.
const char *const OwnFrame = "calveroOwnFrame";
// A button of a strip (markButton).
const char *const PlayedButton = "calveroPlayedButton";
constexpr int MaxCornerRequests = 4;
constexpr int SettleTimes[] = {200, 1000, 3000};

// Where a window's frame stands, or, while it settles, where it is going.
QRect settledFrame(const QWidget *w)
{
    const QVariant corner = w->property(PendingCorner);
    const QSize size = w->property(PendingSize).toSize();
    return corner.isValid() && size.isValid() ? QRect(corner.toPoint(), size) : w->frameGeometry();
}

bool clearOfAll(const QRect &r, const std::vector<QRect> &others)
{
    return std::none_of(others.begin(), others.end(), [&r](const QRect &o) { return o.intersects(r); });
}

// The starts worth trying for a window `length` long on the line from `first` to `last`: at either
// end, against either side of each other window, and centred on `centre`.
std::vector<int> startsToTry(int first, int last, int length, int centre, const std::vector<QRect> &others,
                             Qt::Orientation along)
{
    std::vector<int> starts{first, last + 1 - length, centre - length / 2};
    for (const QRect &o : others) {
        const int low = along == Qt::Horizontal ? o.left() : o.top();
        const int high = along == Qt::Horizontal ? o.right() : o.bottom();
        starts.insert(starts.end(), {high + 1, low - length, low, high + 1 - length});
    }
    for (int &start : starts)
        start = std::clamp(start, first, std::max(first, last + 1 - length));
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

qint64 areaOf(const QRect &r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

qint64 squaredDistance(const QPoint &a, const QPoint &b)
{
    const QPoint d = a - b;
    return qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
}

// The least frame size a window takes: its minimum size, or the least its layout asks, framed.
QSize leastFrameSize(const QWidget *window, const QMargins &margins)
{
    QSize least = window->minimumSize();
    if (window->minimumSizeHint().isValid())
        least = least.expandedTo(window->minimumSizeHint());
    return least.grownBy(margins);
}

// A place found at a smaller size, grown down and to the right towards `size` as far as the area
// and the others let it; still short, up and to the left as well (a place nearest a point below
// it is found at the foot of its room).
QRect grownClear(QRect r, const QSize &size, const QRect &area, const std::vector<QRect> &others)
{
    int bottom = std::min(area.bottom(), r.top() + size.height() - 1);
    for (const QRect &o : others)
        if (o.left() <= r.right() && o.right() >= r.left() && o.top() > r.bottom())
            bottom = std::min(bottom, o.top() - 1);
    r.setBottom(std::max(r.bottom(), bottom));
    int top = std::max(area.top(), r.bottom() + 1 - size.height());
    for (const QRect &o : others)
        if (o.left() <= r.right() && o.right() >= r.left() && o.bottom() < r.top())
            top = std::max(top, o.bottom() + 1);
    r.setTop(std::min(r.top(), top));
    int right = std::min(area.right(), r.left() + size.width() - 1);
    for (const QRect &o : others)
        if (o.top() <= r.bottom() && o.bottom() >= r.top() && o.left() > r.right())
            right = std::min(right, o.left() - 1);
    r.setRight(std::max(r.right(), right));
    int left = std::max(area.left(), r.right() + 1 - size.width());
    for (const QRect &o : others)
        if (o.top() <= r.bottom() && o.bottom() >= r.top() && o.right() < r.left())
            left = std::max(left, o.right() + 1);
    r.setLeft(std::min(r.left(), left));
    return r;
}
} // namespace

WindowPlacement::WindowPlacement(QWidget &main, QObject *parent)
    : QObject(parent), m_main(main), m_pressed(std::make_unique<PressedWindow>())
{
    qApp->installEventFilter(this);
    if (FrameExtents *frames = ConsoleApplication::frameExtents())
        connect(frames, &FrameExtents::reframed, this, &WindowPlacement::reframed);
}

WindowPlacement::~WindowPlacement()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

QRect WindowPlacement::placed(const QRect &frame, const QRect &available, const QRect &mainFrame,
                              const QSize &minimum, const QMargins &margins)
{
    const int frameW = margins.left() + margins.right(), frameH = margins.top() + margins.bottom();
    const auto within = [&](const QRect &area) {
        // Shrunk to fit, never below what the window can take.
        const int width = std::max(std::min(frame.width(), area.width()), minimum.width() + frameW);
        const int height = std::max(std::min(frame.height(), area.height()), minimum.height() + frameH);
        // The title bar stays on the screen even when the window cannot fit: the top edge wins.
        const int left = std::max(area.left(), std::min(frame.left(), area.right() + 1 - width));
        const int top = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - height));
        return QRect(left, top, width, height);
    };
    // A window clear of the strip (above it, or beside a strip that ends short of the screen's edge)
    // keeps its place; one that reaches into it goes to the free area below it.
    const QRect onScreen = within(available);
    if (mainFrame.isEmpty() || !mainFrame.intersects(onScreen))
        return onScreen;
    QRect area = available;
    if (mainFrame.intersects(available) && mainFrame.bottom() + 1 < available.bottom())
        area.setTop(std::max(available.top(), mainFrame.bottom() + 1));
    return within(area);
}

bool WindowPlacement::isPlacedWindow(const QWidget *w) const
{
    if (!w || !w->isWindow())
        return false;
    const Qt::WindowType type = w->windowType();
    if ((type != Qt::Window && type != Qt::Dialog) || backdrop(w))
        return false;
    // A frameless window that covers its whole screen (the full-screen video output) is where the
    // operator put it: the rules for reachable title bars do not apply to it.
    if (w->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        const QScreen *screen = QGuiApplication::screenAt(w->geometry().center());
        if (screen && w->geometry() == screen->geometry())
            return false;
    }
    return true;
}

QMargins WindowPlacement::frameGuess(const QWidget *window) const
{
    if (framed(window))
        return FrameExtents::marginsOf(window);
    // Not framed yet: the window manager frames it as it framed the main window.
    if (framed(&m_main) && !window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return FrameExtents::marginsOf(&m_main);
    return {};
}

// False until the window manager has framed the window or the main window: the frame a window gets
// is not known then (nor whether there is one).
bool WindowPlacement::frameKnown(const QWidget *window) const
{
    return framed(window) || framed(&m_main) || window->windowFlags().testFlag(Qt::FramelessWindowHint);
}

void WindowPlacement::markContentsSize(QWidget *window)
{
    if (window)
        window->setProperty(ContentsSize, window->size());
}

// The contents' size a window settling without a known frame wants kept (see PendingContentsSize):
// its own, while it is the one marked as the contents'.
void WindowPlacement::noteContentsSize(QWidget *window) const
{
    const bool contents = !frameKnown(window) && window->property(ContentsSize).toSize() == window->size();
    window->setProperty(PendingContentsSize, contents ? QVariant(window->size()) : QVariant());
}

// Once a frame is known, the contents' size wanted meanwhile makes the frame size wanted.
void WindowPlacement::takeContentsSize(QWidget *window) const
{
    const QVariant contents = window->property(PendingContentsSize);
    if (!contents.isValid() || !frameKnown(window))
        return;
    window->setProperty(PendingSize, contents.toSize().grownBy(frameGuess(window)));
    window->setProperty(PendingContentsSize, QVariant());
}

QRect WindowPlacement::wholeOnScreenAt(const QWidget *window, const QPoint &corner) const
{
    const QRect frame(corner, window->size().grownBy(frameGuess(window)));
    const QRect available = availableAt(window, frame.center());
    return available.isEmpty() ? frame : wholeOnScreen(frame, available);
}

QRect WindowPlacement::availableFor(const QWidget *window) const
{
    return availableAt(window, window->frameGeometry().center());
}

// The free area of the screen at `point` for `window`: below the top bar where it shows.
QRect WindowPlacement::availableAt(const QWidget *window, const QPoint &point) const
{
    const QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = m_main.screen() ? m_main.screen() : QGuiApplication::primaryScreen();
    QRect available = screen ? screen->availableGeometry() : QRect();
    if (m_topBar && window != m_topBar && m_topBar->isVisible() && available.intersects(m_topBar->frameGeometry()))
        available.setTop(std::max(available.top(), m_topBar->frameGeometry().bottom() + 1));
    return available;
}

void WindowPlacement::setTopBar(QWidget *bar)
{
    m_topBar = bar;
    addDockedAbove(bar);
}

void WindowPlacement::addStrip(QWidget *window)
{
    m_strips.emplace_back(window);
}

void WindowPlacement::setOverMain(QWidget *strip, bool over)
{
    std::erase_if(m_overMain, [strip](const QPointer<QWidget> &w) { return !w || w == strip; });
    if (over && strip)
        m_overMain.emplace_back(strip);
}

bool WindowPlacement::isOverMain(const QWidget *window) const
{
    return std::find(m_overMain.begin(), m_overMain.end(), window) != m_overMain.end();
}

bool WindowPlacement::isMaximised(const QWidget *window)
{
    return window && (window->isMaximized() || window->property(MaximisedHere).toBool());
}

void WindowPlacement::maximise(QWidget *window)
{
    if (!window || isMaximised(window))
        return;
    // The corner it was settling at is no longer wanted: asked for again, it would make the window a
    // normal one.
    endSettling(window);
    // The console fills the free area below the top bar with it: a window manager's maximising gives
    // it the whole screen, and raised by a click it would bury the top bar, whose mode buttons bring
    // the other windows back (without a window manager nothing would fill anything).
    putFrame(window, availableFor(window));
    window->setProperty(MaximisedHere, true);
    // Behind every other window, as one shown before them all.
    window->lower();
}

void WindowPlacement::addDockedAbove(QWidget *window)
{
    m_dockedAbove.emplace_back(window);
}

void WindowPlacement::setColumnHead(QWidget *window)
{
    m_columnHead = window;
}

// From the column's head down to the bottom of the free area, to the screen's right edge.
QRect WindowPlacement::column(const QRect &available) const
{
    if (!m_columnHead || !m_columnHead->isVisible() || available.isEmpty())
        return {};
    const QRect head = m_columnHead->frameGeometry();
    return {head.topLeft(), available.bottomRight()};
}

bool WindowPlacement::isDockedAbove(const QWidget *window) const
{
    return std::find(m_dockedAbove.begin(), m_dockedAbove.end(), window) != m_dockedAbove.end();
}

bool WindowPlacement::isStrip(const QWidget *window) const
{
    return window == &m_main || std::find(m_strips.begin(), m_strips.end(), window) != m_strips.end();
}

// The strips above `window` (all of them for an ordinary window) as one band from the top of the
// screen to the bottom of the lowest one shown.
QRect WindowPlacement::stripsAbove(const QWidget *window) const
{
    if (window == &m_main || !m_main.isVisible())
        return {};
    QRect band = settledFrame(&m_main);
    for (const QPointer<QWidget> &strip : m_strips) {
        if (strip == window)
            break;
        if (strip && strip->isVisible())
            band = band.united(settledFrame(strip));
    }
    return band;
}

QRect WindowPlacement::mainStrip() const
{
    return stripsAbove(nullptr);
}

void WindowPlacement::markNoKeptPlace(QWidget *window, const QPoint &stopgap)
{
    if (window)
        window->setProperty(NoKeptPlace, stopgap);
}

QRect WindowPlacement::clearPlace(const QSize &size, const QSize &least, const QRect &area,
                                  const std::vector<QRect> &others, const QPoint &near)
{
    const QSize smallest = least.boundedTo(size);
    // Whole first; else as wide, or as tall, as it asks; else at its least.
    const QSize sizes[] = {size, {size.width(), smallest.height()}, {smallest.width(), size.height()}, smallest};
    for (const QSize &tried : sizes) {
        if (tried.isEmpty() || tried.width() > area.width() || tried.height() > area.height())
            continue;
        QRect best;
        qint64 bestDistance = 0;
        for (const int x : startsToTry(area.left(), area.right(), tried.width(), near.x(), others, Qt::Horizontal))
            for (const int y : startsToTry(area.top(), area.bottom(), tried.height(), near.y(), others, Qt::Vertical)) {
                const QRect r(QPoint(x, y), tried);
                if (!clearOfAll(r, others))
                    continue;
                const qint64 distance = squaredDistance(r.center(), near);
                if (best.isNull() || distance < bestDistance) {
                    best = r;
                    bestDistance = distance;
                }
            }
        if (!best.isNull())
            return tried == size ? best : grownClear(best, size, area, others);
    }
    return {};
}

// The frames of the other windows shown, where they stand or, while they settle, where they go.
std::vector<QRect> WindowPlacement::othersShown(const QWidget *window) const
{
    std::vector<QRect> frames;
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w != window && w->isVisible() && !backdrop(w) && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
            frames.push_back(settledFrame(w));
    }
    // The tools of a window behind the others (the playback windows in the maximised manager) are
    // windows to keep clear of as much as the others are.
    for (const QPointer<QWidget> &t : m_tools)
        if (t && t->isVisible() && t->window() != window && backdrop(t->window()))
            if (const QRect shown = QRect(t->mapToGlobal(QPoint(0, 0)), t->size()) & t->window()->geometry(); !shown.isEmpty())
                frames.push_back(shown);
    return frames;
}

std::array<int, 3> WindowPlacement::topsBelowOthers(const QWidget *window, const QRect &available) const
{
    int docked = available.top();
    for (const QPointer<QWidget> &w : m_dockedAbove)
        if (w && w != window && w != m_topBar && w->isVisible())
            docked = std::max(docked, w->frameGeometry().bottom() + 1);
    const QRect strips = stripsAbove(window);
    const int belowStrips = strips.isEmpty() ? available.top() : strips.bottom() + 1;
    const int belowMain = m_main.isVisible() && window != &m_main ? settledFrame(&m_main).bottom() + 1 : available.top();
    return {belowStrips, belowMain, docked};
}

void WindowPlacement::placeWithoutKeptPlace(QWidget *window)
{
    const QRect available = availableFor(window);
    if (available.isEmpty())
        return;
    const QMargins margins = frameGuess(window);
    const QSize size = window->size().grownBy(margins);
    // Room clear of every window shown, near the one it was raised from (the window last clicked,
    // which without a window manager a click does not make the active one; else the active one, the
    // menu's main window), shrunk to no less than half its size: a sliver between two windows is no
    // room.
    const QWidget *raiser = m_pressed->window();
    if (!raiser || raiser == window)
        raiser = QApplication::activeWindow();
    if (!raiser || raiser == window || !raiser->isVisible())
        raiser = m_main.isVisible() ? &m_main : nullptr;
    const QPoint near = raiser ? settledFrame(raiser).center() : available.center();
    const QSize leastRoom = leastFrameSize(window, margins).expandedTo(size / 2);
    if (const QRect room = clearPlace(size, leastRoom, available, othersShown(window), near); !room.isEmpty()) {
        putFrame(window, room);
        return;
    }
    // The tops tried, lowest first, then below the top bar (where the free area begins).
    const std::array<int, 3> tops = topsBelowOthers(window, available);
    const int docked = tops.back();
    const auto roomBelow = [&](int top) { return top >= available.top() ? available.bottom() + 1 - top : 0; };
    int top = available.top();
    bool found = false;
    // The highest top where it shows whole; else, shrunk as far as it can be, below the palette.
    for (const int candidate : tops)
        if (!found && roomBelow(candidate) >= size.height()) {
            top = candidate;
            found = true;
        }
    const QSize least = leastFrameSize(window, margins);
    if (!found && roomBelow(docked) >= least.height())
        top = docked;
    const QRect area(available.left(), top, available.width(), available.bottom() + 1 - top);
    const QRect wanted(area.left() + (area.width() - size.width()) / 2,
                       area.top() + std::max(0, area.height() - size.height()) / 2, size.width(), size.height());
    putFrame(window, placed(wanted, area, QRect(), least.shrunkBy(margins), margins));
}

QRect WindowPlacement::leastCovering(const QSize &size, const QSize &least, const QRect &area,
                                     const std::vector<QRect> &others, const std::vector<QRect> &tools,
                                     const QPoint &near)
{
    const QSize whole = size.boundedTo(area.size());
    const QSize smallest = least.boundedTo(whole);
    if (smallest.isEmpty())
        return {};
    std::vector<QRect> edges = others;
    edges.insert(edges.end(), tools.begin(), tools.end());
    // The tops worth trying: the area's, against either side of each window and tool, and centred on
    // `near`; a window below a tool may be cut short by the next one down, so no top is held back
    // for the whole height.
    std::vector<int> tops{area.top(), near.y() - whole.height() / 2};
    for (const QRect &e : edges)
        tops.insert(tops.end(), {e.bottom() + 1, e.top(), e.top() - whole.height()});
    for (int &top : tops)
        top = std::clamp(top, area.top(), area.bottom() + 1 - smallest.height());
    std::sort(tops.begin(), tops.end());
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
    // Whole first; then over the fewest windows, then with the least share of it over them; then
    // nearest across, as tall as it can be there, nearest down.
    using Score = std::tuple<bool, int, double, int, int, int>;
    QRect best;
    Score bestScore{};
    for (const int width : {whole.width(), smallest.width()}) {
        for (const int x : startsToTry(area.left(), area.right(), width, near.x(), edges, Qt::Horizontal))
            for (const int y : tops) {
                // As tall as it asks, down to the first tool below it.
                int bottom = std::min(area.bottom(), y + whole.height() - 1);
                for (const QRect &t : tools)
                    if (t.left() < x + width && t.right() >= x && t.bottom() >= y)
                        bottom = std::min(bottom, t.top() - 1);
                const QRect r(x, y, width, bottom + 1 - y);
                if (r.height() < smallest.height() || std::find(others.begin(), others.end(), r) != others.end())
                    continue;
                int windows = 0;
                qint64 covered = 0;
                for (const QRect &o : others)
                    if (const qint64 a = areaOf(o & r); a > 0) {
                        ++windows;
                        covered += a;
                    }
                const Score score{r.size() != whole, windows, double(covered) / double(areaOf(r)),
                                  std::abs(r.center().x() - near.x()), -r.height(), std::abs(r.center().y() - near.y())};
                if (best.isNull() || score < bestScore) {
                    best = r;
                    bestScore = score;
                }
            }
        if (!best.isNull())
            return best;
    }
    return {};
}

// What a window placed over the others keeps free of each: its title and menu bars and the tools
// registered for it; all of a window kept on top, which would lie over the one placed.
std::vector<QRect> WindowPlacement::toolsShown(const QWidget *window) const
{
    std::vector<QRect> tools;
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w == window || !w->isVisible() || backdrop(w) || !(type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
            continue;
        tools.push_back(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? settledFrame(w) : topBand(w));
    }
    // As far as their window shows them: a tab row may reach past the window's edge.
    for (const QPointer<QWidget> &t : m_tools)
        if (t && t->isVisible() && t->window() != window)
            if (const QRect shown = QRect(t->mapToGlobal(QPoint(0, 0)), t->size()) & t->window()->geometry(); !shown.isEmpty())
                tools.push_back(shown);
    return tools;
}

// The free area below the main window, where it leaves room for `leastHeight`; else all of it.
QRect WindowPlacement::areaBelowMain(const QWidget *window, const QRect &available, int leastHeight) const
{
    QRect area = available;
    if (window == &m_main || !m_main.isVisible())
        return area;
    const QRect mainFrame = settledFrame(&m_main);
    if (mainFrame.intersects(available) && available.bottom() - mainFrame.bottom() >= leastHeight)
        area.setTop(std::max(available.top(), mainFrame.bottom() + 1));
    return area;
}

void WindowPlacement::addTools(QWidget *tools)
{
    // The playback windows are built again with each show: those gone leave their entries behind.
    std::erase_if(m_tools, [](const QPointer<QWidget> &t) { return !t; });
    m_tools.emplace_back(tools);
}

void WindowPlacement::markButton(QWidget *button)
{
    if (button)
        button->setProperty(PlayedButton, true);
}

// The buttons of the strips shown, as far as their window shows them.
std::vector<QRect> WindowPlacement::buttonsShown() const
{
    std::vector<QRect> buttons;
    for (const QPointer<QWidget> &strip : m_strips) {
        if (!strip || !strip->isVisible())
            continue;
        for (const QWidget *b : strip->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (b->isVisible() && b->property(PlayedButton).toBool())
                if (const QRect shown = QRect(b->mapToGlobal(QPoint(0, 0)), b->size()) & strip->geometry(); !shown.isEmpty())
                    buttons.push_back(shown);
    }
    return buttons;
}

void WindowPlacement::addToolWindow(QWidget *window, const std::vector<QWidget *> &keepFree)
{
    // A window made afresh at each opening (the wizard) leaves only its gone entries behind.
    std::erase_if(m_toolWindows, [window](const ToolWindow &t) { return !t.window || t.window == window; });
    m_toolWindows.push_back({window, {keepFree.begin(), keepFree.end()}});
}

bool WindowPlacement::isToolWindow(const QWidget *window) const
{
    return std::any_of(m_toolWindows.begin(), m_toolWindows.end(),
                       [window](const ToolWindow &t) { return t.window == window; });
}

void WindowPlacement::placeToolWindow(QWidget *window)
{
    if (!window || !window->isVisible())
        return;
    const QRect available = availableFor(window);
    if (available.isEmpty())
        return;
    const QRect frame = settledFrame(window);
    const std::vector<QRect> others = othersShown(window);
    // Free room near where it stood, no smaller than half its own size (not the size it was given
    // last time, to which it grows back where there is room): a sliver between two windows is no room.
    const QSize size = ownFrame(window, frame).size();
    if (available.contains(frame) && clearOfAll(frame, others) && frame.size() == size)
        return;
    const QSize least = leastFrameSize(window, frameGuess(window)).expandedTo(size / 2);
    QRect place = clearPlace(size, least, available, others, frame.center());
    if (place.isEmpty()) {
        // None: over the others where the operator loses the least. Never over another tool window
        // or one kept on top; where it can, over no title, menus or tools either, nor a button.
        std::vector<QRect> kept;
        for (const ToolWindow &other : m_toolWindows) {
            if (other.window && other.window != window && other.window->isVisible())
                kept.push_back(settledFrame(other.window));
            if (other.window == window)
                for (const QPointer<QWidget> &free : other.keepFree)
                    if (free && free->isVisible())
                        kept.push_back(settledFrame(free));
        }
        for (const QWidget *w : QApplication::topLevelWidgets())
            if (w != window && w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                kept.push_back(settledFrame(w));
        std::vector<QRect> tools = toolsShown(window);
        tools.insert(tools.end(), kept.begin(), kept.end());
        std::vector<QRect> toolsAndButtons = tools;
        const std::vector<QRect> buttons = buttonsShown();
        toolsAndButtons.insert(toolsAndButtons.end(), buttons.begin(), buttons.end());
        // Below the others where that leaves room for its least size: the strips, the main window,
        // the windows docked above it (the palette in programming mode, which it leaves free).
        QRect below = available;
        for (const int top : topsBelowOthers(window, available))
            if (available.bottom() + 1 - top >= least.height()) {
                below.setTop(std::max(available.top(), top));
                break;
            }
        // Where it stands already meets the rules (its place kept from an earlier opening): it stays.
        const bool onAnother = std::find(others.begin(), others.end(), frame) != others.end();
        for (const std::vector<QRect> *keptFree : {&toolsAndButtons, &tools, &kept}) {
            if (below.contains(frame) && !onAnother && clearOfAll(frame, *keptFree))
                return;
            place = leastCovering(size, least, below, others, *keptFree, frame.center());
            if (!place.isEmpty())
                break;
        }
    }
    if (place.isEmpty() || place == frame)
        return;
    putFrame(window, place);
    window->setProperty(OwnFrame, QVariantList{QRect(frame.topLeft(), size), place});
}

void WindowPlacement::placeOverOthers(QWidget *window, const QRect &stood)
{
    if (!window || !window->isVisible() || !isPlacedWindow(window))
        return;
    const QRect available = availableFor(window);
    if (available.isEmpty())
        return;
    const QRect frame = settledFrame(window);
    const std::vector<QRect> others = othersShown(window), tools = toolsShown(window);
    if (clearOfAll(frame, tools) && std::find(others.begin(), others.end(), frame) == others.end())
        return;
    // At its own size (not the one it was given over the others last time), near where it stood.
    const QRect wanted = stood.isValid() ? stood : frame;
    const QRect own = ownFrame(window, wanted);
    // No less than half its size: a layout squeezed into a sliver shows nothing.
    const QSize least = leastFrameSize(window, frameGuess(window)).expandedTo(own.size() / 2);
    const QRect place = overOthers(own.size(), least, available, areaBelowMain(window, available, least.height()),
                                   stripsAbove(window), others, tools, wanted.center());
    if (place.isEmpty() || place == frame)
        return;
    putFrame(window, place);
    window->setProperty(OwnFrame, QVariantList{own, place});
}

QRect WindowPlacement::overOthers(const QSize &size, const QSize &least, const QRect &available, const QRect &belowMain,
                                  const QRect &strips, const std::vector<QRect> &others,
                                  const std::vector<QRect> &tools, const QPoint &near)
{
    // Free room anywhere, yet clear of the band the strips span, which the rules would push it out of; only where it holds the window
    // whole: a palette squeezed into the corner above the fixture list is a stamp that scrolls.
    std::vector<QRect> taken = others;
    taken.push_back(strips);
    if (const QRect room = clearPlace(size, size, available, taken, near); !room.isEmpty())
        return room;
    return leastCovering(size, least, belowMain, others, tools, near);
}

QRect WindowPlacement::ownFrame(const QWidget *window) const
{
    return window ? ownFrame(window, window->frameGeometry()) : QRect();
}

// `stands`: where the window stands now.
QRect WindowPlacement::ownFrame(const QWidget *window, const QRect &stands)
{
    // A window manager framing the window may nudge it by a border's pixel: that is no operator's
    // move, and the window still stands where it was put.
    constexpr int NudgePixels = 2;
    const QVariantList kept = window->property(OwnFrame).toList();
    if (kept.size() == 2 && (stands.topLeft() - kept[1].toRect().topLeft()).manhattanLength() <= NudgePixels)
        return kept[0].toRect();
    return stands;
}

void WindowPlacement::keepReachable(QWidget *window, bool opening)
{
    const QRect available = availableFor(window);
    if (!isPlacedWindow(window) || available.isEmpty())
        return;
    const QMargins margins = frameGuess(window);
    takeContentsSize(window);
    // pos() is the frame's corner once framed, and the corner asked for until then; while the window
    // settles, the corner wanted, wherever the window manager has put the frame meanwhile.
    const QVariant pending = window->property(PendingCorner);
    const QSize pendingSize = window->property(PendingSize).toSize();
    const QRect frame(pending.isValid() ? pending.toPoint() : window->pos(),
                      pending.isValid() && pendingSize.isValid() ? pendingSize : window->size().grownBy(margins));
    // The strip itself keeps its size (start-up sizes it to the screen) and only has to keep its
    // title bar on the screen.
    const bool isMain = window == &m_main;
    QRect wanted = frame;
    // A prompt (modal, or one that waits without blocking, such as the question before a new show)
    // opens over the window that asked, strip or not: it only keeps clear of the title and menu bars
    // (below, as it opens) and on the screen.
    const bool prompt = window->windowModality() != Qt::NonModal || window->testAttribute(Qt::WA_ShowModal)
                        || QtPrompter::isPrompt(*window);
    // A tool window has its own place beside the others (placeToolWindow), over a strip where the
    // screen has no other room.
    // A strip the mode puts over the main window (the button pages in playback mode) stands there.
    QRect strip = isDockedAbove(window) || prompt || isToolWindow(window) || isOverMain(window) ? QRect()
                                                                                                : stripsAbove(window);
    const QSize minimum = isMain ? wanted.size().shrunkBy(margins) : window->minimumSize();
    // A window that does not fit below every strip rises over the lower strips rather than leave the
    // screen at the bottom or be squeezed into a sliver; the main window's own strip stays free while
    // the room below it holds the window's smallest size, and only a window taller than that covers
    // it too.
    const int neededHeight = minimum.height() + margins.top() + margins.bottom();
    if (!isMain && !strip.isEmpty() && available.bottom() - strip.bottom() < std::max(neededHeight, wanted.height())) {
        strip = m_main.isVisible() ? settledFrame(&m_main) : QRect();
        if (!strip.isEmpty() && available.bottom() - strip.bottom() < neededHeight) {
            // A strip below the main window takes the room it is given: with too little (the button
            // pages under a main window low on a small screen), its smallest size at the foot of the
            // screen, covering as little of the main window as it can.
            if (isStrip(window))
                wanted = QRect(wanted.left(), available.bottom() + 1 - neededHeight, wanted.width(), neededHeight);
            else
                wanted = aboveMainsMenus(wanted, strip, available);
            strip = QRect();
        }
    }
    QRect target = placed(wanted, available, strip, minimum, margins);
    // A prompt moves below the others' title bars only where it still shows whole: a file dialog cut
    // down to its least size between the bars and the foot of a small screen hides the files.
    if (opening && !isStrip(window) && !isDockedAbove(window))
        target = clearOfOthers(window, target, available, prompt ? target.size() : minimum.grownBy(margins));
    // Until the window has settled, the place wanted is the one asked of the window manager again.
    const bool settling = !framed(window) || window->property(PendingCorner).isValid();
    if (settling && !window->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        window->setProperty(PendingCorner, target.topLeft());
        window->setProperty(PendingSize, target.size());
        noteContentsSize(window);
    }
    if (target == frame)
        return;
    window->resize(target.size().shrunkBy(margins));
    // move() places the frame's corner.
    window->move(target.topLeft());
}

// A window with too little room below the main window (a tool kept on top, when programming mode
// puts the main window low on a small screen) would stay over the main window's title and menus:
// where the room above the main window holds it, it rises there instead, over the windows docked
// above (the palette). `mainFrame`: the main window's frame as the strips take it.
QRect WindowPlacement::aboveMainsMenus(const QRect &wanted, const QRect &mainFrame, const QRect &available) const
{
    const QRect band(mainFrame.left(), mainFrame.top(), mainFrame.width(), topBand(&m_main).height());
    if (!wanted.intersects(band) || mainFrame.top() - available.top() < wanted.height())
        return wanted;
    return wanted.translated(0, mainFrame.top() - 1 - wanted.bottom());
}

// A window that opens over the others keeps their title and menu bars free: it moves down below
// each band it would cover, as far as the screen lets it. The windows open already are not moved.
QRect WindowPlacement::clearOfOthers(const QWidget *window, QRect target, const QRect &available,
                                     const QSize &minimum) const
{
    const QRect wanted = target;
    for (bool moved = true; moved;) {
        moved = false;
        for (QWidget *other : QApplication::topLevelWidgets()) {
            if (other == window || !other->isVisible() || !isPlacedWindow(other) || isDockedAbove(other))
                continue;
            const QRect band = topBand(other);
            if (target.intersects(band)) {
                target.moveTop(band.bottom() + 1);
                moved = true;
            }
        }
        if (target.bottom() > available.bottom())
            target.setBottom(available.bottom());
        if (target.height() < std::max(minimum.height(), 1) || target.top() > available.bottom())
            return wanted; // no room below them: the place it asked for
    }
    return target;
}

// Once framed, the window gets the corner it was meant to have, then the rules with its real frame.
// The corner stays wanted while the window settles: see PendingCorner.
void WindowPlacement::settleFramed(QWidget *window)
{
    const QVariant corner = window->property(PendingCorner);
    if (!corner.isValid() || !framed(window))
        return;
    if (backdrop(window)) {
        endSettling(window);
        return;
    }
    takeContentsSize(window);
    const QSize size = window->property(PendingSize).toSize();
    const bool resized = size.isValid() && window->frameGeometry().size() != size;
    if (window->frameGeometry().topLeft() != corner.toPoint() || resized) {
        const int requests = window->property(CornerRequests).toInt();
        if (requests >= MaxCornerRequests) {
            endSettling(window);
            return;
        }
        window->setProperty(CornerRequests, requests + 1);
        if (resized)
            window->resize(size.shrunkBy(FrameExtents::marginsOf(window)));
        window->move(corner.toPoint());
    }
    keepReachable(window);
}

// last: the window has settled once this has run, if it is framed by then.
void WindowPlacement::settleLater(QWidget *window, int ms, bool last)
{
    QTimer::singleShot(ms, window, [this, w = QPointer<QWidget>(window), last] {
        if (!w || !w->isVisible())
            return;
        const EngineLock::WindowWork placing;
        settleFramed(w);
        keepReachable(w);
        if (last && framed(w))
            endSettling(w);
    });
}

// The window manager's frame came after the window's last move (a busy start): until now the window
// was taken for unframed, its corner for its contents' and its requests for the corner made on that
// guess. A window still settling asks for its corner and size afresh with the frame it has, and
// settles a while later; the others keep to the rules with it; strips changed the room below them.
void WindowPlacement::reframed(QWidget *window)
{
    if (!window || !window->isVisible())
        return;
    const EngineLock::WindowWork placing;
    if (window->property(PendingCorner).isValid()) {
        window->setProperty(CornerRequests, QVariant());
        settleFramed(window);
        settleLater(window, SettleTimes[1], true);
    } else {
        keepReachable(window);
    }
    if (isStrip(window) || window == m_columnHead)
        recheckAll();
}

// The others are kept clear of the strips once things settle: a run of changes costs one pass.
void WindowPlacement::recheckAll()
{
    if (m_recheckQueued)
        return;
    m_recheckQueued = true;
    QTimer::singleShot(0, this, &WindowPlacement::keepAllReachable);
}

// From here on the window is where the operator or the window manager puts it.
void WindowPlacement::endSettling(QWidget *window)
{
    window->setProperty(PendingCorner, QVariant());
    window->setProperty(PendingSize, QVariant());
    window->setProperty(PendingContentsSize, QVariant());
    window->setProperty(ContentsSize, QVariant());
    window->setProperty(CornerRequests, QVariant());
}

void WindowPlacement::putFrame(QWidget *window, const QRect &frame) const
{
    if (!window)
        return;
    const QMargins margins = frameGuess(window);
    window->setProperty(ContentsSize, QVariant());
    window->resize(frame.size().shrunkBy(margins));
    window->move(frame.topLeft());
    // A window the window manager has not framed yet settles at this corner, not the one it opened at.
    if (window->property(PendingCorner).isValid()) {
        window->setProperty(PendingCorner, frame.topLeft());
        window->setProperty(PendingSize, frame.size());
        window->setProperty(PendingContentsSize, QVariant());
    }
}

void WindowPlacement::tileBelowMain(QWidget *left, QWidget *right)
{
    const QRect available = availableFor(&m_main);
    const QRect strip = mainStrip();
    QRect area = available;
    if (!strip.isEmpty())
        area.setTop(std::max(available.top(), strip.bottom() + 1));
    const int half = area.width() / 2;
    putFrame(left, QRect(area.left(), area.top(), half, area.height()));
    putFrame(right, QRect(area.left() + half, area.top(), area.width() - half, area.height()));
}

bool WindowPlacement::coveredByStrips(const QWidget *window) const
{
    const QRect band = stripsAbove(window);
    return window && !band.isEmpty() && window->frameGeometry().intersects(band);
}

bool WindowPlacement::placeInColumn(QWidget *window)
{
    const QRect available = availableFor(&m_main);
    const QRect area = column(available);
    if (!window || area.isEmpty())
        return false;
    int top = m_columnHead->frameGeometry().bottom() + 1;
    // Level with the strips below the main window, as the head is level with the main window.
    if (m_main.isVisible())
        top = std::max(top, m_main.frameGeometry().bottom() + 1);
    if (top + window->minimumHeight() > available.bottom())
        return false;
    putFrame(window, QRect(QPoint(area.left(), top), area.bottomRight()));
    return true;
}

void WindowPlacement::keepAllReachable()
{
    // Placing windows is window work: frame sizes, layouts' least sizes, moves; no engine.
    const EngineLock::WindowWork placing;
    m_recheckQueued = false;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            keepReachable(w);
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Move || type == QEvent::Resize) && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow() && window->property(PendingCorner).isValid()) {
            // A move the program made is the corner it wants now; one the window manager made is
            // answered with the corner wanted.
            if (type == QEvent::Move && !event->spontaneous()) {
                window->setProperty(PendingCorner, window->pos());
            } else if (type == QEvent::Resize && !event->spontaneous()) {
                window->setProperty(PendingSize, window->size().grownBy(frameGuess(window)));
                noteContentsSize(window);
            } else {
                settleFramed(window);
            }
        }
    }
    // A strip or the column's head moved, grew or was framed: the others are kept clear of it once
    // things settle.
    const bool stripChanged = type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show;
    const auto *changed = watched->isWidgetType() ? static_cast<QWidget *>(watched) : nullptr;
    if (stripChanged && changed && (isStrip(changed) || changed == m_columnHead) && changed->isVisible())
        recheckAll();
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        // A show takes the engine for the window's own handler; finding the window its place (its
        // layout's least size asks every child, a list of thousands of entries too) does without.
        const EngineLock::WindowWork placing;
        if (const QVariant stopgap = window->property(NoKeptPlace); stopgap.isValid() && window->isWindow()) {
            window->setProperty(NoKeptPlace, QVariant());
            if (window->pos() == stopgap.toPoint())
                placeWithoutKeptPlace(window);
        }
        if (isPlacedWindow(window))
            keepReachable(window, true);
        if (isToolWindow(window))
            placeToolWindow(window);
        if (isPlacedWindow(window)) {
            // A window that opens while a modal prompt waits (a start-up window during the first
            // start's show file dialog) stays under the prompt: without a window manager the newest
            // window would lie over it and hide what the operator has to answer.
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window && !window->isModal())
                QTimer::singleShot(0, modal, [modal] { modal->raise(); });
            // Again when the window manager has framed it, which may take a while on a busy start.
            for (const int ms : SettleTimes)
                settleLater(window, ms, ms == SettleTimes[2]);
        }
    }
    return QObject::eventFilter(watched, event);
}

