#pragma once
// Keeps what the console's windows know of their window manager's frames true.
//
// Qt takes a top-level widget's frame (the title bar and borders around it, which frameGeometry()
// and pos() include) from the window manager's _NET_FRAME_EXTENTS when the window is moved or
// resized, and keeps it until the next move or resize. A window manager busy framing many windows at
// once (a loaded machine at start-up) may set the extents after the window's last move: the widget
// then goes on as if unframed, its pos() and frameGeometry() the contents' own, and whatever places
// windows by their frames puts them a title bar off. Here the extents' change itself has the widget
// read its frame again, and those who place windows hear which window's frame changed.
//
// A window hidden and shown again in one turn (File › New hides the layout and shows it again) may be
// lost the other way: the window manager, still letting go of the hidden window when the new map
// request comes, drops the request, and the window stays off the screen though its widget is shown.
// The manager letting go of a window hands it back to the root window; a window of ours handed back
// while its widget is shown is mapped again, a fresh request the manager takes.
//
// X11 only; without an X server nothing is ever reported. User-interface thread only; nothing here
// runs per frame.
#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>

class QWidget;

class FrameExtents : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT
public:
    FrameExtents();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

    // The frame around a top-level widget's contents as the widget knows it (none before it is framed).
    static QMargins marginsOf(const QWidget *window);

signals:
    // The window's frame as its widget knows it changed (pos() and frameGeometry() with it).
    void reframed(QWidget *window);

private:
    void refresh(unsigned window);
    void mapAgainIfShown(unsigned window);

    void *m_connection = nullptr; // xcb_connection_t: X11 only
    unsigned m_extentsAtom = 0;
    unsigned m_root = 0;
};
