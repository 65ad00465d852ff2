/*
 * Simulates a bus of USB devices in memory, with failures and replies set per device. A call locks
 * the mutex, usually logs itself, and finds its device through the handle that open() gave out.
 * Written bytes are recorded and may queue a reply in the device's input, which read() then
 * drains. Handles map to positions in the device list, so an unplugged device stays in the list,
 * marked as not present, and the other positions hold.
 */
#include "platform/FakeDmxUsbDriver.h"
#include <algorithm>

FakeDmxUsbDriver::Device &FakeDmxUsbDriver::addDevice()
{
    return addDevice(Device());
}

FakeDmxUsbDriver::Device &FakeDmxUsbDriver::addDevice(const Device &device)
{
    std::lock_guard lock(m_mutex);
    m_devices.push_back(device);
    return m_devices.back();
}

FakeDmxUsbDriver::Device &FakeDmxUsbDriver::deviceAt(int index)
{
    std::lock_guard lock(m_mutex);
    return m_devices.at(size_t(index));
}

int FakeDmxUsbDriver::count() const
{
    std::lock_guard lock(m_mutex);
    return int(m_devices.size());
}

std::vector<QByteArray> FakeDmxUsbDriver::frames(int index) const
{
    std::lock_guard lock(m_mutex);
    std::vector<QByteArray> result;
    // Picks out the writes whose first byte is 0x02; the emptiness test must come first, since an
    // empty write has no first byte to look at.
    for (const QByteArray &w : m_devices.at(size_t(index)).writes) {
        if (!w.isEmpty() && w[0] == 0x02)
            result.push_back(w);
    }
    return result;
}

QStringList FakeDmxUsbDriver::calls() const
{
    std::lock_guard lock(m_mutex);
    return m_calls;
}

void FakeDmxUsbDriver::clearCalls()
{
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

// Expects the caller to hold the mutex. The device pointer is set only when the result is Ok, so
// callers return on any other result before using it.
int FakeDmxUsbDriver::lookup(Handle handle, Device **device)
{
    const auto it = m_handles.find(handle);
    if (it == m_handles.end())
        return InvalidHandle;
    Device &d = m_devices[size_t(it->second)];
    // An unplugged device keeps its handle and fails every call, as a pulled cable does.
    if (!d.present)
        return IoError;
    *device = &d;
    return Ok;
}

int FakeDmxUsbDriver::deviceCount(int *count)
{
    std::lock_guard lock(m_mutex);
    *count = int(std::count_if(m_devices.begin(), m_devices.end(), [](const Device &d) { return d.present; }));
    return Ok;
}

// Takes a position in the whole device list, not the driver's index, and expects the mutex to be
// held by open().
int FakeDmxUsbDriver::openDevice(int index, Handle *handle)
{
    Device &d = m_devices[size_t(index)];
    ++d.opens;
    // A device held open by someone is refused, as the real driver refuses it.
    int result = d.isOpen ? int(DeviceNotOpened) : d.stickyOpenResult;
    // Queued results go before the sticky one and are used up one per attempt: with one failure
    // queued and a sticky Ok, the first open fails and the second succeeds. An attempt on a device
    // already open uses up none.
    if (!d.isOpen && !d.openResults.empty()) {
        result = d.openResults.front();
        d.openResults.pop_front();
    }
    if (result != Ok)
        return result;
    *handle = m_nextHandle++;
    // Each open gets a new handle number, so a handle kept from before a close is not mistaken for
    // the new one.
    m_handles[*handle] = index;
    d.isOpen = true;
    return Ok;
}

int FakeDmxUsbDriver::open(int index, Handle *handle)
{
    std::lock_guard lock(m_mutex);
    m_calls << QStringLiteral("open %1").arg(index);
    // Driver order counts present devices only, as on a real bus.
    int seen = 0;
    // With three devices of which the first is unplugged, index 1 opens the third: the second is
    // counted as 0. An index past the present devices, or a negative one, ends in DeviceNotFound.
    for (size_t i = 0; i < m_devices.size(); ++i) {
        if (!m_devices[i].present)
            continue;
        if (seen++ == index)
            return openDevice(int(i), handle);
    }
    return DeviceNotFound;
}

int FakeDmxUsbDriver::setTimeouts(Handle handle, uint32_t readMs, uint32_t writeMs)
{
    std::lock_guard lock(m_mutex);
    m_calls << QStringLiteral("setTimeouts %1 %2").arg(readMs).arg(writeMs);
    Device *d = nullptr;
    // The timeouts are only logged; reads and writes here return at once.
    return lookup(handle, &d);
}

int FakeDmxUsbDriver::purge(Handle handle, uint32_t mask)
{
    std::lock_guard lock(m_mutex);
    m_calls << QStringLiteral("purge %1").arg(mask);
    Device *d = nullptr;
    if (const int s = lookup(handle, &d))
        return s;
    d->purges.push_back(mask);
    // Both parts of what getStatus() reports as waiting are dropped, the queued replies and the
    // extra rxQueue count. Other mask bits are just recorded.
    if (mask & PurgeRx) {
        d->input.clear();
        d->rxQueue = 0;
    }
    return Ok;
}

// Plays the device's side of a write, called with the mutex held. One-byte requests 0x04 and 0x08
// queue a reply for read(), and 0x03 switches the read mode on. An 11-byte 0x09 record queues
// nothing: its bytes 1 to 8 become the reply to the next 0x08. Anything else is left unanswered.
void FakeDmxUsbDriver::answer(Device &d, const QByteArray &w)
{
    if (w.size() == 1 && w[0] == 0x04)
        d.input += d.serialAnswer;
    else if (w.size() == 1 && w[0] == 0x08)
        d.input += d.timingReply;
    else if (w.size() == 1 && w[0] == 0x03)
        d.readMode = true;
    else if (w.size() == 11 && w[0] == 0x09)
        // The device keeps the record and answers it back on the next request.
        d.timingReply = QByteArray() + w[1] + w[2] + w[3] + w[4] + w[5] + w[6] + w[7] + w[8];
}

int FakeDmxUsbDriver::write(Handle handle, const uint8_t *data, uint32_t count, uint32_t *written)
{
    std::lock_guard lock(m_mutex);
    m_calls << QStringLiteral("write %1").arg(count);
    *written = 0;
    Device *d = nullptr;
    if (const int s = lookup(handle, &d))
        return s;
    // A write set to fail is neither recorded nor answered, though the call is already in the log.
    if (d->writeResult != Ok)
        return d->writeResult;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(count));
    d->writes.push_back(bytes);
    answer(*d, bytes);
    *written = count;
    return Ok;
}

int FakeDmxUsbDriver::read(Handle handle, uint8_t *buffer, uint32_t count, uint32_t *got)
{
    std::lock_guard lock(m_mutex);
    *got = 0;
    Device *d = nullptr;
    if (const int s = lookup(handle, &d))
        return s;
    // Input that never runs dry: any read is filled completely, and the queued replies stay
    // untouched.
    if (d->endlessInput) {
        std::fill_n(buffer, count, uint8_t(0x55));
        *got = count;
        return Ok;
    }
    // A short or empty queue still gives Ok, with the smaller count in got: asking for 10 bytes
    // with 4 queued returns 4. Reads are not logged in calls().
    const uint32_t n = std::min<uint32_t>(count, uint32_t(d->input.size()));
    std::copy_n(d->input.constData(), n, buffer);
    d->input.remove(0, n);
    *got = n;
    return Ok;
}

int FakeDmxUsbDriver::getStatus(Handle handle, uint32_t *rxQueue, uint32_t *txQueue, uint32_t *events)
{
    std::lock_guard lock(m_mutex);
    m_calls << QStringLiteral("getStatus");
    Device *d = nullptr;
    if (const int s = lookup(handle, &d))
        return s;
    ++d->statusCalls;
    *rxQueue = d->rxQueue + uint32_t(d->input.size());
    *txQueue = d->txQueue;
    *events = 0;
    // The queue figures are filled in even when the set result is a failure. An rxQueue of 3 with
    // 5 bytes of input reports 8, of which read() can deliver 5.
    return d->statusResult;
}

int FakeDmxUsbDriver::resetDevice(Handle handle)
{
    std::lock_guard lock(m_mutex);
    m_calls << QStringLiteral("resetDevice");
    Device *d = nullptr;
    if (const int s = lookup(handle, &d))
        return s;
    ++d->resets;
    return Ok;
}

int FakeDmxUsbDriver::close(Handle handle)
{
    std::lock_guard lock(m_mutex);
    m_calls << QStringLiteral("close");
    // Looks up the handle directly rather than through lookup(), so that the handle of an
    // unplugged device can still be closed and the device opened again once it is back.
    const auto it = m_handles.find(handle);
    if (it == m_handles.end())
        return InvalidHandle;
    Device &d = m_devices[size_t(it->second)];
    ++d.closes;
    d.isOpen = false;
    m_handles.erase(it);
    return Ok;
}

int FakeDmxUsbDriver::eeUserAreaSize(Handle handle, uint32_t *size)
{
    std::lock_guard lock(m_mutex);
    m_calls << QStringLiteral("eeUserAreaSize");
    Device *d = nullptr;
    if (const int s = lookup(handle, &d))
        return s;
    if (d->eepromFails)
        return EepromReadFailed;
    *size = uint32_t(d->userArea.size());
    return Ok;
}

int FakeDmxUsbDriver::eeUserAreaRead(Handle handle, uint8_t *buffer, uint32_t capacity, uint32_t *got)
{
    std::lock_guard lock(m_mutex);
    m_calls << QStringLiteral("eeUserAreaRead %1").arg(capacity);
    *got = 0;
    Device *d = nullptr;
    if (const int s = lookup(handle, &d))
        return s;
    if (d->eepromFails)
        return EepromReadFailed;
    // A buffer smaller than the area gets the beginning of it, and got tells how much.
    const uint32_t n = std::min<uint32_t>(capacity, uint32_t(d->userArea.size()));
    std::copy_n(d->userArea.constData(), n, buffer);
    *got = n;
    return Ok;
}

int FakeDmxUsbDriver::eeUserAreaWrite(Handle handle, const uint8_t *data, uint32_t count)
{
    std::lock_guard lock(m_mutex);
    m_calls << QStringLiteral("eeUserAreaWrite %1").arg(count);
    Device *d = nullptr;
    if (const int s = lookup(handle, &d))
        return s;
    // Data longer than the area is refused whole rather than cut, so the area keeps its size;
    // shorter data replaces the beginning and leaves the rest as it was.
    if (d->eepromFails || count > uint32_t(d->userArea.size()))
        return EepromWriteFailed;
    std::copy_n(data, count, d->userArea.begin());
    return Ok;
}
