#pragma once
// The movement shape file (.ASH): the pan and tilt path of one fixture over the steps of a playback,
// kept in Shapes/ below the data root. No header, little-endian:
//
//   offset      size  field
//   0           2     step count N (int16)
//   2 + 4(s-1)  2     pan of step s (int16), s = 1 .. N
//   4 + 4(s-1)  2     tilt of step s (int16)
//   2 + 4N      1     step offset (byte): dmxPilotOffset when written
//   3 + 4N      2     group size (int16): dmxPilotShiftStep when written
//
// so a file is exactly 5 + 4N bytes. The reader takes nothing else: a file of another length is
// refused whole, before anything is applied. The shape browser reads only the pairs, and no more of
// them than the file holds.
//
// The `.ASH` format: layout, writer (through `SafeFileWriter`), the strict reader (5 + 4N bytes or
// refused), the browser's lenient preview reader, the trailer's offset byte and its rewrite (whole
// files only, nothing created).
#include "platform/SafeFileWriter.h"
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct ShapeStep {
    int16_t pan = 0;
    int16_t tilt = 0;
};

struct MovementShape {
    std::vector<ShapeStep> steps;
    uint8_t dmxPilotOffset = 0;
    int16_t dmxPilotShiftStep = 0;
};

namespace MovementShapeFile {

constexpr int CountSize = 2;
constexpr int StepSize = 4;
constexpr int TrailerSize = 3;
constexpr int MaxSteps = 32767;
// The longest file there can be (N = 32767): nothing longer is read into memory.
constexpr qint64 MaxFileSize = CountSize + qint64(StepSize) * MaxSteps + TrailerSize;

constexpr qint64 sizeFor(int steps)
{
    return CountSize + qint64(StepSize) * steps + TrailerSize;
}

QByteArray toBytes(const MovementShape &shape);
// The whole file, or nothing with the reason (for the operator) when its length is not 5 + 4N for
// the N it starts with.
std::optional<MovementShape> fromBytes(const QByteArray &bytes, QString *reason = nullptr);
// What the browser previews: N pairs, N held to what the file holds (a negative N gives none).
std::vector<ShapeStep> previewSteps(const QByteArray &bytes);

// Writes the shape as the whole file at path (SafeFileWriter: the old file stays whole on any
// failure); false with the system's reason.
bool save(const QString &path, const MovementShape &shape, QString *reason = nullptr,
          const SafeFileWriter::Calls &calls = SafeFileWriter::systemCalls());

// The file at path, at most MaxFileSize + 1 bytes of it (so an overlong file is seen as such), or
// nothing with the system's reason.
std::optional<QByteArray> readFile(const QString &path, QString *reason = nullptr);

// The step offset byte of a file's trailer (the byte before the final int16); nothing for a file
// shorter than the trailer.
std::optional<uint8_t> trailerOffset(const QByteArray &bytes);

// The palette's offset spinner: the 3-byte trailer of the shape file at path set to offset and
// shiftStep, every other byte and the length kept. A missing file, or one that is not a whole shape
// file, is refused (nothing is created or written); the new file replaces the old one whole.
bool rewriteTrailer(const QString &path, uint8_t offset, int16_t shiftStep, QString *reason = nullptr,
                    const SafeFileWriter::Calls &calls = SafeFileWriter::systemCalls());

} // namespace MovementShapeFile
