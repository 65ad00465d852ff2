// Saves every kind of file the console writes, over and over, for scripts/kill-saves: that script
// kills this program at random moments and then checks, with this program, that every file is whole.
//   calvero_save_loop loop DIR    saves version A, then B, then A ... of every file until killed
//   calvero_save_loop versions DIR  writes version A of every file into DIR/A, version B into DIR/B
//   calvero_save_loop once DIR      one more save of every file, then exit 2 if a temporary file is left
#include "SourcePaths.h"
#include "core/ClsFixture.h"
#include "core/ShowFile.h"
#include "core/ShowFileContents.h"
#include "engine/SequenceFile.h"
#include "platform/IniFile.h"
#include "platform/SafeFileWriter.h"
#include "profiles/FixtureProfileFile.h"
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <functional>

namespace
{

using Save = std::function<bool(const QString &path, int version)>;

struct Kind {
    const char *file;
    Save save;
};

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ShowFileContents demoShow()
{
    ShowFileContents show;
    QString reason;
    if (!ShowFile::parse(readFile(QStringLiteral(CALVERO_SOURCE_DATA_DIR "/Configurations/Demo.ACF")), show, &reason))
        qFatal("the demo show does not load: %s", qPrintable(reason));
    return show;
}

std::vector<Kind> kinds()
{
    const ShowFileContents show = demoShow();
    return {
        {"Loop.ACF",
         [show](const QString &path, int version) {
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
             if (!QFile::exists(path) && !SequenceFile::blank(40, 1).write(path, nullptr))
                 return false;
             return SequenceFile::rewriteTriggerText(path, version ? QStringLiteral("0") : QStringLiteral("1"), nullptr);
         }},
        {"Loop.FIX",
         [](const QString &path, int version) {
             ClsFixture profile;
             ProfileSaveData data;
             data.profile = &profile;
             data.name = QStringLiteral("Loop");
             const int channels = version ? 12 : 1;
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
    };
}

int temporaries(const QDir &dir)
{
    int n = 0;
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        n += name.contains(QLatin1String(SafeFileWriter::TemporaryMarker)) || name.contains(QLatin1Char('~'));
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 64;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QDir dir(QString::fromLocal8Bit(argv[2]));
    const std::vector<Kind> all = kinds();
    if (mode == QLatin1String("loop")) {
        for (unsigned round = 0;; ++round)
            for (const Kind &k : all)
                k.save(dir.filePath(QString::fromLatin1(k.file)), int(round % 2));
    }
    if (mode == QLatin1String("once")) {
        for (const Kind &k : all)
            if (!k.save(dir.filePath(QString::fromLatin1(k.file)), 0))
                return 1;
        const int left = temporaries(dir);
        std::printf("%d\n", left);
        return left ? 2 : 0;
    }
    if (mode == QLatin1String("versions")) {
        for (const int version : {0, 1}) {
            const QDir to(dir.filePath(QString::fromLatin1(version ? "B" : "A")));
            QDir().mkpath(to.path());
            for (const Kind &k : all)
                if (!k.save(to.filePath(QString::fromLatin1(k.file)), version))
                    return 1;
        }
        return 0;
    }
    return 64;
}
