#pragma once
// What one client of the web remote may hold of the console: queued answers, unanswered requests and
// time. A phone on the lighting network needs a fraction of each; a client that never reads, never
// finishes its request or never goes away must not take the memory or the 64 places from the others.
#include <QtGlobal>

struct WebLimits {
    // Answers waiting to be sent to one client: beyond this its further requests are not answered
    // (and so not read: the system's own buffers then hold the client back) until it has taken what
    // waits. A file is queued a piece at a time as the client takes it.
    qint64 maxQueuedBytes = 256 * 1024;
    // What was read from one client and not yet answered (pipelined requests, a head in pieces): no
    // more is read until answers have made room.
    qint64 maxUnansweredBytes = 64 * 1024;
    // A connection over which nothing moved either way for this long is closed.
    qint64 idleMs = 30'000;
    // A request whose head (or the body its Content-Length announces) is not complete this long
    // after its first byte arrived is abandoned and the connection closed.
    qint64 incompleteMs = 5'000;
    // Refused connections are logged at most once in this span (with the count since the last line).
    qint64 refusalLogMs = 60'000;
};
