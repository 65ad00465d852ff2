#pragma once
// Sound for the sound-trigger tests, made by sox as raw signed 16-bit mono samples at 11025 Hz (the
// sound input's own format), so the tests need no audio file reader.
#include <QFile>
#include "common/ToolRun.h"
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace soxSound {

// Runs sox with `effects` after a raw 11025 Hz output; empty when sox is missing or fails.
inline std::vector<int16_t> make(const QStringList &effects)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sox")).isEmpty())
        return {};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sound.raw"));
    QStringList args = {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("11025"), QStringLiteral("-c"),
                        QStringLiteral("1"),  QStringLiteral("-b"), QStringLiteral("16"),    QStringLiteral("-e"),
                        QStringLiteral("signed-integer"), QStringLiteral("-t"), QStringLiteral("raw"), path};
    args += effects;
    if (runTool(QStringLiteral("sox"), args) != 0)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    std::vector<int16_t> samples(static_cast<size_t>(bytes.size() / 2));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * 2);
    return samples;
}

// A 100 Hz click of 30 ms at every beat of `bpm`, for `seconds`, over the faint noise of a room (a
// spectrum of pure zeros keeps the last level, so digital silence between clicks would hold it).
inline std::vector<int16_t> clickTrack(int bpm, int seconds)
{
    const double period = 60.0 / bpm;
    const int beats = static_cast<int>(seconds / period);
    std::vector<int16_t> samples = make({QStringLiteral("synth"), QStringLiteral("0.03"), QStringLiteral("sine"), QStringLiteral("100"),
                 QStringLiteral("pad"), QStringLiteral("0"), QString::number(period - 0.03, 'f', 6),
                 QStringLiteral("repeat"), QString::number(beats - 1)});
    std::minstd_rand noise(1);
    for (int16_t &sample : samples)
        sample = static_cast<int16_t>(sample + static_cast<int>(noise() % 41) - 20);
    return samples;
}

inline std::vector<int16_t> silence(int seconds)
{
    return make({QStringLiteral("-D"), QStringLiteral("synth"), QString::number(seconds), QStringLiteral("sine"),
                 QStringLiteral("100"), QStringLiteral("vol"), QStringLiteral("0")});
}

} // namespace soxSound
