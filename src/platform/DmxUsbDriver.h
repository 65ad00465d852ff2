#pragma once
// The calls the console makes to a USB-to-DMX interface's USB serial chip. The interface class speaks
// only through these, so the real chip library and the test fake are interchangeable. Results are
// the chip driver's status numbers (0 = done); handles are above 0 and name one open device.
//
// Every implementation is safe to call from several threads: the writer thread of an interface
// sends frames while the window thread reads or sets the interface's timing.
#include <cstdint>

class DmxUsbDriver
{
public:
    using Handle = int32_t;

    enum Status : int {
        Ok = 0,
        InvalidHandle = 1,
        DeviceNotFound = 2,
        DeviceNotOpened = 3,
        IoError = 4,
        InsufficientResources = 5,
        InvalidParameter = 6,
        EepromReadFailed = 11,
        EepromWriteFailed = 12,
        EepromNotPresent = 14,
        NotSupported = 17,
        OtherError = 18,
    };

    // Purge masks.
    static constexpr uint32_t PurgeRx = 1;
    static constexpr uint32_t PurgeTx = 2;

    // Only devices of this USB vendor are ever opened or counted.
    static constexpr uint16_t VendorId = 0x0403;

    virtual ~DmxUsbDriver() = default;

    // The number of devices present (Ok), for arrival polling.
    virtual int deviceCount(int *count) = 0;
    // Opens the index-th device (from 0). DeviceNotFound when there is no such device.
    virtual int open(int index, Handle *handle) = 0;
    virtual int setTimeouts(Handle handle, uint32_t readMs, uint32_t writeMs) = 0;
    virtual int purge(Handle handle, uint32_t mask) = 0;
    virtual int write(Handle handle, const uint8_t *data, uint32_t count, uint32_t *written) = 0;
    // Returns with *got = 0 when nothing arrived within the read time-out.
    virtual int read(Handle handle, uint8_t *buffer, uint32_t count, uint32_t *got) = 0;
    // Bytes waiting to be read, bytes waiting to go out, and the event flags.
    virtual int getStatus(Handle handle, uint32_t *rxQueue, uint32_t *txQueue, uint32_t *events) = 0;
    virtual int resetDevice(Handle handle) = 0;
    virtual int close(Handle handle) = 0;

    // The EEPROM user area: the free words after the descriptors. Only these bytes are ever
    // written; the rest of the EEPROM (ids, serial, strings) is never touched.
    virtual int eeUserAreaSize(Handle handle, uint32_t *size) = 0;
    virtual int eeUserAreaRead(Handle handle, uint8_t *buffer, uint32_t capacity, uint32_t *got) = 0;
    virtual int eeUserAreaWrite(Handle handle, const uint8_t *data, uint32_t count) = 0;
};
