#include "FuzzEntries.h"
#include "automation/ScheduleFile.h"
#include "automation/TimelineBoxes.h"
#include "core/ShowFile.h"
#include "core/MainState.h"
#include "core/ShowFileContents.h"
#include "core/ShowFileMapping.h"
#include "core/ShowModel.h"
#include "engine/DongleUniverseStore.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "engine/SequenceFile.h"
#include "engine/ArtNetOutput.h"
#include "patch/SequenceRepatch.h"
#include "matrix/AnimatedGif.h"
#include "matrix/GifCut.h"
#include "matrix/MatrixLibrary.h"
#include "platform/DataRoot.h"
#include "core/FixtureSelection.h"
#include "core/PictureFile.h"
#include "stage/FixtureWindowSettings.h"
#include "platform/ConsoleClock.h"
#include "platform/Cp1252.h"
#include "platform/FakeDatagramSocket.h"
#include "platform/FtdiEepromUserArea.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "presets/PresetFile.h"
#include "presets/PresetNames.h"
#include "profiles/DdlProfileImport.h"
#include "shapes/MovementShapeFile.h"
#include "shapes/RgbProfileFile.h"
#include "shapes/ShapePreview.h"
#include "profiles/FixtureProfileFile.h"
#include "profiles/ProfileCommands.h"
#include "profiles/ProfileEditorModel.h"
#include "programming/DmxInputProfile.h"
#include "programming/PresetEventFile.h"
#include "visual/ThreeDModelFile.h"
#include "triggers/MultiSequenceFile.h"
#include "maintenance/RestoreJournal.h"
#include "triggers/WebRequest.h"
#include "triggers/clsWebServer.h"
#include "attributes/MediaStepNotes.h"
#include "core/HookRegistry.h"
#include "visual/RecordingVideoControl.h"
#include "visual/VideoLayerNotes.h"
#include "visual/VideoLayers.h"
#include "engine/PlaybackFromCurrent.h"
#include "engine/PlaybackLoader.h"
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace fuzz
{
namespace
{

QByteArray bytesOf(const uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The readers that take a path get the bytes as a file of their own.
QString asFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
    return path;
}

constexpr std::size_t StepMemoryLimit = std::size_t(64) << 20;
constexpr int LargestShow = 63;

// A sequence the reader accepted is loaded into a playback and run: GO, a few ticks, a step forward,
// and a fade-out. The playback may hold 64 MiB of step memory, as on a computer that has no more: a
// sequence needing more is refused, and must leave the playback as it was. The show has the
// sequence's universes (a show of 63 costs too much time for every input), but a sequence too long
// for the largest show goes into the largest show, where its step memory is the question.
void loadAndRun(const QString &path, const SequenceFile &file)
{
    const std::size_t largestStep = (std::size_t(LargestShow) * 512 + 1) * sizeof(int32_t);
    const bool tooLong = (std::size_t(std::max<int>(file.stepCount, 0)) + 7) * largestStep > StepMemoryLimit;
    const int universes = tooLong ? LargestShow : std::clamp(file.universeCount, 1, LargestShow);
    HookRegistry hooks;
    ShowModel show(nullptr, &hooks);
    show.redimForMoreUniverses(universes * 512);
    for (int c = 1; c <= 16; ++c) {
        show.channelFunction[size_t(c)] = c % 4 ? QStringLiteral("red") : QStringLiteral("dimmer");
        show.channelFades[size_t(c)] = 1;
    }
    ScriptedPrompter prompter;
    PlaybackManager manager(show, prompter, hooks);
    manager.HiResTimer1().setInterval(50);
    manager.commands().clkAddPlaybackControl(1, false, false, false);
    Playback &p = *manager.registry().findPlayback(1);
    p.loader().setStepMemoryLimit(StepMemoryLimit);
    p.loader().loadSeqenceIntoMemory(path, 0);
    if (p.stepCount > p.stepCapacity)
        std::abort();
    p.cmdGo_Click();
    for (int tick = 0; tick < 6; ++tick)
        manager.HiResTimer1_Timer();
    p.cmdFoward_Click();
    p.fromCurrent().fadeOutFromCurrent(true, 0);
    for (int tick = 0; tick < 3; ++tick)
        manager.HiResTimer1_Timer();
}

} // namespace

int showFile(const uint8_t *data, std::size_t size)
{
    ShowFileContents contents;
    QString reason;
    if (!ShowFile::parse(bytesOf(data, size), contents, &reason))
        return 0;
    ShowFileContents again;
    if (!ShowFile::parse(ShowFile::serialize(contents), again, &reason))
        std::abort();
    // A show that read cleanly is applied to a model, as File > Load does.
    ShowModel model;
    model.redimForMoreUniverses(contents.channelCount);
    ShowFileReserved reserved;
    MainState state;
    ShowFileMapping::applyTables(contents, model, reserved);
    ShowFileMapping::applyRoom(contents, state, QString());
    ShowFileMapping::applyExtension(contents, model);
    ShowFileMapping::applyFirstTypes(contents, model, [](const QString &) {});
    return 0;
}

int sequenceFile(const uint8_t *data, std::size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    SequenceFile file;
    QString error;
    if (!SequenceFile::fromBytes(bytes, file, &error))
        return 0;
    SequenceFile again;
    if (!SequenceFile::fromBytes(file.toBytes(), again, &error))
        std::abort();
    QTemporaryDir dir;
    loadAndRun(asFile(dir, QStringLiteral("Fuzz.ASQ"), bytes), file);
    return 0;
}

// A fixture given another start channel takes its levels along in every sequence file of the show.
// The move touches the levels of the fixture's universe only, in its step and flag records: the
// other universes, the timing records and the trailer stay byte for byte, and a file refused stays
// whole.
int sequenceRepatch(const uint8_t *data, std::size_t size)
{
    constexpr int Record = SequenceFile::RecordSize;
    const QByteArray input = bytesOf(data, size);
    const struct {
        int oldStart, newStart, count, universe;
    } moves[] = {{1, 100, 10, 1}, {500, 1, 13, 2}, {7, 300, 1, 3}};
    for (const auto &m : moves) {
        QByteArray bytes = input;
        bool changed = false;
        QString reason;
        if (!SequenceRepatch::moveInBytes(bytes, m.oldStart, m.newStart, m.count, m.universe, &changed, &reason)) {
            if (bytes != input || reason.isEmpty())
                std::abort();
            continue;
        }
        if (bytes.size() != input.size() || (!changed && bytes != input))
            std::abort();
        const auto *u = reinterpret_cast<const uchar *>(input.constData());
        const qint64 steps = qFromLittleEndian<int16_t>(u + 516);
        const qint64 first = (m.universe - 1) * (steps + 1) * Record;
        const qint64 end = m.universe * (steps + 1) * Record;
        for (qint64 i = 0; i < bytes.size(); ++i) {
            const bool levels = i >= first && i < end && (i - first) % Record < SequenceFile::Slots;
            if (!levels && bytes[i] != input[i])
                std::abort();
        }
    }
    return 0;
}

// The file read alone, then as the editor's two loaders take it into the grid and the profile
// object, then saved again from whatever the editor holds. The grid never outgrows what a
// profile object can hold, and a save that succeeds reads back.
int profileFile(const uint8_t *data, std::size_t size)
{
    QTemporaryDir dir;
    const QString path = asFile(dir, QStringLiteral("Fuzz.FIX"), bytesOf(data, size));
    ProfileFailure failure;
    FixtureProfileFile::read(path, &failure);

    ShowModel show;
    ScriptedPrompter prompter;
    HookRegistry hooks;
    ProfileEditorModel editor(show, prompter, hooks, dir.path());
    const QString saved = dir.filePath(QStringLiteral("Saved.FIX"));
    for (const bool forPatch : {false, true}) {
        if (forPatch)
            editor.commands().loadFixtureSub(path);
        else
            editor.commands().editfixture(path);
        if (editor.LoadLightGrid.size() > std::size_t(FixtureProfileFile::MaxReadChannels))
            std::abort();
        prompter.files.push_back(saved);
        QFile::remove(saved);
        editor.commands().Save_Fixture_Click();
        if (QFileInfo::exists(saved) && !FixtureProfileFile::read(saved, &failure))
            std::abort();
    }
    return 0;
}

int iniFile(const uint8_t *data, std::size_t size)
{
    QTemporaryDir dir;
    const QString path = asFile(dir, QStringLiteral("ruz.ini"), bytesOf(data, size));
    IniFile ini(path);
    if (!ini.load())
        return 0;
    for (const QString &section : ini.sections())
        for (const QString &key : ini.keys(section))
            if (ini.value(section, key).size() > IniFile::MaxValueLength)
                std::abort();
    const DongleUniverseStore store(path);
    store.read(QStringLiteral("FT0001"));
    store.write(QStringLiteral("FT0001"), "0002");
    IniFile again(path);
    if (!again.load() || again.value(QStringLiteral("USB DMX Universes"), QStringLiteral("FT0001")).left(4) !=
                             QLatin1String("0002"))
        std::abort();
    return 0;
}

int eepromUserArea(const uint8_t *data, std::size_t size)
{
    const QByteArray image = bytesOf(data, size);
    const FtdiEepromUserArea::Location area = FtdiEepromUserArea::locate(image);
    QByteArray patched = image;
    if (!FtdiEepromUserArea::patch(patched, "0002"))
        return 0;
    // A write may touch the user area and the checksum word, nothing else.
    const int checksumWord = int(image.size() / 2) - 1;
    for (const int word : FtdiEepromUserArea::changedWords(image, patched))
        if (word != checksumWord && (word * 2 < area.start || word * 2 >= area.start + area.length))
            std::abort();
    if (!FtdiEepromUserArea::checksumValid(patched))
        std::abort();
    return 0;
}

// A file is taken whole or refused with nothing taken; a list the reader took is written back and
// read again with every field as it was.
int listFile(const uint8_t *data, std::size_t size)
{
    QTemporaryDir dir;
    QString error;
    const MultiSequenceFile::List list =
        MultiSequenceFile::read(asFile(dir, QStringLiteral("Fuzz.MUL"), bytesOf(data, size)), true, &error);
    if (!error.isEmpty() && !list.empty())
        std::abort();
    if (error.isEmpty() && list.size() != size / MultiSequenceFile::RecordLength)
        std::abort();
    const QString again = dir.filePath(QStringLiteral("Again.MUL"));
    if (!MultiSequenceFile::write(again, list, false))
        std::abort();
    const MultiSequenceFile::List back = MultiSequenceFile::read(again, true);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const clsSequence &a = *list[i], &b = *back.at(i);
        if (a.theName != b.theName || a.myPage != b.myPage || a.beatBool != b.beatBool || a.timeBool != b.timeBool ||
            a.theBeat != b.theBeat || a.theTime != b.theTime || a.releaseActive != b.releaseActive)
            std::abort();
    }
    return 0;
}

namespace
{
bool sameText(const QString &a, const QString &b)
{
    return PresetNames::blankTrimmed(a) == PresetNames::blankTrimmed(b);
}
} // namespace

// A preset the reader took holds no more records than the file has room for, reads back the same once
// written, and the rewrite after a fixture removal leaves a file whose header agrees with its records.
int presetFile(const uint8_t *data, std::size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    PresetFileContents contents;
    if (!PresetFile::fromBytes(bytes, contents)) {
        PresetFileFace face;
        if (bytes.size() >= PresetFile::HeaderLength || PresetFile::faceFromBytes(bytes, face))
            std::abort();
        return 0;
    }
    if (contents.events.size() > std::size_t(bytes.size() - PresetFile::HeaderLength) / PresetFile::EventLength)
        std::abort();
    // The panel's face of the preset, read from the file's two ends, agrees with the whole read.
    PresetFileFace face;
    if (!PresetFile::faceFromBytes(bytes, face) || face.header.presetName != contents.header.presetName ||
        face.header.fixtureList != contents.header.fixtureList ||
        face.header.visualDescription != contents.header.visualDescription ||
        face.firstChannelName != (contents.events.empty() ? QString() : contents.events.front().channelName))
        std::abort();
    PresetFileContents again;
    if (!PresetFile::fromBytes(PresetFile::toBytes(contents), again) || again.events.size() != contents.events.size() ||
        !sameText(again.header.presetName, contents.header.presetName) ||
        !sameText(again.header.fixtureList, contents.header.fixtureList) ||
        !sameText(again.header.visualDescription, contents.header.visualDescription))
        std::abort();
    for (std::size_t i = 0; i < contents.events.size(); ++i) {
        const PresetFileEvent &a = contents.events[i], &b = again.events[i];
        if (a.fixtureNumber != b.fixtureNumber || a.value != b.value || a.channel != b.channel ||
            a.propertyName.has_value() != b.propertyName.has_value() || !sameText(a.fixtureName, b.fixtureName) ||
            !sameText(a.channelName, b.channelName) ||
            !sameText(a.propertyName.value_or(QString()), b.propertyName.value_or(QString())))
            std::abort();
    }
    const std::optional<QByteArray> removed = PresetFile::withoutFixture(bytes, 2, 9);
    PresetFileContents after;
    if (!removed || (removed->size() - PresetFile::HeaderLength) % PresetFile::EventLength != 0 ||
        !PresetFile::fromBytes(*removed, after) ||
        after.events.size() != std::size_t(removed->size() - PresetFile::HeaderLength) / PresetFile::EventLength)
        std::abort();
    // Only fixture 2's records went.
    const auto kept = std::count_if(contents.events.begin(), contents.events.end(),
                                    [](const PresetFileEvent &e) { return e.fixtureNumber != 2; });
    if (std::size_t(kept) != after.events.size())
        std::abort();
    return 0;
}

// The events of a sequence's events file: never more than its whole records, and those the reader
// took read back the same once written.
int presetEventFile(const uint8_t *data, std::size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    EventCollection events;
    QString error;
    const bool read = PresetEventFile::fromBytes(bytes, events, &error);
    if (events.size() > std::size_t(bytes.size() / PresetEventFile::RecordSize) || (!read && error.isEmpty()))
        std::abort();
    if (!read)
        return 0;
    EventCollection again;
    QString againError;
    if (!PresetEventFile::fromBytes(PresetEventFile::toBytes(events, 0), again, &againError) ||
        !againError.isEmpty() || again.size() != events.size())
        std::abort();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const clsEvent &a = events[i], &b = again[i];
        if (a.eventType != b.eventType || a.eventName != b.eventName ||
            a.eventFixtureNumbers() != b.eventFixtureNumbers() || a.eventStepNumber != b.eventStepNumber ||
            a.xCenter != b.xCenter || a.yCenter != b.yCenter || a.shapeOffset != b.shapeOffset ||
            a.shapeDirection != b.shapeDirection || a.shapeSpeed != b.shapeSpeed || a.theXSize != b.theXSize ||
            a.theYSize != b.theYSize || a.shortcutLeft != b.shortcutLeft || a.shortcutTop != b.shortcutTop)
            std::abort();
    }
    return 0;
}

// Rows the reader took are saved and read again cell for cell.
int dmxInputProfile(const uint8_t *data, std::size_t size)
{
    QTemporaryDir dir;
    std::vector<DmxInputProfile::Row> rows;
    if (!DmxInputProfile::load(asFile(dir, QStringLiteral("Fuzz.ADI"), bytesOf(data, size)), rows))
        return 0;
    const QString again = dir.filePath(QStringLiteral("Again.ADI"));
    std::vector<DmxInputProfile::Row> back;
    if (!DmxInputProfile::save(again, rows) || !DmxInputProfile::load(again, back) || back != rows)
        std::abort();
    return 0;
}

// A schedule the reader took goes into the grid's rows, is saved and read again cell for cell; the
// timeline places its rows.
int scheduleFile(const uint8_t *data, std::size_t size)
{
    QTemporaryDir dir;
    const QString path = asFile(dir, QStringLiteral("Fuzz.ASC"), bytesOf(data, size));
    TimelineBoxes::load(path);
    std::vector<ScheduleRow> rows;
    if (!ScheduleFile::load(path, rows))
        return 0;
    const QString again = dir.filePath(QStringLiteral("Again.ASC"));
    std::vector<ScheduleRow> back;
    if (!ScheduleFile::save(again, rows) || !ScheduleFile::load(again, back) || back != rows)
        std::abort();
    return 0;
}

// A DDL text goes into the profile editor as the import command puts it there.
int ddlProfile(const uint8_t *data, std::size_t size)
{
    QTemporaryDir dir;
    ShowModel show;
    ScriptedPrompter prompter;
    HookRegistry hooks;
    ProfileEditorModel editor(show, prompter, hooks, dir.path());
    editor.commands().New_fixture_Click();
    DdlProfileImport(editor).run(Cp1252::toUnicode(bytesOf(data, size)).split(QLatin1Char('\n')));
    return 0;
}

// The bytes a client sends, cut into heads as the server cuts them, each read and answered. No
// answer may be empty or lack its status line, and a path never leads above the root.
int httpRequests(const uint8_t *data, std::size_t size)
{
    ConsoleClock clock;
    clock.useManualTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    clsWebServer server(clock);
    server.setButtonPressed([](const QString &, const QString &, const QString &) { return QString(); });
    QByteArray buffer = bytesOf(data, size);
    for (qsizetype end = WebRequest::headEnd(buffer); end > 0; end = WebRequest::headEnd(buffer)) {
        const QByteArray head = buffer.left(end);
        buffer.remove(0, end);
        WebRequest::bodyLength(head);
        if (const std::optional<WebRequest> request = WebRequest::parse(head)) {
            request->fromAnotherSite();
            if (!request->path.startsWith(QLatin1Char('/')) || request->path.contains(QLatin1String("//")))
                std::abort();
        }
        if (!server.answer(head).bytes.startsWith("HTTP/1.1 "))
            std::abort();
    }
    return 0;
}

// A datagram arriving on the Art-Net socket: an ArtPoll draws its replies (each a whole reply, to
// the poller), anything else draws nothing.
int artNetIn(const uint8_t *data, std::size_t size)
{
    MainState state;
    ScriptedPrompter prompter;
    ConsoleClock clock;
    clock.useManualTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    auto owned = std::make_unique<FakeDatagramSocket>();
    FakeDatagramSocket &socket = *owned;
    ArtNetOutput artNet(state, prompter, std::move(owned), nullptr, &clock);
    artNet.setDestination(QStringLiteral("127.0.0.1"));
    artNet.startArtNet();
    // The show's universes come from the datagram's last byte, to reach replies of many ports.
    artNet.setUniverseCount(size > 0 ? 1 + data[size - 1] % 64 : 1);
    const QByteArray datagram = bytesOf(data, size);
    socket.sent.clear();
    socket.incoming.push_back({datagram, 0xC0A80109, 6454});
    artNet.readIncoming();
    const bool poll = ArtNetPoll::isArtPoll(datagram.constData(), int(datagram.size()));
    if (!poll && !socket.sent.empty())
        std::abort();
    for (const auto &sent : socket.sent)
        if (sent.datagram.size() != ArtNetPoll::ReplyBytes || sent.address != QLatin1String("192.168.1.9"))
            std::abort();
    return 0;
}

// A shape file is applied only when it is whole (its length 5 + 4N for its N), and then it is
// exactly what the writer writes for it; the preview takes no more pairs than the bytes hold.
int shapeFile(const uint8_t *data, std::size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const std::vector<ShapeStep> preview = MovementShapeFile::previewSteps(bytes);
    if (preview.size() > std::size_t(std::max<qsizetype>(bytes.size() - 2, 0) / 4) ||
        ShapePreview::labels(preview).size() != preview.size())
        std::abort();
    QString reason;
    const std::optional<MovementShape> shape = MovementShapeFile::fromBytes(bytes, &reason);
    if (!shape) {
        if (reason.isEmpty())
            std::abort();
        return 0;
    }
    if (MovementShapeFile::toBytes(*shape) != bytes || shape->steps.size() != preview.size())
        std::abort();
    return 0;
}

// A profile gives no more colours than whole records the file holds, and a whole profile is read
// back from what the writer writes for it.
int rgbProfile(const uint8_t *data, std::size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    QString reason;
    const std::optional<RgbProfile> profile = RgbProfileFile::fromBytes(bytes, &reason);
    if (!profile) {
        if (reason.isEmpty())
            std::abort();
        return 0;
    }
    if (qint64(profile->colours.size()) > bytes.size() / RgbProfileFile::RecordSize ||
        profile->settings.has_value() != !profile->colours.empty())
        std::abort();
    if (profile->settings) {
        const std::optional<RgbProfile> again =
            RgbProfileFile::fromBytes(RgbProfileFile::toBytes(profile->colours, *profile->settings));
        if (!again || again->colours != profile->colours)
            std::abort();
    }
    return 0;
}

namespace
{
bool layerInfoSent(const VideoLayers &layers)
{
    return layers.layerInfo(100) != nullptr;
}
} // namespace

int mediaNotes(const uint8_t *data, std::size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    HookRegistry hooks;
    RecordingVideoControl control;
    VideoLayers layers(control, hooks);
    const auto fields = VideoLayerNotes::read(text);
    layers.setFileName(QStringLiteral("clip.avi"), QStringLiteral("Seq"), 0, text);
    // The layer is taken whatever the notes; their settings are sent only when they count.
    if (layers.layerOwner(100) != QStringLiteral("Seq") || (layerInfoSent(layers) != fields.has_value()))
        std::abort();
    const QString command = MediaStepNotes::rewrite(text, QStringLiteral("1:2:3:4:5:6:7:8:9"));
    if (!command.endsWith(QStringLiteral("1:2:3:4:5:6:7:8:9")) || command.count(QLatin1Char(',')) < 3)
        std::abort();
    return 0;
}

int model3ds(const uint8_t *data, std::size_t size)
{
    QString error;
    const ThreeDMesh mesh = ThreeDModelFile::fromMemory(bytesOf(data, size), "3ds", error);
    if (mesh.empty() != !error.isEmpty())
        std::abort();
    if (mesh.positions.size() != mesh.normals.size() || mesh.positions.size() / 3 > ThreeDModelFile::MaxCorners ||
        mesh.indices.size() % 3 != 0)
        std::abort();
    for (const uint32_t corner : mesh.indices)
        if (corner >= mesh.positions.size() / 3)
            std::abort();
    return 0;
}

int gifFile(const uint8_t *data, std::size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const GifCut cut(bytes);
    if (cut.count() > AnimatedGif::MaxFrames)
        std::abort();
    qint64 toRead = 0;
    for (int f = 0; f < cut.count(); ++f) {
        const GifCut::Frame frame = cut.frame(f);
        if (frame.size() <= 0 || frame.at(frame.size() - 1) != 0x3B)
            std::abort();
        toRead += frame.size();
    }
    if (toRead != cut.bytesToRead())
        std::abort();
    AnimatedGif gif;
    const bool split = gif.splitBytes(bytes);
    if (split == gif.frames().empty())
        std::abort();
    // What was decoded was a GIF within every bound, reckoned before decoding.
    const AnimatedGif::Work work = AnimatedGif::workOf(cut);
    if (split && (!work.gif || work.bytes > AnimatedGif::MaxReadBytes || work.largestFrame > AnimatedGif::MaxFramePixels ||
                  work.total > AnimatedGif::MaxDecodedPixels || work.codesBeyond >= 0))
        std::abort();
    for (const QImage &image : gif.frames())
        if (image.isNull())
            std::abort();
    return 0;
}

// A file dropped into the matrix libraries (a picture and a GIF) and named as the layout's
// background: each reader keeps to its bounds (a listed picture has its icon, a GIF's frames are no
// larger than they are used at, the background no larger than the screens) or refuses the file.
int pictureFile(const uint8_t *data, std::size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    QTemporaryDir dir;
    const DataRoot root(dir.path());
    for (const MatrixLibrary::Kind kind : {MatrixLibrary::Kind::Pictures, MatrixLibrary::Kind::Gifs}) {
        const MatrixLibrary library(root, kind);
        QFile file(library.pathOf(QStringLiteral("dropped.gif")));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
        file.close();
        const MatrixLibrary::Listing listing = library.load();
        if (listing.entries.size() + (listing.refused.isEmpty() ? 0 : 1) != 1)
            std::abort();
        for (const MatrixLibrary::Entry &entry : listing.entries)
            if (entry.icon.isNull() || entry.icon.width() > MatrixLibrary::IconSide || entry.icon.height() > MatrixLibrary::IconSide)
                std::abort();
    }
    const QSize usedAt(12, 7);
    AnimatedGif gif;
    if (gif.splitBytes(bytes, usedAt))
        for (const QImage &frame : gif.frames())
            if (frame.width() > usedAt.width() || frame.height() > usedAt.height())
                std::abort();

    QDir(dir.path()).mkpath(QStringLiteral("Images"));
    QFile picture(dir.filePath(QStringLiteral("Images/background.bmp")));
    if (!picture.open(QIODevice::WriteOnly) || picture.write(bytes) != bytes.size())
        std::abort();
    picture.close();
    const QString ruzIni = dir.filePath(QStringLiteral("ruz.ini"));
    IniFile::write(ruzIni, FixtureWindowSettings::Section, QStringLiteral("Filename"), QStringLiteral("background.bmp"));
    ShowModel show;
    FixtureSelection selection(show);
    ScriptedPrompter prompter;
    FixtureWindowSettings settings(ruzIni, dir.path(), selection, prompter);
    const QSize screens(640, 480);
    settings.setShownAtMost(screens);
    if (const std::optional<QImage> background = settings.startupBackground())
        if (background->width() > screens.width() || background->height() > screens.height())
            std::abort();
    return 0;
}

int restoreJournal(const uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const std::optional<RestoreJournal> journal = RestoreJournal::parse(QStringLiteral("/nowhere/calvero"), bytes, &error);
    if (!journal)
        return 0;
    // What it accepted it writes back as it read it, and reads that back the same.
    const std::optional<RestoreJournal> again =
        RestoreJournal::parse(QStringLiteral("/nowhere/calvero"), journal->bytes(), &error);
    if (!again || again->bytes() != journal->bytes() || again->show() != journal->show()
        || again->stagePath() != journal->stagePath())
        std::abort();
    return 0;
}

std::span<const Target> targets()
{
    static constexpr std::array<Target, 21> All{{{"acf", showFile},
                                                  {"asq", sequenceFile},
                                                  {"repatch", sequenceRepatch},
                                                  {"fix", profileFile},
                                                  {"ini", iniFile},
                                                  {"eeprom", eepromUserArea},
                                                  {"mul", listFile},
                                                  {"uqf", presetEventFile},
                                                  {"adi", dmxInputProfile},
                                                  {"ddl", ddlProfile},
                                                  {"http", httpRequests},
                                                  {"artnet", artNetIn},
                                                  {"usf", presetFile},
                                                  {"asc", scheduleFile},
                                                  {"ash", shapeFile},
                                                  {"acp", rgbProfile},
                                                  {"medianotes", mediaNotes},
                                                  {"3ds", model3ds},
                                                  {"gif", gifFile},
                                                  {"picture", pictureFile},
                                                  {"journal", restoreJournal}}};
    return All;
}

} // namespace fuzz
