// A removed fixture: the show's presets follow the fixture numbers, so a preset made before the
// removal still lights the same fixtures.
#include "PresetRig.h"
#include "core/ui/Main.h"
#include "presets/PresetFile.h"
#include "presets/ui/PresetsInstall.h"
#include <QFileInfo>

namespace
{

// Checks what removing a fixture from the show does to preset files on disk and to the fixture
// list text inside them. The test class patches twelve fixtures of two channels, ten channels
// apart, and builds preset files as raw bytes. Two tests write such files into palette folders,
// call removeFixture(5) and read the files back, also checking which messages the prompter
// received. The remaining test calls the list renumbering directly and needs no show.
class PresetRemoval : public PresetRig
{
protected:
    std::unique_ptr<Main> main;

    void SetUp() override
    {
        PresetRig::SetUp();
        main = std::make_unique<Main>(*console);
        installPresets(*console, *main);
        addType(1, {{QStringLiteral("dimmer"), {}}, {QStringLiteral("color"), {}}});
        for (int k = 1; k <= 12; ++k)
            patch(QStringLiteral("Par %1").arg(k), 1, (k - 1) * 10 + 1);
        library->makePalleteDirectories();
    }
    void TearDown() override
    {
        // Main was built on the console, so it goes before the base class tears down the rig.
        main.reset();
        PresetRig::TearDown();
    }
    // The colour channel of each fixture, its number in each record.
    static QByteArray colourOf(std::initializer_list<int> fixtures, const char *list)
    {
        // Event records come first and the header last. Fixture 6, for example, gets value 106 on
        // channel (6 - 1) * 10 + 2 = 52. The caller must pass a list text naming the same
        // fixtures, since nothing here derives one from the other.
        QByteArray bytes;
        for (int k : fixtures)
            bytes += eventRecord(QStringLiteral("Par %1").arg(k).toLatin1().constData(), k, 100 + k, (k - 1) * 10 + 2,
                                 "Amber", "color");
        return bytes + headerRecord("Amber", int32_t(fixtures.size()), list, "Amber");
    }
};

TEST_F(PresetRemoval, TheRemovedFixtureLeavesEveryNumberedFolderAndTheOthersMoveDown)
{
    // Fixture 2 lies below the removed number and keeps it, 5 goes, and 6 and 11 become 5 and 10.
    const QByteArray before = colourOf({2, 5, 6, 11}, "2,5,6,11,");
    const QStringList visited = {"Position", "Color", "Gobo", "Beam", "Shutter", "Function", "Rotation", "Speed", "Misc3", "Misc4"};
    // Presets in these folders must come through byte for byte, old numbers included.
    const QStringList left = {"User", "Misc1", "Misc2", "Misc5"};
    for (const QString &folder : visited + left)
        writeAll(palette(folder + QStringLiteral("/Amber.USF")), before);

    ASSERT_TRUE(show().removeFixture(5));

    for (const QString &folder : left)
        EXPECT_TRUE(readAll(palette(folder + QStringLiteral("/Amber.USF"))) == before) << folder.toStdString();
    for (const QString &folder : visited) {
        SCOPED_TRACE(folder.toStdString());
        const QByteArray after = readAll(palette(folder + QStringLiteral("/Amber.USF")));
        // Four event records went in and three remain: the record of fixture 5 is cut out, not
        // blanked, so the file shrinks by 526 bytes.
        ASSERT_EQ(after.size(), 3 * 526 + 2911);
        PresetFileContents contents;
        ASSERT_TRUE(PresetFile::fromBytes(after, contents));
        EXPECT_EQ(contents.header.fixtureList.trimmed(), QStringLiteral("2,5,10,"));
        std::vector<int> numbers;
        for (const PresetFileEvent &e : contents.events) {
            numbers.push_back(e.fixtureNumber);
            // Each record's channel is still its fixture's colour channel: the same fixture as before.
            EXPECT_EQ(e.channel, show().fixtureStartChannel[size_t(e.fixtureNumber)] + 1) << e.fixtureNumber;
        }
        EXPECT_EQ(numbers, (std::vector<int>{2, 5, 10}));
    }
    EXPECT_EQ(prompter.shown.size(), 0u) << prompter.lastMessage().toStdString();
}

// Items are compared as whole numbers: removing 1 from "1,11," drops the 1 and turns 11 into 10.
// Duplicates are all treated alike, numbers above the count before the removal stay, and
// surrounding blanks are dropped.
TEST(PresetFixtureList, RemovedNumbersGoAndHigherOnesMoveDownAsWholeItems)
{
    const struct {
        const char *list;
        int removed, countBefore;
        const char *expected;
    } rows[] = {
        {"1,3,4,12,", 3, 9, "1,3,12,"}, // 12 is no fixture of a show of 9
        {"3,3,7,7,", 3, 9, "6,6,"},
        {"1,11,", 1, 12, "10,"},
        {" 2,5,6,11, ", 5, 12, "2,5,10,"},
        {"4,", 5, 12, "4,"},
        {"", 5, 12, ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(PresetFile::fixtureListWithout(QLatin1String(row.list), row.removed, row.countBefore),
                  QLatin1String(row.expected))
            << row.list;
}

// The unreadable A.USF gives one message and leaves B.USF beside it untouched, yet the removal
// succeeds and the Gobo folder is still processed.
TEST_F(PresetRemoval, AFileThatIsNoPresetIsToldAndEndsItsFolderOnly)
{
    const QByteArray before = colourOf({6}, "6,");
    writeAll(palette(QStringLiteral("Color/A.USF")), QByteArray(100, 'x'));
    writeAll(palette(QStringLiteral("Color/B.USF")), before);
    // An empty file is passed over without a message and does not stop its folder: C.USF after it
    // is renumbered from 6 to 5.
    writeAll(palette(QStringLiteral("Gobo/Empty.USF")), QByteArray());
    writeAll(palette(QStringLiteral("Gobo/C.USF")), before);

    ASSERT_TRUE(show().removeFixture(5));

    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.shown.front().text.endsWith(palette(QStringLiteral("Color/A.USF"))))
        << prompter.shown.front().text.toStdString();
    EXPECT_TRUE(readAll(palette(QStringLiteral("Color/B.USF"))) == before);
    EXPECT_EQ(QFileInfo(palette(QStringLiteral("Gobo/Empty.USF"))).size(), 0);
    PresetFileContents contents;
    ASSERT_TRUE(PresetFile::read(palette(QStringLiteral("Gobo/C.USF")), contents));
    EXPECT_EQ(contents.events.at(0).fixtureNumber, 5);
    EXPECT_EQ(contents.header.fixtureList.trimmed(), QStringLiteral("5,"));
}

} // namespace
