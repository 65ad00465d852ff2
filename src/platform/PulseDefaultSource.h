#pragma once
// The sound server's default input, whatever it is: Qt's device list leaves out the monitor of an
// output ("what the computer plays", the usual source for a show run from a music player on the
// same machine), and has nothing to open when such a monitor is the default. This reads the
// server's default source straight through PulseAudio (PipeWire answers the same protocol), 16-bit
// mono at the rate asked for, the server converting.
//
// A thread of its own waits for the server's fragments and puts them into a ring; read() takes
// what arrived without waiting and without allocating. When the ring is full (nobody reads), the
// newest fragments are dropped until the reader catches up.
#include <QString>
#include <array>
#include <atomic>
#include <cstddef>
#include <thread>

struct pa_simple;

class PulseDefaultSource
{
public:
    PulseDefaultSource() = default;
    ~PulseDefaultSource();
    PulseDefaultSource(const PulseDefaultSource &) = delete;
    PulseDefaultSource &operator=(const PulseDefaultSource &) = delete;

    // True when a sound server answers and gives its default source to record from.
    static bool available();

    // Opens the default source at `sampleRate` and starts reading; false (with the server's reason
    // in error) when there is no server or it refuses the stream.
    bool open(int sampleRate, QString *error = nullptr);
    void close();
    bool isOpen() const { return m_stream != nullptr; }
    // Copies up to `size` bytes that arrived into data; the count copied (0: none yet).
    std::ptrdiff_t read(char *data, std::ptrdiff_t size);

private:
    void run();

    static constexpr std::size_t RingBytes = std::size_t(1) << 16; // about 3 s at 11025 Hz
    pa_simple *m_stream = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::array<char, RingBytes> m_ring{};
    std::atomic<std::size_t> m_written{0}; // bytes put in, ever (the thread alone writes it)
    std::atomic<std::size_t> m_taken{0};   // bytes taken out, ever (the reader alone writes it)
};
