#pragma once
// A USB-to-DMX interface was plugged in: pause the frame clock, let go of the interface being served,
// give the device 4 seconds to settle (the window stays alive meanwhile), find the interfaces again
// and run the clock again. Arrivals come from the kernel's device events, or, where those cannot be
// had, from watching the number of the vendor's devices.
#include "core/FrameClockPause.h"
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

class DmxUsbDriver;
class FrameSender;
class InterfaceEnumeration;

class DeviceArrivalHandler : public QObject
{
    Q_OBJECT
public:
    static constexpr int SettleMs = 4000;
    static constexpr int PollMs = 2000;

    DeviceArrivalHandler(FrameSender &sender, InterfaceEnumeration &enumeration, QObject *parent = nullptr);

    // The master frame clock, held off from the first arrival until the search after the settling
    // wait (see InterfaceEnumeration::setClockSwitch).
    void setClockSwitch(std::function<void(bool on)> clockSwitch) { m_clockSwitch = std::move(clockSwitch); }
    void setClock(QTimer *clock)
    {
        setClockSwitch([clock](bool on) { on ? clock->start() : clock->stop(); });
    }
    // Watches the driver's device count instead of kernel events.
    void startPolling(DmxUsbDriver &driver);
    // Looks at the device count once (the polling timer's step).
    void pollDevices();

    void deviceArrived();
    // The settling wait is over.
    void settled();
    bool waiting() const { return m_settle.isActive(); }

signals:
    // An interface was plugged in (before the settling wait): the console's message hook passes the
    // news on to whoever else reconnects devices.
    void deviceNoticed();
    // The enumeration ran after an arrival: windows that list interfaces refresh.
    void interfacesRefreshed();

private:
    FrameSender &m_sender;
    InterfaceEnumeration &m_enumeration;
    std::function<void(bool on)> m_clockSwitch;
    std::optional<FrameClockPause> m_clockHold; // from the first arrival to the search
    QTimer m_settle;
    QTimer m_poll;
    DmxUsbDriver *m_driver = nullptr;
    int m_lastCount = -1;
};
