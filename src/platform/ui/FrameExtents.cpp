#include "platform/ui/FrameExtents.h"
#include "platform/EngineLock.h"
#include <QApplication>
#include <QGuiApplication>
#include <QMoveEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>
#include <cstdlib>
#include <cstring>
#include <memory>

FrameExtents::FrameExtents()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    auto *c = x11->connection();
    const char name[] = "_NET_FRAME_EXTENTS";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr), &std::free);
    if (!reply || reply->atom == XCB_ATOM_NONE)
        return;
    m_connection = c;
    m_extentsAtom = reply->atom;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

bool FrameExtents::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!m_connection || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & 0x7f) == XCB_REPARENT_NOTIFY) {
        const auto *moved = reinterpret_cast<const xcb_reparent_notify_event_t *>(event);
        if (moved->parent == m_root)
            QTimer::singleShot(0, this, [this, window = unsigned(moved->window)] { mapAgainIfShown(window); });
        return false;
    }
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    if (change->atom != m_extentsAtom)
        return false;
    // Qt hears the change after this filter: the frame is read again once it has.
    QTimer::singleShot(0, this, [this, window = unsigned(change->window)] { refresh(window); });
    return false;
}

QMargins FrameExtents::marginsOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry(), inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

void FrameExtents::refresh(unsigned window)
{
    // Reading the frame asks the X server: window work, with the engine let go.
    const EngineLock::WindowWork reading;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->internalWinId() != WId(window) || !w->isVisible() || !w->windowHandle())
            continue;
        const QMargins before = marginsOf(w);
        // A move event of its own window has the widget take the frame again (what Qt does at every move
        // the server reports); the widget's own place does not change, so it hears no move.
        const QPoint at = w->windowHandle()->geometry().topLeft();
        QMoveEvent moved(at, at);
        QCoreApplication::sendEvent(w->windowHandle(), &moved);
        if (marginsOf(w) != before)
            emit reframed(w);
        return;
    }
}

void FrameExtents::mapAgainIfShown(unsigned window)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->internalWinId() != WId(window))
            continue;
        if (w->isVisible() && !w->isMinimized()) {
            // Mapping a window the manager holds changes nothing; one it let go of is asked for anew.
            auto *c = static_cast<xcb_connection_t *>(m_connection);
            xcb_map_window(c, window);
            xcb_flush(c);
        }
        return;
    }
}
