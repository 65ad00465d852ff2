#pragma once
// What the web remote's sockets refuse or let go, told to the log without flooding it: the first
// of them at once, then at most one line per span (WebLimits::refusalLogMs) with the counts of
// every kind since the last line. A flood of connections, over-long heads or stale clients is a few
// lines a minute, whatever its size.
#include <QtGlobal>
#include <array>

class ConsoleClock;

class WebRefusals
{
public:
    enum class Kind {
        Refused,    // every place taken: the connection is refused
        Yielded,    // a place given up to another address
        LongHead,   // a request head longer than the bound: the client is let go
        Idle,       // a client stood idle too long
        Unfinished, // a client left a request unfinished too long
    };

    WebRefusals(const ConsoleClock &clock, qint64 spanMs, int places) : m_clock(clock), m_spanMs(spanMs), m_places(places) {}

    void note(Kind kind);

private:
    static constexpr int Kinds = 5;
    const ConsoleClock &m_clock;
    qint64 m_spanMs;
    int m_places;
    std::array<int, Kinds> m_counts{};
    qint64 m_lastLine = 0;
    bool m_logged = false;
};
