#pragma once
// The fixture profile file (.FIX): N channel records and one metadata record of 1,727 bytes.
// The writer always writes "Version2" (names scrambled); the reader accepts both versions.
#include "profiles/FixtureProfileRecord.h"
#include "profiles/ProfileFailure.h"
#include "platform/SafeFileWriter.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class ClsFixture;

struct ProfileFileChannel
{
    QString name;
    std::array<QString, FixtureProfileRecord::Ranges> rangeNames;
    std::array<uint8_t, FixtureProfileRecord::Ranges> from{};
    std::array<uint8_t, FixtureProfileRecord::Ranges> to{};
};

// What a file holds, read with every count checked against the file's length.
struct ProfileFileContent
{
    QString marker;           // slot 5 of the file's last record, blanks trimmed
    int16_t channelCount = 0; // as stated in record 1
    QString name;             // trimmed
    QString iconFile;         // trimmed
    // The channel records present, in order, at most MaxReadChannels; fewer than the stated
    // count when the file ends early.
    std::vector<ProfileFileChannel> channels;
    // Record N + 1 was present (looked for only when every channel record was).
    bool hasMetadata = false;
    QString beamAngle, panRange, tiltRange, fixtureType; // metadata slots 1 .. 4, trimmed

    bool isVersion2() const { return marker == FixtureProfileRecord::Version2; }
};

// What the editor hands to the writer.
struct ProfileSaveData
{
    QString name;             // the name field, as typed
    QString channelCountText; // the channel-count field
    QStringList channelNames; // grid column 1, one per grid row
    QString beamAngle, panRange, tiltRange, fixtureType;
    const ClsFixture *profile = nullptr; // icon path and ranges (slot k + 1 for channel k)
};

namespace FixtureProfileFile {

// A profile object holds 37 channel slots; no loader gets further than that.
constexpr int MaxReadChannels = 37;
// Channel k keeps its ranges in slot k + 1 of the profile object.
constexpr int MaxWriteChannels = 36;

std::optional<ProfileFileContent> read(const QString &path, ProfileFailure *failure);

// The bytes of the file, after checking everything the records need (count, grid rows, 0..255).
std::optional<QByteArray> build(const ProfileSaveData &data, ProfileFailure *failure);
// Builds the whole file first, then replaces the file at path through a temporary file, so a
// failure leaves any previous file as it was.
bool write(const QString &path, const ProfileSaveData &data, ProfileFailure *failure,
           const SafeFileWriter::Calls &calls = SafeFileWriter::systemCalls());

} // namespace FixtureProfileFile
