// The whole program from its data root to the end of its loop: one instance, a clean start and exit,
// and the lock let go after a failed start.
#include "StartupRig.h"
#include "app/InstanceLock.h"
#include "core/ui/SplashScreens.h"
#include "platform/WindowPositionStore.h"

namespace
{

class ProgramTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    FakeProgramEnd end;
    MemoryWindowPositionStore positions;

    CalveroProgram::Options options()
    {
        end.leaveLoop = true;
        CalveroProgram::Options o;
        o.prompter = &prompter;
        o.end = &end;
        o.positions = &positions;
        o.installDmx = installFakeDmx;
        o.midiBackend = [] { return std::make_unique<FakeMidiBackend>(); };
        o.clock = fixedTime;
        return o;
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
    o.built = [&](Console &console, Main &main) {
        // Past the pause at once, then the operator closes the main window and confirms.
        console.find<MainStartup>()->continueAfterPause();
        mainShown = main.isVisible();
        const SplashWindow *splash = console.find<SplashScreens>()->current();
        splashGone = !splash || !splash->isVisible();
        prompter.answers = {Prompter::Answer::Yes};
        QMetaObject::invokeMethod(&main, [&main] { main.close(); }, Qt::QueuedConnection);
    };

    EXPECT_EQ(CalveroProgram::run(dir.path(), o), 0);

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
