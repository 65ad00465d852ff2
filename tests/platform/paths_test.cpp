/*
 * Checks how Windows-style paths are turned into ones this system can use. Normalising works on
 * the text alone, resolving looks for the names in a real temporary folder, and the inside test is
 * given a base folder that need not exist.
 */
#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Only the drive goes: "C:\" leaves a path from the root, while "d:Shows" becomes relative.
// Doubled separators shrink to one.
TEST(Paths, Normalise)
{
    const std::pair<QString, QString> cases[] = {
        {"Club\\Intro.ASQ", "Club/Intro.ASQ"},
        {"C:\\Program Files\\Calvero\\ruz.ini", "/Program Files/Calvero/ruz.ini"},
        {"d:Shows\\a.acf", "Shows/a.acf"},
        {"\\\\server\\\\share", "/server/share"},
        {"plain/path", "plain/path"},
        {"", ""},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(Paths::normalise(in), out) << in.toStdString();
}

TEST(Paths, ResolveFindsExistingNamesWhateverTheirCase)
{
    QTemporaryDir tmp;
    const QString root = tmp.path();
    ASSERT_TRUE(QDir(root).mkpath("Configurations/Club"));
    QFile f(root + "/Configurations/Club/Intro.ASQ");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    // Names are matched folder by folder. Where nothing matches, the rest stays as typed:
    // "CLUB\New.asq" gives "Club/New.asq".
    const std::pair<QString, QString> cases[] = {
        {"CONFIGURATIONS\\club\\intro.asq", "Configurations/Club/Intro.ASQ"},
        {"configurations/Club", "Configurations/Club"},
        {"configurations\\CLUB\\New.asq", "Configurations/Club/New.asq"},
        {"Missing\\Sub\\x", "Missing/Sub/x"},
    };
    for (const auto &[relative, expected] : cases) {
        EXPECT_EQ(Paths::resolveIn(root, relative), root + "/" + expected) << relative.toStdString();
        EXPECT_EQ(Paths::resolve(root + "\\" + relative), root + "/" + expected);
    }
    // A leading separator doesn't leave the root given.
    EXPECT_EQ(Paths::resolveIn(root, "\\configurations"), root + "/Configurations");
}

TEST(Paths, IsInside)
{
    const QString base = "/data/Web";
    // ".." is folded before comparing, and whole names count: "/data/WebOther" only begins like
    // the base.
    const std::pair<QString, bool> cases[] = {
        {"index.html", true},           {"img\\logo.png", true},
        {"/data/Web/a/../b.html", true}, {"", true},
        {"../ruz.ini", false},          {"img/../../ruz.ini", false},
        {"..\\..\\etc\\passwd", false}, {"/etc/passwd", false},
        {"/data/WebOther/x", false},    {"C:\\data\\Web\\x", true},
    };
    for (const auto &[path, inside] : cases)
        EXPECT_EQ(Paths::isInside(base, path), inside) << path.toStdString();
}
