#pragma once
// A palette preset file (.USF): for each fixture that has one of the preset's channels, the channel and
// the level to set, then one header with the preset's name, the text of its button and the fixtures it
// is meant for. The event records come first, from byte 0, 526 bytes each; the header is the last 2,911
// bytes, so the length is 526 x eventCount + 2,911. Numbers little-endian, texts in Windows-1252,
// blank-padded; a text the writer never fills is zero bytes.
//
//   event   0 fixtureName (128)  128 fixtureNumber  132 value  136 channel (absolute)
//           140 propertyName (128)  268 channelName (128)  396 spareText (128, zero)  524 spareFlag (16-bit)
//   header  0 number1 (0)  4 number2 (0)  8 number3 (1.0f)  12 number4 (0)  16 number5 (11111.1f)
//           20 presetName (128)  148 eventCount  152 fixtureList (2500)  2652 visualDescription (255)
//           2907 number6 (0)
//
// The one module that knows this layout: every writer and reader of preset files goes through it.
#include "platform/SafeFileWriter.h"
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

struct PresetFileEvent {
    QString fixtureName;
    int32_t fixtureNumber = 0;
    int32_t value = 0;
    int32_t channel = 0;
    // Nothing: never filled (a preset taken from the live output), written as zero bytes.
    std::optional<QString> propertyName;
    QString channelName;
};

struct PresetFileHeader {
    QString presetName;
    QString fixtureList; // "1,4,5," : every number followed by a comma
    QString visualDescription;
};

// What a panel of preset buttons shows of a preset: its header and the channel name of its first
// record (empty when it has none).
struct PresetFileFace {
    PresetFileHeader header;
    QString firstChannelName;
};

struct PresetFileContents {
    PresetFileHeader header;
    std::vector<PresetFileEvent> events;
};

namespace PresetFile
{
inline const QString Extension = QStringLiteral(".USF");
constexpr int EventLength = 526;
constexpr int HeaderLength = 2911;
constexpr int NameLength = 128;
constexpr int FixtureListLength = 2500;
constexpr int VisualDescriptionLength = 255;
// Within the header.
constexpr int EventCountAt = 148;
constexpr int FixtureListAt = 152;
// Within an event record.
constexpr int FixtureNumberAt = 128;

QByteArray eventBytes(const PresetFileEvent &event);
// The header for eventCount records before it.
QByteArray headerBytes(const PresetFileHeader &header, int32_t eventCount);
QByteArray toBytes(const PresetFileContents &contents);

// Texts come back as stored, with their blanks, up to the first zero byte. A file shorter than its
// header is refused (*error says so, nothing is read); a count that promises more records than the file
// holds, or fewer than none, is held to the records that are there.
bool fromBytes(const QByteArray &bytes, PresetFileContents &contents, QString *error = nullptr);
// The same from a file; a file that cannot be read is refused with the system's reason.
bool read(const QString &path, PresetFileContents &contents, QString *error = nullptr);
// The face of a preset from the file's two ends only: its first record and its header, never the
// records between them (a panel reads every preset of a category each time it is built). The same
// refusals as read().
bool faceFromBytes(const QByteArray &bytes, PresetFileFace &face, QString *error = nullptr);
bool readFace(const QString &path, PresetFileFace &face, QString *error = nullptr);
// Writes the whole file through the one save routine: a failed save leaves the old file as it was. A
// file that holds these bytes already is left alone.
bool write(const QString &path, const PresetFileContents &contents, QString *error = nullptr,
           const SafeFileWriter::Calls &calls = SafeFileWriter::systemCalls());

// The file as it must read once fixture `removed` of a show that had `countBefore` fixtures is gone:
// that fixture's numbers leave the header's list and its records leave the file, the numbers above it
// (up to countBefore) go down by one in both, and the header's count follows. Everything else stays
// byte for byte. Nothing when the file is shorter than its header.
std::optional<QByteArray> withoutFixture(const QByteArray &bytes, int removed, int countBefore);
// The header's list after the same removal: "2,5,6,11," without fixture 5 of 12 is "2,5,10,".
QString fixtureListWithout(const QString &list, int removed, int countBefore);
} // namespace PresetFile
