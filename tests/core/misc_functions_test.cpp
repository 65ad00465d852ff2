/*
 * Pins down the results of the text, rotation, ini and file helpers behind the mg alias, and how
 * long hooks stay in a HookRegistry. Several tests run tables of input and expected output through
 * one call. The GetToken tests depend on call order, because a TokenState carries a position
 * between calls, and so does the ini test, whose later steps read what earlier ones wrote.
 */
#include "common/TestFiles.h"
#include "core/miscGlobalFunctions.h"

#include "core/HookRegistry.h"
#include "core/MiscUiHooks.h"
#include "platform/Prompter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <numbers>

namespace mg = miscGlobalFunctions;

namespace {

const QString comma = QStringLiteral(",");

} // namespace

// A positive n picks that token, and 0 takes the one after the last returned. From "a,b,c", 2
// gives b, then 0 gives c, then an empty string at the end, then a again. Adjacent delimiters
// enclose an empty token.
TEST(GetToken, FieldsAndResumePosition)
{
    struct Call {
        const char *text;
        int n;
        const char *delimiter;
        const char *expected;
    };
    // One sequence of calls: each row relies on the resume position the rows before it left.
    const Call calls[] = {
        {"a,b,c", 2, ",", "b"}, {"a,b,c", 0, ",", "c"}, {"a,b,c", 0, ",", ""}, {"a,b,c", 0, ",", "a"},
        {"a,b", 5, ",", ""},    {"a;;b", 3, ";", "b"},  {"a;;b", 2, ";", ""},  {"", 1, ",", ""},
        {"x,y", 0, ",", "x"},   {"a::b::c", 2, "::", "b"}, {"a::b::c", 0, "::", "c"},
        {"a,b", -1, ",", ""},
    };
    mg::TokenState shared;
    for (const Call &c : calls) {
        SCOPED_TRACE(std::string(c.text) + " n=" + std::to_string(c.n));
        EXPECT_EQ(QString::fromLatin1(c.expected),
                  shared.getToken(QString::fromLatin1(c.text), c.n, QString::fromLatin1(c.delimiter)));
    }
}

TEST(GetToken, LongSplitterKeepsItsOwnPosition)
{
    // With a single state, the third call would resume where "a,b,c" left off instead of after the
    // 1 taken from "1,2,3".
    mg::TokenState shared, sharedLong; // as the console keeps them
    EXPECT_EQ(QStringLiteral("1"), sharedLong.getToken(QStringLiteral("1,2,3"), 1, comma));
    EXPECT_EQ(QStringLiteral("b"), shared.getToken(QStringLiteral("a,b,c"), 2, comma));
    EXPECT_EQ(QStringLiteral("2"), sharedLong.getToken(QStringLiteral("1,2,3"), 0, comma));
    EXPECT_EQ(QStringLiteral("c"), shared.getToken(QStringLiteral("a,b,c"), 0, comma));
}

TEST(GetToken, QuoteKeepsDelimiterInside)
{
    // Commas between quotes do not split, so y is the third token; split at every comma it would
    // be the fourth. The enclosing quotes are dropped from the result.
    const QString quote = QStringLiteral("\"");
    mg::TokenState state;
    const QString text = QStringLiteral("x,\"a,b\",y");
    EXPECT_EQ(QStringLiteral("y"), mg::getToken(state, text, 3, comma, quote));
    EXPECT_EQ(QStringLiteral("a,b"), mg::getToken(state, text, 2, comma, quote));
    EXPECT_EQ(QStringLiteral("y"), mg::getToken(state, text, 0, comma, quote));
}

TEST(ReplaceText, Modes)
{
    // A negative mode treats find as a set of characters, so -1 with "xy" replaces either letter
    // wherever it stands. Modes 2 and -2 ignore case: mode 1 turns aXbxc into aXb-c, mode 2 into
    // a-b-c.
    struct Case {
        const char *text, *find, *replacement;
        int mode;
        const char *expected;
        bool changed;
    };
    const Case cases[] = {
        {"abc", "ab", "abab", 0, "ababc", true},  // the inserted text is not searched again
        {"axbyc", "xy", "-", -1, "a-b-c", true},
        {"aXbxc", "x", "-", 1, "aXb-c", true},
        {"aXbxc", "x", "-", 2, "a-b-c", true},
        {"aXbYc", "xy", "", -2, "abc", true},
        {"aaa", "a", "", 1, "", true},
        {"abc", "z", "-", 1, "abc", false},
        {"abc", "", "-", 1, "abc", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.find + " mode " + std::to_string(c.mode));
        // Starts as the opposite of the expected flag, so the check fails if replaceText leaves it
        // unwritten.
        bool changed = !c.changed;
        EXPECT_EQ(QString::fromLatin1(c.expected),
                  mg::replaceText(QString::fromLatin1(c.text), QString::fromLatin1(c.find),
                                  QString::fromLatin1(c.replacement), c.mode, &changed));
        EXPECT_EQ(c.changed, changed);
    }
}

TEST(TextHelpers, SafeNamesTrimsCountsAndUniverses)
{
    // The function also rewrites its argument: name gets the replacements but keeps its outer
    // spaces, while the returned string is trimmed.
    QString name = QStringLiteral(" a<b>c:d/e\\f|g?h*i ");
    EXPECT_EQ(QStringLiteral("a{b}c;d+e]f!g&h@i"), mg::makeSafeFileName(name));
    EXPECT_EQ(QStringLiteral(" a{b}c;d+e]f!g&h@i "), name);
    // Sequence names: every character a file name cannot hold becomes "&", as "/" always did.
    const struct {
        const char *name, *safe;
    } sequences[] = {{"A/B", "A&B"}, {"..\\x", "..&x"}, {"a<b>c:d\"e|f?g*h", "a&b&c&d&e&f&g&h"},
                     {"tab\there", "tab&here"}, {" .. ", ""}, {"...", ""}, {"", ""}, {".x", ".x"}};
    for (const auto &c : sequences) {
        QString text = QString::fromLatin1(c.name);
        EXPECT_EQ(QString::fromLatin1(c.safe), mg::makeSafeFileName(text, mg::SafeNameStyle::Sequence)) << c.name;
    }
    QString dots = QStringLiteral("..");
    EXPECT_EQ(QString(), mg::makeSafeFileName(dots)); // no style may name the folder or its parent

    EXPECT_EQ(QStringLiteral("ab"), mg::trimControlCharacters(QStringLiteral("\t ab\n")));
    EXPECT_EQ(QString(), mg::trimControlCharacters(QStringLiteral(" \r\n\x01")));
    EXPECT_EQ(QStringLiteral("a b"), mg::trimControlCharacters(QStringLiteral("a b")));

    EXPECT_EQ(3, mg::countCharacter(QStringLiteral("a,b,,c"), comma));
    // Only a single character can be counted: ab does occur in abc, yet the result is 0.
    EXPECT_EQ(0, mg::countCharacter(QStringLiteral("abc"), QStringLiteral("ab")));

    // Both numbers count from 1, with 512 channels to a universe. For 1536, 1535 / 512 + 1 gives
    // universe 3 and 1535 % 512 + 1 gives channel 512; without subtracting 1 first, channel 512
    // would land in universe 2.
    const std::pair<int, const char *> channels[] = {
        {1, "U:1 CH:1"}, {512, "U:1 CH:512"}, {513, "U:2 CH:1"}, {1536, "U:3 CH:512"}};
    for (const auto &[channel, text] : channels)
        EXPECT_EQ(QString::fromLatin1(text), mg::channelToUniverseText(channel)) << channel;
}

TEST(RotatePoint, QuarterTurnsAndHalves)
{
    const float quarter = float(std::numbers::pi / 2);
    struct Case {
        int x, y, centre;
        float angle;
        int rx, ry;
    };
    // The one centre value serves both axes. With centre 128, (138, 128) has the offset (10, 0), a
    // quarter turn makes it (0, 10), and the point becomes (128, 138).
    const Case cases[] = {
        {10, 0, 0, quarter, 0, 10},
        {10, 0, 0, 2 * quarter, -10, 0},
        {138, 128, 128, quarter, 128, 138},
        {128, 128, 128, 1.0f, 128, 128},
        {5, 0, 0, float(std::numbers::pi / 3), 2, 4}, // 2.5 rounds to the even 2, 4.33 to 4
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(c.rx, mg::rotatePointX(c.x, c.y, c.centre, c.angle));
        EXPECT_EQ(c.ry, mg::rotatePointY(c.x, c.y, c.centre, c.angle));
    }
}

TEST(IniValues, ReadWriteAndPresetEmbedMode)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath(QStringLiteral("ruz.ini"));
    const QString section = QStringLiteral("Main");

    EXPECT_EQ(0, mg::getPresetEmbedMode(ini)); // no file yet
    EXPECT_EQ(QStringLiteral("dflt"), mg::readIniValue(ini, section, QStringLiteral("missing"), QStringLiteral("dflt")));
    EXPECT_EQ(QString(), mg::readIniValue(ini, section, QStringLiteral("missing"), QString()));

    // Each carriage return and line feed comes back as one space, so a pair gives two. A raw line
    // break would end the ini entry early.
    mg::writeIniValue(ini, section, QStringLiteral("crlf"), QStringLiteral("a\r\nb"));
    mg::writeIniValue(ini, section, QStringLiteral("lf"), QStringLiteral("a\nb"));
    mg::writeIniValue(ini, section, QStringLiteral("long"), QString(300, QLatin1Char('x')));
    EXPECT_EQ(QStringLiteral("a  b"), mg::readIniValue(ini, section, QStringLiteral("crlf"), {}));
    EXPECT_EQ(QStringLiteral("a b"), mg::readIniValue(ini, section, QStringLiteral("lf"), {}));
    // Values longer than 254 characters are cut to that length, and so is the default returned for
    // a missing key.
    EXPECT_EQ(QString(254, QLatin1Char('x')), mg::readIniValue(ini, section, QStringLiteral("long"), {}));
    EXPECT_EQ(QString(254, QLatin1Char('d')),
              mg::readIniValue(ini, section, QStringLiteral("missing"), QString(300, QLatin1Char('d'))));

    EXPECT_EQ(0, mg::getPresetEmbedMode(ini)); // file, but no [PresetEmbed]
    mg::setPresetEmbedMode(ini, 2);
    EXPECT_TRUE(readAll(ini).contains("mode= 2")) << readAll(ini).constData();
    EXPECT_EQ(2, mg::getPresetEmbedMode(ini));
    mg::setPresetEmbedMode(ini, -3);
    EXPECT_EQ(-3, mg::getPresetEmbedMode(ini));

    mg::writeIniValue(ini, QStringLiteral("PresetEmbed"), QStringLiteral("mode"), QStringLiteral("abc"));
    // Preset to true so that the false below must come from the call; the returned 0 alone could
    // also mean a missing entry.
    bool ok = true;
    EXPECT_EQ(0, mg::getPresetEmbedMode(ini, &ok));
    EXPECT_FALSE(ok);
}

TEST(Files, SequencePlaybackNumber)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The 30-byte field starts at 578 and so ends exactly at 608; smaller files stay all zero.
    // leftJustified pads but does not cut, so a longer field would make the file grow.
    auto sequence = [&](const char *name, const QByteArray &field, int size = 608) {
        QByteArray record(size, '\0');
        if (size >= 608)
            record.replace(578, 30, field.leftJustified(30, ' '));
        const QString path = dir.filePath(QString::fromLatin1(name));
        writeAll(path, record);
        return path;
    };
    EXPECT_EQ(3, mg::readSequencePlaybackNumber(sequence("three.ASQ", " 3")));
    EXPECT_EQ(7, mg::readSequencePlaybackNumber(sequence("seven.ASQ", " 7")));
    // Numbers such as 3 and 7 are returned as they are, while 8, 0 and text fall back to 1.
    EXPECT_EQ(1, mg::readSequencePlaybackNumber(sequence("eight.ASQ", " 8")));
    EXPECT_EQ(1, mg::readSequencePlaybackNumber(sequence("none.ASQ", "0")));
    EXPECT_EQ(1, mg::readSequencePlaybackNumber(sequence("text.ASQ", "abc")));
    // A file of 304 bytes gives 0, as do a missing file, an empty path and a wildcard, but one
    // byte more is enough for the fallback of 1.
    EXPECT_EQ(0, mg::readSequencePlaybackNumber(sequence("short.ASQ", {}, 304)));
    EXPECT_EQ(1, mg::readSequencePlaybackNumber(sequence("half.ASQ", {}, 305)));
    EXPECT_EQ(0, mg::readSequencePlaybackNumber(dir.filePath(QStringLiteral("missing.ASQ"))));
    EXPECT_EQ(0, mg::readSequencePlaybackNumber(QString()));
    EXPECT_EQ(0, mg::readSequencePlaybackNumber(QStringLiteral("*.ASQ")));
}

TEST(Files, CopyFolderFilesReportsEachFailure)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir root(dir.path());
    root.mkpath(QStringLiteral("src/sub"));
    root.mkpath(QStringLiteral("dst/b.txt")); // a folder where a file should go: that copy fails
    writeAll(root.filePath(QStringLiteral("src/a.txt")), "new a");
    writeAll(root.filePath(QStringLiteral("src/b.txt")), "b");
    writeAll(root.filePath(QStringLiteral("src/c.txt")), "c");
    writeAll(root.filePath(QStringLiteral("dst/a.txt")), "old a");

    ScriptedPrompter prompter;
    // Stored paths come with backslashes.
    const QString source = root.filePath(QStringLiteral("src")).replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Counts the successful copies, a.txt and c.txt. The failure on b.txt is reported and does not
    // prevent the copy of c.txt; an existing file is overwritten and subfolders are skipped.
    EXPECT_EQ(2, mg::copyFolderFiles(source, root.filePath(QStringLiteral("dst")), prompter));
    EXPECT_EQ(QStringList{QStringLiteral("Error copying file b.txt")}, prompter.messages());
    EXPECT_EQ("new a", readAll(root.filePath(QStringLiteral("dst/a.txt"))));
    EXPECT_EQ("c", readAll(root.filePath(QStringLiteral("dst/c.txt"))));
    EXPECT_FALSE(root.exists(QStringLiteral("dst/sub")));

    EXPECT_TRUE(mg::isDirectory(root.filePath(QStringLiteral("src"))));
    EXPECT_FALSE(mg::isDirectory(root.filePath(QStringLiteral("src/a.txt"))));
    EXPECT_FALSE(mg::isDirectory(root.filePath(QStringLiteral("nothing"))));
}

TEST(UiHooks, StatusTextReachesTheRegisteredWindow)
{
    // One object implements both interfaces, so calls records the order across them.
    struct Recorder : StatusTextHooks, WindowUnloadHooks {
        QStringList calls;
        void showStatusText(const QString &text) override { calls << QStringLiteral("status ") + text; }
        void unloadAllFormsExcept(const QString &name) override { calls << QStringLiteral("unload ") + name; }
    } recorder;
    HookRegistry hooks;
    hooks.get<StatusTextHooks>().showStatusText(QStringLiteral("nobody listens")); // harmless without hooks
    {
        // Each hook stays installed only while its HookRegistration lives, so both need names: an
        // unnamed temporary would remove the hook at the end of the statement. Leaving the block
        // removes both, which is why "gone" is not recorded.
        const HookRegistration status = hooks.install<StatusTextHooks>(recorder);
        const HookRegistration unload = hooks.install<WindowUnloadHooks>(recorder);
        hooks.get<StatusTextHooks>().showStatusText(QStringLiteral("Loading"));
        hooks.get<WindowUnloadHooks>().unloadAllFormsExcept(QString());
    }
    hooks.get<StatusTextHooks>().showStatusText(QStringLiteral("gone"));
    EXPECT_EQ((QStringList{QStringLiteral("status Loading"), QStringLiteral("unload ")}), recorder.calls);
}
