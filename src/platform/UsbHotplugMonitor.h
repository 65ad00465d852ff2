#pragma once
// Tells when a USB device of one vendor is plugged in, from the kernel's device events (a netlink
// socket watched by the event loop). Other devices, a memory stick say, are ignored.
#include <QObject>
#include <cstdint>

class QSocketNotifier;

class UsbHotplugMonitor : public QObject
{
    Q_OBJECT
public:
    explicit UsbHotplugMonitor(uint16_t vendor, QObject *parent = nullptr);
    ~UsbHotplugMonitor() override;

    // Starts listening. False when the kernel's events cannot be had (then poll instead).
    bool start();
    bool isRunning() const { return m_fd >= 0; }
    uint16_t vendor() const { return m_vendor; }

    // True when one kernel event message announces a whole USB device of this vendor being added.
    static bool isArrival(const QByteArray &message, uint16_t vendor);

signals:
    void deviceArrived();

private:
    void readEvents();

    uint16_t m_vendor;
    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};
