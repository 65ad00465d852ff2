/*
 * Carries frames across threads through a one-frame slot guarded by m_mutex. post() overwrites the
 * slot and wakes run(), which copies the frame out and sends it; flush() sleeps until the slot is
 * empty and no send is under way.
 */
#include "engine/DongleWriter.h"
#include "engine/clsCarrowDongle.h"

// m_thread is declared last, so the mutex, conditions and flags exist before run() starts using
// them.
DongleWriter::DongleWriter(std::shared_ptr<clsCarrowDongle> dongle)
    : m_dongle(std::move(dongle)), m_thread([this] { run(); })
{
}

DongleWriter::~DongleWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void DongleWriter::post(const int32_t *levels)
{
    {
        std::lock_guard lock(m_mutex);
        std::copy(levels, levels + m_pending.size(), m_pending.begin());
        m_hasPending = true;
    }
    m_wake.notify_one();
}

void DongleWriter::flush()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return (!m_hasPending && !m_busy) || m_stop; });
}

void DongleWriter::run()
{
    std::array<int32_t, 513> frame{};
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_hasPending || m_stop; });
        // Stop is tested first, so a frame still waiting at destruction is dropped.
        if (m_stop)
            break;
        frame = m_pending;
        m_hasPending = false;
        m_busy = true;
        // The device call runs unlocked so that post() can replace the slot meanwhile.
        lock.unlock();
        m_dongle->sendOutputFrame(frame.data());
        lock.lock();
        m_busy = false;
        m_idle.notify_all();
    }
    m_busy = false;
    m_idle.notify_all();
}
