// Importing a DDL text profile: the keyword rules, the range names (colour numbers, pictures, hex
// keys), the metadata comments, the limits of a profile and the dialog.
#include "ProfileTestKit.h"
#include "profiles/DdlProfileImport.h"

namespace {

// Runs short DDL scripts through the editor's import command and compares the resulting profile,
// text fields and grid with expected values. import() writes the script into the kit's temporary
// folder, queues that path as the dialog's answer and then runs the command, so the folder made by
// SetUp() has to exist first. Results are read back through profile() and range(). One kit serves
// a whole test, so where a test imports several times, each import starts from what the last one
// left in the editor.
class DdlImport : public ::testing::Test
{
protected:
    ProfileTestKit kit;
    ClsFixture &profile() { return kit.editor.currentProfile(); }

    void SetUp() override { QDir(kit.root.path()).mkpath(QStringLiteral("Fixtures/DDL's")); }

    // Writes the lines as a DDL file and imports it through the command's dialog.
    bool import(const QStringList &lines)
    {
        const QString file = kit.path(QStringLiteral("Fixtures/DDL's/test.ddl"));
        writeAll(file, lines.join(QStringLiteral("\r\n")).toLatin1());
        kit.prompter.files.push_back(file);
        return kit.editor.commands().importDDLClick_Click();
    }
    // One byte is enough, because the expected picture names depend on which files exist and not
    // on what they hold.
    void touch(const QString &relative) { writeAll(kit.path(relative), "x"); }

    struct Range {
        QString name;
        int from, to;
        bool operator==(const Range &) const = default;
    };
    // The profile keeps channel n in column n + 1, so channel 1 is read from column 2 and range(0,
    // 1) reads column 1.
    Range range(int channel, int r) { return {profile().properties(r, channel + 1), profile().from(r, channel + 1), profile().too(r, channel + 1)}; }
};

} // namespace

TEST_F(DdlImport, KeywordLinesBuildChannelsAndRanges)
{
    touch(QStringLiteral("images/star.ico"));
    // Keywords are written in mixed case on purpose. Channel 5 comes first and channel 1 is
    // visited twice, so channels are placed by their stated number and not by their order in the
    // script.
    ASSERT_TRUE(import({
        "DEVICE  Spot 575 ",
        "trait pan",
        "CHANNEL 5",
        "size 16bit",
        "trait color wheel",
        "channel 1",
        "type indexed",
        "index white,0",
        "Index Blue,40",
        "index custom,50 ;[color:hex]=00FF80",
        "index other,60 ; [color:hex]=00FF80",
        "trait gobo",
        "channel 2",
        "index star,8",
        "index dots,16",
        "trait shutter",
        "channel 3",
        "union",
        "trait open",
        "minimum 2000",
        "max 255",
        "trait strobe",
        "min 12",
        "endunion",
        "minimum 99", // outside a union: skipped
        "trait color wheel",
        "channel 1",
        "index red,70",
        "trait control",
        "channel 0",
        "index reset,200",
        "trait strobe",
        "channel 4",
        "union",
        "trait speeds", // opens range 1, which "type indexed" gives back to the index entry
        "type indexed",
        "index slow,10",
    }));
    // The highest stated channel gives the count. The fine half of the 16-bit pan goes to channel
    // 6 without raising it, and the control trait on channel 0 adds nothing.
    EXPECT_EQ(profile().ChannelsUsed, 5);
    EXPECT_EQ(kit.editor.txtFields[0], QStringLiteral("5"));
    EXPECT_EQ(kit.editor.txtFields[1], QStringLiteral("Spot 575"));
    EXPECT_EQ(kit.editor.LoadLightGrid.size(), 5u);
    // Function names are kept without the blank after "trait", in the profile and in the grid.
    const QStringList functions = {"color wheel", "gobo", "shutter", "strobe", "pan"};
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(profile().Channel_prop(k), functions[k - 1]);
        EXPECT_EQ(kit.editor.LoadLightGrid[size_t(k - 1)].function, functions[k - 1]);
    }
    EXPECT_EQ(profile().Channel_prop(6), QStringLiteral("panfine")); // beyond the grid
    EXPECT_EQ(range(1, 1), (Range{"16777215", 0, 0}));
    // Colour numbers carry red in the lowest byte and blue in the highest, so blue is 255 * 65536
    // = 16711680 while red, in range 5 below, is 255.
    EXPECT_EQ(range(1, 2), (Range{"16711680", 40, 40}));
    // The hex key counts when it follows the semicolon directly. The next entry has a blank in
    // between and keeps its plain name "other".
    EXPECT_EQ(range(1, 3), (Range{"00FF80", 50, 50}));
    EXPECT_EQ(range(1, 4), (Range{"other", 60, 60}));
    EXPECT_EQ(range(1, 5), (Range{"255", 70, 70})); // the channel again continues after its last range
    EXPECT_EQ(range(2, 1), (Range{"star.ico", 8, 8}));
    EXPECT_EQ(range(2, 2), (Range{"dots", 16, 16}));
    // The script says "minimum 2000", and the expected start is 200, its first three digits, which
    // fits the one byte a range start takes in a profile file.
    EXPECT_EQ(range(3, 1), (Range{"open", 200, 255}));
    EXPECT_EQ(range(3, 2), (Range{"", 0, 0})); // emptied by "endunion"
    EXPECT_EQ(range(4, 1), (Range{"slow", 10, 10}));
    EXPECT_EQ(range(4, 2), (Range{"", 0, 0}));
    EXPECT_TRUE(kit.prompter.messages().isEmpty());
    EXPECT_TRUE(kit.editor.profileOpen);
    EXPECT_TRUE(profile().iconpath.isEmpty());
}

TEST_F(DdlImport, LinesTheProfileCannotHoldChangeNothing)
{
    // Three kinds of misplaced line are mixed here: ranges before any channel is known, a channel
    // above the limit of 36, and an "endunion" with no union open. The last must not disturb the
    // entry after it, which still becomes range 1 of channel 2.
    ASSERT_TRUE(import({
        "union",
        "trait open",
        "index early,5",
        "minimum 10",
        "endunion",
        "trait dimmer",
        "channel 37",
        "index lost,7",
        "trait dimmer",
        "channel 2",
        "endunion",
        "index kept,9",
    }));
    EXPECT_EQ(profile().ChannelsUsed, 2);
    EXPECT_EQ(profile().Channel_prop(37), QString());
    // Column 1 belongs to no channel. Entries read before the first "channel" line would show up
    // here if they were stored.
    EXPECT_EQ(range(0, 1), (Range{"", 0, 0}));
    EXPECT_EQ(range(2, 1), (Range{"kept", 9, 9}));
    EXPECT_EQ(profile().properties(1, 1), QString());
}

TEST_F(DdlImport, MoreThanFiftyRangesKeepTheLastInRangeFiftyAndWarn)
{
    // 50 fills the last range exactly and gives no warning. With 51, "step 51" replaces "step 50"
    // in range 50, while range 49 keeps its own entry.
    for (const int ranges : {50, 51}) {
        SCOPED_TRACE(ranges);
        QStringList lines = {"trait macros", "channel 1"};
        for (int r = 1; r <= ranges; ++r)
            lines << QStringLiteral("index step %1,%1").arg(r);
        // The prompter collects messages over both rounds, so they are cleared to keep the check
        // below about this import.
        kit.prompter.shown.clear();
        ASSERT_TRUE(import(lines));
        EXPECT_EQ(range(1, 50), (Range{QStringLiteral("step %1").arg(ranges), ranges, ranges}));
        EXPECT_EQ(range(1, 49).from, 49);
        EXPECT_EQ(kit.prompter.messages(), ranges > 50 ? QStringList{DdlProfileImport::incompleteMessage()} : QStringList());
    }
    EXPECT_TRUE(DdlProfileImport::incompleteMessage().startsWith(
        QStringLiteral("DDL fixture profile DID NOT import 100%, Please contact ")));
}

TEST_F(DdlImport, MetadataCommentsSetTheTypeWideValues)
{
    // The first comment line decides the values left unset. If it holds no known key, beam and pan
    // become 20 and 180; if it sets a known key, they stay at 16 and 190, as with no comment at
    // all. A plain comment after a known key changes nothing, and keys are case-sensitive, so
    // "[panrange]" counts as unknown.
    const struct {
        QStringList lines;
        QStringList fields; // beam, pan, tilt, type
    } cases[] = {
        {{"trait dimmer", "channel 1"}, {"16", "190", "170", "Moving Mirror"}},
        {{"; made by hand", ";[PanRange]=540"}, {"20", "540", "170", "Moving Mirror"}},
        {{";[PanRange]=540", "; a plain comment"}, {"16", "540", "170", "Moving Mirror"}},
        {{";[panrange]=540"}, {"20", "180", "170", "Moving Mirror"}},
        {{";[TiltRange]= 265", ";[BeamAngle]=12.5"}, {"12", "190", "265", "Moving Mirror"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lines.join(QLatin1Char('|')).toStdString());
        // What the editor showed before: the blank profile keeps it when no comment says otherwise.
        kit.editor.comboFixtureType_ItemClick(QStringLiteral("Moving Mirror"));
        // All rounds share one editor, so the fourth case also shows that the 540 of the case
        // before it does not survive a new import.
        ASSERT_TRUE(import(c.lines));
        EXPECT_EQ((QStringList{kit.editor.txtBeamAngle, kit.editor.txtPanRange, kit.editor.txtTiltRange,
                               kit.editor.comboFixtureType}),
                  c.fields);
    }
    ASSERT_TRUE(import({"; plain", ";[BeamAngle]=30"}));
    EXPECT_EQ(profile().panRange, 180);
    EXPECT_EQ(profile().tiltRange, 170);
    EXPECT_EQ(profile().beamAngle, 30);
    EXPECT_EQ(profile().fixtureType, QStringLiteral("Moving Mirror"));
}

TEST_F(DdlImport, RangeNamesFollowTheChannelsFunction)
{
    touch(QStringLiteral("images/red.bmp"));
    touch(QStringLiteral("images/Spiral.BMP"));
    touch(QStringLiteral("images/spiral.ico"));
    const DdlProfileImport ddl(kit.editor);
    // Names are trimmed before the lookup. A function such as "color2" or "gobo1" still selects
    // colours or pictures, but "Colour" does not. Where both Spiral.BMP and spiral.ico exist, the
    // icon wins, and a name without a match comes back as trimmed text.
    const struct {
        const char *name, *function, *expected;
    } cases[] = {
        {"red", "color", "255"},     {" Lite Green ", "color2", "8454016"}, {"pink", "color", "16744703"},
        {"UV", "color", "8388672"},  {"mauve", "color", "mauve"},          {"red", "gobo", "red.bmp"},
        {"spiral", "gobo1", "spiral.ico"}, {"Star", "gobo", "Star"},       {" red ", "dimmer", "red"},
        {"red", "Colour", "red"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ddl.rangeNameToValue(QLatin1String(c.name), QLatin1String(c.function)), QLatin1String(c.expected));
    }
}

TEST_F(DdlImport, TheDialogStartsInTheDdlFolderAndACancelKeepsTheProfile)
{
    kit.typeProfile(QStringLiteral("Unsaved"), {QStringLiteral("pan")});
    // No file is queued, so the prompter answers as a cancelled dialog would.
    EXPECT_FALSE(kit.editor.commands().importDDLClick_Click());
    const auto &dialog = kit.prompter.shown.back();
    EXPECT_EQ(dialog.title, QStringLiteral("Import DDL Fixture Profile"));
    EXPECT_EQ(dialog.detail, kit.path(QStringLiteral("Fixtures/DDL's")));
    EXPECT_EQ(kit.editor.txtFields[1], QStringLiteral("Unsaved"));
    EXPECT_EQ(kit.editor.LoadLightGrid[0].function, QStringLiteral("pan"));

    // A chosen file that does not exist ends like a cancel: the command returns false and the
    // typed profile stays.
    kit.prompter.files.push_back(kit.path(QStringLiteral("Fixtures/DDL's/gone.ddl")));
    EXPECT_FALSE(kit.editor.commands().importDDLClick_Click());
    EXPECT_EQ(kit.editor.txtFields[1], QStringLiteral("Unsaved"));

    // "Import DDL and Load Fixture" opens the patch window only after an import.
    kit.editor.commands().importDDLAndLoadFixture_Click();
    EXPECT_TRUE(kit.patch.opened.empty());
    QDir(kit.root.path()).mkpath(QStringLiteral("Fixtures/DDL's/Maker"));
    const QString file = kit.path(QStringLiteral("Fixtures/DDL's/Maker/par.ddl"));
    writeAll(file, "device Par\ntrait dimmer\nchannel 1\n");
    kit.prompter.files.push_back(file);
    kit.editor.commands().importDDLAndLoadFixture_Click();
    EXPECT_EQ(kit.patch.opened.size(), 1u);
    // The folder of the chosen file is remembered with its closing slash, and the next dialog
    // starts there instead of in the DDL folder.
    EXPECT_EQ(kit.editor.openFolder, kit.path(QStringLiteral("Fixtures/DDL's/Maker/")));
    kit.editor.commands().importDDLClick_Click();
    EXPECT_EQ(kit.prompter.shown.back().detail, kit.editor.openFolder);
}
