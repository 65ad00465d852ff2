/*
 * Checks how parsePath cuts a part, chosen by number, out of a path. The shared table is run twice
 * per row, once with backslashes as written and once with forward slashes, so both separators have
 * to give the same parts. A second, smaller table settles when a colon marks a drive and when it
 * belongs to a name.
 */
#include "core/libParsePath.h"

#include <gtest/gtest.h>

namespace {

// One path, the part asked for and the text expected. Negative numbers give a part without its
// separator or point: 5 gives ".txt" and -5 gives "txt". Numbers that name no part, such as 0, -1
// and 8, give an empty text.
struct Case {
    const char *path;
    int part;
    const char *expected;
};

// Written with backslashes; every case is also checked with forward slashes.
const Case cases[] = {
    {"C:\\dir\\sub\\file.txt", 1, "C:"},
    {"C:\\dir\\sub\\file.txt", 2, "\\dir\\sub\\"},
    {"C:\\dir\\sub\\file.txt", -2, "\\dir\\sub"},
    {"C:\\dir\\sub\\file.txt", 3, "C:\\dir\\sub\\"},
    {"C:\\dir\\sub\\file.txt", -3, "C:\\dir\\sub"},
    {"C:\\dir\\sub\\file.txt", 4, "file"},
    {"C:\\dir\\sub\\file.txt", 5, ".txt"},
    {"C:\\dir\\sub\\file.txt", -5, "txt"},
    {"C:\\dir\\sub\\file.txt", 6, "file.txt"},
    {"C:\\dir\\sub\\file.txt", 7, "C:\\dir\\sub\\file"},
    {"C:\\dir\\sub\\file.txt", 0, ""},
    {"C:\\dir\\sub\\file.txt", -1, ""},
    {"C:\\dir\\sub\\file.txt", 8, ""},
    {"C:\\dir\\", 2, "\\dir\\"},
    {"C:\\dir\\", -2, "\\dir"},
    {"C:\\dir\\", 4, ""},
    {"C:\\", 2, "\\"},
    {".profile", 5, ""},
    {".profile", 4, ".profile"},
    {"a.b.c", 5, ".c"},
    {"a.b.c", 4, "a.b"},
    {"a.b.c", 1, ""},
    {"C:file.txt", 6, "file.txt"},
    {"C:file.txt", 1, "C:"},
    {"dir\\file.txt", 2, "\\"},
    {"dir\\file.txt", 6, "file.txt"},
    {"\\Fixture Icons\\moving head.bmp", 4, "moving head"},
    {"\\home\\op\\Sequences\\Club\\Intro.ASQ", 3, "\\home\\op\\Sequences\\Club\\"},
    {"\\home\\op\\Sequences\\Club\\Intro.ASQ", 1, ""},
    {"", 6, ""},
};

} // namespace

TEST(ParsePath, PartsWithEitherSeparator)
{
    for (const Case &c : cases) {
        const QString path = QString::fromLatin1(c.path);
        const QString expected = QString::fromLatin1(c.expected);
        SCOPED_TRACE(std::string(c.path) + " part " + std::to_string(c.part));
        EXPECT_EQ(expected, libParsePath::parsePath(path, c.part));
        QString forward = path;
        forward.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The expected text is converted too, because a result keeps the separators of the path it
        // was given.
        EXPECT_EQ(QString(expected).replace(QLatin1Char('\\'), QLatin1Char('/')),
                  libParsePath::parsePath(forward, c.part));
    }
}

// A colon marks a drive when it is the second character, as in "C:file.txt". In "Club: Friday.ACF"
// it comes later, so part 1 is empty and the name keeps it.
TEST(ParsePath, AColonAfterTheDrivePlaceIsPartOfTheName)
{
    const struct {
        const char *path;
        int part;
        const char *expected;
    } cases[] = {
        {"Club: Friday.ACF", 4, "Club: Friday"},
        {"Club: Friday.ACF", 6, "Club: Friday.ACF"},
        {"Club: Friday.ACF", 1, ""},
        {"/data/Sequences/Club: Fri/Intro.ASQ", 7, "/data/Sequences/Club: Fri/Intro"},
        {"/data/Sequences/Club: Fri/Intro.ASQ", 3, "/data/Sequences/Club: Fri/"},
        {"/data/Sequences/Club: Fri/Intro.ASQ", 1, ""},
        // Drives as a stored Windows path has them still count.
        {"C:\\dir\\sub\\file.txt", 1, "C:"},
        {"C:\\dir\\sub\\file.txt", 7, "C:\\dir\\sub\\file"},
        {"C:file.txt", 6, "file.txt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(libParsePath::parsePath(QString::fromUtf8(c.path), c.part), QString::fromUtf8(c.expected))
            << c.path << " part " << c.part;
}

