#include "core/ui/WheelHookFilter.h"

#include "core/ui/MouseWheelKeys.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QWheelEvent>

WheelHookFilter::WheelHookFilter(QObject *parent) : QObject(parent)
{
    // In front of every event of the program; Qt takes the filter off again when it goes.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

bool WheelHookFilter::hook(QWidget *window)
{
    if (isHooked(window))
        return false;
    m_hooked.append(window);
    return true;
}

bool WheelHookFilter::unhook(QWidget *window)
{
    return m_hooked.removeAll(window) > 0;
}

bool WheelHookFilter::isHooked(const QWidget *window) const
{
    for (const QPointer<QWidget> &w : m_hooked) {
        if (w && w == window)
            return true;
    }
    return false;
}

bool WheelHookFilter::anyHooked() const
{
    for (const QPointer<QWidget> &w : m_hooked) {
        if (w)
            return true;
    }
    return false;
}

void WheelHookFilter::reportDeviceArrival()
{
    if (anyHooked())
        emit deviceArrived();
}

QWidget *WheelHookFilter::hookedAround(QWidget *receiver) const
{
    for (QWidget *w = receiver; w; w = w->parentWidget()) {
        if (isHooked(w))
            return w;
    }
    return nullptr;
}

bool WheelHookFilter::isPropagatedCopy(QWidget *receiver, const QWheelEvent *wheel) const
{
    return m_lastReceiver && receiver != m_lastReceiver && receiver->isAncestorOf(m_lastReceiver) &&
           wheel->timestamp() == m_lastTimestamp && wheel->globalPosition() == m_lastGlobal &&
           wheel->angleDelta() == m_lastAngle;
}

bool WheelHookFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Wheel || !watched->isWidgetType())
        return false;
    auto *receiver = static_cast<QWidget *>(watched);
    const auto *wheel = static_cast<const QWheelEvent *>(event);
    if (isPropagatedCopy(receiver, wheel))
        return false;
    m_lastReceiver = receiver;
    m_lastTimestamp = wheel->timestamp();
    m_lastGlobal = wheel->globalPosition();
    m_lastAngle = wheel->angleDelta();
    if (QWidget *hooked = hookedAround(receiver))
        deliver(hooked, wheel);
    return false; // the window's own handling always sees the wheel too
}

void WheelHookFilter::deliver(QWidget *hooked, const QWheelEvent *wheel)
{
    const int rotation = wheel->angleDelta().y();
    if (rotation == 0)
        return; // a sideways tilt is no wheel turn
    const QPoint at = wheel->globalPosition().toPoint();
    // A hooked control only ever gets the wheel while the pointer is over it, so only whole windows
    // hear about it (a control's wheel is its own business).
    if (!hooked->isWindow() || !modMouseWheel::isPointInWindow(hooked, at.x(), at.y()))
        return;
    const int keys = modMouseWheel::mouseKeysOf(wheel->buttons(), wheel->modifiers());
    QMetaObject::invokeMethod(hooked, "mouseWheel", Qt::DirectConnection, Q_ARG(int, keys), Q_ARG(int, rotation),
                              Q_ARG(int, at.x()), Q_ARG(int, at.y()));
}
