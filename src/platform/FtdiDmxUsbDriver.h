/*
 * Gives out numeric handles for open libftdi contexts and answers driver calls with status codes.
 * A call finds its device in the map under one mutex, then talks to the chip under the device's
 * own mutex, so a slow read on one interface doesn't hold up another.
 */
#pragma once
// The USB-to-DMX driver over libftdi1: the real chip on the USB bus.
#include "platform/DmxUsbDriver.h"
#include <QByteArray>
#include <map>
#include <memory>
#include <mutex>

struct ftdi_context;

class FtdiDmxUsbDriver : public DmxUsbDriver
{
public:
    FtdiDmxUsbDriver();
    ~FtdiDmxUsbDriver() override;

    int deviceCount(int *count) override;
    int open(int index, Handle *handle) override;
    int setTimeouts(Handle handle, uint32_t readMs, uint32_t writeMs) override;
    int purge(Handle handle, uint32_t mask) override;
    int write(Handle handle, const uint8_t *data, uint32_t count, uint32_t *written) override;
    int read(Handle handle, uint8_t *buffer, uint32_t count, uint32_t *got) override;
    int getStatus(Handle handle, uint32_t *rxQueue, uint32_t *txQueue, uint32_t *events) override;
    int resetDevice(Handle handle) override;
    int close(Handle handle) override;
    int eeUserAreaSize(Handle handle, uint32_t *size) override;
    int eeUserAreaRead(Handle handle, uint8_t *buffer, uint32_t capacity, uint32_t *got) override;
    int eeUserAreaWrite(Handle handle, const uint8_t *data, uint32_t count) override;

private:
    struct Device;
    std::shared_ptr<Device> device(Handle handle);
    Handle adopt(ftdi_context *context);
    // The whole EEPROM image of an open device, or an empty array.
    static QByteArray readImage(ftdi_context *context);

    std::mutex m_mutex;
    // Shared, so that a call in progress keeps its device alive after close() has erased the
    // entry.
    std::map<Handle, std::shared_ptr<Device>> m_devices;
    // Counts up without reuse, so a handle kept after close() finds nothing instead of another
    // device.
    Handle m_nextHandle = 1;
};
