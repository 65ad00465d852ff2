// ruz.ini at start-up: its values read as the console always read them, and a file that cannot be
// read moved aside, never deleted.
#include "StartupRig.h"
#include "app/RuzIniAside.h"
#include "core/StartupSettings.h"

namespace
{

// Puts settings text through a real file and IniFile's own parser, so the value conversions of
// StartupSettings are checked on what a console would load, stray spaces included. The last
// argument of a read stands in for a key that is missing; text that does not convert raises
// SettingsValueError, which carries the key and a message for the operator. The other test needs
// no parsing: it hands RuzIniAside a fixed time so that the names of the moved files can be
// compared exactly.
IniFile iniWith(const QString &path, const QByteArray &text)
{
    writeAll(path, text);
    IniFile ini(path);
    ini.load();
    return ini;
}

TEST(StartupSettingsTest, ValuesConvertAsTheConsoleAlwaysReadThem)
{
    QTemporaryDir dir;
    const IniFile ini = iniWith(dir.filePath(QStringLiteral("ruz.ini")),
                                "[S]\nyes=TRUE\nno= false \none=-1\nzero=0\nword=maybe\nempty=\n"
                                "n=  42 \nhalf=2.5\nhalfUp=3.5\nbig=40000\nneg=-32768\nhex=&H10\n");
    const QString s = QStringLiteral("S");
    EXPECT_TRUE(StartupSettings::readFlag(ini, s, QStringLiteral("yes"), {}));
    EXPECT_FALSE(StartupSettings::readFlag(ini, s, QStringLiteral("no"), {}));
    EXPECT_TRUE(StartupSettings::readFlag(ini, s, QStringLiteral("one"), {}));
    EXPECT_FALSE(StartupSettings::readFlag(ini, s, QStringLiteral("zero"), {}));
    EXPECT_TRUE(StartupSettings::readFlag(ini, s, QStringLiteral("missing"), QStringLiteral("True")));
    EXPECT_THROW(StartupSettings::readFlag(ini, s, QStringLiteral("word"), {}), SettingsValueError);
    // A key with nothing after its equals sign is refused like the word "maybe"; it does not count
    // as False.
    EXPECT_THROW(StartupSettings::readFlag(ini, s, QStringLiteral("empty"), {}), SettingsValueError);

    EXPECT_EQ(StartupSettings::readInteger(ini, s, QStringLiteral("n"), {}), 42);
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Cutting off would fail the
    // second check, rounding up the first.
    EXPECT_EQ(StartupSettings::readInteger(ini, s, QStringLiteral("half"), {}), 2);
    EXPECT_EQ(StartupSettings::readInteger(ini, s, QStringLiteral("halfUp"), {}), 4);
    EXPECT_EQ(StartupSettings::readInteger(ini, s, QStringLiteral("neg"), {}), -32768);
    // 40000 lies above 32767, the top of a 16-bit integer, so readLong takes it and readInteger
    // refuses it below.
    EXPECT_EQ(StartupSettings::readLong(ini, s, QStringLiteral("big"), {}), 40000);
    EXPECT_THROW(StartupSettings::readInteger(ini, s, QStringLiteral("big"), {}), SettingsValueError);
    EXPECT_THROW(StartupSettings::readInteger(ini, s, QStringLiteral("empty"), {}), SettingsValueError);
    EXPECT_THROW(StartupSettings::readInteger(ini, s, QStringLiteral("hex"), {}), SettingsValueError);
    // Caught by hand because the key and the text of the exception are compared; ADD_FAILURE is
    // reached only when nothing was thrown.
    try {
        StartupSettings::readLong(ini, s, QStringLiteral("word"), {});
        ADD_FAILURE();
    } catch (const SettingsValueError &e) {
        EXPECT_EQ(e.key(), QStringLiteral("word"));
        EXPECT_EQ(e.description(), QStringLiteral("[S] \"word\" holds \"maybe\", which is not a whole number."));
    }
}

TEST(RuzIniAsideTest, TheFileIsRenamedNeverDeletedAndEarlierCopiesAreKept)
{
    QTemporaryDir dir;
    const QString ruz = dir.filePath(QStringLiteral("ruz.ini"));
    EXPECT_EQ(RuzIniAside::moveAside(ruz, fixedTime()), QString()); // nothing to move

    writeAll(ruz, "first");
    EXPECT_EQ(RuzIniAside::moveAside(ruz, fixedTime()), QStringLiteral("ruz.ini.bad-20260102-030405"));
    writeAll(ruz, "second");
    // The same second gives the same name again, so a counter is added and the first copy keeps
    // its content.
    EXPECT_EQ(RuzIniAside::moveAside(ruz, fixedTime()), QStringLiteral("ruz.ini.bad-20260102-030405-2"));
    EXPECT_FALSE(QFile::exists(ruz));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("ruz.ini.bad-20260102-030405"))), QByteArray("first"));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("ruz.ini.bad-20260102-030405-2"))), QByteArray("second"));
}

} // namespace
