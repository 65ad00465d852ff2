/*
 * Checks where the program's data folder is found, how it is filled from the shipped files, and
 * how names inside it are resolved. The tests work on real files in temporary folders, written and
 * read back through two small helpers. The folder's location also depends on an environment
 * variable, which a scoped object changes and restores.
 */
#include "platform/DataRoot.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Makes the parent folders first, since opening a file for writing does not create them: the
// section call drops the last part, so "/a/b/c.txt" gives "/a/b".
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(path.section('/', 0, -2));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The marker keeps a file that cannot be opened apart from an empty one.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Sets or clears CALVERO_HOME for one test and puts the old value back.
class HomeVariable
{
public:
    // A null value clears the variable, while an empty but non-null one would set it to nothing.
    // The old state is saved before the body changes it.
    explicit HomeVariable(const QByteArray &value)
        : m_had(qEnvironmentVariableIsSet("CALVERO_HOME")), m_old(qgetenv("CALVERO_HOME"))
    {
        set(!value.isNull(), value);
    }
    ~HomeVariable() { set(m_had, m_old); }

private:
    static void set(bool on, const QByteArray &value)
    {
        if (on)
            qputenv("CALVERO_HOME", value);
        else
            qunsetenv("CALVERO_HOME");
    }
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST(DataRoot, LocatePrecedence)
{
    {
        // The inner scope ends before the variable is cleared below, so the two objects restore in
        // reverse order.
        HomeVariable home("/env/home");
        EXPECT_EQ(DataRoot::locate({"calvero", "--data-dir", "/cli/dir"}), "/cli/dir");
        EXPECT_EQ(DataRoot::locate({"calvero", "--data-dir=/cli/eq/"}), "/cli/eq");
        EXPECT_EQ(DataRoot::locate({"calvero"}), "/env/home");
        // A dangling option is no choice at all.
        EXPECT_EQ(DataRoot::locate({"calvero", "--data-dir"}), "/env/home");
    }
    HomeVariable none(QByteArray{});
    const QString fallback = DataRoot::locate({"calvero"});
    EXPECT_TRUE(fallback.endsWith("/calvero")) << fallback.toStdString();
    EXPECT_TRUE(QDir::isAbsolutePath(fallback));
}

TEST(DataRoot, EnsureSeedsWhatIsMissingAndNeverOverwrites)
{
    QTemporaryDir tmp;
    const QString shipped = tmp.filePath("shipped");
    const QString root = tmp.filePath("root/calvero");
    writeFile(shipped + "/ruz.ini", "[Main]\r\nshipped=1\r\n");
    writeFile(shipped + "/Web/index.html", "<html>");
    writeFile(shipped + "/Fixtures/Generic/dimmer.txt", "dimmer");
    // Shipped files may be read-only; the copy must still be writable by its owner, which is
    // checked after the first run.
    QFile::setPermissions(shipped + "/Web/index.html", QFile::ReadOwner | QFile::ReadGroup);
    writeFile(root + "/ruz.ini", "[Main]\r\nmine=1\r\n");

    QString error;
    ASSERT_TRUE(DataRoot(root).ensure(shipped, &error)) << error.toStdString();
    EXPECT_EQ(readFile(root + "/ruz.ini"), QByteArray("[Main]\r\nmine=1\r\n"));
    EXPECT_EQ(readFile(root + "/Web/index.html"), QByteArray("<html>"));
    EXPECT_EQ(readFile(root + "/Fixtures/Generic/dimmer.txt"), QByteArray("dimmer"));
    EXPECT_TRUE(QFile::permissions(root + "/Web/index.html") & QFile::WriteOwner);

    writeFile(root + "/Web/index.html", "edited");
    ASSERT_TRUE(DataRoot(root).ensure(shipped, &error));
    EXPECT_EQ(readFile(root + "/Web/index.html"), QByteArray("edited"));

    // No shipped folder: the root is still made.
    const QString bare = tmp.filePath("bare");
    EXPECT_TRUE(DataRoot(bare).ensure(tmp.filePath("nothing-here")));
    EXPECT_TRUE(QDir(bare).exists());
}

TEST(DataRoot, FilePathFindsNamesWhateverTheirCase)
{
    QTemporaryDir tmp;
    writeFile(tmp.filePath("Configurations/Show.ACF"), "x");
    const DataRoot root(tmp.path());
    EXPECT_EQ(root.filePath("configurations\\show.acf"), tmp.filePath("Configurations/Show.ACF"));
    // No such file exists here, so the name keeps the case it was given, and the leading backslash
    // still leads into the root.
    EXPECT_EQ(root.filePath("\\RUZ.INI"), tmp.filePath("RUZ.INI"));
    EXPECT_EQ(root.ruzIni(), tmp.filePath("ruz.ini"));
}
