// The one save routine: what it leaves on disk when it works, when it fails, and after a save that
// was killed half way; and ruz.ini saved through it.
#include "common/SaveTrouble.h"
#include "platform/IniFile.h"
#include "platform/SafeFileWriter.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString put(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    saveTrouble::putOld(path, bytes);
    return path;
}

int noUnnamedFiles(const char *path, int flags, mode_t mode)
{
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return ::open(path, flags, mode);
}

} // namespace

TEST(SafeFileWriter, ReplacesTheFileKeepsItsPermissionsAndSavesThroughALink)
{
    QTemporaryDir dir;
    const QString path = put(dir, QStringLiteral("Show.ACF"), "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    QString reason;
    ASSERT_TRUE(SafeFileWriter::save(path, "new bytes", &reason)) << reason.toStdString();
    EXPECT_EQ(saveTrouble::bytesOf(path), QByteArray("new bytes"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    const QString link = dir.filePath(QStringLiteral("Link.ACF"));
    ASSERT_TRUE(QFile::link(path, link));
    ASSERT_TRUE(SafeFileWriter::save(link, "through the link", &reason));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(saveTrouble::bytesOf(path), QByteArray("through the link"));

    ASSERT_TRUE(SafeFileWriter::save(dir.filePath(QStringLiteral("New.ASQ")), QByteArray(), &reason));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("New.ASQ"))));
    EXPECT_EQ(saveTrouble::temporaries(dir.path()), QStringList());

    // A file system that cannot make a file without a name gets it made under its name.
    ASSERT_TRUE(SafeFileWriter::save(path, "no unnamed files", &reason, saveTrouble::calls(noUnnamedFiles)))
        << reason.toStdString();
    EXPECT_EQ(saveTrouble::bytesOf(path), QByteArray("no unnamed files"));
    EXPECT_EQ(saveTrouble::temporaries(dir.path()), QStringList());
}

TEST(SafeFileWriter, AMissingFolderIsReportedWithTheSystemsReason)
{
    QTemporaryDir dir;
    QString reason;
    EXPECT_FALSE(SafeFileWriter::save(dir.filePath(QStringLiteral("nowhere/x.ini")), "x", &reason));
    EXPECT_TRUE(reason.contains(QStringLiteral("No such file or directory"))) << reason.toStdString();
}

// A file name may take 255 bytes; its temporary file's name repeats as much of it as fits, counted in
// bytes on the disk, so that a long name of accented letters (two bytes each) or of letters outside
// the basic plane (four) saves as well as a long plain one, by either way of making the file.
TEST(SafeFileWriter, TheLongestNamesSaveWhateverTheirLetters)
{
    QTemporaryDir dir;
    const QString names[] = {QString(251, QLatin1Char('a')) + QStringLiteral(".ACF"),
                             QString(125, QChar(0xE9)) + QStringLiteral(".ACF"),
                             QStringLiteral("\U0001F3B5").repeated(62) + QStringLiteral("b.ACF")};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_LE(QFile::encodeName(name).size(), 255);
        const QString path = dir.filePath(name);
        for (const SafeFileWriter::Calls &calls : {SafeFileWriter::systemCalls(), saveTrouble::calls(noUnnamedFiles)}) {
            QString reason;
            ASSERT_TRUE(SafeFileWriter::save(path, name.toUtf8(), &reason, calls)) << reason.toStdString();
            EXPECT_EQ(saveTrouble::bytesOf(path), name.toUtf8());
            EXPECT_EQ(saveTrouble::temporaries(dir.path()), QStringList());
        }
    }
}

TEST(SafeFileWriter, TemporaryNamesAreRecognisedAndNothingElse)
{
    struct Case {
        const char *name;
        bool temporary;
    };
    const Case cases[] = {
        {".Demo.ACF.calvero-save-a1B2c3", true},   {".ruz.ini.calvero-save-ZZZZZZ", true},
        {"Demo.ACF.calvero-save-a1B2c3", false},   {".Demo.ACF.calvero-save-a1B2c", false},
        {".Demo.ACF.calvero-save-a1B2c3d", false}, {".Demo.ACF.calvero-save-a1B-c3", false},
        {"..calvero-save-abcdef", false},          {"Demo.ACF.aB3xYz", false},
        {".calvero-save-abcdef", false},           {"Demo.ACF", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SafeFileWriter::isTemporaryName(QString::fromLatin1(c.name)), c.temporary) << c.name;
}

// A save killed half way leaves its temporary file; the next save into the folder removes it, and
// leaves alone the user's files, whatever they are called, and a save still running (it holds a lock).
TEST(SafeFileWriter, TheNextSaveRemovesWhatAKilledSaveLeftAndNothingElse)
{
    QTemporaryDir dir;
    put(dir, QStringLiteral(".Show.ACF.calvero-save-abc123"), "half a show");
    put(dir, QStringLiteral(".Other.ASQ.calvero-save-XYZ789"), "half a sequence");
    const QStringList users = {QStringLiteral("Show.ACF.abc123"), QStringLiteral(".Show.ACF.calvero-save-abc"),
                               QStringLiteral("Show.ACF")};
    for (const QString &name : users)
        put(dir, name, "mine");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral(".Dir.calvero-save-abcdef")));
    const QString running = put(dir, QStringLiteral(".Busy.ACF.calvero-save-runnin"), "being written");
    const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    ASSERT_TRUE(SafeFileWriter::save(dir.filePath(QStringLiteral("Show.ACF")), "saved"));
    QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.sort();
    QStringList expected = users + QStringList{QStringLiteral(".Dir.calvero-save-abcdef"),
                                               QStringLiteral(".Busy.ACF.calvero-save-runnin")};
    expected.sort();
    EXPECT_EQ(left, expected);
    ::close(held);
    EXPECT_EQ(SafeFileWriter::removeStrayTemporaries(dir.path()), 1);
}

namespace
{

// Another save into the same folder, landing in the moment after this save has created its temporary
// file and before it has locked it.
QString anotherSaveAt;

int createThenAnotherSaves(const char *path, int flags, mode_t mode)
{
    const int fd = ::open(path, flags, mode);
    const int error = errno;
    SafeFileWriter::save(anotherSaveAt, "another save");
    errno = error;
    return fd;
}

} // namespace

// Two writers in one folder: neither's clean-up takes the other's temporary file, whether it was
// just created or waits, staged, for its batch's commit; what a killed save left still goes.
TEST(SafeFileWriter, TwoWritersInOneFolderKeepEachOthersTemporaryFiles)
{
    QTemporaryDir dir;
    const QString show = put(dir, QStringLiteral("Show.ACF"), "old show");
    anotherSaveAt = dir.filePath(QStringLiteral("Other.ASQ"));
    QString reason;
    EXPECT_TRUE(SafeFileWriter::save(show, "new show", &reason, saveTrouble::calls(createThenAnotherSaves)))
        << reason.toStdString();
    EXPECT_EQ(saveTrouble::bytesOf(show), QByteArray("new show"));
    EXPECT_EQ(saveTrouble::bytesOf(anotherSaveAt), QByteArray("another save"));

    SafeFileWriter::Batch batch;
    const QString a = dir.filePath(QStringLiteral("A.ASQ"));
    ASSERT_TRUE(batch.stage(show, "batch show") && batch.stage(a, "batch a"));
    put(dir, QStringLiteral(".Old.ASQ.calvero-save-killed"), "half a sequence");
    ASSERT_TRUE(SafeFileWriter::save(anotherSaveAt, "saved while staged", &reason)) << reason.toStdString();
    EXPECT_EQ(saveTrouble::temporaries(dir.path()).size(), 2) << "the killed save's file went, the staged stay";
    ASSERT_TRUE(batch.commit(&reason)) << reason.toStdString();
    EXPECT_EQ(saveTrouble::bytesOf(show), QByteArray("batch show"));
    EXPECT_EQ(saveTrouble::bytesOf(a), QByteArray("batch a"));
    EXPECT_EQ(saveTrouble::bytesOf(anotherSaveAt), QByteArray("saved while staged"));
    EXPECT_EQ(saveTrouble::temporaries(dir.path()), QStringList());
}

TEST(SafeFileWriter, RuzIniSavesFailWithTheSystemsReasonAndKeepTheOldFile)
{
    const QByteArray old = "[StartupConfig]\r\nFile=Demo.ACF\r\n";
    saveTrouble::checkEveryFailure({"IniFile::save", QStringLiteral("ruz.ini"), old,
                                    [](const QString &path, QString *reason, const SafeFileWriter::Calls &calls) {
                                        IniFile ini(path);
                                        ini.setValue(QStringLiteral("StartupConfig"), QStringLiteral("File"),
                                                     QString(3000, QLatin1Char('x')));
                                        return ini.save(reason, calls);
                                    }});
    saveTrouble::checkEveryFailure({"IniFile::write", QStringLiteral("ruz.ini"), old,
                                    [](const QString &path, QString *reason, const SafeFileWriter::Calls &calls) {
                                        return IniFile::write(path, QStringLiteral("ArtNet"), QStringLiteral("Enabled"),
                                                              QString(3000, QLatin1Char('1')), reason, calls);
                                    }});
}

// Files that change together: none is replaced until all are whole, and a batch given up leaves
// every old file and no temporary file.
TEST(SafeFileWriter, ABatchReplacesAllItsFilesOrNone)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("Page 1")));
    const QString a = put(dir, QStringLiteral("A.ASQ"), "old a");
    const QString b = put(dir, QStringLiteral("Page 1/B.ASQ"), "old b");
    const QString c = dir.filePath(QStringLiteral("Page 1/C.ASQ"));
    {
        // The third file finds the disk full: the first two were written, but nothing is replaced.
        SafeFileWriter::Batch batch(saveTrouble::calls(nullptr, saveTrouble::writeUntilFull));
        QString reason;
        ASSERT_TRUE(batch.stage(a, "new a", &reason)) << reason.toStdString();
        ASSERT_TRUE(batch.stage(b, "new b", &reason)) << reason.toStdString();
        EXPECT_FALSE(batch.stage(c, QByteArray(500, 'c'), &reason));
        EXPECT_TRUE(reason.contains(QStringLiteral("No space left on device"))) << reason.toStdString();
        EXPECT_EQ(batch.staged(), 0);
    }
    EXPECT_EQ(saveTrouble::bytesOf(a), QByteArray("old a"));
    EXPECT_EQ(saveTrouble::bytesOf(b), QByteArray("old b"));
    EXPECT_FALSE(QFileInfo::exists(c));
    EXPECT_EQ(saveTrouble::temporaries(dir.path()), QStringList());
    EXPECT_EQ(saveTrouble::temporaries(dir.filePath(QStringLiteral("Page 1"))), QStringList());

    {
        // Destroyed before its commit: the same.
        SafeFileWriter::Batch batch;
        ASSERT_TRUE(batch.stage(a, "new a"));
    }
    EXPECT_EQ(saveTrouble::bytesOf(a), QByteArray("old a"));
    EXPECT_EQ(saveTrouble::temporaries(dir.path()), QStringList());

    SafeFileWriter::Batch batch;
    QString reason;
    ASSERT_TRUE(batch.stage(a, "new a") && batch.stage(b, "new b") && batch.stage(c, "new c"));
    EXPECT_EQ(saveTrouble::bytesOf(a), QByteArray("old a"));
    ASSERT_TRUE(batch.commit(&reason)) << reason.toStdString();
    EXPECT_EQ(saveTrouble::bytesOf(a), QByteArray("new a"));
    EXPECT_EQ(saveTrouble::bytesOf(b), QByteArray("new b"));
    EXPECT_EQ(saveTrouble::bytesOf(c), QByteArray("new c"));
    EXPECT_EQ(saveTrouble::temporaries(dir.filePath(QStringLiteral("Page 1"))), QStringList());
}

TEST(SafeFileWriter, ALargeFileIsCopiedInPiecesAndAFailingSourceKeepsTheOldFile)
{
    QTemporaryDir dir;
    QByteArray big(3 * (1 << 20) + 17, '\0');
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char(i * 31 % 251);
    const QString from = put(dir, QStringLiteral("clip.avi"), big);
    const QString to = put(dir, QStringLiteral("copy.avi"), "old");
    QFile source(from);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QString reason;
    ASSERT_TRUE(SafeFileWriter::saveFrom(to, source, &reason)) << reason.toStdString();
    EXPECT_EQ(saveTrouble::bytesOf(to), big);

    const QString kept = put(dir, QStringLiteral("kept.avi"), "old");
    QFile closed(from); // never opened: every read fails
    EXPECT_FALSE(SafeFileWriter::saveFrom(kept, closed, &reason));
    EXPECT_EQ(saveTrouble::bytesOf(kept), QByteArray("old"));
    EXPECT_EQ(saveTrouble::temporaries(dir.path()), QStringList());
}
