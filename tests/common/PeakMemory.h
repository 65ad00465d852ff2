#pragma once
// The process's resident memory and its high-water mark (Linux /proc), for tests that bound what a
// piece of work may take: reset() starts a new mark, grownSince() says how far the mark rose.
#include <QByteArray>
#include <QFile>

namespace peakMemory
{
// Under ThreadSanitizer every byte touched brings the sanitizer's shadow memory with it: the bounds are
// checked in the build without it.
#if defined(__SANITIZE_THREAD__)
inline constexpr bool measured = false;
#else
inline constexpr bool measured = true;
#endif

inline qint64 field(const char *name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(qsizetype(qstrlen(name))).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

inline qint64 resident()
{
    return field("VmRSS:");
}

// The high-water mark set back to what is resident now; returns that.
inline qint64 reset()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
    return resident();
}

inline qint64 highWaterMark()
{
    return field("VmHWM:");
}
} // namespace peakMemory
