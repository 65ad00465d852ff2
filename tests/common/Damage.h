#pragma once
// Damaged copies of a good file for the readers' robustness tests: seeded, so a failure repeats.
#include <QByteArray>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <vector>

struct Damaged {
    std::string what;
    QByteArray bytes;
};

// The bytes with a little-endian 16-bit (32-bit) value at `at`; unchanged where it does not fit.
inline QByteArray withI16(QByteArray bytes, qint64 at, int16_t v)
{
    if (at >= 0 && at + 2 <= bytes.size())
        std::memcpy(bytes.data() + at, &v, 2);
    return bytes;
}

inline QByteArray withI32(QByteArray bytes, qint64 at, int32_t v)
{
    if (at >= 0 && at + 4 <= bytes.size())
        std::memcpy(bytes.data() + at, &v, 4);
    return bytes;
}

// count copies of a file of fixed-size records, each with one byte or one 16-bit word changed: mostly
// at the given field offsets of a record chosen by pickRecord (1-based, given the record count), one
// time in four anywhere in that record; words are taken from `words` half of the time.
inline std::vector<Damaged> recordMutations(const QByteArray &good, int recordSize, std::span<const int> fields,
                                            std::span<const uint16_t> words, std::mt19937 &random, int count,
                                            const std::function<int(int records)> &pickRecord)
{
    const int records = int(good.size() / recordSize);
    std::vector<Damaged> out;
    for (int i = 0; i < count; ++i) {
        QByteArray bytes = good;
        const int record = pickRecord(records);
        const bool anywhere = random() % 4 == 0;
        qint64 at = anywhere ? qint64(random() % uint32_t(recordSize)) : fields[random() % fields.size()];
        at = std::min<qint64>((record - 1) * qint64(recordSize) + at, good.size() - 2);
        std::string what;
        if (random() % 2) {
            bytes[at] = char(random());
            what = "byte at " + std::to_string(at);
        } else {
            const uint16_t w = random() % 2 ? words[random() % words.size()] : uint16_t(random());
            bytes = withI16(bytes, at, int16_t(w));
            what = "word " + std::to_string(w) + " at " + std::to_string(at);
        }
        out.push_back({what, bytes});
    }
    return out;
}

// The lengths to cut a file of size bytes at: the given ones plus every stride-th byte, each once, in
// order, keeping only real cuts (0 .. size - 1).
inline std::vector<qint64> cutsInside(std::set<qint64> lengths, qint64 size, qint64 stride)
{
    for (qint64 at = 0; at < size; at += stride)
        lengths.insert(at);
    std::vector<qint64> out;
    for (qint64 n : lengths)
        if (n >= 0 && n < size)
            out.push_back(n);
    return out;
}
