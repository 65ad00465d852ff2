// A restore through the console's backup window, stopped dead after each of its steps in turn as a
// crash would leave it, and the next start of the program on the same data folder: the folder is
// then byte for byte what it held before the restore or what the backup holds, never a mix of the
// two, nothing of the restore is left, and the operator is told once, in the log and on the status
// line.
#include "ProgramStandIns.h"
#include "common/FolderTree.h"
#include "maintenance/RestoreJournal.h"
#include "maintenance/ShowBackup.h"
#include "maintenance/ui/MaintenanceCommands.h"
#include "maintenance/ui/frmDriveDir.h"
#include "platform/VolumeList.h"

namespace
{

QStringList restoreLog;
QtMessageHandler earlierHandler = nullptr;

void keepRestoreLog(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (context.category && QByteArray(context.category) == "calvero.maintenance.restore")
        restoreLog.push_back(text);
    if (earlierHandler)
        earlierHandler(type, context, text);
}

const QByteArray Settings = "[StartupConfig]\r\nFile=Lounge.ACF\r\n[ArtNet]\r\nDestination=127.0.0.1\r\n";

class RestoreRepairStartupTest : public ::testing::Test, protected ProgramStandIns
{
protected:
    QTemporaryDir dir, stick, pristine;
    QString status; // the status line as the last run's start-up left it

    QString root() const { return dir.path(); }
    QString backup() const { return stick.filePath(QStringLiteral("CalveroBackup/Lounge")); }
    static void look(const QString &file, int steps)
    {
        QString error;
        QDir().mkpath(QFileInfo(file).absolutePath());
        ASSERT_TRUE(SequenceFile::blank(2, steps).write(file, &error)) << error.toStdString();
    }

    void SetUp() override
    {
        earlierHandler = qInstallMessageHandler(keepRestoreLog);
        // The data folder: the show Lounge with two looks on its first page, a palette and shapes.
        writeEmptyShow(root(), QStringLiteral("Lounge.ACF"));
        writeAll(root() + QStringLiteral("/ruz.ini"), Settings);
        look(root() + QStringLiteral("/Sequences/Lounge/Page 1/Old1.ASQ"), 1);
        look(root() + QStringLiteral("/Sequences/Lounge/Page 1/Old2.ASQ"), 2);
        writeAll(root() + QStringLiteral("/Palettes/Lounge/1.pal"), "the palette of before");
        writeAll(root() + QStringLiteral("/Shapes/both.shp"), "a shape of before");
        writeAll(root() + QStringLiteral("/Shapes/only here.shp"), "a shape only the console has");
        // The backup: the same show with other looks on two pages, another palette, a changed and
        // an added shape, and a picture folder the console lacks.
        writeAll(backup() + QStringLiteral("/Configurations/Lounge.ACF"),
                 readAll(root() + QStringLiteral("/Configurations/Lounge.ACF")));
        writeAll(backup() + QStringLiteral("/ruz.ini"), Settings + "[Restored]\r\nFrom=stick\r\n");
        look(backup() + QStringLiteral("/Sequences/Lounge/Page 1/New1.ASQ"), 3);
        look(backup() + QStringLiteral("/Sequences/Lounge/Page 2/New2.ASQ"), 4);
        writeAll(backup() + QStringLiteral("/Palettes/Lounge/1.pal"), "the palette of the backup");
        writeAll(backup() + QStringLiteral("/Shapes/both.shp"), "a shape of the backup");
        writeAll(backup() + QStringLiteral("/Images/RGB/a.png"), "a picture of the backup");
        // What ships is in place already, as on any console that ran once.
        QString error;
        ASSERT_TRUE(DataRoot(root()).ensure(DataRoot::shippedDataDir(), &error)) << error.toStdString();
        copyTree(root(), pristine.path());
    }
    void TearDown() override { qInstallMessageHandler(earlierHandler); }

    static void copyTree(const QString &from, const QString &to)
    {
        QDir(to).removeRecursively();
        QDir().mkpath(to);
        ASSERT_TRUE(miscGlobalFunctions::copyFolderTree(from, to).isEmpty());
    }
    void reset() { copyTree(pristine.path(), root()); }
    std::map<std::string, std::string> dataFolder() const
    {
        return folderTree(root(), {QStringLiteral("calvero.lock")});
    }

    // One run of the program on the data folder: started, then `then` done, and the loop left
    // without the orderly exit (as a crash leaves it).
    void runProgram(const std::function<void(Console &)> &then = {})
    {
        devices.onBuilt = [this, then](Console &console, Main &main) {
            console.find<MainStartup>()->continueAfterPause();
            if (QWidget *manager = main.findChild<QWidget *>(QStringLiteral("frmPlayBackManager")))
                status = manager->windowTitle();
            if (then)
                then(console);
            QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        };
        EXPECT_EQ(CalveroProgram::run(root(), options()), 0);
    }

    // The backup window's restore of the backup on the stick.
    void restoreFromStick(Console &console, RestoreStepHook hook)
    {
        auto &commands = *console.find<MaintenanceCommands>();
        commands.setVolumes(std::make_unique<FixedVolumeList>(QList<VolumeList::Volume>{{QStringLiteral("STICK"), stick.path()}}));
        commands.backup().setStepHook(std::move(hook));
        commands.openDriveWindow(frmDriveDir::RestoreMode);
        frmDriveDir &window = *commands.driveWindow();
        window.cmdDrive_Click(1);
        window.setDir1Path(backup());
        ASSERT_TRUE(window.restoreReady());
        window.cmdOK_Click();
    }
};

TEST_F(RestoreRepairStartupTest, ARestoreKilledAtAnyStepIsFinishedOrTakenBackAtTheNextStart)
{
    runProgram();
    runProgram();
    const auto before = dataFolder();
    runProgram([this](Console &console) { restoreFromStick(console, {}); });
    runProgram();
    const auto after = dataFolder();
    ASSERT_NE(before, after);
    ASSERT_EQ(after.count("Sequences/Lounge/Page 2/New2.ASQ"), 1u);
    ASSERT_EQ(after.count("Sequences/Lounge/Page 1/Old1.ASQ"), 0u);
    ASSERT_TRUE(restoreLog.isEmpty()) << restoreLog.join('\n').toStdString();

    QStringList finished, takenBack;
    for (int stop = 0;; ++stop) {
        reset();
        int step = 0;
        QString name;
        runProgram([&](Console &console) {
            restoreFromStick(console, [&](const QString &what, const QString &path) {
                if (step++ != stop)
                    return RestoreFault::None;
                name = what + QLatin1Char(' ') + QDir(root()).relativeFilePath(path);
                return RestoreFault::Stop;
            });
        });
        if (step <= stop)
            break; // the restore ran to its end: no step is left to stop at
        SCOPED_TRACE(name.toStdString());
        restoreLog.clear();
        runProgram();
        const auto now = dataFolder();
        EXPECT_TRUE(now == before || now == after) << "a mix after the stop at " << name.toStdString();
        (now == after ? finished : takenBack).push_back(name.section(QLatin1Char(' '), 0, 0));
        EXPECT_EQ(restoreLog.size(), 1) << restoreLog.join('\n').toStdString();
        EXPECT_TRUE(status.startsWith(QStringLiteral("A restore of the show \"Lounge\" was interrupted")))
            << status.toStdString();
        // Told once: the start after has nothing to say.
        restoreLog.clear();
        runProgram();
        EXPECT_TRUE(restoreLog.isEmpty()) << restoreLog.join('\n').toStdString();
        EXPECT_EQ(dataFolder(), now);
    }
    // Stopped while it staged, the restore is taken back; once its swap began, it is finished.
    EXPECT_TRUE(takenBack.contains(QStringLiteral("journal")) && takenBack.contains(QStringLiteral("copy"))
                && takenBack.contains(QStringLiteral("staged")))
        << takenBack.join(' ').toStdString();
    EXPECT_TRUE(finished.contains(QStringLiteral("commit")) && finished.contains(QStringLiteral("aside"))
                && finished.contains(QStringLiteral("place")) && finished.contains(QStringLiteral("cleaned")))
        << finished.join(' ').toStdString();
}

// What a restore by an older console left when it was killed: the show's sequences moved aside as
// "Lounge.restoring" with nothing in their place, and its kept copies. The next start puts the
// sequences back and clears the rest away.
TEST_F(RestoreRepairStartupTest, LeftoversWithoutAJournalAreClearedAndAFolderMovedAsideIsPutBack)
{
    runProgram();
    const auto before = dataFolder();
    ASSERT_TRUE(QDir().rename(root() + QStringLiteral("/Sequences/Lounge"), root() + QStringLiteral("/Sequences/Lounge.restoring")));
    writeAll(root() + QStringLiteral("/Palettes/Lounge.restoring/1.pal"), "an older palette");
    writeAll(root() + QStringLiteral("/Restore-aB3dE9/0"), "a kept copy");

    runProgram();

    EXPECT_EQ(dataFolder(), before);
    EXPECT_EQ(restoreLog.size(), 1) << restoreLog.join('\n').toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("put back"))) << status.toStdString();
}

} // namespace
