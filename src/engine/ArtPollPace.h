#pragma once
// How many ArtPolls the console answers. A 14-byte poll draws a 239-byte reply per four universes,
// and UDP's source address is whatever the sender writes: answered without limit, the console
// would be a reflector that turns a trickle of forged polls into a flood at someone else's address.
// Controllers poll every few seconds, so each source address gets a few answers per second at most,
// and all sources together a bounded number; what is over is dropped.
//
// A flood of forged sources must not shut out the controllers already on the network: a source that
// was heard before and keeps to a controller's pace holds a reservation of one answer per second
// that no other source can take (the longest-known ones, at most Reserved of them), and it keeps its
// place in the table while newcomers and sources that poll too fast take each other's. A fixed
// table, nothing allocated per datagram.
#include <QtGlobal>
#include <array>
#include <cstdint>

class ArtPollPace
{
public:
    static constexpr qint64 WindowMs = 1000;
    static constexpr int PerSource = 2;   // answers per source address in a window
    static constexpr int AllSources = 64; // answers in a window for all sources together, reservations aside
    static constexpr int Sources = 64;    // addresses remembered
    static constexpr int Reserved = 16;   // sources holding a reservation of one answer per window
    // A source becomes known once it has kept to its pace this long; one not heard this long loses
    // its place first.
    static constexpr qint64 KnownAfterMs = WindowMs;
    static constexpr qint64 ForgottenAfterMs = 30'000;

    // Whether a poll from source at nowMs (a steady count) is answered; counts it when it is.
    bool allow(uint32_t source, qint64 nowMs);
    // Polls dropped so far.
    int dropped() const { return m_dropped; }

private:
    struct Source {
        uint32_t address = 0;
        qint64 keptPaceSince = 0; // first heard, or last polled beyond its pace
        qint64 lastHeard = 0;
        int heard = 0;    // polls in the current window
        int answered = 0; // answers in the current window
        bool reserved = false; // holds a reservation in the current window
        bool used = false;
    };
    Source &entryFor(uint32_t source, qint64 nowMs);
    void startWindow(qint64 nowMs);
    bool known(const Source &s, qint64 nowMs) const { return s.used && nowMs - s.keptPaceSince >= KnownAfterMs; }

    std::array<Source, Sources> m_sources{};
    qint64 m_windowStart = 0;
    int m_answered = 0; // from the shared budget in the current window
    int m_dropped = 0;
    bool m_started = false;
};
