/*
 * Carries a device arrival through to a new interface search. A poll that finds more devices, or
 * an outside signal, leads to deviceArrived, which holds the clock, drops the current interface
 * and starts the settling timer; its timeout runs settled, which searches and announces the
 * result.
 */
#include "engine/DeviceArrivalHandler.h"
#include <utility>
#include "engine/FrameSender.h"
#include "engine/InterfaceEnumeration.h"
#include "engine/clsCarrowDongle.h"
#include "platform/DmxUsbDriver.h"

DeviceArrivalHandler::DeviceArrivalHandler(FrameSender &sender, InterfaceEnumeration &enumeration, QObject *parent)
    : QObject(parent), m_sender(sender), m_enumeration(enumeration)
{
    setObjectName(QStringLiteral("deviceArrivalHandler"));
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleMs);
    connect(&m_settle, &QTimer::timeout, this, &DeviceArrivalHandler::settled);
    m_poll.setInterval(PollMs);
    connect(&m_poll, &QTimer::timeout, this, &DeviceArrivalHandler::pollDevices);
}

void DeviceArrivalHandler::startPolling(DmxUsbDriver &driver)
{
    m_driver = &driver;
    m_lastCount = -1;
    pollDevices();
    m_poll.start();
}

void DeviceArrivalHandler::pollDevices()
{
    if (!m_driver)
        return;
    int count = 0;
    // A failed count leaves m_lastCount alone, so the next good one is compared with the last good
    // one.
    if (m_driver->deviceCount(&count) != DmxUsbDriver::Ok)
        return;
    // -1 means nothing counted yet: devices present at the start are no arrival. Counts of 2, 2, 3
    // signal once, at the third.
    const bool more = m_lastCount >= 0 && count > m_lastCount;
    m_lastCount = count;
    if (more)
        deviceArrived();
}

void DeviceArrivalHandler::deviceArrived()
{
    emit deviceNoticed();
    if (!m_clockHold)
        m_clockHold.emplace(m_clockSwitch);
    m_sender.currentDmxClass.reset();
    // Several devices plugged at once settle together: the wait starts again with each.
    m_settle.start();
}

void DeviceArrivalHandler::settled()
{
    m_settle.stop();
    // Held to the end of the search, and let go however it ends.
    const std::optional<FrameClockPause> hold = std::exchange(m_clockHold, std::nullopt);
    // The local hold lasts until this method returns, so directly connected slots of
    // interfacesRefreshed still run with the clock held.
    m_enumeration.clkCarrowDmxDongle_Click();
    emit interfacesRefreshed();
}
