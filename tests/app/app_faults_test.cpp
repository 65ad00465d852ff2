// The single-instance lock when the data folder cannot hold it (the operator is told that, not that
// another console runs), and a start-up show that cannot be read (the console must not later save
// the show built since over it).
#include "StartupRig.h"
#include "app/InstanceLock.h"

namespace
{

TEST(InstanceLockFaults, ADataFolderThatCannotHoldTheLockIsNotAnotherInstance)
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

class StartupShowFaults : public StartupRig
{
};

TEST_F(StartupShowFaults, AStartupShowThatDidNotLoadIsNotSavedOver)
{
    const QByteArray damaged(4096, 'x');
    writeAll(root + QStringLiteral("/Configurations/Club.ACF"), damaged);
    writeRuzIni("[StartupConfig]\r\nFile=Club.ACF\r\n");
    start();
    ASSERT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error loading Configuration File ")))
        << prompter.lastMessage().toStdString();
    EXPECT_FALSE(show().showLoadSucceeded);

    // What the operator builds now is not Club: the fixture removal's or the exit's save must not
    // put it over Club's file, which may still be mended.
    ShowFileFlows &flows = *console->find<ShowFileFlows>();
    prompter.files.push_back(std::nullopt);
    flows.saveConfiguration(false, false, false);
    EXPECT_EQ(readAll(root + QStringLiteral("/Configurations/Club.ACF")), damaged);
    EXPECT_EQ(IniFile::read(ruzIni(), QStringLiteral("StartupConfig"), QStringLiteral("File")),
              QStringLiteral("Club.ACF"));
}

} // namespace
