// The .ASH shape file: saving the first selected fixture's path byte for byte by the layout table,
// the refusals that keep a file from turning into wrong steps, and applying a file to the selected
// fixtures (appended or from step 1, as recorded or centred and scaled), damaged files refused
// before any step is written.
#include "ShapeRig.h"
#include "common/Damage.h"
#include "common/SaveTrouble.h"
#include "core/StartupHooks.h"
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>

namespace
{

// Each test starts with one selected head on channels 1 to 4. Files are written and applied
// through the same commands the program uses, and the result is read back as playback levels or as
// raw bytes.
class ShapeFiles : public ShapeRig
{
protected:
    int head = 0; // dimmer 1, pan 2, tilt 3, gobo 4
    void SetUp() override
    {
        ShapeRig::SetUp();
        head = addHead(1);
        select({head});
    }
    QString shapeFile(const QString &name) const { return shapesFolder() + QLatin1Char('/') + name; }
    // The playback's pan and tilt levels of the head, step by step.
    std::vector<std::pair<int, int>> path(int first, int last) const
    {
        // Steps count from 1 and both ends are included, so path(16, 24) gives nine pairs.
        std::vector<std::pair<int, int>> out;
        for (int s = first; s <= last; ++s)
            out.emplace_back(at(2, s), at(3, s));
        return out;
    }
    void record(const std::vector<std::pair<int, int>> &levels, int panChannel = 2, int tiltChannel = 3)
    {
        // The number of steps is set before the levels are written. The vector counts from 0 and
        // the playback from 1, hence the s - 1 below.
        withSteps(int(levels.size()));
        for (int s = 1; s <= int(levels.size()); ++s) {
            manager->commands().recieveChaserValueData(panChannel, s, levels[size_t(s - 1)].first, 1);
            manager->commands().recieveChaserValueData(tiltChannel, s, levels[size_t(s - 1)].second, 1);
        }
    }
    bool apply(const QString &path, bool append = false, int size = 0, int centreX = 0, int centreY = 0)
    {
        // One size serves both pan and tilt. With size 0 and no centre, the result depends on the
        // playback: a running one takes the recorded levels, a stopped one moves them around the
        // live levels. A size without a centre uses each fixture's captured centre.
        return files->ShapeGenerator(append, false, path, size, size, centreX, centreY, false);
    }
};

// Pan and tilt differ in all steps but the seventh, so swapped channels would show up in the
// comparisons. The last step holds both ends of the level range.
const std::vector<std::pair<int, int>> NineSteps = {{10, 250}, {30, 230}, {50, 210}, {70, 190}, {90, 170},
                                                    {110, 150}, {130, 130}, {150, 110}, {255, 0}};

TEST_F(ShapeFiles, SavingWritesTheFirstSelectedFixturesPathByTheTable)
{
    const int second = addHead(5);
    // This adds to the selection made in SetUp, so the first head stays the first selected and its
    // channels 2 and 3 are the ones saved.
    select({second});
    record(NineSteps);
    manager->commands().recieveChaserValueData(6, 1, 99, 1); // the second head's pan: not saved
    files->dmxPilotOffset = 180;
    files->dmxPilotShiftStep = 3;
    ASSERT_TRUE(files->saveCurrentShapeFunction(QStringLiteral("Sweep")));
    const QByteArray bytes = readAll(shapeFile(QStringLiteral("Sweep.ASH")));
    // A two-byte count, four bytes for each of the nine steps and a three-byte trailer: 2 + 36 + 3
    // = 41.
    EXPECT_EQ(bytes.size(), 41);
    EXPECT_EQ(bytes, shapeBytes(NineSteps, 180, 3));
    EXPECT_EQ(show().currentFilePath, shapeFile(QStringLiteral("Sweep.ASH")));
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
    // Every thumbnail is made again after a save.
    EXPECT_FALSE(QImage(dir.filePath(QStringLiteral("images/Shapes/Sweep.bmp")), "BMP").isNull());
}

TEST_F(ShapeFiles, ASaveThatWouldNotReadBackIsRefusedAndWritesNothing)
{
    const int par = addFixture(colourType, 11);
    const int panOnly = addFixture(addType({"dimmer", "pan"}), 21);
    // The playback has steps, so the refusals below can only come from the selection.
    record(NineSteps);
    const QByteArray old = shapeBytes({{1, 2}});
    writeShape(QStringLiteral("Keep.ASH"), {{1, 2}});
    struct Case {
        const char *what;
        std::vector<int> selected;
    };
    for (const Case &c : {Case{"nothing selected", {}}, Case{"no pan and no tilt", {par}},
                          Case{"no tilt", {panOnly}}}) {
        SCOPED_TRACE(c.what);
        prompter.shown.clear();
        for (int f = 1; f <= show().fixtureCount; ++f)
            selection().setSelected(f, false);
        for (int f : c.selected)
            selection().setSelected(f, true);
        EXPECT_FALSE(files->saveCurrentShapeFunction(QStringLiteral("Keep")));
        // An empty name would normally open the save dialog. The selection has to be checked
        // before that, or the user would choose a name for a file that cannot be saved.
        EXPECT_FALSE(files->saveCurrentShapeFunction(QString()));
        ASSERT_EQ(prompter.shown.size(), 2u); // told each time, never asked for a name
        EXPECT_TRUE(prompter.messages().at(0).startsWith(QStringLiteral("Error saving shape: ")));
        EXPECT_EQ(readAll(shapeFile(QStringLiteral("Keep.ASH"))), old);
        // The folder listing also shows that no partly written or temporary file stays behind.
        EXPECT_EQ(QDir(shapesFolder()).entryList(QDir::Files), QStringList{QStringLiteral("Keep.ASH")});
    }
}

// A playback with no steps saves no shape, and a stored shape of no steps (an older save) is
// refused: applied from step 1 it would have left the playback with no steps at all.
TEST_F(ShapeFiles, AShapeOfNoStepsIsNeitherSavedNorApplied)
{
    withSteps(0);
    EXPECT_FALSE(files->saveCurrentShapeFunction(QStringLiteral("Empty")));
    EXPECT_FALSE(files->saveCurrentShapeFunction(QString()));
    ASSERT_EQ(prompter.shown.size(), 2u); // told each time, never asked for a name
    EXPECT_TRUE(prompter.messages().at(0).startsWith(QStringLiteral("Error saving shape: ")));
    EXPECT_FALSE(QFileInfo::exists(shapeFile(QStringLiteral("Empty.ASH"))));

    record(NineSteps);
    // This file is five bytes long, which is the right length for a count of 0 (5 + 4 * 0). A
    // check of length against count lets it pass, so the empty shape needs a refusal of its own.
    writeAll(shapeFile(QStringLiteral("Empty.ASH")), shapeBytes({}, 4, 1));
    for (bool append : {false, true}) {
        prompter.shown.clear();
        EXPECT_FALSE(apply(shapeFile(QStringLiteral("Empty.ASH")), append));
        EXPECT_EQ(prompter.lastMessage(), QStringLiteral("Shape Generator:the shape file holds no steps"));
        EXPECT_EQ(steps(), 9);
        EXPECT_EQ(path(1, 9), NineSteps);
    }
}

TEST_F(ShapeFiles, ANameGivenByACallerNeverLeavesTheShapesFolder)
{
    record(NineSteps);
    // Both kinds of slash are tried, and a name that only goes down into a subfolder is refused
    // like one that climbs out.
    for (const char *name : {"../Escaped", "sub/Inner", "..\\Escaped"}) {
        EXPECT_FALSE(files->saveCurrentShapeFunction(QLatin1String(name))) << name;
        EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error saving shape: "))) << name;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Escaped.ASH"))));
    // The name is refused before the shapes folder is made, so a bad name leaves no trace on disk.
    EXPECT_FALSE(QDir(shapesFolder()).exists());
}

TEST_F(ShapeFiles, AFixtureWithTwoPanChannelsStillSavesOnePanLevelPerStep)
{
    // Channels 20 and 21 are both pan, 22 is tilt and 23 is panfine. The first pan channel
    // supplies the saved level; the 99 and 98 written to the other two must not reach the file.
    const int twin = addFixture(addType({"pan", "pan", "tilt", "panfine"}), 20);
    selectOnly({twin});
    record({{10, 30}, {20, 40}}, 20, 22);
    manager->commands().recieveChaserValueData(21, 1, 99, 1);
    manager->commands().recieveChaserValueData(23, 1, 98, 1);
    ASSERT_TRUE(files->saveCurrentShapeFunction(QStringLiteral("Twin")));
    EXPECT_EQ(readAll(shapeFile(QStringLiteral("Twin.ASH"))), shapeBytes({{10, 30}, {20, 40}}));
}

TEST_F(ShapeFiles, WithoutANameTheSaveDialogAsksForOne)
{
    record(NineSteps);
    // The dialog's answer carries no extension; the save adds .ASH, as the file read below shows.
    prompter.files.push_back(shapeFile(QStringLiteral("Mine")));
    // A name of blanks counts as no name and leads to the dialog.
    ASSERT_TRUE(files->saveCurrentShapeFunction(QStringLiteral("  ")));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].kind, QStringLiteral("save"));
    EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Save Sequence File"));
    EXPECT_EQ(prompter.shown[0].detail, shapesFolder());
    EXPECT_EQ(readAll(shapeFile(QStringLiteral("Mine.ASH"))), shapeBytes(NineSteps));

    prompter.shown.clear(); // cancelled: nothing written, nothing told
    // The one queued answer is used up, so this dialog comes back cancelled.
    EXPECT_FALSE(files->saveCurrentShapeFunction(QString()));
    EXPECT_EQ(prompter.messages(), QStringList());
    EXPECT_EQ(QDir(shapesFolder()).entryList(QDir::Files).size(), 1);
}

TEST_F(ShapeFiles, AFailedSaveLeavesTheOldFileWhole)
{
    MovementShape shape; // longer than what the full drive takes
    shape.steps.assign(60, ShapeStep{1, 2});
    // The helper makes the save fail through the calls it hands in, so the lambda has to pass them
    // on; without them the save would run on the real file functions and no failure would be
    // tried.
    saveTrouble::checkEveryFailure({"MovementShapeFile::save", QStringLiteral("Circle.ASH"), shapeBytes({{9, 9}}),
                                    [shape](const QString &path, QString *reason, const SafeFileWriter::Calls &calls) {
                                        return MovementShapeFile::save(path, shape, reason, calls);
                                    }});
    // Through the command: the name is taken by a folder.
    record(NineSteps);
    QDir().mkpath(shapeFile(QStringLiteral("Blocked.ASH")));
    EXPECT_FALSE(files->saveCurrentShapeFunction(QStringLiteral("Blocked")));
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error saving shape: "))) << prompter.lastMessage().toStdString();
    EXPECT_TRUE(QFileInfo(shapeFile(QStringLiteral("Blocked.ASH"))).isDir());
}

// --- applying --------------------------------------------------------------------------------------

TEST_F(ShapeFiles, AppendedAShapeFillsTheStepsAfterTheLastOne)
{
    const QString nine = writeShape(QStringLiteral("Nine.ASH"), NineSteps, 7, 2);
    // The appended steps start at 15 + 1 = 16 and end at 15 + 9 = 24. The 77 in step 15 shows that
    // the last old step is not overwritten.
    withSteps(15);
    manager->commands().recieveChaserValueData(2, 15, 77, 1);
    playback().timerStatus = true; // running: the levels as recorded
    ASSERT_TRUE(apply(nine, true));
    EXPECT_EQ(steps(), 24);
    EXPECT_EQ(at(2, 15), 77);
    EXPECT_EQ(path(16, 24), NineSteps);
    EXPECT_EQ(files->dmxPilotOffset, 7);
    EXPECT_EQ(files->dmxPilotShiftStep, 2);
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();

    withSteps(15);
    // Applied from step 1, the shape also sets the length: the 15 steps shrink to the nine in the
    // file.
    ASSERT_TRUE(apply(nine, false));
    EXPECT_EQ(steps(), 9);
    EXPECT_EQ(path(1, 9), NineSteps);
}

TEST_F(ShapeFiles, AScaledShapeIsCentredAndHeldToTheLevels)
{
    struct Case {
        int recorded, size, centre, written;
    };
    // The distance from 127 is scaled by size / 255, added to the centre, rounded and held to 0 ..
    // 255. For the first case, (200 - 127) * 128 / 255 + 100 = 136.6, so 137. The second gives 20
    // - 127 + 60 = -47, held to 0, and the fourth 250 - 127 + 200 = 323, held to 255. A recorded
    // 127 lands exactly on the centre at any size.
    for (const Case &c : {Case{200, 128, 100, 137}, Case{20, 255, 60, 0}, Case{0, 255, 200, 73},
                          Case{250, 255, 200, 255}, Case{127, 30, 90, 90}}) {
        SCOPED_TRACE(c.recorded);
        const QString file = writeShape(QStringLiteral("One.ASH"), {{c.recorded, c.recorded}});
        ASSERT_TRUE(apply(file, false, c.size, c.centre, c.centre));
        EXPECT_EQ(at(2, 1), c.written);
        EXPECT_EQ(at(3, 1), c.written);
    }
}

TEST_F(ShapeFiles, ZeroSizesMoveAStoppedFixtureAroundWhereItStands)
{
    const QString file = writeShape(QStringLiteral("Two.ASH"), {{127, 127}, {137, 117}, {0, 255}});
    setLive(2, 100);
    setLive(3, 200);
    ASSERT_TRUE(apply(file));
    // Each level keeps its distance from 127 and is moved to the live level: 137 - 127 + 100 = 110
    // and 117 - 127 + 200 = 190. The last step would reach -27 and 328 and is held to 0 and 255.
    EXPECT_EQ(path(1, 3), (std::vector<std::pair<int, int>>{{100, 200}, {110, 190}, {0, 255}}));
    playback().timerStatus = true;
    ASSERT_TRUE(apply(file));
    EXPECT_EQ(path(1, 3), (std::vector<std::pair<int, int>>{{127, 127}, {137, 117}, {0, 255}}));
}

TEST_F(ShapeFiles, EachFixtureTurnsAroundItsOwnCapturedCentre)
{
    const int second = addHead(5);
    select({second});
    withSteps(2);
    for (const auto &[channel, low, high] : {std::tuple{2, 40, 60}, {3, 90, 110}, {6, 190, 210}, {7, 10, 30}}) {
        manager->commands().recieveChaserValueData(channel, 1, low, 1);
        manager->commands().recieveChaserValueData(channel, 2, high, 1);
    }
    // The centre is taken from the steps, halfway between the low and high level: 50 and 100 for
    // the first head, 200 and 20 for the second. The capture has to come before the shape is
    // applied, because applying overwrites those same steps.
    generator->setCenterForAllSelected();
    // A file level has two bytes and may lie above 255. Here 382 is 255 above the middle, enough
    // to push any centre past the top.
    const QString file = writeShape(QStringLiteral("Dot.ASH"), {{127, 127}, {382, 0}});
    ASSERT_TRUE(apply(file, false, 255));
    EXPECT_EQ(path(1, 1), (std::vector<std::pair<int, int>>{{50, 100}}));
    EXPECT_EQ(at(6, 1), 200);
    EXPECT_EQ(at(7, 1), 20);
    EXPECT_EQ(at(6, 2), 255); // 200 + 255
    EXPECT_EQ(at(7, 2), 0);
}

// A scaled shape around each fixture's own centre needs every selected fixture's captured centre:
// without it nothing is written at all.
TEST_F(ShapeFiles, AFixtureWithoutACapturedCentreIsReportedBeforeAnyStep)
{
    const QString file = writeShape(QStringLiteral("Dot.ASH"), {{127, 127}, {200, 100}});
    record({{5, 6}, {7, 8}, {9, 10}});
    ASSERT_FALSE(apply(file, false, 128));
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Shape Generator:Subscript out of range")))
        << prompter.lastMessage().toStdString();

    // The capture covers the fixtures selected at this moment, so the head added next has no
    // centre although the first one does.
    generator->setCenterForAllSelected();
    const int late = addHead(5);
    select({late}); // patched after the capture
    prompter.shown.clear();
    ASSERT_FALSE(apply(file, false, 128));
    EXPECT_TRUE(prompter.lastMessage().contains(QStringLiteral("fixture %1").arg(late)));
    // The file has two steps. Three steps with their old levels show that the first head, whose
    // centre is known, was not written either.
    EXPECT_EQ(steps(), 3);
    EXPECT_EQ(path(1, 3), (std::vector<std::pair<int, int>>{{5, 6}, {7, 8}, {9, 10}}));
    ASSERT_TRUE(apply(file, false, 128, 127, 127)); // a centre given needs no capture
}

TEST_F(ShapeFiles, WithNoFixtureSelectedNothingIsWritten)
{
    const QString file = writeShape(QStringLiteral("Dot.ASH"), {{1, 2}});
    record({{5, 6}});
    selectOnly({});
    // The spy has to exist before the command runs, or the signal would go uncounted.
    QSignalSpy undo(files, &ShapeFileCommands::undoPointTaken);
    EXPECT_FALSE(apply(file));
    EXPECT_EQ(prompter.messages(), QStringList{ShapeFileCommands::NoFixturesSelected});
    EXPECT_EQ(ShapeFileCommands::NoFixturesSelected,
              QStringLiteral(" No fixtures are Selected,Please select Fixtures Using the Fixture List"));
    EXPECT_EQ(path(1, 1), (std::vector<std::pair<int, int>>{{5, 6}}));
    EXPECT_EQ(undo.count(), 1); // the undo point is taken first
}

TEST_F(ShapeFiles, TheFixturesOtherChannelsKeepTheirLiveLook)
{
    const QString file = writeShape(QStringLiteral("Dot.ASH"), {{1, 2}, {3, 4}});
    // The shape has two steps, so step 2 is new and its other channels must be filled from
    // somewhere: from the live level where this playback owns the channel, otherwise with 0.
    withSteps(1);
    setLive(4, 60); // the gobo: the playback holds it without a level
    show().channelOwner[4] = 1;
    setLive(1, 70); // the dimmer: another playback's
    show().channelOwner[1] = 2;
    ASSERT_TRUE(apply(file));
    EXPECT_EQ(at(4, 1), 60);
    EXPECT_EQ(at(4, 2), 60);
    EXPECT_EQ(at(1, 2), 0);
}

TEST_F(ShapeFiles, ADamagedFileIsRefusedBeforeAnyStepIsWritten)
{
    const QByteArray good = shapeBytes({{10, 20}, {30, 40}, {50, 60}}, 9, 9);
    std::vector<Damaged> damaged;
    for (qint64 cut : cutsInside({}, good.size(), 1))
        damaged.push_back({"cut at " + std::to_string(cut), good.left(cut)});
    damaged.push_back({"a byte too many", good + QByteArray(1, '\0')});
    // The file really holds three steps in 17 bytes. A count of 2 would need 13 bytes and a count
    // of 4 would need 21, so any count that disagrees with the length is refused, negative ones
    // included.
    for (int count : {-1, 2, 4, 32767, -32768})
        damaged.push_back({"count " + std::to_string(count), withI16(good, 0, int16_t(count))});
    record({{5, 6}, {7, 8}});
    for (const Damaged &d : damaged) {
        SCOPED_TRACE(d.what);
        writeAll(shapeFile(QStringLiteral("Bad.ASH")), d.bytes);
        prompter.shown.clear();
        // Appending would show partial work at once, as steps beyond the two recorded ones.
        EXPECT_FALSE(apply(shapeFile(QStringLiteral("Bad.ASH")), true));
        EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Shape Generator:"))) << prompter.lastMessage().toStdString();
        EXPECT_EQ(steps(), 2);
        EXPECT_EQ(path(1, 2), (std::vector<std::pair<int, int>>{{5, 6}, {7, 8}}));
        // The good trailer holds 9, so an offset still at 0 shows that no part of a refused file
        // is taken over.
        EXPECT_EQ(files->dmxPilotOffset, 0);
    }
    EXPECT_FALSE(apply(shapeFile(QStringLiteral("Missing.ASH"))));
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("Shape Generator:File not found"));
}

TEST_F(ShapeFiles, TheOpenDialogPicksTheFileToApply)
{
    const QString file = writeShape(QStringLiteral("Dot.ASH"), {{1, 2}});
    prompter.files.push_back(file);
    // With sizes of 0 a stopped playback would move the shape around the live levels; running, it
    // takes the file's levels unchanged.
    playback().timerStatus = true;
    ASSERT_TRUE(files->ShapeGenerator(false, true, QString(), 0, 0, 0, 0, false));
    EXPECT_EQ(prompter.shown.at(0).title, QStringLiteral("Open Shape File"));
    EXPECT_EQ(prompter.shown.at(0).detail, shapesFolder());
    EXPECT_EQ(path(1, 1), (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_EQ(show().currentFilePath, file);
    prompter.shown.clear();
    EXPECT_FALSE(files->ShapeGenerator(false, true, QString(), 0, 0, 0, 0, false)); // cancelled
    EXPECT_EQ(prompter.messages(), QStringList());
}

} // namespace
