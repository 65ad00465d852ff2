// The quick backup, the full backup onto a drive and the restore, through the drive window.
#include "maintenance/ShowBackup.h"
#include "core/ui/Main.h"
#include "maintenance/ui/MaintenanceCommands.h"
#include "maintenance/ui/frmDriveDir.h"
#include "core/ui/frmWorkingDialog.h"
#include "core/ShowFlowsRig.h"
#include "platform/VolumeList.h"
#include "common/FolderTree.h"
#include "maintenance/RestoreJournal.h"
#include <sys/stat.h>
#include <unistd.h>
#include <QDirIterator>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <map>

namespace
{

// Every file below folder by its relative path, with its bytes.
std::map<QString, QByteArray> treeOf(const QString &folder)
{
    std::map<QString, QByteArray> files;
    // Lists files, hidden ones too, but no folders: an empty folder left behind does not show in
    // the result, so tests that care about one look for it separately. The map sorts by path,
    // which makes two trees comparable whatever order the disk lists them in.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = readAll(path);
    }
    return files;
}

// The same as text, for readable failures.
std::map<std::string, std::string> printable(const std::map<QString, QByteArray> &files)
{
    std::map<std::string, std::string> text;
    // Just the first 40 bytes are kept, so contents written by a test must differ within those to
    // be told apart here.
    for (const auto &[path, bytes] : files)
        text[path.toStdString()] = bytes.left(40).toStdString();
    return text;
}

// Sets up a small show called Lounge on the console and an empty folder that plays the stick. The
// tests work the drive window the way an operator would and then compare the files on both sides.
class ShowBackupTest : public ShowFlowsRig
{
protected:
    QTemporaryDir stick;
    std::unique_ptr<Main> main;
    MaintenanceCommands *commands = nullptr;
    QStringList workingTexts;

    void SetUp() override
    {
        ShowFlowsRig::SetUp();
        ASSERT_TRUE(stick.isValid());
        main = std::make_unique<Main>(*console);
        commands = new MaintenanceCommands(*console, *main);
        // A fixed list replaces the machine's real drives, so the window offers the temporary
        // folder and nothing that happens to be plugged in.
        commands->setVolumes(std::make_unique<FixedVolumeList>(
            QList<VolumeList::Volume>{{QStringLiteral("STICK"), stick.path()}}));
        QObject::connect(&backup(), &ShowBackup::workingText,
                         [this](const QString &text) { workingTexts.push_back(text); });
        model().showFilePath = QStringLiteral("Lounge.ACF");
        // Writes Configurations/Lounge.ACF, a real show file that can be loaded again; the restore
        // tests need that, while the other files are plain marker text.
        ASSERT_TRUE(flows->saveConfiguration(false, false, false));
        writeAll(root(QStringLiteral("ruz.ini")), "[StartupConfig]\r\nFile=Lounge.ACF\r\n");
        // The content names the file's own path, so a file copied to the wrong place is noticed.
        // Sequences/Other/Not.ASQ and Images/other.png are there to be left out of the full
        // backup.
        for (const char *file : {"Sequences/Lounge/Intro.ASQ", "Sequences/Lounge/Bar/Late.ASQ", "Palettes/Lounge/1.pal",
                                 "Shapes/circle.shp", "RGB/chase.rgb", "Images/RGB/a.png",
                                 "Images/Fixture Icons/par.png", "Sequences/Other/Not.ASQ", "Images/other.png"})
            writeAll(root(QString::fromLatin1(file)), QByteArray("bytes of ") + file);
    }
    // Main was built on the console and has to go while the console still exists.
    void TearDown() override { main.reset(); }

    ShowBackup &backup() { return commands->backup(); }
    QString onStick(const QString &relative) { return stick.filePath(relative); }

    frmDriveDir &driveWindow(const QString &mode)
    {
        // The window is fetched after the call that opens it, so each use gets it in the mode just
        // asked for.
        commands->openDriveWindow(mode);
        return *commands->driveWindow();
    }

    void backUpToStick()
    {
        frmDriveDir &window = driveWindow(frmDriveDir::BackupMode);
        // Entry 0 is the heading, so the stick is number 1.
        window.cmdDrive_Click(1);
        window.cmdOK_Click();
    }

    // Copies fail for every file whose path holds part.
    void failCopiesOf(const QString &part)
    {
        // Just the source path is matched. Other files go through the program's real copy
        // function, so a test sees a backup that has truly done part of its work when the failure
        // comes.
        backup().setCopier([part](const QString &from, const QString &to, QString *error) {
            if (from.contains(part)) {
                *error = QStringLiteral("Access denied");
                return false;
            }
            return miscGlobalFunctions::copyFileReplacing(from, to, error);
        });
    }
};

TEST_F(ShowBackupTest, FullBackupCopiesTheShowOntoTheDriveByteForByte)
{
    backUpToStick();

    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("Backup was successful."));
    // The texts also fix the order of the work: sequences, then palettes, then images. The tests
    // that let a palette fail rely on the sequences having been copied by then.
    EXPECT_EQ(workingTexts, (QStringList{QStringLiteral(" Deleting Existing Backup Please Wait..."),
                                         QStringLiteral("Backing up Sequence files Please Wait..."),
                                         QStringLiteral("Backing up Palettes Files Please Wait..."),
                                         QStringLiteral("Backing up Images Files Please Wait...")}));
    std::map<QString, QByteArray> expected;
    for (const char *file : {"ruz.ini", "Configurations/Lounge.ACF", "Sequences/Lounge/Intro.ASQ",
                             "Sequences/Lounge/Bar/Late.ASQ", "Palettes/Lounge/1.pal", "Shapes/circle.shp",
                             "RGB/chase.rgb", "Images/RGB/a.png", "Images/Fixture Icons/par.png"})
        expected[QString::fromLatin1(file)] = readAll(root(QString::fromLatin1(file)));
    // Comparing the whole tree catches a file too many as well as a missing or changed one.
    EXPECT_EQ(treeOf(onStick(QStringLiteral("CalveroBackup/Lounge"))), expected);
    // A second folder here would be a working folder of the backup that was not taken away.
    EXPECT_EQ(QDir(onStick(QStringLiteral("CalveroBackup"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Lounge")});
    EXPECT_FALSE(commands->workingDialog().isVisible());
}

TEST_F(ShowBackupTest, AFailedSecondBackupKeepsTheFirstAndSaysWhatFailed)
{
    backUpToStick();
    const auto first = treeOf(onStick(QStringLiteral("CalveroBackup/Lounge")));
    // Without this change a backup that had already replaced the sequences would look the same as
    // the first one.
    writeAll(root(QStringLiteral("Sequences/Lounge/Intro.ASQ")), "changed since");
    failCopiesOf(QStringLiteral("/Palettes/"));

    backUpToStick();

    EXPECT_EQ(treeOf(onStick(QStringLiteral("CalveroBackup/Lounge"))), first);
    EXPECT_FALSE(prompter.lastMessage().contains(QStringLiteral("Backup was successful.")));
    // The message has to name the folder that failed and pass on the copier's own reason.
    EXPECT_TRUE(prompter.lastMessage().contains(QStringLiteral("Source:") + root(QStringLiteral("Palettes/Lounge"))))
        << prompter.lastMessage().toStdString();
    EXPECT_TRUE(prompter.lastMessage().contains(QStringLiteral("Access denied")));
    EXPECT_FALSE(QDir(onStick(QStringLiteral("CalveroBackup/Lounge.new"))).exists());
}

// Show names may hold dots ("Lounge.old" is a fine name for last season's show). Backing up Lounge,
// once and again, must leave the backups of such shows on the stick alone.
TEST_F(ShowBackupTest, BackingUpAShowLeavesTheBackupsOfShowsWithDottedNamesAlone)
{
    // These are names a backup of Lounge might itself use for a folder in the making or one set
    // aside, so they would collide if such folders stood beside the shows.
    for (const char *name : {"Lounge.new", "Lounge.old"}) {
        model().showFilePath = QString::fromLatin1(name) + QStringLiteral(".ACF");
        ASSERT_TRUE(flows->saveConfiguration(false, false, false));
        backUpToStick();
        ASSERT_EQ(prompter.lastMessage(), ShowBackup::FullSuccess);
    }
    const auto dotted = printable(treeOf(onStick(QStringLiteral("CalveroBackup"))));
    model().showFilePath = QStringLiteral("Lounge.ACF");
    backUpToStick();
    // The first run finds no backup of Lounge and the second has to replace one; the two take
    // different ways through the folder handling.
    backUpToStick();
    EXPECT_EQ(prompter.lastMessage(), ShowBackup::FullSuccess);

    auto after = printable(treeOf(onStick(QStringLiteral("CalveroBackup"))));
    // rfind with position 0 tests for a prefix. The slash matters: "Lounge/" drops Lounge's own
    // files and keeps those under "Lounge.new/" and "Lounge.old/".
    std::erase_if(after, [](const auto &file) { return file.first.rfind("Lounge/", 0) == 0; });
    EXPECT_EQ(after, dotted);
    EXPECT_TRUE(QFile::exists(onStick(QStringLiteral("CalveroBackup/Lounge/Configurations/Lounge.ACF"))));
    // Hidden entries are listed too, so a working folder at the top of the stick would be found.
    EXPECT_EQ(QDir(stick.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("CalveroBackup")});
}

TEST_F(ShowBackupTest, BackupModeNeedsADriveAndKeepsTheFolderListLocked)
{
    frmDriveDir &window = driveWindow(frmDriveDir::BackupMode);
    EXPECT_EQ(window.cmdOK->text(), QStringLiteral("Backup to Selected Drive"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Select Drive for Backup Files Below"));
    // For a backup the drive alone is chosen; the folder on it follows from the show's name.
    EXPECT_FALSE(window.Dir1->isEnabled());
    ASSERT_EQ(window.cmdDrive.size(), 2u);
    EXPECT_EQ(window.cmdDrive[1]->text(), QStringLiteral("STICK"));
    // The program's own drive is not one of the offered volumes.
    window.cmdOK_Click();
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("Please select a drive for the backup first."));
    // The refusal must come before any folder is created on the stick.
    EXPECT_FALSE(QDir(onStick(QStringLiteral("CalveroBackup"))).exists());
    window.cmdDrive_Click(1);
    EXPECT_EQ(frmDriveDir::backColour(window.cmdDrive[1]), frmDriveDir::Green);
}

// A machine with no drive but its own (no stick plugged in) offers no drive button; the backup says
// so instead of asking the operator to pick one, and writes nothing.
TEST_F(ShowBackupTest, WithNoDriveToPickTheBackupSaysWhatToDo)
{
    // The list is replaced before the window opens, because the window's buttons are made from it.
    commands->setVolumes(std::make_unique<FixedVolumeList>(QList<VolumeList::Volume>{}));
    frmDriveDir &window = driveWindow(frmDriveDir::BackupMode);
    EXPECT_EQ(window.cmdDrive.size(), 1u) << "the heading alone";
    window.cmdOK_Click();
    EXPECT_EQ(prompter.lastMessage(), frmDriveDir::NoDriveFound);
    EXPECT_FALSE(QDir(onStick(QStringLiteral("CalveroBackup"))).exists());
}

TEST_F(ShowBackupTest, TheOkButtonTurnsBlueOnlyOnAShowFolderOfABackup)
{
    // Besides the program's own backup folder, two other folder names are accepted as parents of a
    // show; "Elsewhere" has the same shape and must not be.
    for (const char *folder : {"CalveroBackup/Lounge/Sequences", "BrionneBackup/Lounge", "TavishDMXBackup/Lounge",
                               "Elsewhere/Lounge"})
        QDir().mkpath(onStick(QString::fromLatin1(folder)));
    frmDriveDir &window = driveWindow(frmDriveDir::RestoreMode);
    EXPECT_EQ(window.windowTitle(), frmDriveDir::FindCaption);
    window.cmdDrive_Click(1);

    const struct {
        const char *folder;
        // A show folder is ready exactly one level below an accepted backup folder. The drive's
        // root and CalveroBackup are too high, and Lounge/Sequences is too deep.
        bool ready;
    } cases[] = {{"", false},
                 {"CalveroBackup", false},
                 {"CalveroBackup/Lounge/Sequences", false},
                 {"Elsewhere/Lounge", false},
                 {"CalveroBackup/Lounge", true},
                 {"BrionneBackup/Lounge", true},
                 {"TavishDMXBackup/Lounge", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder);
        // A ready folder locks the list, so the drive is clicked again to start each row from the
        // same state.
        window.cmdDrive_Click(1);
        window.setDir1Path(onStick(QString::fromLatin1(c.folder)));
        EXPECT_EQ(window.restoreReady(), c.ready);
        EXPECT_EQ(frmDriveDir::backColour(window.cmdOK), c.ready ? frmDriveDir::Blue : frmDriveDir::Green);
        EXPECT_EQ(window.cmdOK->text(), c.ready ? QStringLiteral("Restore: Lounge") : frmDriveDir::FindCaption);
        // Locking the list keeps the folder named on the button and the one shown in the list from
        // drifting apart.
        EXPECT_EQ(window.Dir1->isEnabled(), !c.ready);
    }
    // OK does nothing until a show folder is chosen; a drive button unlocks the list again.
    window.setDir1Path(onStick(QStringLiteral("CalveroBackup")));
    window.cmdOK_Click();
    // With no show folder chosen, OK neither restores nor shows a message.
    EXPECT_TRUE(prompter.shown.empty());
    window.setDir1Path(onStick(QStringLiteral("CalveroBackup/Lounge")));
    window.cmdDrive_Click(1);
    EXPECT_TRUE(window.Dir1->isEnabled());
    EXPECT_EQ(frmDriveDir::backColour(window.cmdOK), frmDriveDir::Green);
    // The drive button also leads back to the top of the stick, which drops the chosen show.
    EXPECT_EQ(window.dir1Path(), QDir::cleanPath(stick.path()));
    EXPECT_EQ(frmDriveDir::backColour(window.cmdDrive[1]), frmDriveDir::Green);
}

TEST_F(ShowBackupTest, TheFolderListWalksIntoFoldersAndNotAboveTheDrive)
{
    QDir().mkpath(onStick(QStringLiteral("CalveroBackup/Lounge")));
    frmDriveDir &window = driveWindow(frmDriveDir::RestoreMode);
    window.cmdDrive_Click(1);
    // At the drive's root the list offers no way up, which keeps the walk on the chosen drive.
    EXPECT_TRUE(window.Dir1->findItems(QStringLiteral(".."), Qt::MatchExactly).isEmpty());
    // Activating an entry refills the list, so Lounge can be looked up in the next line only after
    // this one has run.
    emit window.Dir1->itemActivated(window.Dir1->findItems(QStringLiteral("CalveroBackup"), Qt::MatchExactly).value(0));
    emit window.Dir1->itemActivated(window.Dir1->findItems(QStringLiteral("Lounge"), Qt::MatchExactly).value(0));
    EXPECT_TRUE(window.restoreReady());
}

class RestoreTest : public ShowBackupTest
{
protected:
    void SetUp() override
    {
        ShowBackupTest::SetUp();
        // The backup is made first and the console changed afterwards, so that the two differ: one
        // file is added and one is edited.
        backUpToStick();
        // What the console holds after the backup was made.
        writeAll(root(QStringLiteral("Sequences/Lounge/Newer.ASQ")), "made after the backup");
        writeAll(root(QStringLiteral("Palettes/Lounge/1.pal")), "changed palette");
        // A name that matches no backup. A test can tell from it whether a restore went as far as
        // loading the show.
        model().showFilePath = QStringLiteral("Elsewhere.ACF");
        before = {treeOf(root(QStringLiteral("Sequences/Lounge"))), treeOf(root(QStringLiteral("Palettes/Lounge")))};
        // Removes the backup's success message, so what a test finds later comes from the restore.
        prompter.shown.clear();
    }

    void restoreFromStick()
    {
        frmDriveDir &window = driveWindow(frmDriveDir::RestoreMode);
        window.cmdDrive_Click(1);
        window.setDir1Path(onStick(QStringLiteral("CalveroBackup/Lounge")));
        window.cmdOK_Click();
    }

    // The show's sequences first, its palettes second, as they were after the changes made in
    // SetUp.
    std::pair<std::map<QString, QByteArray>, std::map<QString, QByteArray>> before;
};

TEST_F(RestoreTest, AFailedRestoreLeavesTheShowsFoldersAndLoadsNothing)
{
    failCopiesOf(QStringLiteral("/Palettes/"));
    restoreFromStick();

    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error Finding Backup Files : Restore : ")));
    // Newer.ASQ is in this tree and not in the backup, so the comparison fails if the sequences
    // had been swapped before the palettes failed.
    EXPECT_EQ(treeOf(root(QStringLiteral("Sequences/Lounge"))), before.first);
    EXPECT_EQ(treeOf(root(QStringLiteral("Palettes/Lounge"))), before.second);
    EXPECT_EQ(model().showFilePath, QStringLiteral("Elsewhere.ACF"));
    EXPECT_FALSE(QDir(root(QStringLiteral("Sequences/Lounge.restoring"))).exists());
}

// A copy that fails half-way has already put the backup's show file, settings and shapes over the
// newer ones the console saved since; the failed restore must give every one of them back and take
// away the files it added, so that the console holds exactly what it held before.
TEST_F(RestoreTest, AFailedRestoreGivesBackEveryFileItReplacedOrAdded)
{
    writeAll(root(QStringLiteral("Configurations/Lounge.ACF")), "show saved after the backup");
    writeAll(root(QStringLiteral("ruz.ini")), "[StartupConfig]\r\nFile=Elsewhere.ACF\r\n");
    writeAll(root(QStringLiteral("Shapes/circle.shp")), "shape edited after the backup");
    // The backup still has this file, so a restore adds it; undoing the restore then has to delete
    // it again, not just put old contents back.
    QFile::remove(root(QStringLiteral("RGB/chase.rgb")));
    const auto everything = printable(treeOf(root(QString())));
    // Covers what treeOf cannot see: a folder that was created and left empty.
    const auto folders = [this] {
        return QDir(root(QString())).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).join(' ').toStdString();
    };
    const std::string foldersBefore = folders();

    // The failing files lie in different parts of the backup, so the undo is tried with different
    // amounts of work already done. The same starting state is expected back after each pass,
    // which also makes it the start of the next one.
    for (const char *failing : {"/Palettes/", "/Shapes/", "ruz.ini"}) {
        SCOPED_TRACE(failing);
        failCopiesOf(QString::fromLatin1(failing));
        restoreFromStick();

        EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error Finding Backup Files : Restore : ")));
        EXPECT_EQ(printable(treeOf(root(QString()))), everything);
        EXPECT_EQ(folders(), foldersBefore) << "no folder of the restore is left behind";
        EXPECT_EQ(model().showFilePath, QStringLiteral("Elsewhere.ACF"));
    }
}

// The show is named by the backup's folder. A folder renamed on the stick (Lounge's backup now called
// Club) holds no show file of that name: restoring it would empty the console's own Club show of its
// sequences and palettes and load Club with them gone. It is refused and nothing changes.
TEST_F(RestoreTest, AShowFolderWithoutItsShowFileIsRefusedAndChangesNothing)
{
    // Just the folder gets the new name; inside it the show file is still
    // Configurations/Lounge.ACF.
    ASSERT_TRUE(QDir().rename(onStick(QStringLiteral("CalveroBackup/Lounge")), onStick(QStringLiteral("CalveroBackup/Club"))));
    model().showFilePath = QStringLiteral("Club.ACF");
    // Gives the console a real Club show with files of its own, so that there is something to
    // lose.
    ASSERT_TRUE(flows->saveConfiguration(false, false, false));
    writeAll(root(QStringLiteral("Sequences/Club/Opening.ASQ")), "the club's sequence");
    writeAll(root(QStringLiteral("Palettes/Club/1.pal")), "the club's palette");
    writeAll(root(QStringLiteral("ruz.ini")), "[StartupConfig]\r\nFile=Club.ACF\r\n");
    const auto everything = printable(treeOf(root(QString())));
    prompter.shown.clear();

    frmDriveDir &window = driveWindow(frmDriveDir::RestoreMode);
    window.cmdDrive_Click(1);
    window.setDir1Path(onStick(QStringLiteral("CalveroBackup/Club")));
    // The window judges by the folder's place and accepts it. The refusal therefore has to come
    // from the restore itself.
    ASSERT_TRUE(window.restoreReady());
    window.cmdOK_Click();

    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error Finding Backup Files : Restore : ")))
        << prompter.lastMessage().toStdString();
    EXPECT_EQ(printable(treeOf(root(QString()))), everything);
}

// A show folder on the stick that is a link back to the console's own folder (or to a folder above
// it) is no backup: restoring it would move the show's folders aside, find them gone from the
// "backup" and delete them. It is refused and nothing changes.
TEST_F(RestoreTest, AShowFolderThatLeadsBackToTheConsolesFolderIsRefused)
{
    const auto everything = printable(treeOf(root(QString())));
    // The second target is the folder above: there the link does not equal the data folder but
    // contains it, so comparing the two paths for equality would not be enough.
    for (const QString &target : {root(QString()), QFileInfo(root(QString())).absolutePath()}) {
        SCOPED_TRACE(target.toStdString());
        QDir(onStick(QStringLiteral("CalveroBackup/Lounge"))).removeRecursively();
        ASSERT_TRUE(QFile::link(target, onStick(QStringLiteral("CalveroBackup/Lounge"))));
        restoreFromStick();

        EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error Finding Backup Files : Restore : ")))
            << prompter.lastMessage().toStdString();
        EXPECT_EQ(printable(treeOf(root(QString()))), everything);
        // This removes the link and not what it leads to. The next pass then finds no link at that
        // path when it calls removeRecursively.
        QFile::remove(onStick(QStringLiteral("CalveroBackup/Lounge")));
    }
}

// A stick pulled during the backup's write, or a worn one, holds a show file that will not load. The
// restore would put it over the console's good one and only then find it unreadable.
TEST_F(RestoreTest, ABackupWhoseShowFileWillNotLoadIsRefusedAndChangesNothing)
{
    const QString onStickShow = onStick(QStringLiteral("CalveroBackup/Lounge/Configurations/Lounge.ACF"));
    // Two kinds of damage: a file cut off after 2000 bytes and an empty one. Both values are taken
    // before the loop overwrites the file.
    for (const QByteArray &damaged : {readAll(onStickShow).left(2000), QByteArray()}) {
        SCOPED_TRACE(damaged.size());
        writeAll(onStickShow, damaged);
        const auto everything = printable(treeOf(root(QString())));
        restoreFromStick();

        EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error Finding Backup Files : Restore : ")))
            << prompter.lastMessage().toStdString();
        // The show file must be tried out before the console's own is touched; the tree is taken
        // again in each pass and has to be the same afterwards.
        EXPECT_EQ(printable(treeOf(root(QString()))), everything);
        EXPECT_EQ(model().showFilePath, QStringLiteral("Elsewhere.ACF"));
    }
}

TEST_F(RestoreTest, AGoodRestoreReplacesTheShowsFoldersAndLoadsItWithoutAsking)
{
    restoreFromStick();

    // No message at all: neither a question about the show being replaced nor a report of success.
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
    // The show's folder is replaced and not merged, so a file made since the backup disappears.
    EXPECT_FALSE(QFile::exists(root(QStringLiteral("Sequences/Lounge/Newer.ASQ"))));
    EXPECT_EQ(readAll(root(QStringLiteral("Palettes/Lounge/1.pal"))), QByteArray("bytes of Palettes/Lounge/1.pal"));
    // Sequences of another show are outside the backup and have to stay.
    EXPECT_TRUE(QFile::exists(root(QStringLiteral("Sequences/Other/Not.ASQ"))));
    EXPECT_EQ(model().showFilePath, QStringLiteral("Lounge.ACF"));
    EXPECT_TRUE(model().showLoadSucceeded);
}

// The console keeps its pictures in "images/..." and may hold its show as "Lounge.acf", where a
// backup names them "Images/..." and "Lounge.ACF". The restore puts each file back where the console
// reads it, not into a second folder or file beside it in another letter case.
TEST_F(ShowBackupTest, ARestorePutsFilesBackUnderTheNamesTheConsoleHasInAnyCase)
{
    // The names are changed before the backup is made, which is why this test starts from
    // ShowBackupTest and not from RestoreTest, whose SetUp has already backed up.
    ASSERT_TRUE(QDir(root(QString())).rename(QStringLiteral("Images"), QStringLiteral("images")));
    ASSERT_TRUE(QFile::rename(root(QStringLiteral("Configurations/Lounge.ACF")),
                              root(QStringLiteral("Configurations/Lounge.acf"))));
    model().showFilePath = QStringLiteral("Lounge.acf");
    // Both originals are read before the files are overwritten below, so the restored bytes can be
    // compared with what the console had at the time of the backup.
    const QByteArray icon = readAll(root(QStringLiteral("images/Fixture Icons/par.png")));
    const QByteArray show = readAll(root(QStringLiteral("Configurations/Lounge.acf")));
    backUpToStick();
    ASSERT_EQ(prompter.lastMessage(), ShowBackup::FullSuccess);
    writeAll(root(QStringLiteral("images/Fixture Icons/par.png")), "changed since");
    writeAll(root(QStringLiteral("Configurations/Lounge.acf")), "changed since");

    frmDriveDir &window = driveWindow(frmDriveDir::RestoreMode);
    window.cmdDrive_Click(1);
    window.setDir1Path(onStick(QStringLiteral("CalveroBackup/Lounge")));
    window.cmdOK_Click();

    EXPECT_EQ(readAll(root(QStringLiteral("images/Fixture Icons/par.png"))), icon);
    EXPECT_EQ(readAll(root(QStringLiteral("Configurations/Lounge.acf"))), show);
    // Name filters ignore letter case unless told otherwise, so a second folder called "Images"
    // would be listed here as well.
    EXPECT_EQ(QDir(root(QString())).entryList({QStringLiteral("images")}, QDir::Dirs),
              QStringList{QStringLiteral("images")});
    // In the same way this would list a "Lounge.ACF" lying beside "Lounge.acf".
    EXPECT_EQ(QDir(root(QStringLiteral("Configurations"))).entryList({QStringLiteral("Lounge.*")}, QDir::Files),
              QStringList{QStringLiteral("Lounge.acf")});
    EXPECT_TRUE(model().showLoadSucceeded);
}

// A backup stick written on another computer or account holds folders this one cannot list, links
// and files it cannot read. Each is a refusal naming the path, with the data folder as it was: never
// a "success" that passed over a page's sequences and emptied the page.
TEST_F(RestoreTest, AFolderItCannotListALinkOrAFileItCannotReadIsRefusedWithThePath)
{
    const QString page = onStick(QStringLiteral("CalveroBackup/Lounge/Sequences/Lounge/Bar"));
    const QString late = page + QStringLiteral("/Late.ASQ");
    const QString elsewhere = onStick(QStringLiteral("Elsewhere"));
    // File modes do not stop the superuser, so the two cases that rely on mode 000 would not fail
    // for that account and are skipped further down.
    const bool superuser = ::geteuid() == 0; // reads whatever the mode says
    // Lets the step named "list" fail for this one folder and lets the rest pass, which gives an
    // unreadable folder whatever account runs the test.
    const auto unlisted = [page](const QString &step, const QString &path) {
        return step == QLatin1String("list") && path == page ? RestoreFault::Fail : RestoreFault::None;
    };
    // make brings about the fault and unmake takes it away again. named is the path the message
    // must contain: the page's folder when it cannot be listed or is a link, the file itself when
    // it cannot be read.
    const struct {
        const char *what;
        std::function<void()> make, unmake;
        QString named;
    } cases[] = {
        {"a page folder it cannot list", [&] { backup().setStepHook(unlisted); }, [&] { backup().setStepHook({}); }, page},
        {"a page folder of mode 000", [&] { ::chmod(QFile::encodeName(page).constData(), 0); },
         [&] { ::chmod(QFile::encodeName(page).constData(), 0755); }, page},
        {"a page folder that is a link",
         [&] {
             // The link leads to a complete copy of the page, so the refusal is for being a link
             // and not for missing files.
             ASSERT_TRUE(QDir().rename(page, elsewhere));
             ASSERT_TRUE(QFile::link(elsewhere, page));
         },
         [&] {
             // The link has to go first, or the folder could not be moved back to its own name.
             QFile::remove(page);
             ASSERT_TRUE(QDir().rename(elsewhere, page));
         },
         page},
        {"a file it cannot read", [&] { failCopiesOf(QStringLiteral("Late.ASQ")); }, [&] { backup().setCopier({}); }, late},
        {"a file of mode 000", [&] { QFile::setPermissions(late, {}); },
         [&] { QFile::setPermissions(late, QFile::ReadOwner | QFile::WriteOwner); }, late},
    };
    const auto everything = folderTree(root(QString()));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (superuser && QString::fromLatin1(c.what).contains(QLatin1String("mode 000")))
            continue;
        c.make();
        prompter.shown.clear();
        restoreFromStick();
        // Put right before the checks, so that a failed one does not leave the damage for the next
        // case or for the clean-up of the temporary folder.
        c.unmake();

        EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error Finding Backup Files : Restore : ")))
            << prompter.lastMessage().toStdString();
        EXPECT_TRUE(prompter.lastMessage().contains(c.named)) << prompter.lastMessage().toStdString();
        // The show's sequences must not have been swapped for a copy that lacks the page.
        EXPECT_EQ(folderTree(root(QString())), everything);
        EXPECT_EQ(model().showFilePath, QStringLiteral("Elsewhere.ACF"));
    }
}

// A restore fails at each of its steps in turn (a copy, the journal, a rename…): every time the data
// folder is byte for byte as it was, nothing of the restore is left, and the failure is told. With no
// failure left to make it succeeds.
TEST_F(RestoreTest, AFailureAtAnyStepLeavesTheDataFolderAsItWasAndTellsIt)
{
    const auto everything = folderTree(root(QString()));
    QStringList failedAt;
    // Pass number failing lets exactly that step go wrong, counted from 0. There is no upper limit
    // here because the number of steps depends on the files; the break below ends the loop.
    for (int failing = 0;; ++failing) {
        int step = 0;
        QString name;
        backup().setStepHook([&](const QString &what, const QString &path) {
            // With failing = 2 the calls numbered 0 and 1 pass and the third fails. Calls after it
            // pass again, so steps taken while undoing are not disturbed.
            if (step++ != failing)
                return RestoreFault::None;
            name = what + QLatin1Char(' ') + path;
            return RestoreFault::Fail;
        });
        prompter.shown.clear();
        restoreFromStick();
        // The first condition means the restore finished before reaching the chosen step, so
        // nothing failed. A failure at "swapped" or "cleaned" comes when the new files are already
        // in place: such a restore has to stand, and the checks after the loop expect it to.
        if (step <= failing || name.startsWith(QLatin1String("swapped")) || name.startsWith(QLatin1String("cleaned")))
            break;
        SCOPED_TRACE(name.toStdString());
        // Keeps the first word, the step's name, without the path.
        failedAt.push_back(name.section(QLatin1Char(' '), 0, 0));
        EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error Finding Backup Files : Restore : ")))
            << prompter.lastMessage().toStdString();
        // An ASSERT, as each later pass starts from this folder and would report misleading
        // failures if it had changed.
        ASSERT_EQ(folderTree(root(QString())), everything);
        EXPECT_EQ(model().showFilePath, QStringLiteral("Elsewhere.ACF"));
    }
    // Makes sure the loop really reached these steps; without it a restore that ended early would
    // pass with few failures tried.
    for (const char *step : {"journal", "list", "copy", "staged", "commit", "mkdir", "aside", "place"})
        EXPECT_TRUE(failedAt.contains(QLatin1String(step))) << step << " " << failedAt.join(' ').toStdString();
    EXPECT_FALSE(QFile::exists(root(QStringLiteral("Sequences/Lounge/Newer.ASQ"))));
    EXPECT_EQ(model().showFilePath, QStringLiteral("Lounge.ACF"));
    // Hidden entries are included, so both the staging folder and the journal would be found.
    const QStringList left = QDir(root(QString())).entryList({QStringLiteral("Restore*")}, QDir::AllEntries | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
}

class QuickBackupTest : public ShowBackupTest
{
protected:
    QString inBackup(const QString &relative) { return root(QStringLiteral("Backup/Lounge/") + relative); }
    // A shortcut has a sequence and a pilot show at the same index; leaving out the pilot clears
    // that entry.
    void assign(int index, const QString &sequence, const QString &pilot = {})
    {
        model().sequenceShortcutFiles[index] = sequence;
        model().dmxPilotShortcutFiles[index] = pilot;
    }
};

TEST_F(QuickBackupTest, CopiesTheShowTheSettingsAndTheAssignedFiles)
{
    writeAll(root(QStringLiteral("Configurations/Pilot.ACF")), "pilot show");
    // Assignments are stored with backslashes and may have blanks around them; both have to be
    // dealt with before the file can be found.
    assign(3, QStringLiteral(" Lounge\\Intro.ASQ "), QStringLiteral("Pilot.ACF"));
    assign(9, QStringLiteral("lounge\\bar\\LATE.asq"));

    EXPECT_TRUE(backup().quickBackup(false));

    EXPECT_EQ(prompter.lastMessage(), ShowBackup::QuickSuccess);
    for (const char *file : {"Configurations/Lounge.ACF", "ruz.ini", "Configurations/Pilot.ACF"})
        EXPECT_EQ(readAll(inBackup(QString::fromLatin1(file))), readAll(root(QString::fromLatin1(file)))) << file;
    EXPECT_EQ(readAll(inBackup(QStringLiteral("Sequences/Lounge/Intro.ASQ"))),
              readAll(root(QStringLiteral("Sequences/Lounge/Intro.ASQ"))));
    // The source is found although its letter case differs, and the copy takes the spelling of the
    // assignment, with the backslashes turned into folders.
    EXPECT_EQ(readAll(inBackup(QStringLiteral("Sequences/lounge/bar/LATE.asq"))),
              readAll(root(QStringLiteral("Sequences/Lounge/Bar/Late.ASQ"))));

    prompter.shown.clear();
    // With true a successful run says nothing. A failure is still told, as the next test shows.
    EXPECT_TRUE(backup().quickBackup(true));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(QuickBackupTest, AFailedOrRefusedEntryWithholdsTheSuccessMessage)
{
    assign(1, QStringLiteral("Lounge\\Intro.ASQ"));
    // From Backup/Lounge/Sequences two steps up lead to Backup, so a copy that followed this entry
    // would land at Backup/x.ASQ, which is checked at the end.
    assign(2, QStringLiteral("..\\..\\x.ASQ"));
    assign(4, QStringLiteral("x"));
    assign(5, QStringLiteral("Lounge\\Bar\\Late.ASQ"));
    writeAll(root(QStringLiteral("x.ASQ")), "outside the sequences");
    // This entry is valid but its copy fails, so the message has to bring together refused entries
    // and failed copies.
    failCopiesOf(QStringLiteral("Late.ASQ"));

    EXPECT_FALSE(backup().quickBackup(true));

    const QString message = prompter.lastMessage();
    EXPECT_FALSE(message.contains(ShowBackup::QuickSuccess));
    EXPECT_TRUE(message.contains(QStringLiteral("Sequences/Lounge/Bar/Late.ASQ: Access denied"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Sequences\\..\\..\\x.ASQ")));
    EXPECT_TRUE(message.contains(QStringLiteral("Sequences\\x")));
    // A bad entry does not end the run: the good one beside it is still backed up.
    EXPECT_TRUE(QFile::exists(inBackup(QStringLiteral("Sequences/Lounge/Intro.ASQ"))));
    EXPECT_FALSE(QFile::exists(root(QStringLiteral("Backup/x.ASQ"))));
}

TEST_F(QuickBackupTest, AMissingShowFileEndsTheBackupWithTheError)
{
    QFile::remove(root(QStringLiteral("Configurations/Lounge.ACF")));
    EXPECT_FALSE(backup().quickBackup(false));
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error during back up process. File not found")));
    // The show file is copied first, and without it the run stops before it gets to the settings.
    EXPECT_FALSE(QFile::exists(inBackup(QStringLiteral("ruz.ini"))));
}

} // namespace
