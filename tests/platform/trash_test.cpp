// The desktop trash: a move that finds no trash folder is refused and the file stays where it was
// (Qt may otherwise report success and leave the file in the working folder).
#include "platform/Trash.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Trash, WithoutATrashFolderTheFileStaysAndTheReasonIsGiven)
{
    QTemporaryDir dir, work;
    const QString file = dir.filePath(QStringLiteral("Hit.asq"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    const QByteArray home = qgetenv("XDG_DATA_HOME");
    const QString cwd = QDir::currentPath();
    qputenv("XDG_DATA_HOME", QByteArrayLiteral("/proc/no-trash-here"));
    QDir::setCurrent(work.path());
    QString error;
    const bool moved = Trash::moveToTrash(file, &error);
    QDir::setCurrent(cwd);
    home.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", home);
    // Nothing lands in the working folder, whatever the system's trash is like.
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    if (!moved) {
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_FALSE(error.isEmpty());
    }
}

namespace
{
void touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(path.toUtf8());
}
} // namespace

// The console's own trash: each file keeps its place below the data folder, a taken name is
// numbered before its extension (a folder's whole name), and nothing is ever put over another.
TEST(Trash, TheOwnTrashKeepsEachPlaceAndNumbersTakenNames)
{
    QTemporaryDir root, elsewhere;
    const QString r = root.path();
    struct Case {
        QString path;     // moved, relative to the data folder (or absolute)
        QString landsAt;  // below Trash/
    };
    const QString outside = elsewhere.filePath(QStringLiteral("Loose.USF"));
    const Case cases[] = {
        {QStringLiteral("Sequences/Club/Page 1/Act One.ASQ"), QStringLiteral("Sequences/Club/Page 1/Act One.ASQ")},
        {QStringLiteral("Sequences/Club/Page 1/Act One.ASQ"), QStringLiteral("Sequences/Club/Page 1/Act One (2).ASQ")},
        {QStringLiteral("Sequences/Club/Page 1/Act One.ASQ"), QStringLiteral("Sequences/Club/Page 1/Act One (3).ASQ")},
        {QStringLiteral("Palettes/Club/Gobo.v2"), QStringLiteral("Palettes/Club/Gobo.v2")},
        {outside, QStringLiteral("Loose.USF")},
    };
    for (const Case &c : cases) {
        const QString path = QDir::isAbsolutePath(c.path) ? c.path : r + QLatin1Char('/') + c.path;
        touch(path);
        QString error;
        ASSERT_TRUE(Trash::moveToOwnTrash(path, r, &error)) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path));
        QFile moved(r + QStringLiteral("/Trash/") + c.landsAt);
        ASSERT_TRUE(moved.open(QIODevice::ReadOnly)) << c.landsAt.toStdString();
        EXPECT_EQ(moved.readAll(), path.toUtf8()) << c.landsAt.toStdString();
    }
    // A whole page folder, its name taken once already.
    for (const char *landsAt : {"Sequences/Club/Page 2", "Sequences/Club/Page 2 (2)"}) {
        touch(r + QStringLiteral("/Sequences/Club/Page 2/Look.ASQ"));
        ASSERT_TRUE(Trash::moveToOwnTrash(r + QStringLiteral("/Sequences/Club/Page 2"), r));
        EXPECT_TRUE(QFileInfo::exists(r + QStringLiteral("/Trash/") + QLatin1String(landsAt) + QStringLiteral("/Look.ASQ")));
    }
    // What is in the trash already stays there.
    QString error;
    EXPECT_FALSE(Trash::moveToOwnTrash(r + QStringLiteral("/Trash/Loose.USF"), r, &error));
    EXPECT_TRUE(QFileInfo::exists(r + QStringLiteral("/Trash/Loose.USF")));
    EXPECT_FALSE(error.isEmpty());
}

// Without a system trash the file goes into the data folder's own; without a data folder it stays.
TEST(Trash, WithoutASystemTrashTheDataFoldersOwnTakesTheFile)
{
    QTemporaryDir root, work;
    const QString file = root.filePath(QStringLiteral("Sequences/Hit.ASQ"));
    touch(file);
    const QByteArray home = qgetenv("HOME"), data = qgetenv("XDG_DATA_HOME");
    const QString cwd = QDir::currentPath();
    qputenv("HOME", root.path().toLocal8Bit()); // the home folder on the data folder's disk
    qputenv("XDG_DATA_HOME", QByteArrayLiteral("/proc/no-trash-here"));
    QDir::setCurrent(work.path());
    QString refused;
    const bool withoutRoot = Trash::moveToTrash(file, &refused);
    const bool stayed = QFileInfo::exists(file);
    QString error;
    const bool moved = Trash::moveToTrash(file, &error, root.path());
    QDir::setCurrent(cwd);
    qputenv("HOME", home);
    data.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", data);
    EXPECT_FALSE(withoutRoot);
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(refused.isEmpty());
    EXPECT_TRUE(moved) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(QFileInfo::exists(root.filePath(QStringLiteral("Trash/Sequences/Hit.ASQ"))));
    EXPECT_TRUE(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}
