/*
 * Copies a show field by field between the live objects and the flat structures of the file. The
 * capture side fills a ShowFileContents, narrowing some numbers to bytes on the way and stopping
 * at the first that does not fit. The apply side writes the contents back in four separate parts.
 * Tables are copied without being resized, so the receiving side needs its size first. Fixture
 * types count from 1 in the model and from 0 in the contents, so type t is found at fixtureTypes[t
 * - 1].
 */
#include "core/ShowFileMapping.h"
#include "core/ClsFixture.h"
#include "core/MainState.h"
#include "core/ShowFile.h"
#include "core/ShowModel.h"
#include "core/ShowTables.h"
#include "core/libParsePath.h"
#include <QDir>

namespace
{

constexpr int StoredChannels = StoredFixtureType::Channels;
constexpr int StoredRanges = StoredFixtureType::Ranges;

QString fileNameOf(const QString &path)
{
    return libParsePath::parsePath(path, 6);
}

// Creates the fixture type when the slot is null, so callers can write to it straight away. The
// index is not checked: fixtureProfiles must already hold more than t entries, which is why the
// callers resize it first.
ClsFixture &slot(ShowModel &model, size_t t)
{
    if (!model.fixtureProfiles[t])
        model.fixtureProfiles[t] = std::make_shared<ClsFixture>();
    return *model.fixtureProfiles[t];
}

bool fitsByte(int value)
{
    return value >= 0 && value <= 255;
}

// One fixture type into its stored form; false with the reason when a number needs more than a byte.
bool captureType(const ClsFixture &f, size_t t, StoredFixtureType &out, QString *reason)
{
    const auto refuse = [&](const QString &what, int value) {
        if (reason)
            *reason = QStringLiteral("fixture type %1 (%2): %3 is %4, but the show file holds 0 to 255")
                          .arg(t)
                          .arg(f.Name, what)
                          .arg(value);
        return false;
    };
    // The test has to come before the cast to uint8_t, which would wrap silently: 300 would be
    // stored as 44. The same holds for both ends of each range below.
    if (!fitsByte(f.ChannelsUsed))
        return refuse(QStringLiteral("the channel count"), f.ChannelsUsed);
    out.taken = f.taken;
    out.Name = f.Name;
    out.ChannelsUsed = uint8_t(f.ChannelsUsed);
    out.iconpath = f.iconpath;
    out.panRange = f.panRange;
    out.tiltRange = f.tiltRange;
    out.beamAngle = f.beamAngle;
    out.fixtureType = f.fixtureType;
    for (int c = 1; c <= StoredChannels; ++c) {
        out.channelProp[size_t(c - 1)] = f.Channel_prop(c);
        for (int r = 1; r <= StoredRanges; ++r) {
            // applyRanges uses the same rangeIndex, so both directions agree on where range r of
            // channel c lies in the flat arrays.
            const size_t i = size_t(StoredFixtureType::rangeIndex(r, c));
            const int from = f.from(r, c), too = f.too(r, c);
            if (!fitsByte(from))
                return refuse(QStringLiteral("the first value of range %1 of channel %2").arg(r).arg(c),
                              from);
            if (!fitsByte(too))
                return refuse(QStringLiteral("the last value of range %1 of channel %2").arg(r).arg(c), too);
            out.properties[i] = f.properties(r, c);
            out.from[i] = uint8_t(from);
            out.too[i] = uint8_t(too);
        }
    }
    return true;
}

// With skipUnnamed, a range with an empty name is passed over entirely: f keeps its own name and
// limits there and progress is not called. progress may be null or point to an empty function;
// both are tested before the call.
void applyRanges(ClsFixture &f, const StoredFixtureType &t, int c, bool skipUnnamed,
                 const std::function<void(const QString &)> *progress)
{
    for (int r = 1; r <= StoredRanges; ++r) {
        const size_t i = size_t(StoredFixtureType::rangeIndex(r, c));
        if (skipUnnamed && t.properties[i].isEmpty())
            continue;
        f.setProperties(r, c, t.properties[i]);
        f.setFrom(r, c, t.from[i]);
        f.setToo(r, c, t.too[i]);
        if (progress && *progress)
            (*progress)(QStringLiteral("LOADING FIXTURE TRAITS  '") + t.properties[i] + QLatin1Char('\''));
    }
}

// What the fixed table and the extension records both hold of a type. onlyInUse: a type not taken
// keeps its channels, and ranges without a name are skipped.
void applyType(ClsFixture &f, const StoredFixtureType &stored, bool onlyInUse,
               const std::function<void(const QString &)> *progress)
{
    // These four are set even for a type not taken, so a slot that was in use before does not keep
    // its old flag and name.
    f.taken = stored.taken;
    f.Name = stored.Name;
    f.ChannelsUsed = stored.ChannelsUsed;
    f.iconpath = stored.iconpath;
    if (onlyInUse && !stored.taken)
        return;
    for (int c = 1; c <= StoredChannels; ++c) {
        f.setChannel_prop(c, stored.channelProp[size_t(c - 1)]);
        applyRanges(f, stored, c, onlyInUse, progress);
    }
}

StoredThreeDObject captureObject(const clsThreeDObject &o)
{
    StoredThreeDObject s;
    s.objectAlias = o.objectAlias;
    s.fileNamePath = ShowFile::trimBlanks(o.fileNamePath);
    s.ObjectColor = o.ObjectColor;
    s.x = o.x, s.Y = o.Y, s.z = o.z;
    s.xRotation = o.xRotation, s.yRotation = o.yRotation, s.zRotation = o.zRotation;
    s.ScaleX = o.ScaleX, s.ScaleY = o.ScaleY, s.Scalez = o.Scalez;
    return s;
}

clsThreeDObject applyObject(const StoredThreeDObject &s)
{
    clsThreeDObject o;
    o.x = s.x, o.Y = s.Y, o.z = s.z;
    o.xRotation = s.xRotation, o.yRotation = s.yRotation, o.zRotation = s.zRotation;
    o.ScaleX = s.ScaleX, o.ScaleY = s.ScaleY, o.Scalez = s.Scalez;
    o.fileNamePath = s.fileNamePath;
    o.ObjectColor = s.ObjectColor;
    o.objectAlias = s.objectAlias;
    return o;
}

// Copies the common length only: from 1025 entries into 513, entries 0 to 512 are written; the
// other way round, the target's last 512 keep their values.
template <class T> void copyTable(std::vector<T> &to, const std::vector<T> &from)
{
    // Both run 1 .. channelCount; a table of another length keeps its own size.
    const size_t n = std::min(to.size(), from.size());
    std::copy(from.begin(), from.begin() + std::ptrdiff_t(n), to.begin());
}

// Every table the file holds, as copy(modelTable, fileTable): capturing and applying walk the same
// list, the show model's own.
template <class Contents, class Copy> void storedTables(ShowModel &m, Contents &s, Copy copy)
{
    ShowTables::forEach([&](const auto &t) {
        if constexpr (std::decay_t<decltype(t)>::isStored)
            copy(m.*t.model, s.*t.stored);
    });
}

} // namespace

// On refusal out is left half filled, with the tables, the counters and the earlier types already
// written, so use it only when the result is true. The model may change even then, as missing
// types are created in it.
bool ShowFileMapping::capture(ShowModel &model, const MainState &state, const ShowFileReserved &reserved,
                              ShowFileContents &out, QString *reason)
{
    // Must come before the table copies, since copyTable writes no further than the size it finds.
    out.resizeChannels(model.channelCount);
    storedTables(model, out, [](const auto &from, auto &to) { copyTable(to, from); });
    copyTable(out.reservedTexts, reserved.texts);
    out.reservedLongs = reserved.longs;

    out.fixtureCount = model.fixtureCount;
    out.fixtureProfileCount = model.fixtureProfileCount;
    out.strobeRateMinimum = model.strobeRateMinimum;
    out.strobeIntensityMinimum = model.strobeIntensityMinimum;

    // Index 0 of fixtureProfiles is unused, so 31 entries mean 30 types. At least FirstTypes are
    // written: an empty vector gives max(0, 26) - 1 = 25 types, and the model is grown to match.
    const size_t types = std::max<size_t>(model.fixtureProfiles.size(), ShowFileContents::FirstTypes + 1) - 1;
    if (model.fixtureProfiles.size() < types + 1)
        model.fixtureProfiles.resize(types + 1);
    out.fixtureTypes.assign(types, StoredFixtureType());
    for (size_t t = 1; t <= types; ++t)
        if (!captureType(slot(model, t), t, out.fixtureTypes[t - 1], reason))
            return false;

    out.fixtureGroupMembers = model.fixtureGroupMembers;
    out.fixtureGroupNames = model.fixtureGroupNames;
    out.playbackLabels = model.playbackLabels;
    out.scheduleShortcutFiles = model.scheduleShortcutFiles;
    out.multiChaseNames = model.multiChaseNames;
    out.roomDimensions = model.roomDimensions;

    out.objects.clear();
    for (const auto &o : state.objectList)
        out.objects.push_back(captureObject(o));
    const clsWallTextures &w = state.myClsWallImages;
    // Filled by position, so this order has to match the members of the stored walls.
    out.walls = {fileNameOf(w.ceiling),  fileNameOf(w.leftWall),  fileNameOf(w.rightWall),
                 fileNameOf(w.backWall), fileNameOf(w.frontWall), fileNameOf(w.floor)};
    return true;
}

void ShowFileMapping::applyTables(const ShowFileContents &s, ShowModel &model, ShowFileReserved &reserved)
{
    storedTables(model, s, [](auto &to, const auto &from) { copyTable(to, from); });
    reserved.texts = s.reservedTexts;
    reserved.longs = s.reservedLongs;
    model.fixtureCount = s.fixtureCount;
    model.fixtureProfileCount = s.fixtureProfileCount;
    model.strobeRateMinimum = s.strobeRateMinimum;
    model.strobeIntensityMinimum = s.strobeIntensityMinimum;
    model.fixtureGroupMembers = s.fixtureGroupMembers;
    model.fixtureGroupNames = s.fixtureGroupNames;
    model.playbackLabels = s.playbackLabels;
    model.scheduleShortcutFiles = s.scheduleShortcutFiles;
    model.multiChaseNames = s.multiChaseNames;
    model.roomDimensions = s.roomDimensions;
}

// Objects are appended, so whatever objectList already holds stays in front of them. The ceiling
// decides for all six textures: without its file the present pictures stay, and with it the other
// five are set without looking for their files.
void ShowFileMapping::applyRoom(const ShowFileContents &s, MainState &state, const QString &wallTextureFolder)
{
    for (const auto &o : s.objects)
        state.objectList.push_back(applyObject(o));
    // The record holds bare file names; a name with a folder in it must not lead out of the folder.
    const auto inFolder = [&](const QString &name) {
        return QDir(wallTextureFolder).filePath(fileNameOf(name));
    };
    if (s.walls.ceiling.isEmpty() || !ShowModel::FileExists(inFolder(s.walls.ceiling)))
        return;
    clsWallTextures &w = state.myClsWallImages;
    w.ceiling = inFolder(s.walls.ceiling);
    w.leftWall = inFolder(s.walls.leftWall);
    w.rightWall = inFolder(s.walls.rightWall);
    w.backWall = inFolder(s.walls.backWall);
    w.frontWall = inFolder(s.walls.frontWall);
    w.floor = inFolder(s.walls.floor);
}

void ShowFileMapping::applyExtension(const ShowFileContents &s, ShowModel &model)
{
    if (s.fixtureTypes.size() <= size_t(ShowFileContents::FirstTypes))
        return;
    // One entry more than there are types, for the unused index 0. With 30 types the vector gets
    // 31 entries and the loop fills 26 to 30; entries above 30 would be dropped.
    model.fixtureProfiles.resize(s.fixtureTypes.size() + 1);
    for (size_t t = ShowFileContents::FirstTypes + 1; t <= s.fixtureTypes.size(); ++t)
        applyType(slot(model, t), s.fixtureTypes[t - 1], false, nullptr);
}

// Reads the first 25 entries of fixtureTypes without a test, so the contents must hold at least
// that many, as capture ensures. The vector is only grown here, so types above 25 that were
// applied earlier survive.
void ShowFileMapping::applyFirstTypes(const ShowFileContents &s, ShowModel &model,
                                      const std::function<void(const QString &)> &progress)
{
    if (model.fixtureProfiles.size() < size_t(ShowFileContents::FirstTypes + 1))
        model.fixtureProfiles.resize(ShowFileContents::FirstTypes + 1);
    for (size_t t = 1; t <= size_t(ShowFileContents::FirstTypes); ++t) {
        const StoredFixtureType &stored = s.fixtureTypes[t - 1];
        ClsFixture &f = slot(model, t);
        // applyType does not touch these four, so they are copied here, for types not taken as
        // well.
        f.panRange = stored.panRange;
        f.tiltRange = stored.tiltRange;
        f.beamAngle = stored.beamAngle;
        f.fixtureType = stored.fixtureType;
        // Of the fixed table only the types in use take their channels; unnamed ranges stay empty.
        applyType(f, stored, true, &progress);
    }
}
