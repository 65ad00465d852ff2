#pragma once
// The RGB profile file (.ACP): the colour list and the settings of a colour chase, kept in RGB/ below
// the data root. One 32-byte record per colour, in list order, no header, little-endian int32:
//
//   offset  field
//   0, 4, 8 reserved, written 0 and never read
//   12      color          red in the lowest byte, then green, then blue; top byte 0
//   16      numberOfSteps  the editor's step count at saving
//   20      phaseOffset
//   24      fixtureOffset
//   28      colorCount     the number of records
//
// Every record carries the same settings. The reader takes the record count from the first record,
// held to the records the file holds; a negative count is refused. A file of 0 bytes is an empty
// list whose settings are not known (the editor keeps its own).
#include "platform/SafeFileWriter.h"
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct RgbProfileSettings {
    int32_t numberOfSteps = 0;
    int32_t phaseOffset = 0;
    int32_t fixtureOffset = 0;
};

struct RgbProfile {
    std::vector<int32_t> colours;
    std::optional<RgbProfileSettings> settings; // none: the file held no record
};

namespace RgbProfileFile
{

constexpr int RecordSize = 32;
constexpr int ColourAt = 12, StepsAt = 16, PhaseAt = 20, FixtureOffsetAt = 24, CountAt = 28;
// More colours than a chase can show; nothing beyond them is read into memory.
constexpr int MaxColours = 32767;
constexpr qint64 MaxFileSize = qint64(RecordSize) * MaxColours;

QByteArray toBytes(const std::vector<int32_t> &colours, const RgbProfileSettings &settings);
// The profile, or nothing with the reason when the count is negative.
std::optional<RgbProfile> fromBytes(const QByteArray &bytes, QString *reason = nullptr);

// The whole file at path through SafeFileWriter: the old file stays whole on any failure, and a
// shorter list leaves no records of the old one behind.
bool save(const QString &path, const std::vector<int32_t> &colours, const RgbProfileSettings &settings,
          QString *reason = nullptr, const SafeFileWriter::Calls &calls = SafeFileWriter::systemCalls());
// The profile at path (at most MaxFileSize bytes of it), or nothing with the system's reason.
std::optional<RgbProfile> load(const QString &path, QString *reason = nullptr);

} // namespace RgbProfileFile
