/*
 * Holds a whole sequence file in memory as zero-filled records of 608 bytes and writes fields into
 * it at fixed offsets. The record writers build on the small typed setters, which all find their
 * place through at(). Records and slots count from 1, offsets from 0. Calls may overlap, and the
 * later one wins; save() writes out the result.
 */
#pragma once
// Builds sequence files byte by byte from the record layout, independently of the reader.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstring>

class AsqBytes
{
public:
    static constexpr int Record = 608;

    explicit AsqBytes(int records) : m_bytes(records * Record, '\0') {}

    QByteArray &bytes() { return m_bytes; }
    // Follows the present size, so a partial record left by resizing through bytes() is not
    // counted.
    int records() const { return int(m_bytes.size() / Record); }

    // Slot 3 of record 2 lands at byte 608 + 2 = 610; slots 1 to 512 fill the bytes below offset
    // 512.
    void level(int record, int slot, uint8_t value) { at(record, slot - 1)[0] = char(value); }
    void i16(int record, int offset, int16_t v) { std::memcpy(at(record, offset), &v, 2); }
    void i32(int record, int offset, int32_t v) { std::memcpy(at(record, offset), &v, 4); }
    void f32(int record, int offset, float v) { std::memcpy(at(record, offset), &v, 4); }
    void text(int record, int offset, int width, const QByteArray &t)
    {
        // Longer text is cut to the width and shorter text padded with spaces, so no zero bytes
        // remain from the initial fill.
        QByteArray field = t.left(width);
        field.append(QByteArray(width - int(field.size()), ' '));
        std::memcpy(at(record, offset), field.constData(), size_t(width));
    }

    // A step record of universe u (1-based): the step count, extra value and scene name;
    // record 1's sequence settings or the previous flag record's values come on top.
    void stepRecord(int record, int steps, float extra, const QByteArray &scene, int motion)
    {
        f32(record, 512, extra);
        i16(record, 516, int16_t(steps));
        text(record, 518, 50, scene);
        i16(record, 572, int16_t(motion));
    }
    void flagRecord(int record, int steps, float fadeUp, const QByteArray &fadeDown, int fromCurrent, int motion,
                    int universes, const QByteArray &trigger)
    {
        // Shares offsets 512 to 567 and 572 with stepRecord(), so on the same record it must come
        // second to take effect; levels stay untouched.
        f32(record, 512, fadeUp);
        i16(record, 516, int16_t(steps));
        text(record, 518, 50, fadeDown);
        i16(record, 568, -1);
        i16(record, 570, int16_t(fromCurrent));
        i16(record, 572, int16_t(motion));
        i32(record, 574, universes);
        text(record, 578, 30, trigger);
    }
    void timingRecord(int record, float fu, float fd, float du, float dd, float follow, int32_t next, int wait,
                      const QByteArray &command, bool marked = true)
    {
        // These fields lie where level() writes, so a record holds either timings or levels.
        f32(record, 0, fu);
        f32(record, 4, fd);
        f32(record, 8, du);
        f32(record, 12, dd);
        f32(record, 16, follow);
        i32(record, 24, next);
        i16(record, 28, -1);
        i16(record, 34, int16_t(wait));
        if (marked)
            text(record, 36, 12, "IsNewSequenc");
        // Ends exactly at the record's end: 96 + 512 = 608.
        text(record, 96, 512, command);
    }

    bool save(const QString &path) const
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(m_bytes) == m_bytes.size();
    }

private:
    // Unchecked: record must be 1 to records(), and the field must fit behind offset.
    char *at(int record, int offset) { return m_bytes.data() + (record - 1) * Record + offset; }
    QByteArray m_bytes;
};
