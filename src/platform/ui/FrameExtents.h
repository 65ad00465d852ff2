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

    void *m_connection = nullptr; // xcb_connection_t: X11 only
    unsigned m_extentsAtom = 0;
};
