/*
 * Converts movement shapes to and from their file bytes and handles the files themselves. Reading
 * takes two stages: readFile fetches the bytes, then fromBytes checks them strictly or
 * previewSteps takes what pairs it can. Both writers, save and rewriteTrailer, hand complete
 * contents to SafeFileWriter, and rewriteTrailer passes the existing file through the strict check
 * first.
 */
#include "shapes/MovementShapeFile.h"
#include "platform/EngineLock.h"
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace MovementShapeFile {
namespace {

void putI16(QByteArray &bytes, int16_t value)
{
    char le[2];
    qToLittleEndian<int16_t>(value, le);
    bytes.append(le, 2);
}

// Does no bounds check: the caller must have made sure that two bytes exist at this position.
int16_t i16At(const QByteArray &bytes, qint64 at)
{
    return qFromLittleEndian<int16_t>(bytes.constData() + at);
}

std::vector<ShapeStep> stepsAt(const QByteArray &bytes, int count)
{
    // A negative count from a file gives an empty list here instead of a huge size_t.
    std::vector<ShapeStep> steps(size_t(std::max(count, 0)));
    for (int s = 0; s < count; ++s) {
        const qint64 at = CountSize + qint64(StepSize) * s;
        steps[size_t(s)] = {i16At(bytes, at), i16At(bytes, at + 2)};
    }
    return steps;
}

} // namespace

QByteArray toBytes(const MovementShape &shape)
{
    QByteArray bytes;
    // Steps beyond 32767 are cut off, since the count is stored as an int16 and a larger one would
    // read back as negative.
    const int count = int(std::min<size_t>(shape.steps.size(), MaxSteps));
    bytes.reserve(qsizetype(sizeFor(count)));
    putI16(bytes, int16_t(count));
    for (int s = 0; s < count; ++s) {
        putI16(bytes, shape.steps[size_t(s)].pan);
        putI16(bytes, shape.steps[size_t(s)].tilt);
    }
    bytes.append(char(shape.dmxPilotOffset));
    putI16(bytes, shape.dmxPilotShiftStep);
    return bytes;
}

std::optional<MovementShape> fromBytes(const QByteArray &bytes, QString *reason)
{
    const auto refuse = [reason](const QString &why) -> std::optional<MovementShape> {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    // Has to come before the count is read, as i16At relies on those bytes being there.
    if (bytes.size() < CountSize + TrailerSize)
        return refuse(QStringLiteral("the shape file is damaged: it holds %1 bytes, too few for a shape")
                          .arg(bytes.size()));
    const int count = i16At(bytes, 0);
    // Three steps need exactly 2 + 12 + 3 = 17 bytes. Once this holds, the pairs and the trailer
    // can be read without further checks.
    if (count < 0 || bytes.size() != sizeFor(count))
        return refuse(QStringLiteral("the shape file is damaged: it holds %1 bytes, a shape of %2 steps takes %3")
                          .arg(bytes.size())
                          .arg(count)
                          .arg(count < 0 ? 0 : sizeFor(count)));
    MovementShape shape;
    shape.steps = stepsAt(bytes, count);
    // For three steps the trailer starts at 14: the offset byte there, the group size at 15 and
    // 16.
    const qint64 trailer = sizeFor(count) - TrailerSize;
    shape.dmxPilotOffset = uint8_t(bytes.at(trailer));
    shape.dmxPilotShiftStep = i16At(bytes, trailer + 1);
    return shape;
}

std::vector<ShapeStep> previewSteps(const QByteArray &bytes)
{
    if (bytes.size() < CountSize)
        return {};
    // Whole division drops an incomplete pair. A 17-byte file that claims 10 steps holds 15 / 4 =
    // 3 pairs, so 3 are shown.
    const qint64 held = (bytes.size() - CountSize) / StepSize;
    const int count = int(std::min<qint64>(i16At(bytes, 0), held));
    return stepsAt(bytes, count);
}

bool save(const QString &path, const MovementShape &shape, QString *reason, const SafeFileWriter::Calls &calls)
{
    return SafeFileWriter::save(path, toBytes(shape), reason, calls);
}

std::optional<QByteArray> readFile(const QString &path, QString *reason)
{
    // A named object, so it lasts until the function returns; an unnamed one would end on this
    // line, before the disk is touched.
    const EngineLock::SlowWork waitForTheDisk;
    QFile file(path);
    if (!QFileInfo(path).isFile()) {
        if (reason)
            *reason = QStringLiteral("File not found");
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = file.errorString();
        return std::nullopt;
    }
    // The one byte extra makes an overlong file longer than any size fromBytes accepts, so it is
    // refused instead of passing as a cut but valid shape.
    QByteArray bytes = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        if (reason)
            *reason = file.errorString();
        return std::nullopt;
    }
    return bytes;
}

// Looks only at the length, not at the step count, so a result does not mean that the bytes form a
// whole shape.
std::optional<uint8_t> trailerOffset(const QByteArray &bytes)
{
    if (bytes.size() < TrailerSize)
        return std::nullopt;
    return uint8_t(bytes[bytes.size() - TrailerSize]);
}

bool rewriteTrailer(const QString &path, uint8_t offset, int16_t shiftStep, QString *reason,
                    const SafeFileWriter::Calls &calls)
{
    std::optional<QByteArray> bytes = readFile(path, reason);
    // The parsed shape is thrown away; only the check matters. It also ensures at least 5 bytes,
    // so the three positions written below exist.
    if (!bytes || !fromBytes(*bytes, reason))
        return false;
    // The group size goes in low byte first, as in putI16. Going through uint16_t makes the shift
    // work on plain bits: -2 is 0xFFFE and is stored as FE, FF.
    const qsizetype at = bytes->size() - TrailerSize;
    (*bytes)[at] = char(offset);
    (*bytes)[at + 1] = char(uint16_t(shiftStep) & 0xFF);
    (*bytes)[at + 2] = char(uint16_t(shiftStep) >> 8);
    return SafeFileWriter::save(path, *bytes, reason, calls);
}

} // namespace MovementShapeFile
