#pragma once
// The console's DMX output as one piece, a child of the Console: the USB driver, the interfaces'
// frame sender, the Art-Net sender, the interface search and the watch for newly plugged interfaces.
// Later subsystems find it with console.find<DmxOutput>() (the DMX input and recorder windows read
// the interfaces; the preferences window starts the search and Art-Net).
#include "core/HookRegistry.h"
#include <QObject>
#include <QPointer>
#include <memory>

class ArtNetOutput;
class Console;
class DatagramSocket;
class DeviceArrivalHandler;
class DmxUsbDriver;
class DongleUniverseStore;
class FrameSender;
class InterfaceEnumeration;
class PlaybackManager;
class UsbHotplugMonitor;

class DmxOutput : public QObject
{
    Q_OBJECT
public:
    DmxOutput(Console &console, std::unique_ptr<DmxUsbDriver> driver, std::unique_ptr<DatagramSocket> socket,
              QObject *parent = nullptr);
    ~DmxOutput() override;

    DmxUsbDriver &driver() const { return *m_driver; }
    FrameSender &sender() const { return *m_sender; }
    ArtNetOutput &artNet() const { return *m_artNet; }
    InterfaceEnumeration &enumeration() const { return *m_enumeration; }
    DeviceArrivalHandler &arrivals() const { return *m_arrivals; }
    // The kernel's device events for the interfaces' vendor; none before watchForArrivals.
    UsbHotplugMonitor *hotplug() const { return m_hotplug; }

    // Sends every frame of the manager's clock, asks it which playbacks are blind, and pauses its
    // clock while the interfaces are searched.
    void attach(PlaybackManager &manager);
    // Watches the kernel's device events for the interfaces' vendor; polls the driver without them.
    void watchForArrivals();

    // The main window's clkCarrowDmxDongle_Click.
    Q_INVOKABLE void clkCarrowDmxDongle_Click();

private:
    Console &m_console;
    std::unique_ptr<DmxUsbDriver> m_driver;
    std::unique_ptr<DongleUniverseStore> m_store;
    FrameSender *m_sender;
    ArtNetOutput *m_artNet;
    InterfaceEnumeration *m_enumeration;
    DeviceArrivalHandler *m_arrivals;
    UsbHotplugMonitor *m_hotplug = nullptr;
    QPointer<PlaybackManager> m_manager;
    HookRegistration m_frameOutput; // the sender answers the tick's FrameOutputPort
};
