#include "platform/FtdiDmxUsbDriver.h"
#include "platform/FtdiEepromUserArea.h"
#include <QElapsedTimer>
#include <algorithm>
#include <ftdi.h>

struct FtdiDmxUsbDriver::Device {
    ftdi_context *context = nullptr;
    std::mutex io;
    uint32_t readTimeoutMs = 100;
    ~Device()
    {
        if (context) {
            ftdi_usb_close(context);
            ftdi_free(context);
        }
    }
};

namespace {
// libftdi's list of every device of the vendor, freed on scope exit.
struct DeviceList {
    ftdi_device_list *head = nullptr;
    int count = 0;
    explicit DeviceList(ftdi_context *context)
    {
        // Vendor and product 0: the library's own list of the vendor's chip product ids.
        count = ftdi_usb_find_all(context, &head, 0, 0);
    }
    ~DeviceList() { ftdi_list_free(&head); }
};

// The chip types whose EEPROM layout the user-area rules know; the newer X series keeps its
// configuration elsewhere.
bool userAreaKnown(const ftdi_context *context)
{
    return context->type != TYPE_230X;
}
} // namespace

FtdiDmxUsbDriver::FtdiDmxUsbDriver() = default;
FtdiDmxUsbDriver::~FtdiDmxUsbDriver() = default;

std::shared_ptr<FtdiDmxUsbDriver::Device> FtdiDmxUsbDriver::device(Handle handle)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_devices.find(handle);
    return it == m_devices.end() ? nullptr : it->second;
}

FtdiDmxUsbDriver::Handle FtdiDmxUsbDriver::adopt(ftdi_context *context)
{
    auto entry = std::make_shared<Device>();
    entry->context = context;
    std::lock_guard lock(m_mutex);
    const Handle handle = m_nextHandle++;
    m_devices[handle] = entry;
    return handle;
}

int FtdiDmxUsbDriver::deviceCount(int *count)
{
    ftdi_context *context = ftdi_new();
    if (!context)
        return InsufficientResources;
    int found = 0;
    {
        DeviceList list(context);
        found = list.count;
    }
    ftdi_free(context);
    if (found < 0)
        return OtherError;
    *count = found;
    return Ok;
}

int FtdiDmxUsbDriver::open(int index, Handle *handle)
{
    if (index < 0)
        return DeviceNotFound;
    ftdi_context *context = ftdi_new();
    if (!context)
        return InsufficientResources;
    int status = DeviceNotFound;
    {
        DeviceList list(context);
        int position = 0;
        for (ftdi_device_list *item = list.head; item; item = item->next) {
            if (position++ != index)
                continue;
            // A device that is present but cannot be claimed (held by another program, or no access
            // rights) is "not opened", which the enumeration retries a bounded number of times.
            status = ftdi_usb_open_dev(context, item->dev) == 0 ? Ok : DeviceNotOpened;
            break;
        }
    }
    if (status != Ok) {
        ftdi_free(context);
        return status;
    }
    *handle = adopt(context);
    return Ok;
}

int FtdiDmxUsbDriver::setTimeouts(Handle handle, uint32_t readMs, uint32_t writeMs)
{
    auto d = device(handle);
    if (!d)
        return InvalidHandle;
    std::lock_guard lock(d->io);
    d->readTimeoutMs = readMs;
    d->context->usb_read_timeout = int(readMs);
    d->context->usb_write_timeout = int(writeMs);
    return Ok;
}

int FtdiDmxUsbDriver::purge(Handle handle, uint32_t mask)
{
    auto d = device(handle);
    if (!d)
        return InvalidHandle;
    std::lock_guard lock(d->io);
    int result = 0;
    if ((mask & PurgeRx) && (mask & PurgeTx))
        result = ftdi_tcioflush(d->context);
    else if (mask & PurgeRx)
        result = ftdi_tciflush(d->context);
    else if (mask & PurgeTx)
        result = ftdi_tcoflush(d->context);
    return result < 0 ? IoError : Ok;
}

int FtdiDmxUsbDriver::write(Handle handle, const uint8_t *data, uint32_t count, uint32_t *written)
{
    auto d = device(handle);
    *written = 0;
    if (!d)
        return InvalidHandle;
    std::lock_guard lock(d->io);
    const int result = ftdi_write_data(d->context, data, int(count));
    if (result < 0)
        return IoError;
    *written = uint32_t(result);
    return Ok;
}

int FtdiDmxUsbDriver::read(Handle handle, uint8_t *buffer, uint32_t count, uint32_t *got)
{
    auto d = device(handle);
    *got = 0;
    if (!d)
        return InvalidHandle;
    std::lock_guard lock(d->io);
    // libftdi returns at once with nothing when the chip has nothing; the console expects a read
    // to wait up to its time-out for the first byte.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const int result = ftdi_read_data(d->context, buffer, int(count));
        if (result < 0)
            return IoError;
        if (result > 0) {
            *got = uint32_t(result);
            return Ok;
        }
        if (uint32_t(waited.elapsed()) >= d->readTimeoutMs)
            return Ok;
    }
}

int FtdiDmxUsbDriver::getStatus(Handle handle, uint32_t *rxQueue, uint32_t *txQueue, uint32_t *events)
{
    auto d = device(handle);
    if (!d)
        return InvalidHandle;
    std::lock_guard lock(d->io);
    *events = 0;
    // Writes go out synchronously, so nothing ever waits in a transmit queue of ours; a failing
    // status poll is how an unplugged cable shows.
    *txQueue = 0;
    *rxQueue = d->context->readbuffer_remaining;
    unsigned short modem = 0;
    return ftdi_poll_modem_status(d->context, &modem) < 0 ? IoError : Ok;
}

int FtdiDmxUsbDriver::resetDevice(Handle handle)
{
    auto d = device(handle);
    if (!d)
        return InvalidHandle;
    std::lock_guard lock(d->io);
    return ftdi_usb_reset(d->context) < 0 ? IoError : Ok;
}

int FtdiDmxUsbDriver::close(Handle handle)
{
    std::shared_ptr<Device> d;
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_devices.find(handle);
        if (it == m_devices.end())
            return InvalidHandle;
        d = it->second;
        m_devices.erase(it);
    }
    // The last holder closes the device once any call in progress has finished.
    std::lock_guard lock(d->io);
    return Ok;
}

QByteArray FtdiDmxUsbDriver::readImage(ftdi_context *context)
{
    if (!userAreaKnown(context) || ftdi_read_eeprom(context) < 0)
        return {};
    int size = 0;
    if (ftdi_get_eeprom_value(context, CHIP_SIZE, &size) < 0 || size < 64 || size > 256)
        return {};
    QByteArray image(size, '\0');
    if (ftdi_get_eeprom_buf(context, reinterpret_cast<unsigned char *>(image.data()), size) < 0)
        return {};
    return image;
}

int FtdiDmxUsbDriver::eeUserAreaSize(Handle handle, uint32_t *size)
{
    auto d = device(handle);
    if (!d)
        return InvalidHandle;
    std::lock_guard lock(d->io);
    const FtdiEepromUserArea::Location where = FtdiEepromUserArea::locate(readImage(d->context));
    if (!where.valid())
        return EepromReadFailed;
    *size = uint32_t(where.length);
    return Ok;
}

int FtdiDmxUsbDriver::eeUserAreaRead(Handle handle, uint8_t *buffer, uint32_t capacity, uint32_t *got)
{
    auto d = device(handle);
    *got = 0;
    if (!d)
        return InvalidHandle;
    std::lock_guard lock(d->io);
    const QByteArray image = readImage(d->context);
    const FtdiEepromUserArea::Location where = FtdiEepromUserArea::locate(image);
    if (!where.valid())
        return EepromReadFailed;
    const uint32_t n = std::min<uint32_t>(capacity, uint32_t(where.length));
    std::copy_n(image.constData() + where.start, n, buffer);
    *got = n;
    return Ok;
}

int FtdiDmxUsbDriver::eeUserAreaWrite(Handle handle, const uint8_t *data, uint32_t count)
{
    auto d = device(handle);
    if (!d)
        return InvalidHandle;
    std::lock_guard lock(d->io);
    const QByteArray before = readImage(d->context);
    QByteArray after = before;
    if (before.isEmpty() ||
        !FtdiEepromUserArea::patch(after, QByteArray(reinterpret_cast<const char *>(data), int(count))))
        return EepromWriteFailed;
    // Some chips take EEPROM writes only as whole word pairs: write both words of every pair touched.
    std::vector<int> words;
    for (int w : FtdiEepromUserArea::changedWords(before, after)) {
        const int first = w & ~1;
        if (words.empty() || words.back() < first) {
            words.push_back(first);
            words.push_back(first + 1);
        }
    }
    for (int w : words) {
        const auto value = uint16_t(uint8_t(after[w * 2]) | (uint8_t(after[w * 2 + 1]) << 8));
        if (ftdi_write_eeprom_location(d->context, w, value) < 0)
            return EepromWriteFailed;
    }
    return Ok;
}
