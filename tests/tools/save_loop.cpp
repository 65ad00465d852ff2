// Saves every kind of file the console writes, over and over, for scripts/kill-saves: that script
// kills this program at random moments and then checks, with this program, that every file is whole.
// Besides shows, sequences, profiles and ruz.ini: palette presets, movement shapes and their offset
// rewrite, colour-chase profiles, schedules, preset events, a picture dropped into the matrix
// library and a prop copied into 3dObjects (the last two from sources kept in DIR/../sources).
//   calvero_save_loop loop DIR    saves version A, then B, then A ... of every file until killed
//   calvero_save_loop versions DIR  writes version A of every file into DIR/A, version B into DIR/B
//   calvero_save_loop once DIR      one more save of every file, then exit 2 if a temporary file is left
#include "SourcePaths.h"
#include "common/LoopToolCall.h"
#include "automation/ScheduleFile.h"
#include "core/ClsFixture.h"
#include "core/ShowFile.h"
#include "core/ShowFileContents.h"
#include "engine/SequenceFile.h"
#include "matrix/MatrixLibrary.h"
#include "platform/DataRoot.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "platform/SafeFileWriter.h"
#include "presets/PresetFile.h"
#include "profiles/FixtureProfileFile.h"
#include "programming/PresetEventFile.h"
#include "shapes/MovementShapeFile.h"
#include "shapes/RgbProfileFile.h"
#include "visual/ThreeDFolderCopy.h"
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <functional>
#include <optional>

namespace
{

using Save = std::function<bool(const QString &path, int version)>;

// One kind of file the tool saves: its path relative to the data root, and the function that
// writes version 0 or 1 of it to a full path. The function returns false when the save fails. The
// folder must already exist, which main sees to.
struct Kind {
    const char *file;
    Save save;
};

// A file that cannot be opened reads as empty bytes, the same as an empty file.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Stops the program if the demo show cannot be parsed. Since main builds the table of kinds before
// it looks at the mode, this applies to every mode.
ShowFileContents demoShow()
{
    ShowFileContents show;
    QString reason;
    if (!ShowFile::parse(readFile(QStringLiteral(CALVERO_SOURCE_DATA_DIR "/Configurations/Demo.ACF")), show, &reason))
        qFatal("the demo show does not load: %s", qPrintable(reason));
    return show;
}

// The data root a file of the loop lies in: path without the file's own relative path.
QString rootOf(const QString &path, const char *file)
{
    // The path must end in a slash and then file. For /t/A/3dObjects/Prop.3ds and
    // 3dObjects/Prop.3ds, 18 characters and the slash are cut, leaving /t/A.
    return path.left(path.size() - qsizetype(qstrlen(file)) - 1);
}

// The two versions of a file copied in from outside the data root (DIR/../sources), made once.
QString source(const QString &path, const char *file, const QString &name, int version)
{
    // Next to the data root and not in it, so the sources are not counted as files of the root.
    // When versions are written the root is DIR/A or DIR/B, and both share DIR/sources.
    const QString sources = QDir(rootOf(path, file)).absoluteFilePath(QStringLiteral("../sources"));
    // The version is a folder and not part of the name, because both versions must arrive in the
    // data root under the same file name.
    const QString at = sources + QStringLiteral("/%1/").arg(version) + name;
    if (!QFile::exists(at)) {
        QDir().mkpath(QFileInfo(at).path());
        QByteArray bytes;
        if (name.endsWith(QLatin1String(".png"))) {
            // A real picture, red for version 0 and blue for version 1, so that it can be decoded
            // as a PNG.
            QImage picture(6, 4, QImage::Format_RGB32);
            picture.fill(version ? qRgb(0, 0, 255) : qRgb(255, 0, 0));
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            picture.save(&buffer, "PNG");
        } else {
            // 300 times A for version 0, 30000 times B for version 1.
            bytes = QByteArray(version ? 30000 : 300, char('A' + version));
        }
        SafeFileWriter::save(at, bytes);
    }
    return at;
}

// Builds the table that every mode walks in order. In most entries the two versions differ in
// length as well as content, so a cut-off file or an old tail behind shorter data can be told from
// either version.
std::vector<Kind> kinds()
{
    // Parsed once; the first entry's lambda keeps its own copy, since it is called after this
    // function has returned.
    const ShowFileContents show = demoShow();
    return {
        {"Loop.ACF",
         [show](const QString &path, int version) {
             // Changed on a copy, so each save starts from the unaltered demo show: 8 fixtures in
             // version 0, 7 in version 1.
             ShowFileContents s = show;
             s.fixtureCount = int16_t(version ? 7 : 8);
             return ShowFile::write(path, s, nullptr);
         }},
        {"Loop.ASQ",
         [](const QString &path, int version) {
             return (version ? SequenceFile::blank(300, 2) : SequenceFile::blank(3, 1)).write(path, nullptr);
         }},
        {"Trigger.ASQ",
         [](const QString &path, int version) {
             // The trigger text can only be rewritten in a file that exists, so the first save
             // lays down a blank sequence of 40 steps. Later rounds skip this and exercise the
             // rewrite alone.
             if (!QFile::exists(path) && !SequenceFile::blank(40, 1).write(path, nullptr))
                 return false;
             return SequenceFile::rewriteTriggerText(path, version ? QStringLiteral("0") : QStringLiteral("1"), nullptr);
         }},
        {"Loop.FIX",
         [](const QString &path, int version) {
             ClsFixture profile;
             ProfileSaveData data;
             // The save data holds only a pointer, so the profile has to live until the write
             // below is done.
             data.profile = &profile;
             data.name = QStringLiteral("Loop");
             const int channels = version ? 12 : 1;
             // The count travels as text beside the names, so the loop below must add exactly as
             // many: 1 or 12.
             data.channelCountText = QString::number(channels);
             for (int i = 0; i < channels; ++i)
                 data.channelNames << QStringLiteral("dimmer");
             return FixtureProfileFile::write(path, data, nullptr);
         }},
        {"ruz.ini",
         [](const QString &path, int version) {
             return IniFile::write(path, QStringLiteral("Loop"), QStringLiteral("Round"),
                                   version ? QString(4000, QLatin1Char('B')) : QStringLiteral("A"));
         }},
        {"Loop.USF",
         [](const QString &path, int version) {
             PresetFileContents preset;
             preset.header.presetName = QStringLiteral("Loop");
             preset.header.fixtureList = version ? QStringLiteral("1,2,3,") : QStringLiteral("1,");
             for (int i = 0; i < (version ? 40 : 1); ++i) {
                 PresetFileEvent event;
                 event.fixtureName = QStringLiteral("Par");
                 // Cycles through 1, 2, 3 to match the fixture list of version 1; the single event
                 // of version 0 gets fixture 1, the only one in its list.
                 event.fixtureNumber = 1 + i % 3;
                 event.value = version ? 255 : 10;
                 event.channel = i;
                 event.channelName = QStringLiteral("Red");
                 preset.events.push_back(event);
             }
             return PresetFile::write(path, preset);
         }},
        {"Loop.ASH",
         [](const QString &path, int version) {
             MovementShape shape;
             shape.steps.resize(version ? 2000 : 3, ShapeStep{int16_t(version ? 100 : 5), 7});
             return MovementShapeFile::save(path, shape);
         }},
        {"Offset.ASH",
         [](const QString &path, int version) {
             MovementShape shape;
             shape.steps.resize(500, ShapeStep{1, 2});
             // The 500 steps are the same in both versions and written only when the file is
             // absent. What alternates is the trailer, rewritten in place of a full save.
             if (!QFile::exists(path) && !MovementShapeFile::save(path, shape))
                 return false;
             return MovementShapeFile::rewriteTrailer(path, uint8_t(version ? 9 : 3), int16_t(version ? 300 : 1));
         }},
        {"Loop.ACP",
         [](const QString &path, int version) {
             const std::vector<int32_t> colours(version ? 900 : 2, version ? 0x00FF00 : 0xFF);
             return RgbProfileFile::save(path, colours, RgbProfileSettings{version ? 16 : 2, 1, version});
         }},
        {"Loop.ASC",
         [](const QString &path, int version) {
             std::vector<ScheduleRow> rows(version ? 30 : 1);
             for (ScheduleRow &row : rows)
                 row[0] = version ? QStringLiteral("Friday") : QStringLiteral("Monday");
             return ScheduleFile::save(path, rows);
         }},
        {"Loop.UQF",
         [](const QString &path, int version) {
             EventCollection events(version ? 20 : 1);
             for (clsEvent &event : events) {
                 event.eventType = QStringLiteral("Color");
                 event.eventName = version ? QStringLiteral("Deep Blue") : QStringLiteral("Red");
                 event.eventStepNumber = 1;
             }
             QString error;
             return PresetEventFile::write(path, events, 1, &error);
         }},
        {"images/MatrixImages/Dropped.png",
         [](const QString &path, int version) {
             // The literal must equal this entry's own file path, because rootOf cuts off its
             // length to find the root.
             const DataRoot root(rootOf(path, "images/MatrixImages/Dropped.png"));
             const QString from = source(path, "images/MatrixImages/Dropped.png", QStringLiteral("Dropped.png"), version);
             // drop returns a value when something went wrong, so an empty result is success. The
             // 3D copy below is the other way round: there a value means the file was copied.
             return !MatrixLibrary(root, MatrixLibrary::Kind::Pictures).drop({from}).has_value();
         }},
        {"3dObjects/Prop.3ds",
         [](const QString &path, int version) {
             const QString from = source(path, "3dObjects/Prop.3ds", QStringLiteral("Prop.3ds"), version);
             ScriptedPrompter yes;
             yes.defaultAnswer = Prompter::Answer::Yes; // replacing the other version
             return ThreeDFolderCopy::intoFolder(from, QFileInfo(path).path(), yes).has_value();
         }},
    };
}

// Walks the whole tree, hidden files included, and counts names with the writer's marker or a
// tilde. A name with both counts once, as the or yields a single 0 or 1.
int temporaries(const QDir &dir)
{
    int n = 0;
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = QFileInfo(it.next()).fileName();
        n += name.contains(QLatin1String(SafeFileWriter::TemporaryMarker)) || name.contains(QLatin1Char('~'));
    }
    return n;
}

} // namespace

// Exit codes: 0 for success, 1 for a failed save, 2 for leftover temporary files, 64 for a wrong
// call or an unknown mode. The loop mode has no exit of its own and ends only when the process is
// killed.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<LoopToolCall> call = loopToolCall(argc, argv);
    if (!call)
        return 64;
    const QString &mode = call->mode;
    const QDir dir(call->dir);
    const std::vector<Kind> all = kinds();
    // Made once up front, since the save functions expect their folder to be there.
    for (const Kind &k : all)
        QDir().mkpath(QFileInfo(dir.filePath(QString::fromLatin1(k.file))).path());
    if (mode == QLatin1String("loop")) {
        // Even rounds write version 0 and odd rounds version 1. The unsigned counter wraps from an
        // odd number to 0, so the alternation holds however long it runs.
        for (unsigned round = 0;; ++round)
            for (const Kind &k : all)
                k.save(dir.filePath(QString::fromLatin1(k.file)), int(round % 2));
    }
    if (mode == QLatin1String("once")) {
        for (const Kind &k : all)
            if (!k.save(dir.filePath(QString::fromLatin1(k.file)), 0))
                return 1;
        // Counted after all saves are done, so it also finds files that an earlier killed run left
        // and these saves did not clear away.
        const int left = temporaries(dir);
        std::printf("%d\n", left);
        return left ? 2 : 0;
    }
    if (mode == QLatin1String("versions")) {
        for (const int version : {0, 1}) {
            const QDir to(dir.filePath(QString::fromLatin1(version ? "B" : "A")));
            QDir().mkpath(to.path());
            // A and B are data roots of their own, so the subfolders made above under DIR do not
            // serve them.
            for (const Kind &k : all)
                QDir().mkpath(QFileInfo(to.filePath(QString::fromLatin1(k.file))).path());
            for (const Kind &k : all)
                if (!k.save(to.filePath(QString::fromLatin1(k.file)), version))
                    return 1;
        }
        return 0;
    }
    return 64;
}
