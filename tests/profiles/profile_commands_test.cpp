// The editor's file commands: blank profiles, the three loaders and their limits, the save
// dialog, closing, and editing a fixture type of the show.
#include "ProfileTestKit.h"
#include "profiles/RangeEditorModel.h"
#include <QSignalSpy>

namespace {

QStringList dimmers(int n)
{
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QStringLiteral("dimmer");
    return names;
}

} // namespace

TEST(ProfileCommands, LoadersStopAtTheFirstChannelTheGridOrProfileCannotHold)
{
    // The patch loader keeps the grid at 32 rows, so channel 33 finds no row and 32 stay filled.
    // editfixture lets the grid grow, and its limit is the 36 channels of a profile: with 37, the
    // last row is already filled when the profile refuses the channel, so 37 rows are counted
    // although the load reports an error.
    const struct {
        int channels;
        bool forPatch; // loadNewFixture_Click, else editfixture
        int filledRows;
        QString message; // empty: loads whole
    } cases[] = {
        {32, true, 32, {}},
        {33, true, 32, QStringLiteral("LoadNEwFixture:Subscript out of range9")},
        {33, false, 33, {}},
        {36, false, 36, {}},
        {37, false, 37, QStringLiteral("editfixture:Subscript out of range")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.channels);
        // A new kit for each case, so rows filled by the case before are not counted again.
        ProfileTestKit kit;
        const QString file = kit.path(QStringLiteral("Fixtures/Generic/big.FIX"));
        writeAll(file, plainProfileFile(c.channels, dimmers(c.channels), {}));
        if (c.forPatch) {
            // loadNewFixture_Click asks for its file, so the answer must be waiting before the
            // call; editfixture is given the path.
            kit.prompter.files.push_back(file);
            kit.editor.commands().loadNewFixture_Click();
        } else {
            kit.editor.commands().editfixture(file);
        }
        EXPECT_EQ(kit.prompter.lastMessage(), c.message);
        int filled = 0;
        // Counts rows by their function and not by grid size, because the grid keeps empty rows
        // when a profile is short.
        for (const auto &row : kit.editor.LoadLightGrid)
            filled += row.function == QLatin1String("dimmer");
        EXPECT_EQ(filled, c.filledRows);
        if (c.forPatch) {
            // A load that stopped part way must not go on to the patch window.
            EXPECT_EQ(kit.patch.opened.size(), c.message.isEmpty() ? 1u : 0u);
        }
    }
}

TEST(ProfileCommands, LoadNewFixtureDialogAndPatchWindow)
{
    ProfileTestKit kit;
    const QString file = kit.path(QStringLiteral("Fixtures/Generic/none.FIX"));
    // A file that states no channels, the lowest count a loader can meet without an error.
    writeAll(file, plainProfileFile(0, {}, {}));
    kit.prompter.files.push_back(file);
    kit.editor.commands().loadNewFixture_Click();

    const auto &dialog = kit.prompter.shown.front();
    EXPECT_EQ(dialog.kind, QStringLiteral("open"));
    EXPECT_EQ(dialog.title, QStringLiteral("Select Fixture to Load"));
    EXPECT_EQ(kit.show.currentFilePath, file);
    EXPECT_EQ(kit.editor.openFolder, kit.path(QStringLiteral("Fixtures/Generic/")));
    // No channels: a blank profile for editing, and still the patch window.
    EXPECT_TRUE(kit.editor.txtFields[0].isEmpty());
    EXPECT_TRUE(kit.editor.profileOpen);
    ASSERT_EQ(kit.patch.opened.size(), 1u);
    EXPECT_EQ(kit.patch.opened[0], ProfilePatchLink::Opening::TopMost);

    // The same file loaded by path, without the dialog, asks for the patch window in another mode.
    kit.editor.commands().loadFixtureSub(file);
    ASSERT_EQ(kit.patch.opened.size(), 2u);
    EXPECT_EQ(kit.patch.opened[1], ProfilePatchLink::Opening::PatchMode);
}

TEST(ProfileCommands, CancelledLoadClosesOnlyAWindowOpenedForIt)
{
    // The flag tells a window opened just for the load, which closes on cancel, from one the
    // operator already had open, which stays. The typed profile is kept in both cases.
    for (const bool openedForTheCommand : {true, false}) {
        SCOPED_TRACE(openedForTheCommand);
        ProfileTestKit kit;
        kit.typeProfile(QStringLiteral("Unsaved"), {QStringLiteral("pan")});
        // The model does not close a window itself; it only emits this signal, so the signal is
        // what can be counted.
        QSignalSpy unload(&kit.editor, &ProfileEditorModel::unloadRequested);
        kit.editor.shownForLoadCommand = openedForTheCommand;
        kit.editor.commands().loadNewFixture_Click(); // no file scripted: cancelled
        EXPECT_EQ(unload.count(), openedForTheCommand ? 1 : 0);
        EXPECT_TRUE(kit.prompter.messages().isEmpty());
        EXPECT_EQ(kit.editor.LoadLightGrid[0].function, QStringLiteral("pan"));
        EXPECT_EQ(kit.editor.txtFields[1], QStringLiteral("Unsaved"));
    }
}

TEST(ProfileCommands, SaveDialogProposesTheNameAndAddsTheExtension)
{
    ProfileTestKit kit;
    kit.typeProfile(QStringLiteral("Wash 7"), {QStringLiteral("dimmer")});
    // The path is given without an extension; the file on disk must end in .FIX.
    kit.save(QStringLiteral("Fixtures/Generic/Wash 7"));
    const auto &dialog = kit.prompter.shown.back();
    EXPECT_EQ(dialog.kind, QStringLiteral("save"));
    EXPECT_EQ(dialog.title, QStringLiteral("Save Fixture"));
    EXPECT_EQ(dialog.detail, kit.editor.fixturesFolder() + QStringLiteral("/Wash 7"));
    EXPECT_TRUE(QFile::exists(kit.path(QStringLiteral("Fixtures/Generic/Wash 7.FIX"))));
    EXPECT_EQ(kit.editor.saveFolder, kit.path(QStringLiteral("Fixtures/Generic/")));

    // Cancelled: nothing written.
    kit.editor.commands().Save_Fixture_Click();
    // Still the one file from the first save.
    EXPECT_EQ(QDir(kit.path(QStringLiteral("Fixtures/Generic"))).entryList(QDir::Files).size(), 1);

    // The name typed without extension names an existing file: asked again, No keeps it.
    const QString file = kit.path(QStringLiteral("Fixtures/Generic/Wash 7.FIX"));
    // The whole content is kept for comparison, so that even a partly written file would show
    // after the answer No.
    const QByteArray before = readAll(file);
    kit.typeProfile(QStringLiteral("Other"), {QStringLiteral("pan"), QStringLiteral("tilt")});
    kit.prompter.answers.push_back(Prompter::Answer::No);
    kit.save(QStringLiteral("Fixtures/Generic/Wash 7"));
    EXPECT_EQ(kit.prompter.lastMessage(), QStringLiteral("Wash 7.FIX already exists.\nDo you want to replace it?"));
    EXPECT_EQ(readAll(file), before);
    kit.prompter.answers.push_back(Prompter::Answer::Yes);
    kit.save(QStringLiteral("Fixtures/Generic/Wash 7"));
    // Two channel records and one for the profile's metadata make three. The profile saved first
    // had one channel, so the size also shows that the file was replaced.
    EXPECT_EQ(readAll(file).size(), 3 * FixtureProfileRecord::Size);
}

// The save dialog proposes a file name in the save folder: a profile name holding a path separator
// or other characters no file name takes must not move the dialog out of the library.
TEST(ProfileCommands, SaveDialogProposesAFileNameEvenForNamesWithSlashes)
{
    // Each character a file name cannot hold is swapped for one it can, so the length stays the
    // same: "Wash: 7?" becomes "Wash; 7&". Dots are kept, as they lead nowhere once the separators
    // are gone. A name of just ".." would still mean the parent folder, so nothing is proposed and
    // the dialog gets the bare library folder.
    const struct {
        const char *name, *proposed;
    } cases[] = {
        {"RGB/W Par", "RGB+W Par"},
        {"..\\..\\Spot", "..]..]Spot"},
        {"Wash: 7?", "Wash; 7&"},
        {"/", "+"},
        {"..", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ProfileTestKit kit;
        kit.typeProfile(QString::fromUtf8(c.name), {QStringLiteral("dimmer")});
        kit.editor.commands().Save_Fixture_Click(); // cancelled
        const auto &dialog = kit.prompter.shown.back();
        EXPECT_EQ(dialog.kind, QStringLiteral("save"));
        const QString proposed = QString::fromUtf8(c.proposed);
        const QString folder = kit.editor.fixturesFolder();
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(dialog.detail.toStdString(),
                  (proposed.isEmpty() ? folder : folder + QLatin1Char('/') + proposed).toStdString());
    }
}

TEST(ProfileCommands, NewProfileKeepsTypeWideFieldsAndReleasesTheProfile)
{
    ProfileTestKit kit;
    kit.typeProfile(QStringLiteral("Old"), {QStringLiteral("pan"), QStringLiteral("tilt")});
    // Set so that the blank path expected below must come from the command.
    kit.editor.currentProfile().iconpath = QStringLiteral("\\Fixture Icons\\x.BMP");
    QSignalSpy width(&kit.editor, &ProfileEditorModel::windowWidthRequested);
    kit.editor.commands().clkCreateNewFixtureProfile_Click();
    EXPECT_EQ(width.count(), 1);
    EXPECT_EQ(width.first().first().toInt(), 9975);
    // The show's profile is let go, so later edits go to a blank one and not to a fixture of the
    // show.
    EXPECT_EQ(kit.show.currentProfile, nullptr);
    EXPECT_TRUE(kit.editor.currentProfile().iconpath.isEmpty());
    EXPECT_EQ(kit.editor.LoadLightGrid.size(), 32u);
    EXPECT_TRUE(kit.editor.LoadLightGrid[0].function.isEmpty());
    EXPECT_EQ(kit.editor.txtPanRange, QStringLiteral("360"));
    EXPECT_EQ(kit.editor.comboFixtureType, QStringLiteral("Moving Yoke"));
    EXPECT_TRUE(kit.editor.profileOpen);

    // A save now writes the shown type-wide values and a blank icon path.
    kit.editor.txtFields_Change(0, QStringLiteral("0"));
    kit.save(QStringLiteral("new.FIX"));
    const QByteArray file = readAll(kit.path(QStringLiteral("new.FIX")));
    EXPECT_EQ(file.mid(167, 11), QByteArray("Moving Yoke"));
}

TEST(ProfileCommands, ChannelCountFieldSizesTheGrid)
{
    // The cases build on each other: a refused text leaves the grid as it was, so the four after
    // "12" still show 12 rows. The limit is checked before rounding, so 33 is refused while 32.7
    // passes and then rounds to 33. A half rounds to the even number: 32.5 gives 32.
    const struct {
        const char *text;
        int rows;
    } cases[] = {{"32", 32}, {"12", 12}, {"33", 12}, {"0", 12}, {"-4", 12}, {"abc", 12}, {"32.7", 33}, {"32.5", 32}};
    ProfileTestKit kit;
    // The count field acts on the grid only while a profile is open.
    kit.editor.profileOpen = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        kit.editor.txtFields_Change(0, QString::fromLatin1(c.text));
        EXPECT_EQ(int(kit.editor.LoadLightGrid.size()), c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(kit.editor.LoadLightGrid.back().label, QStringLiteral("Channel %1:").arg(c.rows));
        }
    }
    kit.editor.profileOpen = false;
    kit.editor.txtFields_Change(0, QStringLiteral("5"));
    // The last case left 32 rows, and the 5 must not change that while no profile is open.
    EXPECT_EQ(kit.editor.LoadLightGrid.size(), 32u);
}

TEST(ProfileCommands, ShowProfileIsEditedInPlaceAndOfferedForUpdate)
{
    ProfileTestKit kit;
    auto type = std::make_shared<ClsFixture>();
    type->Name = QStringLiteral("Show Wash");
    type->ChannelsUsed = 12;
    // The blanks around " dimmer ", like the one after "LED" below, are there to be trimmed when
    // shown; the editor's fields must hold the bare words.
    for (int k = 1; k <= 12; ++k)
        type->setChannel_prop(k, k == 1 ? QStringLiteral(" dimmer ") : QStringLiteral("red"));
    type->panRange = 540;
    type->fixtureType = QStringLiteral("LED ");
    kit.show.fixtureProfiles[1] = type;

    kit.editor.commands().loadClass25IntoMe(type);
    EXPECT_EQ(kit.show.currentProfile, type);
    // The grid keeps its 32 rows although the profile uses only 12 channels.
    EXPECT_EQ(kit.editor.LoadLightGrid.size(), 32u);
    EXPECT_EQ(kit.editor.LoadLightGrid[0].function, QStringLiteral("dimmer"));
    EXPECT_EQ(kit.editor.txtFields[0], QStringLiteral("12"));
    EXPECT_EQ(kit.editor.txtPanRange, QStringLiteral("540"));
    EXPECT_EQ(kit.editor.comboFixtureType, QStringLiteral("LED"));
    // For a profile of the show, the file menu gives way to a separate entry for saving to a file.
    EXPECT_FALSE(kit.editor.fileMenuVisible);
    EXPECT_TRUE(kit.editor.clkSaveFixtureToFileVisible);

    // A range edit reaches the show's object at once.
    kit.editor.LoadLightGrid_Click(0);
    kit.editor.range().values_Change(QStringLiteral("open"));
    // Row 0 has channel index 2, so the text typed for range 1 arrives at (1, 2). It is read from
    // the test's own pointer, which shows that the editor works on the same object and not on a
    // copy.
    EXPECT_EQ(type->properties(1, 2), QStringLiteral("open"));

    // Form_Unload asks its question before it returns, so the answer has to be queued first.
    kit.prompter.answers.push_back(Prompter::Answer::Yes);
    // Cleared after loading and editing, so that the flag found at the end must come from the
    // accepted update.
    kit.show.showChanged = false;
    kit.editor.Form_Unload();
    EXPECT_EQ(kit.prompter.lastMessage(), QStringLiteral("Would you like to Update Current Profile?"));
    EXPECT_EQ(kit.patch.updates, 1);
    EXPECT_EQ(kit.patch.iconRefreshes, 1);
    EXPECT_TRUE(kit.show.showChanged);
}

TEST(ProfileCommands, UpdateWithoutAProfileOnlyTellsTheOperator)
{
    ProfileTestKit kit;
    kit.show.showChanged = false;
    kit.editor.commands().upadteprofileclick_Click();
    EXPECT_EQ(kit.prompter.lastMessage(),
              QStringLiteral("Please load fixture profile first, then click update profile. Only same name fixtures "
                             "profiles will be updated."));
    EXPECT_EQ(kit.patch.updates, 0);
    EXPECT_FALSE(kit.show.showChanged);

    // Closing after a file profile asks nothing.
    kit.editor.Form_Unload();
    // Still only the message from the update command: closing has added none.
    EXPECT_EQ(kit.prompter.messages().size(), 1);
}

TEST(ProfileCommands, OpeningTheEditorMarksTheShowChanged)
{
    ProfileTestKit kit;
    // Cleared first, so that only Form_Load can have set it.
    kit.show.showChanged = false;
    kit.editor.Form_Load();
    EXPECT_TRUE(kit.show.showChanged);
    EXPECT_EQ(kit.editor.currentRange, 2);
    EXPECT_EQ(kit.editor.LoadLightGrid[0].label, QStringLiteral("Channel: 1:"));
    // An assertion, as the next line reads the first entry. Each entry is a pair of folder path
    // and caption.
    ASSERT_EQ(kit.editor.manufacturers.size(), 1u);
    EXPECT_EQ(kit.editor.manufacturers[0].second, QStringLiteral("Generic"));
}
