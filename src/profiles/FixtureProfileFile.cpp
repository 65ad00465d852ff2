/*
 * Converts between the fixed-size records of a profile file and the plain structures the editor
 * works with. Reading starts at the end of the file, because the marker in the last record is
 * needed to unscramble the names in all the others; the header, the channels and the metadata
 * follow. Writing checks all the data first, builds the complete bytes in memory and only then
 * saves them. Failures are reported through an optional ProfileFailure.
 */
#include "profiles/FixtureProfileFile.h"
#include "platform/EngineLock.h"
#include "core/ClsFixture.h"
#include "core/ProfileScrambler.h"
#include "core/Rounding.h"
#include "platform/Cp1252.h"
#include "profiles/ProfileText.h"
#include "core/NumberText.h"
#include <QFile>
#include <QFileInfo>
#include <cerrno>

using miscGlobalFunctions::scrambleProfileBytes;

namespace FixtureProfileFile {

namespace {

constexpr int Size = FixtureProfileRecord::Size;

// Returns false so that a check can report and leave in one statement; a null failure means the
// caller does not want the reason.
bool fail(ProfileFailure *failure, const ProfileFailure &why)
{
    if (failure)
        *failure = why;
    return false;
}

// Record k (from 1); a record cut short by the end of the file reads with zero bytes.
std::optional<FixtureProfileRecord> recordAt(QFile &file, qint64 fileSize, qint64 k)
{
    // Records lie end to end without a file header, so record 3 starts at byte 3454.
    const qint64 start = (k - 1) * Size;
    if (k < 1 || start >= fileSize || !file.seek(start))
        return std::nullopt;
    return FixtureProfileRecord(file.read(Size));
}

QString storedName(const QByteArray &field, const QString &marker)
{
    // The padding is trimmed before unscrambling because the writer scrambles only the trimmed
    // name. The same function serves both directions.
    return Cp1252::toUnicode(scrambleProfileBytes(FixtureProfileRecord::trimBlanks(field), marker));
}

ProfileFileChannel channelOf(const FixtureProfileRecord &record, const QString &marker)
{
    ProfileFileChannel channel;
    channel.name = storedName(record.channelName(), marker);
    for (int r = 1; r <= FixtureProfileRecord::Ranges; ++r) {
        // Records number their ranges from 1, the arrays from 0.
        channel.rangeNames[r - 1] = storedName(record.rangeName(r), marker);
        channel.from[r - 1] = record.rangeFrom(r);
        channel.to[r - 1] = record.rangeTo(r);
    }
    return channel;
}

// The metadata record has the layout of a channel record and keeps its values in the range name
// slots as plain text, so no marker is needed to read them.
void takeMetadata(const FixtureProfileRecord &record, ProfileFileContent &content)
{
    content.hasMetadata = true;
    content.beamAngle = FixtureProfileRecord::text(record.rangeName(FixtureProfileRecord::BeamAngleSlot));
    content.panRange = FixtureProfileRecord::text(record.rangeName(FixtureProfileRecord::PanRangeSlot));
    content.tiltRange = FixtureProfileRecord::text(record.rangeName(FixtureProfileRecord::TiltRangeSlot));
    content.fixtureType = FixtureProfileRecord::text(record.rangeName(FixtureProfileRecord::FixtureTypeSlot));
}

QByteArray scrambledName(const QString &text)
{
    return scrambleProfileBytes(Cp1252::fromUnicode(ProfileText::trimBlanks(text)),
                                FixtureProfileRecord::Version2);
}

// Every check of the write, made before a byte is written.
bool validate(const ProfileSaveData &data, int &n, ProfileFailure *failure)
{
    const auto count = NumberText::wholeNumber(data.channelCountText);
    if (!count)
        return fail(failure, ProfileFailure::typeMismatch());
    // The count is stored in 16 bits; a number that does not fit is refused rather than cut.
    const auto whole = roundToInt<int16_t>(*count);
    if (!whole)
        return fail(failure, ProfileFailure::overflow());
    n = *whole;
    if (n > data.channelNames.size() || n > MaxWriteChannels)
        return fail(failure, ProfileFailure::subscript());
    for (int k = 1; k <= n; ++k) {
        for (int r = 1; r <= FixtureProfileRecord::Ranges; ++r) {
            // channelRecord() narrows these values to one byte, where 300 would silently become
            // 44, so they are checked here first. Channel 1 has its ranges in slot 2.
            const int from = data.profile->from(r, k + 1);
            const int to = data.profile->too(r, k + 1);
            if (from < 0 || from > 255 || to < 0 || to > 255)
                return fail(failure, ProfileFailure::overflow());
        }
    }
    return true;
}

FixtureProfileRecord channelRecord(const ProfileSaveData &data, int n, int k)
{
    FixtureProfileRecord record;
    // The profile's name, channel count and icon are repeated in each channel record; read() takes
    // them from record 1.
    record.setProfileName(data.name);
    record.setProfileChannels(int16_t(n));
    record.setIconFile(data.profile->iconpath);
    record.setChannelNameBytes(scrambledName(data.channelNames.at(k - 1)));
    for (int r = 1; r <= FixtureProfileRecord::Ranges; ++r) {
        record.setRangeNameBytes(r, scrambledName(data.profile->properties(r, k + 1)));
        record.setRangeFrom(r, uint8_t(data.profile->from(r, k + 1)));
        record.setRangeTo(r, uint8_t(data.profile->too(r, k + 1)));
    }
    return record;
}

} // namespace

std::optional<ProfileFileContent> read(const QString &path, ProfileFailure *failure)
{
    const EngineLock::SlowWork waitForTheDisk;
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        fail(failure, ProfileFailure::fileNotFound());
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        fail(failure, {file.errorString(), 75});
        return std::nullopt;
    }
    const qint64 fileSize = file.size();
    // Rounding decides whether an incomplete tail counts as a record: 6181 bytes are about 3.6
    // records, so record 4 is the last one, its missing end read as zeros. A tail of less than
    // half a record is ignored, and a file that short has no last record and fails below.
    const auto last = qint64(roundHalfEven(double(fileSize) / Size));
    const auto lastRecord = recordAt(file, fileSize, last);
    const auto first = recordAt(file, fileSize, 1);
    if (!lastRecord || !first) {
        fail(failure, ProfileFailure::badRecordNumber());
        return std::nullopt;
    }

    ProfileFileContent content;
    content.marker = FixtureProfileRecord::text(lastRecord->rangeName(FixtureProfileRecord::VersionSlot));
    content.channelCount = first->profileChannels();
    content.iconFile = FixtureProfileRecord::text(first->iconFile());
    content.name = FixtureProfileRecord::text(first->profileName());

    // A negative count in the file is treated as no channels.
    const int n = std::max<int>(content.channelCount, 0);
    for (int k = 1; k <= std::min(n, MaxReadChannels); ++k) {
        const auto record = recordAt(file, fileSize, k);
        if (!record)
            return content;
        content.channels.push_back(channelOf(*record, content.marker));
    }
    // The metadata sits right after the stated channels: record 37 for 36 channels, record 1 for
    // none.
    if (n < MaxReadChannels) {
        if (const auto meta = recordAt(file, fileSize, n + 1))
            takeMetadata(*meta, content);
    }
    return content;
}

std::optional<QByteArray> build(const ProfileSaveData &data, ProfileFailure *failure)
{
    int n = 0;
    if (!data.profile || !validate(data, n, failure))
        return std::nullopt;

    QByteArray bytes;
    FixtureProfileRecord record; // zero bytes when there is no channel record to repeat
    for (int k = 1; k <= n; ++k) {
        record = channelRecord(data, n, k);
        bytes += record.bytes();
    }
    // The record still holds the last channel here, so the metadata record repeats its header and
    // other fields, and only these five slots are replaced. Two channels thus give three records,
    // 5181 bytes.
    record.setRangeName(FixtureProfileRecord::BeamAngleSlot, data.beamAngle);
    record.setRangeName(FixtureProfileRecord::PanRangeSlot, data.panRange);
    record.setRangeName(FixtureProfileRecord::TiltRangeSlot, data.tiltRange);
    record.setRangeName(FixtureProfileRecord::FixtureTypeSlot, data.fixtureType);
    record.setRangeName(FixtureProfileRecord::VersionSlot, FixtureProfileRecord::Version2);
    bytes += record.bytes();
    return bytes;
}

bool write(const QString &path, const ProfileSaveData &data, ProfileFailure *failure,
           const SafeFileWriter::Calls &calls)
{
    // A failed check ends the write here, before the disk is touched.
    const auto bytes = build(data, failure);
    if (!bytes)
        return false;
    QString why;
    if (SafeFileWriter::save(path, *bytes, &why, calls))
        return true;
    // The numbers the editor has always given: 61 for a full disk, 75 for any other file trouble.
    return fail(failure, {why, errno == ENOSPC ? 61 : 75});
}

} // namespace FixtureProfileFile
