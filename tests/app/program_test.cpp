// The whole program from its data root to the end of its loop: one instance, a clean start and exit,
// and the lock let go after a failed start.
#include "ProgramStandIns.h"
#include "SourcePaths.h"
#include "app/InstanceLock.h"
#include "common/SaveTrouble.h"
#include <QSysInfo>
#include <csignal>
#include "core/ui/SplashScreens.h"

namespace
{

class ProgramTest : public ::testing::Test, protected ProgramStandIns
{
protected:
    QTemporaryDir dir;

    CalveroProgram::Options options()
    {
        end.leaveLoop = true;
        return ProgramStandIns::options();
    }
};

TEST_F(ProgramTest, ASecondStartIsRefusedAndLeavesTheFirstUntouched)
{
    InstanceLock first(dir.path());
    ASSERT_TRUE(first.tryLock());

    EXPECT_EQ(CalveroProgram::run(dir.path(), options()), 1);
    EXPECT_EQ(prompter.messages(), QStringList{QStringLiteral(
                                       "Another instance of Calvero is Already running, please close it first to "
                                       "open this program.")});
    EXPECT_TRUE(first.isLocked());
    EXPECT_TRUE(QFile::exists(first.fileName()));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/ruz.ini"))); // nothing was written
}

TEST_F(ProgramTest, AFailedStartEndsTheProgramAndLetsGoOfTheLock)
{
    writeAll(dir.path() + QStringLiteral("/ruz.ini"), "[Main]\nDMX Refresh Rate=abc\n");

    EXPECT_EQ(CalveroProgram::run(dir.path(), options()), 1);

    EXPECT_TRUE(prompter.lastMessage().startsWith(MainStartup::Settings1Text)) << prompter.lastMessage().toStdString();
    EXPECT_FALSE(prompter.messages().contains(MainShutdown::QuitQuestion)); // ended, not asked
    EXPECT_EQ(end.powerOffs, 0);
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/ruz.ini.bad-20260102-030405")));
    InstanceLock next(dir.path());
    EXPECT_TRUE(next.tryLock()); // the restart the message asks for is possible
}

TEST_F(ProgramTest, StartsToTheMainWindowAndQuitsFromItsCloseBox)
{
    writeEmptyShow(dir.path(), QStringLiteral("Club.ACF"));
    writeAll(dir.path() + QStringLiteral("/ruz.ini"), "[StartupConfig]\nFile=Club.ACF\n");
    bool mainShown = false, splashGone = false;
    CalveroProgram::Options o = options();
    devices.onBuilt = [&](Console &console, Main &main) {
        // Past the pause at once, then the operator closes the main window and confirms.
        console.find<MainStartup>()->continueAfterPause();
        mainShown = main.isVisible();
        const SplashWindow *splash = console.find<SplashScreens>()->current();
        splashGone = !splash || !splash->isVisible();
        prompter.answers = {Prompter::Answer::Yes};
        QMetaObject::invokeMethod(&main, [&main] { main.close(); }, Qt::QueuedConnection);
    };

    EXPECT_EQ(CalveroProgram::run(dir.path(), std::move(o)), 0);

    EXPECT_TRUE(mainShown);
    EXPECT_TRUE(splashGone);
    EXPECT_EQ(prompter.lastMessage(), MainShutdown::QuitQuestion);
    EXPECT_EQ(end.powerOffs, 1);
    EXPECT_EQ(IniFile::read(dir.path() + QStringLiteral("/ruz.ini"), QStringLiteral("Interface"), QStringLiteral("On")),
              QStringLiteral("0"));
    EXPECT_FALSE(positions.value(QStringLiteral("Startup"), QStringLiteral("Main")).isEmpty());
    InstanceLock next(dir.path());
    EXPECT_TRUE(next.tryLock());
}

// A data folder on a disk that is full: shipped files that a new version adds cannot be put in place,
// and neither can the lock file; the console starts all the same and says which files and why.
TEST_F(ProgramTest, AFullDiskStartsWithWhatCannotBePutInPlaceToldOnScreen)
{
    saveTrouble::SmallDisk disk("size=4m");
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root): the full-disk start is not tried";
    const QString root = disk.path() + QStringLiteral("/data");
    QString error;
    ASSERT_TRUE(DataRoot(root).ensure(QStringLiteral(CALVERO_SOURCE_DATA_DIR), &error)) << error.toStdString();
    writeAll(root + QStringLiteral("/ruz.ini"), "[ArtNet]\r\nDestination=127.0.0.1\r\n");
    // What an update adds: files the data folder does not have yet.
    ASSERT_TRUE(QFile::remove(root + QStringLiteral("/Web/remote.css")));
    ASSERT_TRUE(QFile::remove(root + QStringLiteral("/Web/remote.js")));
    disk.fill();

    bool started = false;
    CalveroProgram::Options o = options();
    devices.onBuilt = [&](Console &console, Main &main) {
        console.find<MainStartup>()->continueAfterPause();
        started = main.isVisible();
        QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    };
    EXPECT_EQ(CalveroProgram::run(root, std::move(o)), 0);
    EXPECT_TRUE(started);

    const QString noRoom = QString::fromLocal8Bit(std::strerror(ENOSPC));
    const QStringList shown = prompter.messages();
    EXPECT_TRUE(shown.contains(InstanceLock::DiskFull.arg(root + QStringLiteral("/calvero.lock"), noRoom)))
        << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(shown.contains(CalveroProgram::UnplacedFiles.arg(
        root, QStringLiteral("Web/remote.css (%1)\nWeb/remote.js (%1)").arg(noRoom))))
        << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(shown.contains(InstanceLock::AlreadyRunning));
}

// A crash left its lock file behind, and the disk is full: the lock file cannot replace it the usual
// way. It is taken over and the full disk told (the console starts), while a console that runs is
// still told as one.
TEST(InstanceLockTest, AStaleLockOnAFullDiskIsToldApartFromARunningConsole)
{
    saveTrouble::SmallDisk disk("size=1m");
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root): the stale lock on a full disk is not tried";
    // A process number that no process has.
    qint64 gone = 4'000'000;
    while (gone > 2 && (::kill(pid_t(gone), 0) == 0 || errno != ESRCH))
        --gone;
    const QString lockFile = disk.path() + QStringLiteral("/calvero.lock");
    writeAll(lockFile, QByteArray::number(gone) + "\ncalvero\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    disk.fill();

    ScriptedPrompter prompter;
    InstanceLock lock(disk.path());
    EXPECT_TRUE(lock.claim(prompter));
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.lastMessage(),
              InstanceLock::StaleLockOnFullDisk.arg(lockFile, QString::fromLocal8Bit(std::strerror(ENOSPC))));
    EXPECT_TRUE(lock.isLocked());

    ScriptedPrompter second;
    InstanceLock another(disk.path());
    EXPECT_FALSE(another.claim(second));
    EXPECT_EQ(second.messages(), QStringList{InstanceLock::AlreadyRunning});

    // Room again: the next run takes the lock file as always, and says nothing.
    lock.unlock();
    ASSERT_TRUE(QFile::remove(disk.path() + QStringLiteral("/filler")));
    ScriptedPrompter third;
    InstanceLock next(disk.path());
    EXPECT_TRUE(next.claim(third));
    EXPECT_TRUE(third.messages().isEmpty());
    EXPECT_TRUE(next.isLocked());
}

TEST(InstanceLockTest, ADataFolderThatCannotHoldTheLockIsNotAnotherInstance)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file where the data folder should be: no lock file can be made below it.
    const QString notAFolder = dir.filePath(QStringLiteral("calvero"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    ScriptedPrompter prompter;
    InstanceLock lock(notAFolder);
    EXPECT_FALSE(lock.claim(prompter));
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_NE(prompter.lastMessage(), InstanceLock::AlreadyRunning);
    EXPECT_TRUE(prompter.lastMessage().contains(lock.fileName())) << prompter.lastMessage().toStdString();
}

} // namespace
