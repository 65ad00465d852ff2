#include "platform/ui/ObscuredWindows.h"
#include "platform/EngineLock.h"
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QWidget>
#include <xcb/xcb.h>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {
// Which windows the server reports covered, as it says so (debug).
Q_LOGGING_CATEGORY(lcObscured, "calvero.obscured", QtWarningMsg)

// The covered parts are laid out again this long after a widget of a partly covered window moved:
// a run of moves costs one pass.
constexpr int WidgetsSettleMs = 50;

template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <typename Reply>
ReplyPtr<Reply> owned(Reply *reply)
{
    return ReplyPtr<Reply>(reply, &std::free);
}

xcb_connection_t *x(void *connection)
{
    return static_cast<xcb_connection_t *>(connection);
}

bool holds(const std::vector<QPointer<QWidget>> &list, const QWidget *widget)
{
    return std::any_of(list.begin(), list.end(), [widget](const QPointer<QWidget> &p) { return p == widget; });
}
} // namespace

ObscuredWindows::ObscuredWindows()
{
    m_layCovers.setSingleShot(true);
    m_layCovers.callOnTimeout([this] { layCovers(); });
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    m_connection = x11->connection();
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x(m_connection))).data;
    if (!screen)
        return;
    // Every change of the windows on the screen (a window mapped, moved, raised or gone) may change
    // what covers the console's.
    m_root = screen->root;
    m_rootChangesOurs = !(selectOn(m_root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY) & XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
}

ObscuredWindows::~ObscuredWindows() = default;

// The events a window already reports to this program (Qt's) are kept: the mask is replaced whole.
unsigned ObscuredWindows::selectOn(unsigned window, unsigned events)
{
    xcb_connection_t *c = x(m_connection);
    // Asked as a window is shown: where that holds the engine, Qt's own requests for the window wait
    // for the server as well (the console shows its windows as window work).
    const auto attributes = owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (!attributes)
        return 0;
    const uint32_t mask = attributes->your_event_mask | events;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    return attributes->your_event_mask;
}

ObscuredWindows::Window *ObscuredWindows::find(WId id)
{
    const auto at = std::find_if(m_windows.begin(), m_windows.end(), [id](const Window &w) { return w.id == id; });
    return at == m_windows.end() ? nullptr : &*at;
}

bool ObscuredWindows::holdsBack(QObject *receiver, const QEvent *event)
{
    if (!m_connection || !receiver || !receiver->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(receiver);
    switch (event->type()) {
    case QEvent::UpdateRequest:
        if (Window *w = widget->isWindow() ? find(widget->internalWinId()) : nullptr; w && w->seen == Seen::Covered) {
            w->owed = true;
            return true;
        }
        return false;
    case QEvent::Show:
        if (widget->isWindow())
            reportVisibility(widget);
        [[fallthrough]];
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        if (!widget->isWindow())
            widgetsChanged();
        return false;
    default:
        return false;
    }
}

// Asked before the window is mapped (the show event comes first), so that the server tells its
// visibility from the start.
void ObscuredWindows::reportVisibility(QWidget *window)
{
    const WId id = window->internalWinId();
    if (!id || find(id))
        return;
    selectOn(unsigned(id), XCB_EVENT_MASK_VISIBILITY_CHANGE);
    m_windows.push_back({id, Seen::Shown, false});
    qCDebug(lcObscured) << "watching" << window->metaObject()->className() << window->windowTitle() << Qt::hex << id;
}

bool ObscuredWindows::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!m_connection || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_VISIBILITY_NOTIFY) {
        const auto *visibility = reinterpret_cast<const xcb_visibility_notify_event_t *>(event);
        seen(visibility->window, visibility->state == XCB_VISIBILITY_FULLY_OBSCURED ? Seen::Covered
                                 : visibility->state == XCB_VISIBILITY_PARTIALLY_OBSCURED ? Seen::Partly
                                                                                           : Seen::Shown);
        return false;
    }
    if (type == XCB_EXPOSE) { // a part of it shows
        const WId id = reinterpret_cast<const xcb_expose_event_t *>(event)->window;
        if (const Window *w = find(id); w && w->seen == Seen::Covered)
            seen(id, Seen::Partly);
        return false;
    }
    if (type != XCB_CONFIGURE_NOTIFY && type != XCB_MAP_NOTIFY && type != XCB_UNMAP_NOTIFY &&
        type != XCB_CIRCULATE_NOTIFY && type != XCB_REPARENT_NOTIFY && type != XCB_DESTROY_NOTIFY)
        return false;
    // These share their layout: the window told (event) and the window changed (window).
    const auto *change = reinterpret_cast<const xcb_map_notify_event_t *>(event);
    if (type == XCB_DESTROY_NOTIFY)
        forget(change->window);
    screenChanged();
    // What the root tells of its children, asked for here alone, is not Qt's to hear.
    return m_rootChangesOurs && change->event == m_root && change->window != m_root;
}

bool ObscuredWindows::outOfSight(const QWidget &widget)
{
    if (!widget.updatesEnabled())
        return true;
    // The widget's rectangle clipped by each parent in turn, in the parent's coordinates.
    QRect shown = widget.rect();
    const QWidget *at = &widget;
    while (!at->isWindow()) {
        shown.translate(at->pos());
        at = at->parentWidget();
        if (!at)
            break;
        shown &= at->rect();
        if (shown.isEmpty())
            return true;
    }
    if (!m_connection || !at)
        return false;
    const Window *w = find(at->internalWinId());
    return w && w->seen == Seen::Covered;
}

void ObscuredWindows::seen(WId id, Seen how)
{
    Window *w = find(id);
    if (!w || w->seen == how)
        return;
    qCDebug(lcObscured) << Qt::hex << id << (how == Seen::Covered ? "covered" : how == Seen::Partly ? "partly covered" : "shown")
                        << (w->owed ? "(owed a repaint)" : "");
    w->seen = how;
    screenChanged();
    if (how == Seen::Covered || !w->owed)
        return;
    w->owed = false;
    // What the window's widgets asked to repaint while it was covered is still marked: one request
    // paints it all.
    if (QWidget *window = QWidget::find(id))
        QCoreApplication::postEvent(window, new QEvent(QEvent::UpdateRequest), Qt::LowEventPriority);
}

void ObscuredWindows::forget(WId id)
{
    m_windows.erase(std::remove_if(m_windows.begin(), m_windows.end(), [id](const Window &w) { return w.id == id; }),
                    m_windows.end());
}

void ObscuredWindows::screenChanged()
{
    const bool partly = std::any_of(m_windows.begin(), m_windows.end(), [](const Window &w) { return w.seen == Seen::Partly; });
    if (partly || !m_covered.empty())
        m_layCovers.start(0);
}

void ObscuredWindows::widgetsChanged()
{
    if (!m_layCovers.isActive() &&
        std::any_of(m_windows.begin(), m_windows.end(), [](const Window &w) { return w.seen == Seen::Partly; }))
        m_layCovers.start(WidgetsSettleMs);
}

// The widgets of the partly covered windows that lie wholly under other windows have their updates
// turned off; those that show again have them turned on (which repaints each once).
void ObscuredWindows::layCovers()
{
    // Window work: the server's answers (the windows above, their places) are awaited, and the
    // widgets' updates turned, with the engine lock let go.
    const EngineLock::WindowWork work;
    std::vector<QPointer<QWidget>> covered;
    for (const Window &w : m_windows) {
        QWidget *window = w.seen == Seen::Partly ? QWidget::find(w.id) : nullptr;
        if (window && window->isVisible()) {
            const QRegion visible = visibleRegion(*window);
            qCDebug(lcObscured) << Qt::hex << w.id << Qt::dec << "shows" << visible.rectCount() << "rectangles within"
                                << visible.boundingRect() << "of" << window->rect();
            collectCovered(*window, visible, covered);
        }
    }
    for (const QPointer<QWidget> &was : m_covered)
        if (was && !holds(covered, was))
            was->setUpdatesEnabled(true);
    for (const QPointer<QWidget> &now : covered)
        if (now && !holds(m_covered, now))
            now->setUpdatesEnabled(false);
    if (covered.size() != m_covered.size())
        qCDebug(lcObscured) << covered.size() << "widgets covered";
    m_covered.swap(covered);
}

void ObscuredWindows::collectCovered(QWidget &parent, const QRegion &visible, std::vector<QPointer<QWidget>> &covered) const
{
    for (QObject *child : parent.children()) {
        if (!child->isWidgetType())
            continue;
        auto *widget = static_cast<QWidget *>(child);
        if (widget->isWindow() || !widget->isVisible())
            continue;
        const QRect place(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
        if (!visible.intersects(place)) {
            // A widget whose updates someone else turned off stays theirs.
            if (widget->updatesEnabled() || holds(m_covered, widget))
                covered.emplace_back(widget);
        } else if (!(QRegion(place) - visible).isEmpty()) {
            collectCovered(*widget, visible, covered);
        }
    }
}

// The part of the window that shows, in its own coordinates: its rectangle on the screen less every
// viewable window stacked above it (above the window manager's frame holding it, where there is one).
// Where the server cannot say, all of it.
QRegion ObscuredWindows::visibleRegion(const QWidget &window) const
{
    const QRegion all(window.rect());
    if (window.devicePixelRatioF() != 1.0)
        return all;
    xcb_connection_t *c = x(m_connection);
    const auto self = xcb_window_t(window.internalWinId());
    xcb_window_t top = self;
    for (int depth = 0; depth < 16; ++depth) {
        const auto tree = owned(xcb_query_tree_reply(c, xcb_query_tree(c, top), nullptr));
        if (!tree)
            return all;
        if (tree->parent == m_root || tree->parent == XCB_NONE)
            break;
        top = tree->parent;
    }
    const auto at = owned(xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, self, m_root, 0, 0), nullptr));
    const auto stack = owned(xcb_query_tree_reply(c, xcb_query_tree(c, m_root), nullptr));
    const auto screen = owned(xcb_get_geometry_reply(c, xcb_get_geometry(c, m_root), nullptr));
    if (!at || !stack || !screen)
        return all;
    const xcb_window_t *children = xcb_query_tree_children(stack.get());
    const int count = xcb_query_tree_children_length(stack.get());
    const int below = int(std::find(children, children + count, top) - children);
    const QPoint origin(at->dst_x, at->dst_y);
    QRegion visible = all.translated(origin) & QRect(0, 0, screen->width, screen->height);
    std::vector<std::pair<xcb_get_window_attributes_cookie_t, xcb_get_geometry_cookie_t>> asked;
    for (int i = below + 1; i < count; ++i)
        asked.emplace_back(xcb_get_window_attributes(c, children[i]), xcb_get_geometry(c, children[i]));
    for (const auto &[attributesAsked, geometryAsked] : asked) {
        const auto attributes = owned(xcb_get_window_attributes_reply(c, attributesAsked, nullptr));
        const auto geometry = owned(xcb_get_geometry_reply(c, geometryAsked, nullptr));
        if (attributes && geometry && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
            attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT)
            visible -= QRect(geometry->x, geometry->y, geometry->width + 2 * geometry->border_width,
                             geometry->height + 2 * geometry->border_width);
    }
    return visible.translated(-origin);
}
