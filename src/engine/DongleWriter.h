#pragma once
// The thread that feeds one USB-to-DMX interface. The frame sender hands it each frame and goes on
// at once; the thread sends whatever frame is newest when the device is free, so a slow or stuck
// device never holds up the frame clock and never builds a queue of old frames.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class clsCarrowDongle;

class DongleWriter
{
public:
    explicit DongleWriter(std::shared_ptr<clsCarrowDongle> dongle);
    // Sends nothing more and waits for a frame in progress. That wait is short even for a device that
    // no longer answers: the driver gives up each status poll and write after its 100 ms time-out.
    ~DongleWriter();
    DongleWriter(const DongleWriter &) = delete;
    DongleWriter &operator=(const DongleWriter &) = delete;

    // Levels at levels[1 .. 512]; replaces a frame not yet sent.
    void post(const int32_t *levels);
    // Waits until the newest frame posted has gone to the device.
    void flush();
    const std::shared_ptr<clsCarrowDongle> &dongle() const { return m_dongle; }

private:
    void run();

    std::shared_ptr<clsCarrowDongle> m_dongle;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::array<int32_t, 513> m_pending{};
    bool m_hasPending = false;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};
