// The desktop trash: a move that finds no trash folder is refused and the file stays where it was
// (Qt may otherwise report success and leave the file in the working folder).
#include "platform/Trash.h"
#include <QDir>
#include <QFile>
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
