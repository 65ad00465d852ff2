#pragma once
// The parts of the console's own windows that lie wholly under other windows (the console's or not)
// or off the screen, as the X server tells them: they do not repaint until they show again.
//
// At start-up the button pages lie over the playback manager, whose playback windows move their
// progress sliders at every progress frame, and over the main desk, whose bars and texts follow
// them: painting a covered widget costs as much as painting a shown one (the widgets' painting, a
// round trip to the X server to sync the shared image, the flush), for pixels nobody sees.
//  - A window the server reports wholly covered: its repaint requests (QEvent::UpdateRequest) are
//    dropped and the window owes one. What its widgets asked to repaint stays marked in Qt's repaint
//    manager; the owed request is posted as soon as the server says that some part of the window
//    shows again (its visibility, or an expose of it), and paints all that changed meanwhile at once.
//  - A window partly covered: its child widgets that lie wholly in the covered part have their
//    updates turned off (a repaint they ask for is no work at all) and on again, with one repaint of
//    each, when a part of them shows. The covered part is worked out from the windows stacked above
//    whenever the server reports a change of any window on the screen, and laid over the widgets
//    again when one of the partly covered window's widgets moves, resizes, shows or hides.
//
// The server is asked to report a window's visibility when the window is first shown (before it is
// mapped, so that a window mapped under another hears it at once). Without an X server (offscreen,
// a Wayland session) or under a compositing window manager, which reports every window as shown,
// nothing is ever held back. Only on the user-interface thread; nothing here runs per frame but a
// look-up in a short list. The windows above a partly covered one are asked of the server as window
// work, with the engine lock let go: a busy X server never stops the light.
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QtGui/qwindowdefs.h>
#include <QAbstractNativeEventFilter>
#include <vector>

class QEvent;
class QObject;
class QWidget;

class ObscuredWindows : public QAbstractNativeEventFilter
{
public:
    // Watches the running application's windows when they are X11 windows.
    ObscuredWindows();
    ~ObscuredWindows() override;
    ObscuredWindows(const ObscuredWindows &) = delete;
    ObscuredWindows &operator=(const ObscuredWindows &) = delete;

    // Every event the application dispatches on the user-interface thread passes here first: true
    // when it is a repaint request of a wholly covered window, which then waits (the window owes it).
    // A top-level window about to be shown is made to report its visibility; a widget of a partly
    // covered window that moves, resizes, shows or hides has the covered parts laid out again.
    bool holdsBack(QObject *receiver, const QEvent *event);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    // Whether nobody sees the widget now: its window wholly covered, it lying under other windows
    // (its updates turned off here or by whoever owns it), or every part of it clipped away by its
    // parents (scrolled out of a view, beyond its window's edge). A shown widget is painted whole
    // when it comes into sight again, save in a wholly covered window, which paints what its widgets
    // asked to repaint meanwhile.
    bool outOfSight(const QWidget &widget);

private:
    enum class Seen { Shown, Partly, Covered }; // the server's three visibility states
    struct Window {
        WId id = 0;
        Seen seen = Seen::Shown;
        bool owed = false; // a repaint request was held back
    };
    Window *find(WId id);
    void reportVisibility(QWidget *window);
    // Adds events to those the window reports to this program; answers those it reported before.
    unsigned selectOn(unsigned window, unsigned events);
    void seen(WId id, Seen how);
    void forget(WId id);
    void widgetsChanged();
    void screenChanged();
    void layCovers();
    QRegion visibleRegion(const QWidget &window) const;
    void collectCovered(QWidget &parent, const QRegion &visible, std::vector<QPointer<QWidget>> &covered) const;

    void *m_connection = nullptr; // xcb_connection_t: X11 only
    unsigned m_root = 0;
    bool m_rootChangesOurs = false; // the root's word on its children was asked for here, not by Qt
    std::vector<Window> m_windows;
    // The widgets whose updates are turned off, lying wholly under other windows.
    std::vector<QPointer<QWidget>> m_covered;
    QTimer m_layCovers;
};
