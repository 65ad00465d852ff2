#pragma once
// Sits in front of every event of the program and hands the mouse wheel over a hooked window to the
// window's public mouseWheel(MouseKeys, Rotation, Xpos, Ypos) before the window itself sees it. It
// also carries the device-arrival notice of the hooked windows (see modMouseWheel): its
// deviceArrived() signal is where the interfaces and MIDI devices are reconnected after a USB device
// is plugged in; whoever watches for the devices calls reportDeviceArrival(). The console keeps one
// (WindowHelpers::wheelHooks()).
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QWidget>

class QWheelEvent;

class WheelHookFilter : public QObject
{
    Q_OBJECT
public:
    explicit WheelHookFilter(QObject *parent = nullptr);

    bool hook(QWidget *window);   // false when it already is hooked
    bool unhook(QWidget *window); // false when it was not hooked
    bool isHooked(const QWidget *window) const;
    bool anyHooked() const;

    // A USB device has been plugged in: tells the listeners while any window carries the hook, once
    // however many do.
    void reportDeviceArrival();

signals:
    void deviceArrived();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *hookedAround(QWidget *receiver) const;
    bool isPropagatedCopy(QWidget *receiver, const QWheelEvent *wheel) const;
    void deliver(QWidget *hooked, const QWheelEvent *wheel);

    QList<QPointer<QWidget>> m_hooked;
    // Qt hands a wheel event the receiver ignored on to its parents as fresh copies; these tell the
    // copies from a new turn of the wheel.
    QPointer<QWidget> m_lastReceiver;
    quint64 m_lastTimestamp = 0;
    QPointF m_lastGlobal;
    QPoint m_lastAngle;
};
