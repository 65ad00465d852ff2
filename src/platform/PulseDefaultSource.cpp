#include "platform/PulseDefaultSource.h"

#include <pulse/error.h>
#include <pulse/simple.h>
#include <algorithm>
#include <cstring>

namespace {
constexpr char ClientName[] = "Calvero";
constexpr char StreamName[] = "Sound trigger";
// A fragment of 512 samples (about 46 ms at 11025 Hz) keeps the thread's wake-ups few and the
// beat detector's blocks fresh.
constexpr std::uint32_t FragmentBytes = 1024;

pa_simple *connect(int sampleRate, int *failure)
{
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_S16LE;
    spec.rate = std::uint32_t(sampleRate);
    spec.channels = 1;
    pa_buffer_attr attr{};
    attr.maxlength = std::uint32_t(-1);
    attr.tlength = std::uint32_t(-1);
    attr.prebuf = std::uint32_t(-1);
    attr.minreq = std::uint32_t(-1);
    attr.fragsize = FragmentBytes;
    // No server and no device names: the environment's server (PULSE_SERVER) and its default source.
    return pa_simple_new(nullptr, ClientName, PA_STREAM_RECORD, nullptr, StreamName, &spec, nullptr, &attr, failure);
}
} // namespace

PulseDefaultSource::~PulseDefaultSource()
{
    close();
}

bool PulseDefaultSource::available()
{
    int failure = 0;
    pa_simple *probe = connect(11025, &failure);
    if (!probe)
        return false;
    pa_simple_free(probe);
    return true;
}

bool PulseDefaultSource::open(int sampleRate, QString *error)
{
    close();
    int failure = 0;
    m_stream = connect(sampleRate, &failure);
    if (!m_stream) {
        if (error)
            *error = QString::fromLocal8Bit(pa_strerror(failure));
        return false;
    }
    m_stop.store(false);
    m_written.store(0);
    m_taken.store(0);
    m_thread = std::thread([this] { run(); });
    return true;
}

void PulseDefaultSource::close()
{
    if (!m_stream)
        return;
    // The thread wakes with the next fragment (tens of milliseconds) and sees the stop.
    m_stop.store(true, std::memory_order_release);
    if (m_thread.joinable())
        m_thread.join();
    pa_simple_free(m_stream);
    m_stream = nullptr;
}

void PulseDefaultSource::run()
{
    std::array<char, FragmentBytes> fragment{};
    while (!m_stop.load(std::memory_order_acquire)) {
        int failure = 0;
        if (pa_simple_read(m_stream, fragment.data(), fragment.size(), &failure) < 0)
            return; // the server dropped the stream: no more blocks come, as from a silent input
        const std::size_t written = m_written.load(std::memory_order_relaxed);
        if (written + fragment.size() - m_taken.load(std::memory_order_acquire) > RingBytes)
            continue; // full: the reader has fallen behind by seconds, and what it has is old anyway
        for (std::size_t i = 0; i < fragment.size(); ++i)
            m_ring[(written + i) % RingBytes] = fragment[i];
        m_written.store(written + fragment.size(), std::memory_order_release);
    }
}

std::ptrdiff_t PulseDefaultSource::read(char *data, std::ptrdiff_t size)
{
    const std::size_t taken = m_taken.load(std::memory_order_relaxed);
    const std::size_t available = m_written.load(std::memory_order_acquire) - taken;
    const std::size_t count = std::min(available, std::size_t(std::max<std::ptrdiff_t>(size, 0)));
    for (std::size_t i = 0; i < count; ++i)
        data[i] = m_ring[(taken + i) % RingBytes];
    m_taken.store(taken + count, std::memory_order_release);
    return std::ptrdiff_t(count);
}
