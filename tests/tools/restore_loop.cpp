// Restores a backup of a 16-universe show with 32 page sequences, for scripts/kill-restores: that
// script kills this program with kill -9 at random moments of the restore, then runs the start-up's
// repair (the program's first step, RestoreJournal::repairAtStart) and checks, with this program,
// that the data folder is byte for byte the one before the restore or the one after it.
//   calvero_restore_loop prepare DIR  the data folder DIR/data (the show, 32 looks on two pages),
//                                     its backup DIR/stick/CalveroBackup/Club16 (32 other looks, other
//                                     settings, palette and shapes), and the expected folders
//                                     DIR/expected/before and DIR/expected/after (a whole restore)
//   calvero_restore_loop restore DIR  one restore of the backup over DIR/data, through the console's
//                                     backup; prints how long it took in milliseconds
//   calvero_restore_loop start DIR    the start-up's repair of DIR/data; prints what it told
//   calvero_restore_loop compare DIR  prints "before", "after" or "mix" (with the first difference);
//                                     exit 1 for a mix
#include "common/FolderTree.h"
#include "common/LoopToolCall.h"
#include "core/Console.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "core/miscGlobalFunctions.h"
#include "engine/SequenceFile.h"
#include "maintenance/RestoreJournal.h"
#include "maintenance/ShowBackup.h"
#include "platform/Prompter.h"
#include "platform/SafeFileWriter.h"
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

namespace
{

const QString Show = QStringLiteral("Club16");
constexpr int Universes = 16;
constexpr int Looks = 32;

bool save(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return SafeFileWriter::save(path, bytes);
}

// The looks of one version: 32 on two pages, of 1 step (version 0) or 2 steps (version 1), named
// apart so that a mix shows.
bool writeLooks(const QString &sequences, int version)
{
    for (int i = 1; i <= Looks; ++i) {
        const QString page = sequences + QStringLiteral("/Page %1/").arg(i <= Looks / 2 ? 1 : 2);
        QDir().mkpath(page);
        const QString name = QStringLiteral("%1 %2.ASQ").arg(version ? QStringLiteral("New") : QStringLiteral("Old")).arg(i);
        if (!SequenceFile::blank(1 + version, Universes).write(page + name, nullptr))
            return false;
    }
    return true;
}

bool writeVersion(const QString &root, int version)
{
    const QByteArray settings = "[StartupConfig]\r\nFile=" + Show.toLatin1() + ".ACF\r\n[ArtNet]\r\nDestination=127.0.0.1\r\n";
    return writeLooks(root + QStringLiteral("/Sequences/") + Show, version)
           && save(root + QStringLiteral("/ruz.ini"), settings + (version ? "[Backup]\r\nVersion=1\r\n" : ""))
           && save(root + QStringLiteral("/Palettes/") + Show + QStringLiteral("/1.pal"), version ? "palette 1" : "palette 0")
           && save(root + QStringLiteral("/Shapes/Circle.ASH"), QByteArray(version ? 3000 : 30, char('0' + version)))
           && save(root + QStringLiteral("/RGB/Chase.ACP"), QByteArray(version ? 200 : 20, char('a' + version)));
}

bool writeShow(const QString &root)
{
    ScriptedPrompter prompter;
    Console console(root, &prompter);
    ShowFileFlows flows(console);
    console.showModel().redimForMoreUniverses(Universes * ShowModel::UniverseSize);
    console.showModel().showFilePath = Show + QStringLiteral(".ACF");
    return flows.saveConfiguration(false, false, false);
}

bool copyTree(const QString &from, const QString &to)
{
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    return miscGlobalFunctions::copyFolderTree(from, to).isEmpty();
}

int restore(const QString &dir)
{
    ScriptedPrompter prompter;
    Console console(dir + QStringLiteral("/data"), &prompter);
    ShowBackup backup(console);
    QElapsedTimer took;
    took.start();
    const bool restored = backup.restoreBackup(dir + QStringLiteral("/stick/CalveroBackup/") + Show);
    std::printf("%lld\n", static_cast<long long>(took.elapsed()));
    if (!restored)
        std::fprintf(stderr, "%s\n", qPrintable(prompter.lastMessage()));
    return restored ? 0 : 1;
}

int prepare(const QString &dir)
{
    const QString data = dir + QStringLiteral("/data"), backup = dir + QStringLiteral("/stick/CalveroBackup/") + Show;
    if (!writeShow(data) || !writeVersion(data, 0) || !writeShow(backup) || !writeVersion(backup, 1))
        return 1;
    // Only the console's: a file of the data folder the backup does not hold stays.
    if (!save(data + QStringLiteral("/Shapes/Only Here.ASH"), "kept"))
        return 1;
    const QString after = dir + QStringLiteral("/expected/after");
    if (!copyTree(data, dir + QStringLiteral("/expected/before")) || !copyTree(data, after))
        return 1;
    ScriptedPrompter prompter;
    Console console(after, &prompter);
    if (!ShowBackup(console).restoreBackup(backup)) {
        std::fprintf(stderr, "%s\n", qPrintable(prompter.lastMessage()));
        return 1;
    }
    return 0;
}

using Tree = std::map<std::string, std::string>;

std::string firstDifference(const Tree &a, const Tree &b)
{
    for (const auto &[path, bytes] : a)
        if (!b.count(path) || b.at(path) != bytes)
            return path;
    for (const auto &[path, bytes] : b)
        if (!a.count(path))
            return path;
    return {};
}

int compare(const QString &dir)
{
    const Tree now = folderTree(dir + QStringLiteral("/data"));
    const Tree before = folderTree(dir + QStringLiteral("/expected/before"));
    const Tree after = folderTree(dir + QStringLiteral("/expected/after"));
    if (now == before || now == after) {
        std::printf("%s\n", now == before ? "before" : "after");
        return 0;
    }
    std::printf("mix: %s / %s\n", firstDifference(now, before).c_str(), firstDifference(now, after).c_str());
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const std::optional<LoopToolCall> call = loopToolCall(argc, argv);
    if (!call)
        return 64;
    const QString &mode = call->mode, &dir = call->dir;
    if (mode == QLatin1String("prepare"))
        return prepare(dir);
    if (mode == QLatin1String("restore"))
        return restore(dir);
    if (mode == QLatin1String("start")) {
        std::printf("%s\n", qPrintable(RestoreJournal::repairAtStart(dir + QStringLiteral("/data"))));
        return 0;
    }
    if (mode == QLatin1String("compare"))
        return compare(dir);
    return 64;
}
