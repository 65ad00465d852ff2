// The show's files in the running program: File › Save As under names that used to go astray, and a
// backup onto a stick restored over the data root the console seeded.
#include "StartupRig.h"
#include "engine/Playback.h"
#include "maintenance/ui/MaintenanceCommands.h"
#include "maintenance/ui/frmDriveDir.h"
#include "platform/VolumeList.h"
#include "programming/PlaybackProgramming.h"
#include <QAction>
#include <QDirIterator>
#include <QMenu>
#include <sys/stat.h>

namespace
{

class ShowFilesStartupTest : public StartupRig
{
protected:
    QAction *fileEntry(const QString &text) const
    {
        for (QAction *action : main->menuNamed(QStringLiteral("File"))->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }
    QString config(const QString &name) const { return root + QStringLiteral("/Configurations/") + name; }

    // The files below folder, by their paths relative to it.
    static QStringList filesBelow(const QString &folder)
    {
        QStringList files;
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(folder).relativeFilePath(it.next());
        files.sort();
        return files;
    }
};

// "Demo 13.12" is a show of its own, "Demo 13.12.ACF", that the load dialog lists; a long name of
// accented letters (244 bytes with ".ACF") saves like any other.
TEST_F(ShowFilesStartupTest, SaveAsUnderADottedOrALongAccentedNameSavesAShowThatLoadsAgain)
{
    startWithShippedData();
    const QStringList demoSequences = filesBelow(root + QStringLiteral("/Sequences/Demo"));
    ASSERT_FALSE(demoSequences.isEmpty());

    for (const QString &name : {QStringLiteral("Demo 13.12"), QString(120, QChar(0xC9))}) {
        SCOPED_TRACE(name.toStdString());
        prompter.shown.clear();
        prompter.files.push_back(config(name));
        fileEntry(QStringLiteral("Save As..."))->trigger();
        EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.lastMessage().toStdString();
        EXPECT_TRUE(QFileInfo(config(name + QStringLiteral(".ACF"))).isFile());
        EXPECT_FALSE(QFileInfo::exists(config(name)));
        EXPECT_EQ(show().showName, name);
        EXPECT_FALSE(show().showChanged);
        EXPECT_EQ(filesBelow(root + QStringLiteral("/Sequences/") + name), demoSequences);
    }

    prompter.files.push_back(config(QStringLiteral("Demo 13.12.ACF")));
    fileEntry(QStringLiteral("Load"))->trigger();
    EXPECT_TRUE(show().showLoadSucceeded) << prompter.lastMessage().toStdString();
    EXPECT_EQ(show().showName, QStringLiteral("Demo 13.12"));
}

// A named pipe typed into the show or the sequence dialog, or standing as a sequence's preset events,
// held the console in the file's opening, its frame clock paused, until someone wrote into the pipe.
// It is refused as no file at once: the show and the playback stay as they were, and a sequence
// loads without such events.
TEST_F(ShowFilesStartupTest, ANamedPipeChosenAsAShowOrASequenceIsRefusedAtOnce)
{
    startWithShippedData();
    const QString pipe = config(QStringLiteral("Pipe.ACF"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    prompter.files.push_back(pipe);
    fileEntry(QStringLiteral("Load"))->trigger();
    EXPECT_FALSE(show().showLoadSucceeded);
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error loading Configuration File ")));
    EXPECT_TRUE(prompter.lastMessage().endsWith(QStringLiteral(" is not a file"))) << prompter.lastMessage().toStdString();
    EXPECT_EQ(show().showName, QStringLiteral("Demo"));

    Playback &p = *manager().registry().findPlayback(1);
    const int steps = p.stepCount;
    const QString sequence = p.theSequenceFilename;
    prompter.shown.clear();
    prompter.files.push_back(pipe);
    console->find<PlaybackProgramming>()->loadSequence(p);
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Sequence Not Recognized ")))
        << prompter.lastMessage().toStdString();
    EXPECT_EQ(p.stepCount, steps);
    EXPECT_EQ(p.theSequenceFilename, sequence);

    // A pipe standing as a sequence's preset events: the sequence loads without them.
    const QString page = root + QStringLiteral("/Sequences/Demo/Page 1/");
    ASSERT_EQ(::mkfifo(QFile::encodeName(page + QStringLiteral("Full Stage.UQF")).constData(), 0600), 0);
    prompter.files.push_back(page + QStringLiteral("Full Stage.ASQ"));
    prompter.answers.push_back(Prompter::Answer::No);
    console->find<PlaybackProgramming>()->loadSequence(p);
    EXPECT_EQ(p.theSequenceFilename, page + QStringLiteral("Full Stage.ASQ"));
    EXPECT_GT(p.stepCount, 0);
}

// The console keeps its pictures in "images/"; a backup names the folder "Images/". The restore puts
// the pictures back where the console reads them, not into a second folder beside them.
TEST_F(ShowFilesStartupTest, ARestoredBackupPutsThePicturesBackWhereTheConsoleReadsThem)
{
    startWithShippedData();
    QTemporaryDir stick;
    auto &commands = *console->find<MaintenanceCommands>();
    commands.setVolumes(
        std::make_unique<FixedVolumeList>(QList<VolumeList::Volume>{{QStringLiteral("STICK"), stick.path()}}));
    const QString icons = root + QStringLiteral("/images/Fixture Icons");
    const QStringList pictures = filesBelow(icons);
    ASSERT_FALSE(pictures.isEmpty());
    const QString picture = icons + QLatin1Char('/') + pictures.first();
    const QByteArray original = readAll(picture);

    commands.openDriveWindow(frmDriveDir::BackupMode);
    commands.driveWindow()->cmdDrive_Click(1);
    commands.driveWindow()->cmdOK_Click();
    ASSERT_EQ(prompter.lastMessage(), QStringLiteral("Backup was successful."));
    EXPECT_EQ(filesBelow(stick.filePath(QStringLiteral("CalveroBackup/Demo/Images/Fixture Icons"))), pictures);

    writeAll(picture, "changed since the backup");
    commands.openDriveWindow(frmDriveDir::RestoreMode);
    commands.driveWindow()->cmdDrive_Click(1);
    commands.driveWindow()->setDir1Path(stick.filePath(QStringLiteral("CalveroBackup/Demo")));
    commands.driveWindow()->cmdOK_Click();

    EXPECT_EQ(readAll(picture), original);
    EXPECT_EQ(QDir(root).entryList({QStringLiteral("images")}, QDir::Dirs), QStringList{QStringLiteral("images")});
    EXPECT_TRUE(show().showLoadSucceeded);
    EXPECT_EQ(show().showName, QStringLiteral("Demo"));
}

// The operator's own fixture profiles go onto the stick with the show. Restored on a machine that
// lacks them they come back into its library; a profile the machine has already stays its own.
TEST_F(ShowFilesStartupTest, ABackupCarriesTheFixtureLibraryAndTheRestoreAddsOnlyWhatTheMachineLacks)
{
    startWithShippedData();
    QTemporaryDir stick;
    auto &commands = *console->find<MaintenanceCommands>();
    commands.setVolumes(
        std::make_unique<FixedVolumeList>(QList<VolumeList::Volume>{{QStringLiteral("STICK"), stick.path()}}));
    const QString own = root + QStringLiteral("/Fixtures/Our Rig/Club Spot 9ch.FIX");
    const QString shipped = root + QStringLiteral("/Fixtures/Generic/RGBW Par 6ch.FIX");
    ASSERT_TRUE(QFileInfo(shipped).isFile());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(own).absolutePath()));
    writeAll(own, "the operator's own profile");

    commands.openDriveWindow(frmDriveDir::BackupMode);
    commands.driveWindow()->cmdDrive_Click(1);
    commands.driveWindow()->cmdOK_Click();
    ASSERT_EQ(prompter.lastMessage(), QStringLiteral("Backup was successful."));
    const QString onStick = stick.filePath(QStringLiteral("CalveroBackup/Demo/Fixtures/"));
    EXPECT_EQ(readAll(onStick + QStringLiteral("Our Rig/Club Spot 9ch.FIX")), QByteArray("the operator's own profile"));
    EXPECT_EQ(readAll(onStick + QStringLiteral("Generic/RGBW Par 6ch.FIX")), readAll(shipped));

    // The spare machine: no such profile, and its own edit of a profile the backup holds too (its
    // folder named in another case).
    ASSERT_TRUE(QDir(QFileInfo(own).absolutePath()).removeRecursively());
    ASSERT_TRUE(QDir(root + QStringLiteral("/Fixtures")).rename(QStringLiteral("Generic"), QStringLiteral("GENERIC")));
    const QString machines = root + QStringLiteral("/Fixtures/GENERIC/RGBW Par 6ch.FIX");
    writeAll(machines, "this machine's own edit");

    commands.openDriveWindow(frmDriveDir::RestoreMode);
    commands.driveWindow()->cmdDrive_Click(1);
    commands.driveWindow()->setDir1Path(stick.filePath(QStringLiteral("CalveroBackup/Demo")));
    commands.driveWindow()->cmdOK_Click();

    EXPECT_EQ(readAll(own), QByteArray("the operator's own profile"));
    EXPECT_EQ(readAll(machines), QByteArray("this machine's own edit"));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Fixtures/Generic"))) << "merged, not put beside";
    EXPECT_TRUE(show().showLoadSucceeded);
    EXPECT_EQ(show().showName, QStringLiteral("Demo"));
}

} // namespace
