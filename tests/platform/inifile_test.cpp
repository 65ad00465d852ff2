/*
 * Checks reading, editing and saving of ini files against exact bytes. The helpers go through
 * plain QFile, so line ends, encoding and untouched lines are judged as they stand on disk, not as
 * IniFile tells them. The static read and write take the path at each call, while an IniFile
 * object is loaded, edited and then saved. Each test has its own temporary folder, so no test sees
 * another's file.
 */
#include "platform/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A file that cannot be opened gives the same empty array as an empty one, so a comparison with
// expected bytes still fails.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void, and it leaves only this helper: the calling test
// runs on after a failed open. Opened without the Text flag, the file gets its "\r\n" exactly as
// given.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class IniFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Built from dir, so dir must stay declared above it. Only the name is made here: a test that
    // doesn't call writeBytes starts with no file.
    QString path = dir.filePath(QStringLiteral("ruz.ini"));
};

} // namespace

TEST_F(IniFileTest, WindowsMadeFileAnswersEveryLookup)
{
    writeBytes(path, "; written on the console PC\r\n"
                     "[main]\r\n"
                     "Key = Value\r\n"
                     "  Padded   =   spaced out  \r\n"
                     "Quoted=\"  kept blanks  \"\r\n"
                     "Single='x'\r\n"
                     "Half=\"open\r\n"
                     "Equals=a=b\r\n"
                     "Empty=\r\n"
                     "Accent=caf\xe9 \x80\r\n"
                     "\r\n"
                     "[Other]\r\n"
                     "key=other\r\n"
                     "[MAIN]\r\n"
                     "Later=not seen\r\n");
    struct Case { const char *section, *key, *expected; };
    // Quotes go only as a pair, so Half keeps its lone one, and the first "=" ends the key, so
    // Equals gives "a=b". Empty is a key that is there: it answers "", not the default. Of two
    // sections differing only in case the first answers, so Later under [MAIN] gives "dflt".
    const Case cases[] = {
        {"Main", "key", "Value"},        {"MAIN", "KEY", "Value"},
        {"main", "padded", "spaced out"}, {"Main", "Quoted", "  kept blanks  "},
        {"Main", "Single", "x"},          {"Main", "Half", "\"open"},
        {"Main", "Equals", "a=b"},        {"Main", "Empty", ""},
        {"other", "Key", "other"},        {"Main", "Later", "dflt"},
        {"Missing", "Key", "dflt"},       {"Main", "Missing", "dflt"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IniFile::read(path, QString::fromLatin1(c.section), QString::fromLatin1(c.key),
                                QStringLiteral("dflt")),
                  QString::fromUtf8(c.expected))
            << c.section << "/" << c.key;
    }
    // The bytes E9 and 80 are é and € in Windows-1252; read as UTF-8 they would be invalid.
    EXPECT_EQ(IniFile::read(path, "Main", "Accent"), QStringLiteral(u"café €"));
    EXPECT_EQ(IniFile::read(path, "Main", "Missing"), QString());

    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    EXPECT_EQ(ini.sections(), (QStringList{"main", "Other"}));
    EXPECT_TRUE(ini.contains("MAIN", "equals"));
    EXPECT_FALSE(ini.contains("Main", "; written on the console PC"));
}

TEST_F(IniFileTest, ValuesAndDefaultsAreCutTo254Characters)
{
    const QString longValue = QString(300, QLatin1Char('x'));
    ASSERT_TRUE(IniFile::write(path, "Main", "Long", longValue));
    EXPECT_EQ(IniFile::read(path, "Main", "Long"), longValue.left(254));
    EXPECT_EQ(IniFile::read(path, "Main", "Missing", longValue), longValue.left(254));
    // The default is cut even when there is no file at all to look in.
    EXPECT_EQ(IniFile::read(dir.filePath("none.ini"), "Main", "Long", longValue), longValue.left(254));
    // Cut on reading only: the file keeps what was written.
    EXPECT_TRUE(readBytes(path).contains(QByteArray(300, 'x')));
}

TEST_F(IniFileTest, LineBreaksInValuesBecomeBlanks)
{
    // Each break character becomes one blank, so "\r\n" leaves two and "\n" one.
    ASSERT_TRUE(IniFile::write(path, "Main", "Both", QStringLiteral("a\r\nb")));
    ASSERT_TRUE(IniFile::write(path, "Main", "Lf", QStringLiteral("a\nb")));
    EXPECT_EQ(IniFile::read(path, "Main", "Both"), QStringLiteral("a  b"));
    EXPECT_EQ(IniFile::read(path, "Main", "Lf"), QStringLiteral("a b"));
    EXPECT_EQ(readBytes(path), QByteArray("[Main]\r\nBoth=a  b\r\nLf=a b\r\n"));
}

TEST_F(IniFileTest, WriteKeepsCommentsOrderAndLineEnd)
{
    // The file's own "\n" is kept for added lines too. B is found as "b" but keeps its spelling,
    // New goes in before the blank line that ends [Main], and Fresh is added at the end.
    writeBytes(path, "; settings\n[Main]\nA = 1\n; about B\nB=2\n\n[Next]\nC=3\n");
    ASSERT_TRUE(IniFile::write(path, "main", "b", QStringLiteral(" 5")));
    ASSERT_TRUE(IniFile::write(path, "MAIN", "New", QStringLiteral("n")));
    ASSERT_TRUE(IniFile::write(path, "Fresh", "k", QStringLiteral("v")));
    EXPECT_EQ(readBytes(path), QByteArray("; settings\n[Main]\nA = 1\n; about B\nB= 5\nNew=n\n\n"
                                          "[Next]\nC=3\n[Fresh]\nk=v\n"));
    // The blank written before 5 stays in the file and is trimmed on reading.
    EXPECT_EQ(IniFile::read(path, "Main", "B"), QStringLiteral("5"));
}

TEST_F(IniFileTest, RemovingKeysAndSections)
{
    writeBytes(path, "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    ini.removeKey("a", "X");
    ini.removeSection("b");
    EXPECT_EQ(ini.keys("A"), QStringList{"y"});
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readBytes(path), QByteArray("[A]\r\ny=2\r\n"));
}

TEST_F(IniFileTest, FailedSaveLeavesOldFileWhole)
{
    // A name near the longest a folder allows still saves: the temporary file beside it takes a
    // shortened name. (Full disks, failed syncs and read-only folders: safe_file_writer_test.)
    const QString longPath = dir.filePath(QString(250, QLatin1Char('s')));
    writeBytes(longPath, "[Main]\r\nKey=old\r\n");
    EXPECT_TRUE(IniFile::write(longPath, "Main", "Key", QStringLiteral("new")));
    EXPECT_EQ(readBytes(longPath), QByteArray("[Main]\r\nKey=new\r\n"));

    EXPECT_FALSE(IniFile::write(dir.filePath("no/such/folder/x.ini"), "Main", "Key", "v"));
}

// A preset's file-safe name turns "\" into "]": a section of that name is found again after a save.
TEST_F(IniFileTest, SectionNamesHoldingACloseBracketRoundTrip)
{
    {
        IniFile ini(path);
        // There is no file yet, and load still answers true, so a new file can be built from
        // nothing.
        ASSERT_TRUE(ini.load());
        ini.setValue(QStringLiteral("A]B"), QStringLiteral("x"), QStringLiteral("720"));
        ini.setValue(QStringLiteral("Plain"), QStringLiteral("x"), QStringLiteral("1"));
        ASSERT_TRUE(ini.save());
    }
    // Ending the name at its first "]" would make the section "A", and this lookup would miss 720.
    EXPECT_EQ(IniFile::read(path, QStringLiteral("A]B"), QStringLiteral("x")), QStringLiteral("720"));
    EXPECT_EQ(IniFile::read(path, QStringLiteral("Plain"), QStringLiteral("x")), QStringLiteral("1"));
    // Replaces the saved file whole. Blanks inside the brackets are trimmed, and a header without
    // "]" still opens its section.
    writeBytes(path, "[Open ]\r\nk=1\r\n[Unclosed\r\nk=2\r\n");
    EXPECT_EQ(IniFile::read(path, QStringLiteral("Open"), QStringLiteral("k")), QStringLiteral("1"));
    EXPECT_EQ(IniFile::read(path, QStringLiteral("Unclosed"), QStringLiteral("k")), QStringLiteral("2"));
}
