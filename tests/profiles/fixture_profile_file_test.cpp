// The .FIX format: record sizes, the metadata record, scrambled names, version 1 files from
// earlier writers, and a save that fails leaving the previous file alone.
#include "ProfileTestKit.h"
#include "core/ProfileScrambler.h"
#include "profiles/FixtureProfileFile.h"
#include <functional>

namespace {

// Checks the .FIX format from both sides: profiles typed into the editor are saved and their bytes
// examined, and files built by hand are loaded and the editor's state examined. A file holds one
// record for each channel and then a metadata record, R bytes apiece, so offsets are a record
// index times R plus the place of the field. Some tests call FixtureProfileFile directly, while
// the others go through the editor's commands, where errors surface as prompter messages that are
// compared word for word.
constexpr int R = FixtureProfileRecord::Size;

const QStringList twelve = {"pan", "panfine", "tilt", "tiltfine", "m speed", "dimmer",
                            "shutter", "color", "gobo", "gobo rotation", "focus", "prism"};

// A field of a raw record, padded with blanks as the format wants.
void put(QByteArray &bytes, int offset, int width, const QByteArray &text)
{
    // Cutting first and padding after gives a field of exactly width bytes. The replace below then
    // keeps the length of the record; a shorter or longer field would shift everything behind it.
    QByteArray field = text.left(width);
    field.append(QByteArray(width - field.size(), ' '));
    bytes.replace(offset, width, field);
}

// Version 1, as an earlier writer left it: two plain channels, names with inner blanks, and a
// metadata record whose slot 5 holds marker.
QByteArray versionOneFile(const QByteArray &marker)
{
    // Starting from zero bytes leaves the starts and ends of unused ranges at 0, so just the first
    // range's limits need to be set below.
    QByteArray file(3 * R, '\0');
    const char *channels[] = {"dimmer", "strobe rate"};
    for (int k = 0; k < 3; ++k) {
        const int base = k * R;
        // The third record repeats the second channel, because a metadata record is a copy of the
        // last channel record with slots 1 to 5 replaced. For k = 2 this gives 1.
        const int channel = std::min(k, 1);
        put(file, base + 0, 50, "Old Strobe");
        file[base + 50] = 2; // profileChannels, little-endian
        file[base + 51] = 0;
        put(file, base + 52, 25, channels[channel]);
        // Fifty names of 30 bytes fill offsets 77 to 1576. The 50 range starts follow at 1577, the
        // 50 ends at 1627, one byte each, and the icon name at 1677.
        for (int r = 0; r < 50; ++r)
            put(file, base + 77 + 30 * r, 30, "");
        put(file, base + 77, 30, k == 0 ? "full on" : "slow flash");
        put(file, base + 107, 30, k == 0 ? "" : "fast  flash");
        file[base + 1577] = char(k == 0 ? 0 : 10);
        file[base + 1627] = char(k == 0 ? 255 : 200);
        put(file, base + 1677, 50, "\\Fixture Icons\\Strobe.BMP");
    }
    // Slots 1 to 5 of the metadata record hold beam angle, pan range, tilt range, fixture type and
    // version marker, 30 bytes apart from offset 77.
    const int meta = 2 * R;
    put(file, meta + 77, 30, "40");
    put(file, meta + 107, 30, "0");
    put(file, meta + 137, 30, "0");
    put(file, meta + 167, 30, "Strobe");
    put(file, meta + 197, 30, marker);
    return file;
}

} // namespace

TEST(FixtureProfileFile, TwelveChannelsGiveThirteenRecordsAndTheMetadataDiffersOnlyInSlotsOneToFive)
{
    ProfileTestKit kit;
    kit.typeProfile(QStringLiteral("Twelve"), twelve);
    kit.save(QStringLiteral("Fixtures/Generic/Twelve.FIX"));
    ASSERT_TRUE(kit.prompter.messages().isEmpty()) << kit.prompter.lastMessage().toStdString();

    const QByteArray file = readAll(kit.path(QStringLiteral("Fixtures/Generic/Twelve.FIX")));
    // Twelve channel records and one of metadata: 13 * 1727 = 22451 bytes.
    ASSERT_EQ(file.size(), 22451);
    const QByteArray last = file.mid(11 * R, R);
    const QByteArray meta = file.mid(12 * R, R);
    // Bytes 77 to 226 are the five metadata slots and are skipped. The rest, including range names
    // from slot 6 on, must equal the last channel's record.
    for (int i = 0; i < R; ++i) {
        if (i >= 77 && i < 77 + 5 * 30)
            continue;
        ASSERT_EQ(meta[i], last[i]) << "byte " << i;
    }
    // The metadata texts are compared as plain text, unlike the channel and range names, which a
    // version 2 file stores scrambled.
    EXPECT_EQ(meta.mid(77, 30), QByteArray("20").leftJustified(30, ' '));
    EXPECT_EQ(meta.mid(107, 30), QByteArray("360").leftJustified(30, ' '));
    EXPECT_EQ(meta.mid(137, 30), QByteArray("270").leftJustified(30, ' '));
    EXPECT_EQ(meta.mid(167, 30), QByteArray("Moving Yoke").leftJustified(30, ' '));
    EXPECT_EQ(meta.mid(197, 30), QByteArray("Version2").leftJustified(30, ' '));
    // Channel count in every record, little-endian.
    EXPECT_EQ(file[50], char(12));
    EXPECT_EQ(file[51], char(0));
    // Names are stored scrambled: the plain "pan" is not in record 1.
    EXPECT_NE(file.mid(52, 3), QByteArray("pan"));
}

TEST(FixtureProfileFile, SavedProfileReadsBackEqual)
{
    ProfileTestKit kit;
    QStringList functions = twelve;
    functions[4] = QStringLiteral("my own  wheel"); // inner blanks keep their places
    kit.typeProfile(QStringLiteral("Round Trip"), functions);
    // Column 13 is channel 12, so this fills the last range of the last channel, the far corner of
    // what this profile stores. It is read back below as channels[11] and index 49.
    kit.editor.currentProfile().setProperties(50, 13, QStringLiteral("last range"));
    kit.editor.currentProfile().setFrom(50, 13, 255);
    kit.editor.currentProfile().iconpath = QStringLiteral("\\Fixture Icons\\Moving Yoke.BMP");
    kit.save(QStringLiteral("rt.FIX"));

    ProfileFailure failure;
    const auto content = FixtureProfileFile::read(kit.path(QStringLiteral("rt.FIX")), &failure);
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->isVersion2());
    EXPECT_EQ(content->name, QStringLiteral("Round Trip"));
    EXPECT_EQ(content->iconFile, QStringLiteral("\\Fixture Icons\\Moving Yoke.BMP"));
    ASSERT_EQ(content->channels.size(), 12u);
    for (int k = 1; k <= 12; ++k) {
        const auto &channel = content->channels[size_t(k - 1)];
        EXPECT_EQ(channel.name, functions[k - 1]);
        // The content read from the file counts from 0 while the editor's profile counts ranges
        // from 1. Index 1 is therefore range 2, typed by the kit as 2 * 10 = 20 to 29.
        EXPECT_EQ(channel.rangeNames[1], QStringLiteral("range 2 of %1").arg(k));
        EXPECT_EQ(channel.from[1], 20);
        EXPECT_EQ(channel.to[1], 29);
    }
    EXPECT_EQ(content->channels[11].rangeNames[49], QStringLiteral("last range"));
    EXPECT_EQ(content->channels[11].from[49], 255);
    EXPECT_EQ(content->fixtureType, QStringLiteral("Moving Yoke"));

    // Through the editor: fields, grid and profile as saved.
    kit.editor.commands().editfixture(kit.path(QStringLiteral("rt.FIX")));
    EXPECT_TRUE(kit.prompter.messages().isEmpty());
    EXPECT_EQ(kit.editor.txtFields[0], QStringLiteral("12"));
    EXPECT_EQ(kit.editor.txtFields[1], QStringLiteral("Round Trip"));
    EXPECT_EQ(kit.editor.LoadLightGrid.size(), 12u);
    EXPECT_EQ(kit.editor.LoadLightGrid[4].function, QStringLiteral("my own  wheel"));
    EXPECT_EQ(kit.editor.currentProfile().Channel_prop(1), QStringLiteral("pan"));
    EXPECT_EQ(kit.editor.currentProfile().panChannel, 1);
    // Column 5 is channel 4, hence "of 4" in the expected text.
    EXPECT_EQ(kit.editor.currentProfile().properties(3, 5), QStringLiteral("range 3 of 4"));
    EXPECT_EQ(kit.editor.currentProfile().panRange, 360);
    EXPECT_EQ(kit.editor.imageToolTip, QStringLiteral("Version2"));
}

TEST(FixtureProfileFile, VersionOneFileBuiltByteByByteReadsPlain)
{
    // Each of these markers must lead to plain reading. The match with "Version2" is exact, so
    // even "version2" in lower case counts as version 1.
    for (const QByteArray &marker : {QByteArray(""), QByteArray("version2"), QByteArray("Version1")}) {
        SCOPED_TRACE(marker.toStdString());
        ProfileTestKit kit;
        writeAll(kit.path(QStringLiteral("old.FIX")), versionOneFile(marker));
        kit.editor.commands().editfixture(kit.path(QStringLiteral("old.FIX")));
        ASSERT_TRUE(kit.prompter.messages().isEmpty()) << kit.prompter.lastMessage().toStdString();
        EXPECT_EQ(kit.editor.imageToolTip, QStringLiteral("Version1"));
        EXPECT_EQ(kit.editor.txtFields[1], QStringLiteral("Old Strobe"));
        EXPECT_EQ(kit.editor.LoadLightGrid[0].function, QStringLiteral("dimmer"));
        EXPECT_EQ(kit.editor.LoadLightGrid[1].function, QStringLiteral("strobe rate"));
        const ClsFixture &p = kit.editor.currentProfile();
        EXPECT_EQ(p.properties(1, 2), QStringLiteral("full on"));
        EXPECT_EQ(p.properties(2, 3), QStringLiteral("fast  flash"));
        EXPECT_EQ(p.from(1, 3), 10);
        // 255 is stored as a single byte with all bits set and must come back as 255, not as -1.
        EXPECT_EQ(p.too(1, 2), 255);
        EXPECT_EQ(p.iconpath, QStringLiteral("\\Fixture Icons\\Strobe.BMP"));
        EXPECT_EQ(p.beamAngle, 40);
        EXPECT_EQ(p.fixtureType, QStringLiteral("Strobe"));
        // Loading also works out which channel plays which part from the function names: "strobe
        // rate" makes channel 2 the shutter channel.
        EXPECT_EQ(p.dimmmerChannel, 1);
        EXPECT_EQ(p.shutterChannel, 2);
    }
}

TEST(FixtureProfileFile, LongNamesAreCutToTheirFieldWidths)
{
    ProfileTestKit kit;
    const QString longName = QString(60, QLatin1Char('N'));
    const QString longChannel = QStringLiteral("a channel name well over twenty-five");
    const QString longRange = QStringLiteral("a range name far longer than thirty characters");
    kit.typeProfile(longName, {longChannel});
    // The blanks around the name are dropped before the cut to 30. If they counted, the stored
    // field would begin with two blanks and lose two letters at its end.
    kit.editor.currentProfile().setProperties(1, 2, QStringLiteral("  ") + longRange + QStringLiteral("  "));
    kit.save(QStringLiteral("long.FIX"));
    const QByteArray file = readAll(kit.path(QStringLiteral("long.FIX")));
    ASSERT_EQ(file.size(), 2 * R);
    // The profile name is stored as plain text even in a version 2 file, so it can be compared
    // without scrambling.
    EXPECT_EQ(file.mid(0, 50), QByteArray(50, 'N'));
    // Cutting after scrambling equals scrambling the cut name: positions are kept.
    using miscGlobalFunctions::scrambleProfileBytes;
    EXPECT_EQ(file.mid(52, 25), scrambleProfileBytes(longChannel.left(25).toLatin1(), "Version2"));
    EXPECT_EQ(file.mid(77, 30), scrambleProfileBytes(longRange.left(30).toLatin1(), "Version2"));

    const auto content = FixtureProfileFile::read(kit.path(QStringLiteral("long.FIX")), nullptr);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->name, QString(50, QLatin1Char('N')));
    EXPECT_EQ(content->channels[0].name, longChannel.left(25).trimmed()); // read back without the cut blank
    EXPECT_EQ(content->channels[0].rangeNames[0], longRange.left(30));
}

TEST(FixtureProfileFile, NoChannelsGiveOneRecordOfMetadataAndZeroBytes)
{
    ProfileTestKit kit;
    kit.typeProfile(QStringLiteral("Empty"), {});
    kit.editor.txtFields_Change(0, QStringLiteral("0"));
    kit.save(QStringLiteral("empty.FIX"));
    const QByteArray file = readAll(kit.path(QStringLiteral("empty.FIX")));
    ASSERT_EQ(file.size(), R);
    // The first 77 bytes are the profile name, the channel count and the channel name. With no
    // channel to fill them, they stay zero bytes instead of blanks.
    EXPECT_EQ(file.left(77), QByteArray(77, '\0'));
    EXPECT_EQ(file.mid(227), QByteArray(R - 227, '\0'));
    EXPECT_EQ(file.mid(197, 8), QByteArray("Version2"));

    const auto content = FixtureProfileFile::read(kit.path(QStringLiteral("empty.FIX")), nullptr);
    ASSERT_TRUE(content);
    EXPECT_EQ(content->channelCount, 0);
    // The never-filled name and icon fields are zero bytes, not names.
    EXPECT_TRUE(content->name.isEmpty());
    EXPECT_TRUE(content->iconFile.isEmpty());
    EXPECT_EQ(content->fixtureType, QStringLiteral("Moving Yoke"));
    EXPECT_EQ(content->panRange, QStringLiteral("360"));
}

TEST(FixtureProfileFile, ShorterProfileSavedOverALongerFileLeavesNoTail)
{
    ProfileTestKit kit;
    kit.typeProfile(QStringLiteral("Long"), twelve);
    kit.save(QStringLiteral("same.FIX"));
    // The second save goes from 13 records to 2. If the old file were overwritten in place without
    // being cut, its last 11 records would remain.
    kit.typeProfile(QStringLiteral("Short"), {QStringLiteral("dimmer")});
    kit.save(QStringLiteral("same.FIX"));
    EXPECT_EQ(readAll(kit.path(QStringLiteral("same.FIX"))).size(), 2 * R);
}

TEST(FixtureProfileFile, FailedSaveLeavesThePreviousFileByteIdentical)
{
    struct Case {
        const char *what;
        std::function<void(ProfileTestKit &)> spoil;
        QString message;
    };
    // The count is spoiled by writing txtFields[0] directly instead of through txtFields_Change,
    // which leaves the grid at twelve rows. A count of 13 then asks for a row that does not exist.
    const std::vector<Case> cases = {
        {"range start above 255", [](ProfileTestKit &k) { k.editor.currentProfile().setFrom(7, 13, 300); },
         QStringLiteral("Overflow")},
        {"negative range end", [](ProfileTestKit &k) { k.editor.currentProfile().setToo(1, 2, -1); },
         QStringLiteral("Overflow")},
        {"count not a number", [](ProfileTestKit &k) { k.editor.txtFields[0] = QStringLiteral("twelve"); },
         QStringLiteral("Type mismatch")},
        {"count above the grid rows", [](ProfileTestKit &k) { k.editor.txtFields[0] = QStringLiteral("13"); },
         QStringLiteral("Subscript out of range")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ProfileTestKit kit;
        kit.typeProfile(QStringLiteral("Keep"), twelve);
        kit.save(QStringLiteral("keep.FIX"));
        // The first save has to succeed, since its bytes are what the failed one is measured
        // against.
        const QByteArray before = readAll(kit.path(QStringLiteral("keep.FIX")));
        ASSERT_EQ(before.size(), 13 * R);

        c.spoil(kit);
        kit.save(QStringLiteral("keep.FIX"));
        EXPECT_EQ(kit.prompter.lastMessage(), c.message);
        EXPECT_EQ(readAll(kit.path(QStringLiteral("keep.FIX"))), before);
        // The folder listing also shows that a failed save leaves no half-written or temporary
        // file beside the old one.
        EXPECT_EQ(QDir(kit.root.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.FIX")});
    }
}

TEST(FixtureProfileFile, ProfileOfMoreThanThirtySixChannelsIsRefused)
{
    ClsFixture profile;
    ProfileSaveData data;
    data.profile = &profile;
    data.channelCountText = QStringLiteral("37");
    // Forty names are more than either count needs, so the refusal at 37 comes from the limit of
    // 36 channels and not from a list that is too short.
    for (int i = 0; i < 40; ++i)
        data.channelNames << QStringLiteral("dimmer");
    ProfileFailure failure;
    EXPECT_FALSE(FixtureProfileFile::build(data, &failure));
    EXPECT_EQ(failure.description, QStringLiteral("Subscript out of range"));
    data.channelCountText = QStringLiteral("36");
    EXPECT_TRUE(FixtureProfileFile::build(data, &failure));
}

TEST(FixtureProfileFile, BeamAngleTextsRoundHalfToEven)
{
    // Halves go to the even neighbour: 12.5 gives 12, 13.5 gives 14 and -7.5 gives -8. A leading
    // number is used and the text after it ignored, and text without one counts as 0.
    const struct {
        const char *text;
        int16_t expected;
    } cases[] = {{"12.5", 12}, {"13.5", 14}, {"20 degrees", 20}, {"", 0}, {"wide", 0}, {"-7.5", -8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        ProfileTestKit kit;
        kit.typeProfile(QStringLiteral("Beam"), {QStringLiteral("dimmer")});
        kit.editor.txtBeamAngle = QString::fromLatin1(c.text);
        kit.save(QStringLiteral("beam.FIX"));
        kit.editor.commands().editfixture(kit.path(QStringLiteral("beam.FIX")));
        EXPECT_TRUE(kit.prompter.messages().isEmpty());
        // The editor shows the text as it was typed; rounding touches just the number kept in the
        // profile.
        EXPECT_EQ(kit.editor.txtBeamAngle, QString::fromLatin1(c.text));
        EXPECT_EQ(kit.editor.currentProfile().beamAngle, c.expected);
    }
}

TEST(FixtureProfileFile, MetadataNumberBeyondSixteenBitsFailsAfterTheFields)
{
    ProfileTestKit kit;
    kit.typeProfile(QStringLiteral("Huge"), {QStringLiteral("dimmer")});
    // 40000 is above 32767, the largest 16-bit signed value. Saving stores the text as it is, so
    // the overflow does not appear until loading turns it into a number, after the text fields and
    // the grid have been filled.
    kit.editor.txtPanRange = QStringLiteral("40000");
    kit.save(QStringLiteral("huge.FIX"));
    kit.editor.commands().editfixture(kit.path(QStringLiteral("huge.FIX")));
    EXPECT_EQ(kit.prompter.lastMessage(), QStringLiteral("editfixture:Overflow"));
    EXPECT_EQ(kit.editor.txtPanRange, QStringLiteral("40000"));
    EXPECT_EQ(kit.editor.LoadLightGrid[0].function, QStringLiteral("dimmer"));
}

TEST(FixtureProfileFile, FilesThatEndEarlyStopWithTheLoadersMessage)
{
    ProfileTestKit kit;
    // States 10 channels, holds 3 and a metadata record.
    QByteArray bytes = plainProfileFile(10, {"pan", "tilt", "dimmer"}, QString());
    writeAll(kit.path(QStringLiteral("short.FIX")), bytes);
    kit.editor.commands().loadFixtureSub(kit.path(QStringLiteral("short.FIX")));
    EXPECT_EQ(kit.prompter.lastMessage(), QStringLiteral("Error Loading Fixture Input past end of file"));
    // A load that fails must not go on to open the patch window.
    EXPECT_TRUE(kit.patch.opened.empty());
    // The records the file holds stay loaded (the fourth is the metadata record, which repeats
    // the last channel), and nothing past its end is read.
    EXPECT_EQ(kit.editor.LoadLightGrid[2].function, QStringLiteral("dimmer"));
    EXPECT_EQ(kit.editor.LoadLightGrid[3].function, QStringLiteral("dimmer"));
    EXPECT_TRUE(kit.editor.LoadLightGrid[4].function.isEmpty());

    // An 800-byte file is less than half of a 1727-byte record and is reported like an empty one.
    // The count 32767 is the top of the 16-bit range, so the number of the metadata record behind
    // it no longer fits in 16 bits; the expected result is still the end-of-file message.
    const struct {
        const char *what;
        QByteArray bytes;
        QString message;
    } broken[] = {
        {"empty file", QByteArray(), QStringLiteral("editfixture:Bad record number")},
        {"less than half a record", QByteArray(800, 'x'), QStringLiteral("editfixture:Bad record number")},
        {"one channel stated, no metadata record", plainProfileFile(1, {"pan"}, {}).left(R),
         QStringLiteral("editfixture:Input past end of file")},
        {"32767 channels stated", plainProfileFile(32767, {"pan"}, {}), QStringLiteral("editfixture:Input past end of file")},
        {"negative count", plainProfileFile(-5, {"pan"}, {}), QStringLiteral("editfixture:Subscript out of range")},
    };
    for (const auto &b : broken) {
        SCOPED_TRACE(b.what);
        // A fresh kit for every case keeps lastMessage() from returning the message of the case
        // before.
        ProfileTestKit k;
        writeAll(k.path(QStringLiteral("bad.FIX")), b.bytes);
        k.editor.commands().editfixture(k.path(QStringLiteral("bad.FIX")));
        EXPECT_EQ(k.prompter.lastMessage(), b.message);
    }

    ProfileTestKit missing;
    // The text before the error depends on the command: loadFixtureSub reports "Error Loading
    // Fixture", while editfixture puts its own name in front.
    missing.editor.commands().loadFixtureSub(missing.path(QStringLiteral("nothing.FIX")));
    EXPECT_EQ(missing.prompter.lastMessage(), QStringLiteral("Error Loading Fixture File not found"));
}
