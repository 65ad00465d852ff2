#pragma once
// How many ArtPolls the console answers. A 14-byte poll draws a 239-byte reply per four universes,
// and UDP's source address is whatever the sender writes: answered without limit, the console
// would be a reflector that turns a trickle of forged polls into a flood at someone else's address.
// Controllers poll every few seconds, so each source address gets a few answers per second at most,
// and all sources together a bounded number; what is over is dropped. A fixed table, nothing
// allocated per datagram.
#include <QtGlobal>
#include <array>
#include <cstdint>

class ArtPollPace
{
public:
    static constexpr qint64 WindowMs = 1000;
    static constexpr int PerSource = 2;  // answers per source address in a window
    static constexpr int AllSources = 64; // answers in a window, all sources together
    static constexpr int Sources = 64;   // addresses remembered; the one heard from longest ago goes

    // Whether a poll from source at nowMs (a steady count) is answered; counts it when it is.
    bool allow(uint32_t source, qint64 nowMs);
    // Polls dropped so far.
    int dropped() const { return m_dropped; }

private:
    struct Source {
        uint32_t address = 0;
        qint64 windowStart = 0;
        qint64 lastHeard = 0;
        int answered = 0;
        bool used = false;
    };
    Source &entryFor(uint32_t source, qint64 nowMs);

    std::array<Source, Sources> m_sources{};
    qint64 m_windowStart = 0;
    int m_answered = 0;
    int m_dropped = 0;
    bool m_started = false;
};
