/*
 * Listens to the kernel's device events on a non-blocking netlink socket and signals when a device
 * of the chosen vendor is added. start() opens the socket and hands it to a notifier, so events
 * arrive only while the thread's event loop runs. Each wake-up empties the socket, and every
 * message is judged by itself.
 */
#include "platform/UsbHotplugMonitor.h"
#include <QByteArray>
#include <QList>
#include <QSocketNotifier>
#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

UsbHotplugMonitor::UsbHotplugMonitor(uint16_t vendor, QObject *parent) : QObject(parent), m_vendor(vendor) {}

UsbHotplugMonitor::~UsbHotplugMonitor()
{
    // The notifier has no parent and watches the descriptor, so it goes before the descriptor is
    // closed.
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

bool UsbHotplugMonitor::start()
{
    if (m_fd >= 0)
        return true;
    const int fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT);
    if (fd < 0)
        return false;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = 1; // the kernel's own events
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) < 0) {
        ::close(fd);
        return false;
    }
    // Set only once the bind has worked: isRunning() stays false after a failure and start() can
    // be tried again.
    m_fd = fd;
    m_notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read);
    connect(m_notifier, &QSocketNotifier::activated, this, &UsbHotplugMonitor::readEvents);
    return true;
}

void UsbHotplugMonitor::readEvents()
{
    char buffer[8192];
    bool arrived = false;
    for (;;) {
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        // Several matching messages read in one wake-up give a single signal.
        arrived = arrived || isArrival(QByteArray(buffer, int(n)), m_vendor);
    }
    if (arrived)
        emit deviceArrived();
}

bool UsbHotplugMonitor::isArrival(const QByteArray &message, uint16_t vendor)
{
    // "add@/devices/…" then NUL-separated KEY=VALUE fields; PRODUCT is "vendor/product/release"
    // in hexadecimal without leading zeros.
    const QList<QByteArray> fields = message.split('\0');
    bool add = false, usb = false, wholeDevice = false, ourVendor = false;
    for (const QByteArray &field : fields) {
        if (field == "ACTION=add")
            add = true;
        else if (field == "SUBSYSTEM=usb")
            usb = true;
        else if (field == "DEVTYPE=usb_device")
            wholeDevice = true;
        else if (field.startsWith("PRODUCT=")) {
            bool ok = false;
            // "PRODUCT=1a/2/100" yields "1a", which is 26; comparing numbers makes the missing
            // leading zeros harmless.
            const uint vendorId = field.mid(8).split('/').value(0).toUInt(&ok, 16);
            ourVendor = ok && vendorId == vendor;
        }
    }
    return add && usb && wholeDevice && ourVendor;
}
