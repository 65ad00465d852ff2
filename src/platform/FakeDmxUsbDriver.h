#pragma once
// A USB-to-DMX driver for tests: interfaces that answer like the real ones (serial number, timing
// reply, user memory, read mode), record every byte written to them, and can be told to fail.
#include "platform/DmxUsbDriver.h"
#include <QByteArray>
#include <QStringList>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

class FakeDmxUsbDriver : public DmxUsbDriver
{
public:
    struct Device {
        QByteArray serialAnswer;            // the bytes the device answers to a serial request
        QByteArray userArea = QByteArray(16, char(0xFF)); // an erased EEPROM reads 0xFF
        bool eepromFails = false;           // every user-area call fails
        bool present = true;                // unplugged: not found, and its open handles fail
        std::deque<int> openResults;        // scripted results of the next opens, then Ok
        int stickyOpenResult = Ok;          // the result of every open once the script is used up
        QByteArray timingReply = QByteArray(8, '\0'); // what a timing request answers
        QByteArray input;                   // bytes waiting to be read
        bool endlessInput = false;          // a read always finds another byte
        int statusResult = Ok;              // what every getStatus returns
        uint32_t rxQueue = 0;               // reported receive-queue bytes (added to input's size)
        uint32_t txQueue = 0;               // reported transmit-queue bytes
        int writeResult = Ok;

        // What happened.
        std::vector<QByteArray> writes;     // every write, as written
        bool readMode = false;              // 0x03 seen
        int opens = 0, closes = 0, resets = 0, statusCalls = 0;
        std::vector<uint32_t> purges;
        bool isOpen = false;
    };

    // Devices in driver order; add them before the code under test opens them.
    Device &addDevice();
    Device &addDevice(const Device &device);
    Device &deviceAt(int index);
    int count() const;

    // The frames (writes starting 0x02) written to one device, in order.
    std::vector<QByteArray> frames(int index) const;
    // Every driver call in order ("open 0", "write 515", "getStatus", …).
    QStringList calls() const;
    void clearCalls();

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
    int lookup(Handle handle, Device **device);
    int openDevice(int index, Handle *handle);
    void answer(Device &device, const QByteArray &written);

    mutable std::recursive_mutex m_mutex;
    std::deque<Device> m_devices;
    std::map<Handle, int> m_handles;
    Handle m_nextHandle = 1;
    QStringList m_calls;
};
