/*
 * Converts a colour list with its settings to fixed-size records and back, and reads or writes
 * them as a whole file. toBytes and fromBytes work purely in memory and share the offsets declared
 * in the header, so a layout change must reach both. save and load add only the disk access, and
 * failures come back as text through the optional reason pointer.
 */
#include "shapes/RgbProfileFile.h"
#include "platform/EngineLock.h"
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace RgbProfileFile
{
namespace
{

void putI32(QByteArray &bytes, int32_t value)
{
    char le[4];
    qToLittleEndian<int32_t>(value, le);
    bytes.append(le, 4);
}

// The caller must make sure that four bytes exist at this offset; nothing is checked here. The
// offset need not be aligned.
int32_t i32At(const QByteArray &bytes, qint64 at)
{
    return qFromLittleEndian<int32_t>(bytes.constData() + at);
}

template <typename T> std::optional<T> refuse(QString *reason, const QString &why)
{
    // Callers may pass a null reason when they do not want the text.
    if (reason)
        *reason = why;
    return std::nullopt;
}

} // namespace

QByteArray toBytes(const std::vector<int32_t> &colours, const RgbProfileSettings &settings)
{
    // The count written into the records is the one after the cut, so it agrees with the number of
    // records in the file.
    const int count = int(std::min<size_t>(colours.size(), MaxColours));
    QByteArray bytes;
    bytes.reserve(count * RecordSize);
    for (int i = 0; i < count; ++i) {
        for (int r = 0; r < 3; ++r)
            putI32(bytes, 0);
        putI32(bytes, colours[size_t(i)]);
        putI32(bytes, settings.numberOfSteps);
        putI32(bytes, settings.phaseOffset);
        putI32(bytes, settings.fixtureOffset);
        putI32(bytes, count);
    }
    return bytes;
}

std::optional<RgbProfile> fromBytes(const QByteArray &bytes, QString *reason)
{
    RgbProfile profile;
    // Whole records only: 70 bytes hold 2 records, and the last 6 bytes are ignored. This bound
    // keeps each later i32At inside the data.
    const qint64 held = std::min<qint64>(bytes.size() / RecordSize, MaxColours);
    if (held == 0)
        return profile;
    const int32_t count = i32At(bytes, CountAt);
    if (count < 0)
        return refuse<RgbProfile>(reason,
                                  QStringLiteral("the profile is damaged: it counts %1 colours").arg(count));
    // The smaller number wins: a count of 5 in a file of 3 records reads 3, and a count of 2 reads
    // 2.
    const qint64 n = std::min<qint64>(count, held);
    profile.colours.reserve(size_t(n));
    RgbProfileSettings settings;
    for (qint64 i = 0; i < n; ++i) {
        const qint64 at = i * RecordSize;
        profile.colours.push_back(i32At(bytes, at + ColourAt));
        // Overwritten on each pass, so the settings of the last record read are the ones returned.
        settings = {i32At(bytes, at + StepsAt), i32At(bytes, at + PhaseAt),
                    i32At(bytes, at + FixtureOffsetAt)};
    }
    // A first record that counts 0 colours also leaves the settings unset, just as an empty file
    // does.
    if (n > 0)
        profile.settings = settings;
    return profile;
}

bool save(const QString &path, const std::vector<int32_t> &colours, const RgbProfileSettings &settings,
          QString *reason, const SafeFileWriter::Calls &calls)
{
    return SafeFileWriter::save(path, toBytes(colours, settings), reason, calls);
}

std::optional<RgbProfile> load(const QString &path, QString *reason)
{
    // Being a named object, it lasts until load returns and so spans the whole read; an unnamed
    // temporary would end on this line.
    const EngineLock::SlowWork waitForTheDisk;
    if (!QFileInfo(path).isFile())
        return refuse<RgbProfile>(reason, QStringLiteral("File not found"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse<RgbProfile>(reason, file.errorString());
    const QByteArray bytes = file.read(MaxFileSize);
    // A failed read can return an empty array, which fromBytes would accept as an empty profile,
    // so the error has to be checked first.
    if (file.error() != QFileDevice::NoError)
        return refuse<RgbProfile>(reason, file.errorString());
    return fromBytes(bytes, reason);
}

} // namespace RgbProfileFile
