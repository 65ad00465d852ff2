// The show file: byte-exact round trips of shows built from the record layout, the size of a new
// show, the fixture-type extension, damaged files, failed and cancelled saves, and the show folders.
#include "ShowFlowsRig.h"
#include "common/TestFiles.h"
#include "AcfBuilder.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/ShowFile.h"
#include "core/ShowFileFlows.h"
#include "core/ShowModel.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Stands in for the playback side. The playback index is ignored, so one switch makes whichever
// playback is asked about look busy or idle. It starts idle, which lets a test load a show first
// and turn playback on afterwards.
class RunningPlayback : public ShowPlaybackHooks
{
public:
    bool running = false;
    bool getChaserFlag(int) const override { return running; }
};

class ShowFileTest : public ShowFlowsRig
{
protected:
    // Loads bytes as Configurations/name through the load command's own flow.
    void load(const QString &name, const QByteArray &bytes)
    {
        // The file goes to disk first, replacing one of the same name, because the flow reads it
        // from there. Tests can therefore compare the file later with the bytes passed in. The
        // outcome is left in the model's showLoadSucceeded, so callers check that themselves.
        writeAll(config(name), bytes);
        flows->loadTheConfiguration(false, config(name));
    }
};

// Loads a built show, checks fields from different parts of the layout, then saves and compares
// the whole file. The field checks are needed as well: a reader and a writer that misplace a field
// in the same way would still give back identical bytes.
TEST_F(ShowFileTest, BuiltShowsLoadAndSaveBackByteIdentical)
{
    // The values are universes, 3D objects, extra fixture types and the trailer marker. The second
    // show doubles the channels to 1024, the third adds an object and a 26th fixture type. They
    // appear in a failure trace as 100, 200 and 101.
    for (const AcfShow show : {AcfShow{1, 1, 0, true}, AcfShow{2, 1, 0, true}, AcfShow{1, 2, 1, true}}) {
        SCOPED_TRACE(show.universes * 100 + show.extraTypes);
        const QByteArray original = buildAcf(show);
        load(QStringLiteral("Club.ACF"), original);
        ASSERT_TRUE(model().showLoadSucceeded) << prompter.lastMessage().toStdString();
        EXPECT_TRUE(prompter.shown.empty());

        EXPECT_EQ(model().channelCount, 512 * show.universes);
        EXPECT_EQ(model().fixtureCount, 2);
        const ClsFixture &led = *model().fixtureProfiles[1];
        EXPECT_EQ(led.Name, QStringLiteral("LED Par"));
        // Characters above ASCII, here U+00E9 and further down U+00F6, must come back as single
        // characters.
        EXPECT_EQ(led.properties(2, 3), QStringLiteral("Strobe \xE9t\xE9"));
        EXPECT_EQ(led.from(2, 3), 23);
        EXPECT_EQ(led.too(2, 3), 253);
        EXPECT_EQ(led.dimmmerChannel, 3); // the roles are derived from the loaded names
        // Group names run up to index 256. A loop that stopped at 255 would leave this one empty.
        EXPECT_EQ(model().fixtureGroupNames[256], QStringLiteral("Last"));
        EXPECT_EQ(model().channelFixtureName[1], QStringLiteral("Wash Str\xF6m"));
        EXPECT_TRUE(model().channelStrobing[11]);
        const MainState &state = console->mainState();
        ASSERT_EQ(state.objectList.size(), size_t(show.objects));
        EXPECT_EQ(state.objectList[0].objectAlias.size(), 255); // the alias keeps its blanks
        EXPECT_EQ(state.objectList[0].fileNamePath, QStringLiteral("C:\\3dObjects\\truss.3ds"));
        EXPECT_EQ(QFileInfo(state.myClsWallImages.frontWall).fileName(), QStringLiteral("front.jpg"));
        // Types are counted from 1, so the 25 types of the fixed table need 26 slots. One extra
        // type makes it 27 slots, with the extra one at index 26.
        EXPECT_EQ(model().fixtureProfiles.size(), size_t(26 + show.extraTypes));
        if (show.extraTypes) {
            EXPECT_EQ(model().fixtureProfiles[26]->properties(50, 2), QStringLiteral("Gobo 26"));
        }

        EXPECT_EQ(model().showFilePath, QStringLiteral("Club.ACF"));
        EXPECT_EQ(startupShow(), QStringLiteral("Club.ACF"));
        EXPECT_EQ(flows->statusText(),
                  QStringLiteral("CalveroDMX Nightclub and Lounge Controller 4.1.9 || Show Name: Club"));

        // With the loaded file gone, the comparison below can pass only if the save really wrote a
        // new one.
        QFile::remove(config(QStringLiteral("Club.ACF")));
        // With three false arguments the save goes to the current show name without asking.
        ASSERT_TRUE(flows->saveConfiguration(false, false, false));
        // Comparing inside EXPECT_TRUE keeps a failure from printing two whole show files.
        EXPECT_TRUE(readAll(config(QStringLiteral("Club.ACF"))) == original);
    }
}

// A fixture whose stored pan maximum is zero would have no room to move, so loading opens its area
// to 0..255 on both axes. A fixture with a stored area keeps it.
TEST_F(ShowFileTest, LoadGivesFixturesWithoutMovementAreaTheFullArea)
{
    // Parsing and serializing again lets the test change one field without knowing its offset in
    // the file.
    ShowFileContents contents;
    QString reason;
    ASSERT_TRUE(ShowFile::parse(buildAcf({}), contents, &reason));
    // Only fixture 2 is changed. Fixture 1 keeps pan maximum 200 and tilt minimum 20, which proves
    // that the defaults are not applied across the board.
    contents.fixtureAreaPanMax[2] = 0;
    load(QStringLiteral("Club.ACF"), ShowFile::serialize(contents));
    ASSERT_TRUE(model().showLoadSucceeded);
    EXPECT_EQ(model().fixtureAreaPanMax[1], 200);
    EXPECT_EQ(model().fixtureAreaTiltMin[1], 20);
    EXPECT_EQ(model().fixtureAreaPanMax[2], 255);
    EXPECT_EQ(model().fixtureAreaTiltMax[2], 255);
    EXPECT_EQ(model().fixtureAreaPanMin[2], 0);
    EXPECT_EQ(model().fixtureAreaTiltMin[2], 0);
}

// The marker text in the trailer tells the multi-universe layout apart. Without it parsing must
// still succeed and fall back to 512 channels, with the 3D object and the fixture names intact.
// The parser is called directly, so the model plays no part here.
TEST_F(ShowFileTest, FileWithoutTrailerMarkerReadsAsOneUniverse)
{
    AcfShow show;
    show.marker = false;
    ShowFileContents contents;
    QString reason;
    ASSERT_TRUE(ShowFile::parse(buildAcf(show), contents, &reason)) << reason.toStdString();
    EXPECT_EQ(contents.channelCount, 512);
    EXPECT_EQ(contents.objects.size(), 1u);
    EXPECT_EQ(contents.fixtureName[2], QStringLiteral("Back Wash"));
}

// Clears a larger show into a new one and checks both the file and the model, so that anything
// left over from the larger show is noticed.
TEST_F(ShowFileTest, NewShowHasTheLayoutSizeWithItsTrailerLast)
{
    load(QStringLiteral("Club.ACF"), buildAcf({2, 1, 1, true})); // a big show first, to be cleared
    // The scripted dialogs take their answers from this list. A dialog that finds it empty counts
    // as cancelled, which other tests rely on.
    prompter.files.push_back(config(QStringLiteral("Fresh.ACF")));
    ASSERT_TRUE(flows->clearConfig(false));

    const QByteArray saved = readAll(config(QStringLiteral("Fresh.ACF")));
    // The exact size catches leftovers: a second universe, the 3D object or the 26th type of the
    // earlier show would each make the file longer.
    EXPECT_EQ(saved.size(), emptyShowSize(1));
    AcfBytes trailer;
    // The first three numbers are the channel count, the universe count and the 3D object count.
    // The trailer adds up to 793 bytes: 12 for these numbers, 16 zeros, 255 for the padded marker
    // and 510 more zeros.
    trailer.i32(512), trailer.i32(1), trailer.i32(0), trailer.zeros(16);
    trailer.fix(QStringLiteral("New Multi Universe Version"), 255), trailer.zeros(510);
    EXPECT_TRUE(saved.right(793) == trailer.bytes);

    EXPECT_EQ(model().showFilePath, QStringLiteral("Fresh.ACF"));
    EXPECT_EQ(model().channelCount, 512);
    EXPECT_EQ(model().fixtureProfiles.size(), 26u);
    // The show loaded before had "Last" in this slot, so clearing has to reach the final index
    // too.
    EXPECT_TRUE(model().fixtureGroupNames[256].isEmpty());
    EXPECT_EQ(flows->statusText(),
              QStringLiteral("CalveroDMX Nightclub and Lounge Controller 4.19 || Show Name: Fresh"));
}

// Cancelling the name dialog does not undo the clearing. The model is left with an empty show
// under a placeholder name, marked as changed, while the old show's file and the startup entry
// stay as they were.
TEST_F(ShowFileTest, NewShowWithCancelledDialogStaysUnsaved)
{
    load(QStringLiteral("Club.ACF"), buildAcf({}));
    const QByteArray club = readAll(config(QStringLiteral("Club.ACF")));
    ASSERT_TRUE(flows->clearConfig(false)); // the scripted save dialog is cancelled
    EXPECT_EQ(model().showFilePath, QStringLiteral("newConfiguration.ACF"));
    EXPECT_EQ(model().showName, QStringLiteral("newConfiguration"));
    EXPECT_TRUE(model().showChanged);
    EXPECT_FALSE(QFileInfo::exists(config(QStringLiteral("newConfiguration.ACF"))));
    EXPECT_TRUE(readAll(config(QStringLiteral("Club.ACF"))) == club);
    // The startup entry must keep naming a file that exists, and the placeholder was never
    // written.
    EXPECT_EQ(startupShow(), QStringLiteral("Club.ACF"));
    EXPECT_TRUE(flows->statusText().endsWith(QStringLiteral(" || Show Name: newConfiguration")));
}

// Tests both sides of the limit. Type 25 is the last one in the fixed table, and type 26 is the
// first that needs the extension, so the two file sizes show exactly where the switch happens.
TEST_F(ShowFileTest, ExtensionIsWrittenOnlyAbove25Types)
{
    for (int types : {25, 26}) {
        SCOPED_TRACE(types);
        // Starts each round from a cleared show, so that type 25 of the first round is not still
        // there in the second.
        flows->clearConfig(true);
        // The list is indexed by type number with slot 0 in front, hence one slot more than the
        // number of types.
        model().fixtureProfiles.resize(size_t(types) + 1);
        model().fixtureProfiles[size_t(types)] = std::make_shared<ClsFixture>();
        ClsFixture &last = *model().fixtureProfiles[size_t(types)];
        last.taken = true;
        last.Name = QStringLiteral("Spot");
        last.setChannel_prop(1, QStringLiteral("dimmer"));
        last.setProperties(3, 1, QStringLiteral("Half"));
        last.setFrom(3, 1, 100), last.setToo(3, 1, 160);
        model().showFilePath = QStringLiteral("Types.ACF");
        ASSERT_TRUE(flows->saveConfiguration(false, false, false));

        const QByteArray saved = readAll(config(QStringLiteral("Types.ACF")));
        // Type 25 sits in the fixed table ("Spot", "dimmer", "Half"); type 26 only in the extension.
        const qint64 extension = types > 25 ? 54 + 420130 : 0;
        // In the fixed table a text takes as many bytes as it has characters, so the three texts
        // add 4 + 6 + 4 = 14 bytes to an empty show. In the extension the record has a fixed size
        // and the texts add nothing. Its 54 leading bytes are a 50-byte marker text and a 4-byte
        // count.
        const qint64 inTable = types > 25 ? 0 : 4 + 6 + 4;
        ASSERT_EQ(saved.size(), emptyShowSize(1) + inTable + extension);
        // Counts back from the end of the file: the trailer is last and the extension stands right
        // before it. With 25 types the extension is 0 bytes long and this is the start of the
        // trailer, where the marker must not be found.
        const int headerAt = int(saved.size() - 793 - extension);
        EXPECT_EQ(saved.mid(headerAt, 26) == QByteArray("more that 25 Light Classes"), types > 25);
        // Searches the whole file as well, so a marker written at some other place is caught too.
        EXPECT_EQ(saved.indexOf("more that 25 Light Classes") >= 0, types > 25);

        flows->loadTheConfiguration(false, config(QStringLiteral("Types.ACF")));
        ASSERT_TRUE(model().showLoadSucceeded);
        ASSERT_EQ(model().fixtureProfiles.size(), size_t(types) + 1);
        const ClsFixture &back = *model().fixtureProfiles[size_t(types)];
        EXPECT_EQ(back.Name, QStringLiteral("Spot"));
        EXPECT_EQ(back.properties(3, 1), QStringLiteral("Half"));
        EXPECT_EQ(back.too(3, 1), 160);
    }
}

// Each damaged file must be refused with one message that gives the reason, and the show loaded
// before must stay whole. That holds only if a file is checked completely before the model is
// touched.
TEST_F(ShowFileTest, DamagedFilesAreRefusedAndTheLoadedShowStays)
{
    const QByteArray good = buildAcf({});
    // The trailer has a fixed length, so its offset follows from the file size alone. The channel
    // count is at +0, the universe count at +4 and the 3D object count at +8.
    const auto trailerAt = [](const QByteArray &b) { return b.size() - 793; };
    // Takes the bytes by value and returns the changed copy, so the good file stays good and calls
    // can be nested to patch two fields.
    const auto setI32 = [](QByteArray b, qint64 at, int32_t v) {
        AcfBytes x;
        x.i32(v);
        b.replace(at, 4, x.bytes);
        return b;
    };
    // A header that announces types up to 27, put right before the trailer with no records behind
    // it.
    QByteArray extensionWithoutRecords = good;
    {
        AcfBytes header;
        header.fix(QStringLiteral("more that 25 Light Classes"), 50), header.i32(27);
        extensionWithoutRecords.insert(trailerAt(good), header.bytes);
    }
    // The counts are damaged one check at a time. 700 is no multiple of 512, and 2 universes do
    // not match 512 channels. 64 universes with 32768 channels agree with each other but are over
    // the limit. 63 with 32256 pass that check, so the refusal must come from the file length
    // instead.
    const struct {
        const char *name;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        {"shorter than a trailer", good.left(700), "too short"},
        {"truncated trailer", good.left(good.size() - 100), ""},
        {"channel count not a multiple of 512", setI32(good, trailerAt(good), 700),
         "impossible channel count"},
        {"universes disagree", setI32(good, trailerAt(good) + 4, 2), "impossible channel count"},
        {"too many universes", setI32(setI32(good, trailerAt(good), 512 * 64), trailerAt(good) + 4, 64),
         "impossible channel count"},
        {"more channels than the file holds",
         setI32(setI32(good, trailerAt(good), 512 * 63), trailerAt(good) + 4, 63),
         "too short for the 32256 channels"},
        {"3D count larger than the file", setI32(good, trailerAt(good) + 8, 30000), "3D objects"},
        {"negative 3D count", setI32(good, trailerAt(good) + 8, -1), "3D objects"},
        {"extension counts with no records", extensionWithoutRecords, "extension"},
        {"stray bytes", good.left(trailerAt(good)) + QByteArray(10, 'x') + good.right(793), "stray"},
    };

    // The loaded show has two universes while the damaged files are built from a show with one. A
    // load that got partly through would therefore show up as a channel count other than 1024.
    load(QStringLiteral("Club.ACF"), buildAcf({2, 1, 0, true}));
    ASSERT_TRUE(model().showLoadSucceeded);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the count of one below means one message per damaged file.
        prompter.shown.clear();
        writeAll(config(QStringLiteral("Damaged.ACF")), c.bytes);
        flows->loadTheConfiguration(false, config(QStringLiteral("Damaged.ACF")));
        EXPECT_FALSE(model().showLoadSucceeded);
        ASSERT_EQ(prompter.shown.size(), 1u);
        const QString message = prompter.lastMessage();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Error loading Configuration File ")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.reason))) << message.toStdString();
        EXPECT_EQ(model().channelCount, 1024);
        EXPECT_EQ(model().fixtureProfiles[1]->Name, QStringLiteral("LED Par"));
        EXPECT_EQ(model().showFilePath, QStringLiteral("Club.ACF"));
        EXPECT_EQ(model().showName, QStringLiteral("Club"));
        EXPECT_EQ(startupShow(), QStringLiteral("Club.ACF"));
        EXPECT_EQ(console->mainState().objectList.size(), 1u);
    }
}

// Goes through three ways a save can end without a file: a value that cannot be stored, a target
// that cannot be written, and a cancelled dialog. After each the show must still count as changed,
// or the operator could close it and lose work.
TEST_F(ShowFileTest, FailedSaveKeepsThePreviousFileAndTheChangedFlag)
{
    load(QStringLiteral("Club.ACF"), buildAcf({1, 1, 1, true}));
    const QByteArray before = readAll(config(QStringLiteral("Club.ACF")));
    model().showChanged = true;
    model().sequenceChanged = true;

    // A value the file cannot hold, found in the last fixture type: the show was half written by
    // the time the old writer met it.
    model().fixtureProfiles[26]->setToo(50, 32, 300);
    EXPECT_FALSE(flows->saveConfiguration(false, false, false));
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("error saving file ")));
    EXPECT_TRUE(readAll(config(QStringLiteral("Club.ACF"))) == before);
    EXPECT_TRUE(model().showChanged);
    EXPECT_TRUE(model().sequenceChanged);
    // Puts a storable value back, so that the next failure can come only from the file system.
    model().fixtureProfiles[26]->setToo(50, 32, 0);

    // The file system refuses: a folder stands where the file should go.
    prompter.files.push_back(config(QStringLiteral("Blocked.ACF")));
    QDir().mkpath(config(QStringLiteral("Blocked.ACF")));
    EXPECT_FALSE(flows->saveConfiguration(true, true, true));
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("error saving file ")));
    EXPECT_TRUE(prompter.lastMessage().contains(QStringLiteral("Is a directory"))) << prompter.lastMessage().toStdString();
    // The show takes the chosen name only once the file is written. Here the dialog returned
    // Blocked.ACF, but the current show is still Club.
    EXPECT_EQ(model().showFilePath, QStringLiteral("Club.ACF"));
    EXPECT_TRUE(model().showChanged);

    // A cancelled dialog saves nothing and says nothing.
    prompter.shown.clear();
    // The one scripted answer was used up by the save before, so this dialog is cancelled.
    EXPECT_FALSE(flows->saveConfiguration(true, true, true));
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, QStringLiteral("save"));
    EXPECT_TRUE(model().showChanged);
    // Only Club.ACF may remain as a file. Blocked.ACF is a folder and is not counted, so a
    // temporary file left by a failed save would make this 2.
    EXPECT_EQ(QDir(config(QString())).entryList(QDir::Files).size(), 1);
}

// Sequences and palettes live in folders named after the show. Saving under a new name has to
// bring them along, subfolders included, or the new show would open without them.
TEST_F(ShowFileTest, SavingUnderANewNameCopiesTheShowFolders)
{
    load(QStringLiteral("Club.ACF"), buildAcf({}));
    writeAll(dir.filePath(QStringLiteral("Sequences/Club/Intro.ASQ")), "seq");
    writeAll(dir.filePath(QStringLiteral("Sequences/Club/Page 1/button.ini")), "page");
    writeAll(dir.filePath(QStringLiteral("Palettes/Club/Color/red.USF")), "preset");

    // Choosing the current name again must not start a copy, so Sequences still holds a single
    // folder afterwards.
    prompter.files.push_back(config(QStringLiteral("Club.ACF")));
    ASSERT_TRUE(flows->saveConfiguration(true, true, true));
    EXPECT_EQ(
        QDir(dir.filePath(QStringLiteral("Sequences"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(),
        1);

    // The name is given without an extension. The save adds .ACF, while the show folders use the
    // bare name.
    prompter.files.push_back(config(QStringLiteral("Lounge")));
    ASSERT_TRUE(flows->saveConfiguration(true, true, true));
    EXPECT_EQ(model().showFilePath, QStringLiteral("Lounge.ACF"));
    EXPECT_EQ(model().showName, QStringLiteral("Lounge"));
    EXPECT_EQ(startupShow(), QStringLiteral("Lounge.ACF"));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("Sequences/Lounge/Intro.ASQ"))), QByteArray("seq"));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("Sequences/Lounge/Page 1/button.ini"))),
              QByteArray("page"));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("Palettes/Lounge/Color/red.USF"))), QByteArray("preset"));
    // The folders are copied, not moved, so the old show stays usable.
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("Sequences/Club/Intro.ASQ"))));
}

// A show opened from another folder brings its contents but not its name. The model then holds the
// other show's 1024 channels under the name Club, so it is marked as changed and the next save has
// to ask for a name.
TEST_F(ShowFileTest, ShowFromOutsideConfigurationsKeepsTheCurrentName)
{
    load(QStringLiteral("Club.ACF"), buildAcf({}));
    const QByteArray club = readAll(config(QStringLiteral("Club.ACF")));
    writeAll(dir.filePath(QStringLiteral("elsewhere/Other.ACF")), buildAcf({2, 0, 0, true}));
    prompter.files.push_back(dir.filePath(QStringLiteral("elsewhere/Other.ACF")));
    flows->LOADCONFIG_Click();
    ASSERT_TRUE(model().showLoadSucceeded);
    EXPECT_EQ(model().channelCount, 1024);
    EXPECT_EQ(model().showFilePath, QStringLiteral("Club.ACF"));
    EXPECT_EQ(startupShow(), QStringLiteral("Club.ACF"));
    EXPECT_TRUE(model().showChanged);

    // An automatic save must not put the other show over Club: it asks, and here is cancelled.
    prompter.shown.clear();
    EXPECT_FALSE(flows->saveConfiguration(false, false, false));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, QStringLiteral("save"));
    EXPECT_TRUE(readAll(config(QStringLiteral("Club.ACF"))) == club);
}

// A cancel is the operator's choice: no error, and the show stays as it was.
TEST_F(ShowFileTest, CancelledOpenDialogIsNoErrorAndKeepsTheShow)
{
    // No answer is scripted, so the open dialog below comes back cancelled.
    load(QStringLiteral("Club.ACF"), buildAcf({}));
    prompter.shown.clear();
    flows->LOADCONFIG_Click();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, QStringLiteral("open"));
    // The dialog itself is recorded in shown but does not count as a message, so this proves that
    // no error box followed.
    EXPECT_TRUE(prompter.messages().isEmpty());
    EXPECT_EQ(model().fixtureCount, 2);
    EXPECT_EQ(model().showFilePath, QStringLiteral("Club.ACF"));
}

// Clearing has two callers with different rules. The operator's New is refused while a playback
// runs, but a load clears the old show without that check.
TEST_F(ShowFileTest, NewShowIsRefusedWhilePlaybackRunsAndLoadStillClears)
{
    RunningPlayback playback;
    HookRegistration registration = console->hooks().install<ShowPlaybackHooks>(playback);
    load(QStringLiteral("Club.ACF"), buildAcf({2, 1, 0, true}));
    playback.running = true;

    EXPECT_FALSE(flows->clearConfig(false));
    EXPECT_EQ(prompter.lastMessage(),
              QStringLiteral("Please stop all Playbacks before clearing Configuration. Please Try Again"));
    // The refusal must come before anything is cleared, so channels, fixtures and group names are
    // all still there.
    EXPECT_EQ(model().channelCount, 1024);
    EXPECT_EQ(model().fixtureCount, 2);
    EXPECT_EQ(model().fixtureGroupNames[1], QStringLiteral("All"));

    prompter.shown.clear();
    load(QStringLiteral("Small.ACF"), buildAcf({1, 0, 0, true}));
    EXPECT_TRUE(model().showLoadSucceeded);
    EXPECT_TRUE(prompter.shown.empty());
    // The earlier show had one 3D object and this one has none, so an empty list shows that the
    // load cleared the old show although playback was still on.
    EXPECT_TRUE(console->mainState().objectList.empty());
    // Released while the playback object still exists, since the console outlives both.
    registration.reset();
}

// One object serves both hooks, so their calls land in a single list and the order between pages
// and palettes can be checked.
class RecordingPagesAndPalettes : public ShowPageHooks, public ShowPaletteHooks
{
public:
    QStringList calls;
    void deleteAllPages() override { calls << QStringLiteral("deleteAllPages"); }
    void createPalletes(const QString &argument) override
    {
        calls << QStringLiteral("createPalletes ") + argument;
    }
};

// Compares the two kinds of clearing. With true the emptied show is saved under its own name
// without a dialog and keeps its pages. With false the pages are deleted as well.
TEST_F(ShowFileTest, LastFixtureRemovedSavesTheEmptiedShowAndKeepsItsPagesAndPalettes)
{
    RecordingPagesAndPalettes store;
    HookRegistration pages = console->hooks().install<ShowPageHooks>(store);
    HookRegistration palette = console->hooks().install<ShowPaletteHooks>(store);
    load(QStringLiteral("Club.ACF"), buildAcf({}));
    ASSERT_TRUE(flows->clearConfig(true));
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(model().showFilePath, QStringLiteral("Club.ACF"));
    // The file on disk is replaced by an empty one-universe show, although the name stays the
    // same.
    EXPECT_EQ(readAll(config(QStringLiteral("Club.ACF"))).size(), emptyShowSize(1));
    // The palettes are rebuilt in place (not deleted first) and no button page goes.
    EXPECT_EQ(store.calls, QStringList{QStringLiteral("createPalletes 0")});

    // A new show the operator asked for starts from nothing.
    store.calls.clear();
    ASSERT_TRUE(flows->clearConfig(false));
    EXPECT_EQ(store.calls,
              (QStringList{QStringLiteral("createPalletes 6"), QStringLiteral("deleteAllPages")}));
    pages.reset();
    palette.reset();
}

// A.ACF has a single letter before its extension and must still be recognized as lying in
// Configurations. It then becomes the current and the startup show, unlike a file from another
// folder.
TEST_F(ShowFileTest, AShortNameInConfigurationsBecomesTheCurrentShow)
{
    load(QStringLiteral("Club.ACF"), buildAcf({}));
    load(QStringLiteral("A.ACF"), buildAcf({}));
    ASSERT_TRUE(model().showLoadSucceeded);
    EXPECT_EQ(model().showFilePath, QStringLiteral("A.ACF"));
    EXPECT_EQ(model().showName, QStringLiteral("A"));
    EXPECT_EQ(startupShow(), QStringLiteral("A.ACF"));
    // The show has a name of its own in Configurations, so the next save need not ask for one.
    EXPECT_FALSE(flows->saveNeedsName());
}

TEST_F(ShowFileTest, LoadWritesTheFixtureTraitsToTheSplash)
{
    // The spies must be connected before the load, because the signals are sent while it runs.
    QSignalSpy status(flows, &ShowFileFlows::loadStatus);
    QSignalSpy finished(flows, &ShowFileFlows::loadFinished);
    load(QStringLiteral("Club.ACF"), buildAcf({}));
    // One status line is expected for each of three traits. The first index picks the signal and
    // the second its argument, so status[2][0] is the text of the third line.
    ASSERT_EQ(status.size(), 3);
    EXPECT_EQ(status[0][0].toString(), QStringLiteral("LOADING FIXTURE TRAITS  'Open'"));
    EXPECT_EQ(status[2][0].toString(), QStringLiteral("LOADING FIXTURE TRAITS  'Left'"));
    EXPECT_EQ(finished.size(), 1);
}

} // namespace

// Listeners rebuild themselves once for the whole show. Reporting the two fixtures singly as well
// would make them do the work again for each.
TEST_F(ShowFileTest, ALoadOrANewShowSaysOnceThatTheWholeShowWasReplaced)
{
    QSignalSpy replaced(&model(), &ShowModel::showReplaced);
    QSignalSpy added(&model(), &ShowModel::fixtureAdded);
    load(QStringLiteral("Club.ACF"), buildAcf({2, 1, 0, true}));
    EXPECT_EQ(replaced.count(), 1);
    EXPECT_EQ(added.count(), 0); // not once per fixture
    // The save dialog has no answer here and is cancelled, yet the show in memory was replaced, so
    // the signal is still due.
    ASSERT_TRUE(flows->clearConfig(false));
    EXPECT_EQ(replaced.count(), 2);
}
