// The preset file (.USF) against files built byte by byte from its tables: what generation writes,
// what the readers take from it, and what a failed or shorter save leaves.
#include "PresetRig.h"
#include "SourcePaths.h"
#include "common/SaveTrouble.h"
#include "presets/PresetFile.h"
#include <QFileInfo>

namespace
{

// The golden file: show Lounge, fixtures 1 and 2 of a type whose "color" channel is at position 3 with
// a range Blue from 40 to 49, patched at channels 10 and 30.
QByteArray loungeBlue()
{
    // Each level is the low end of the range Blue, 40, and each output channel is the patch
    // address plus the position less one: 10 + 3 - 1 = 12 and 30 + 3 - 1 = 32. The header comes
    // after the records, not before them, and its count and fixture list must agree with them.
    return eventRecord("Spot 1", 1, 40, 12, "Blue", "color") + eventRecord("Spot 2", 2, 40, 32, "Blue", "color") +
           headerRecord("Blue", 2, "1,2,", "Blue");
}

// The order matters: "color" has to stay third, since the expected channels 12 and 32 are worked
// out from that position. The ranges matter too: the golden level 40 is where Blue starts, and the
// level range test expects 0 to 9 for Red and 40 to 49 for Blue.
const std::vector<Channel> spotChannels = {
    {QStringLiteral("pan"), {}},
    {QStringLiteral("tilt"), {}},
    {QStringLiteral("color"), {{QStringLiteral("Red"), 0, 9}, {QStringLiteral("Green"), 10, 39}, {QStringLiteral("Blue"), 40, 49}}}};

using PresetFileTest = PresetRig;

TEST_F(PresetFileTest, GenerationWritesTheGoldenFile)
{
    addType(1, spotChannels);
    patch(QStringLiteral("Spot 1"), 1, 10);
    patch(QStringLiteral("Spot 2"), 1, 30);
    generate();
    const QByteArray written = readAll(palette(QStringLiteral("Color/Blue.USF")));
    const QByteArray golden = loungeBlue();
    // Two event records of 526 bytes and one header of 2,911 bytes: 2 * 526 + 2911 = 3963. It is
    // an assertion because the header offset used below, 1052, is right only for two records of
    // that size.
    ASSERT_EQ(golden.size(), 3963);
    // Compared inside EXPECT_TRUE so that a mismatch prints the two sizes instead of several
    // thousand bytes.
    EXPECT_TRUE(written == golden) << "sizes " << written.size() << " and " << golden.size();
    // The header's landmarks, as a reader finds them.
    const QByteArray header = written.mid(1052);
    EXPECT_EQ(header.mid(8, 4), QByteArray("\x00\x00\x80\x3F", 4));
    EXPECT_EQ(header.mid(16, 4), QByteArray("\x66\x9C\x2D\x46", 4));
    EXPECT_EQ(header.mid(20, 4), QByteArray("Blue"));
    // The count stands directly before the fixture list: four bytes from 148, so the list starts
    // at 152 and runs for 2,500 bytes, blank padded.
    EXPECT_EQ(header.mid(148, 4), le32(2));
    EXPECT_EQ(header.mid(152, 2500), blankPadded("1,2,", 2500));
    EXPECT_EQ(prompter.shown.size(), 0u) << prompter.lastMessage().toStdString();

    PresetFileContents back;
    ASSERT_TRUE(PresetFile::fromBytes(golden, back));
    ASSERT_EQ(back.events.size(), 2u);
    // The reader hands text fields back with their padding, as the 128-character channelName below
    // shows, so they are trimmed before comparing. Keeping the padding is also compatible with
    // writing the contents back byte for byte.
    EXPECT_EQ(back.events[1].fixtureName.trimmed(), QStringLiteral("Spot 2"));
    EXPECT_EQ(back.events[1].fixtureNumber, 2);
    EXPECT_EQ(back.events[1].value, 40);
    EXPECT_EQ(back.events[1].channel, 32);
    // The "?" stands in for a property name that was not filled, so a missing name cannot pass for
    // an empty one.
    EXPECT_EQ(back.events[1].propertyName.value_or(QStringLiteral("?")).trimmed(), QStringLiteral("Blue"));
    EXPECT_EQ(back.events[1].channelName.size(), 128);
    EXPECT_EQ(back.header.fixtureList.trimmed(), QStringLiteral("1,2,"));
    EXPECT_EQ(PresetFile::toBytes(back), golden);
}

// The worked example of the format: one fixture has the channel, the other not.
TEST_F(PresetFileTest, AFixtureWithoutTheChannelGetsNoRecord)
{
    // The show's file name decides the palette folder: Club.ACF puts the preset under
    // Palettes/Club.
    show().showFilePath = QStringLiteral("Club.ACF");
    addType(1, {{QStringLiteral("pan"), {}},
                {QStringLiteral("tilt"), {}},
                {QStringLiteral("dimmer"), {}},
                {QStringLiteral("gobo"), {}},
                {QStringLiteral("color"), {{QStringLiteral("Red"), 20, 29}}}});
    addType(2, {{QStringLiteral("dimmer"), {}}});
    patch(QStringLiteral("Spot 1"), 1, 1);
    patch(QStringLiteral("Wash 2"), 2, 6);
    // "color" is fifth in a type patched at 1, so its channel is 1 + 5 - 1 = 5. Wash 2 has no such
    // channel and is left out of the records, the count and the list alike, which gives 526 + 2911
    // = 3437 bytes.
    generate();
    const QByteArray written = readAll(dir.filePath(QStringLiteral("Palettes/Club/Color/Red.USF")));
    EXPECT_EQ(written.size(), 3437);
    EXPECT_TRUE(written == eventRecord("Spot 1", 1, 20, 5, "Red", "color") + headerRecord("Red", 1, "1,", "Red"));
}

// The fuzzers start from the golden file.
TEST(PresetFileSeed, TheUsfFuzzCorpusHoldsTheGoldenFile)
{
    const QString seed = QStringLiteral(CALVERO_FUZZ_DIR "/corpus/usf/lounge-blue.USF");
    // With the variable set, the seed is rewritten first and then compared, so that run passes if
    // the write worked; without it, a change to the golden bytes shows up here as a stale seed.
    if (qEnvironmentVariableIsSet("CALVERO_WRITE_FUZZ_SEEDS"))
        writeAll(seed, loungeBlue());
    EXPECT_TRUE(readAll(seed) == loungeBlue()) << "run once with CALVERO_WRITE_FUZZ_SEEDS=1";
}

// The number of events read is the smaller of the header's count and the whole records in front of
// the header, and a negative count gives none. For example, a count of 7 after two records gives
// 2, and a count of 2 after one and a half records gives 1. Bad counts are no error; only a file
// under 2,911 bytes is refused.
TEST(PresetFileReader, HoldsCountsToTheFileAndRefusesAFileShorterThanItsHeader)
{
    const QByteArray one = eventRecord("A", 1, 5, 7, nullptr, "red");
    const struct {
        const char *what;
        QByteArray bytes;
        bool read;
        size_t events;
    } cases[] = {
        {"nothing", QByteArray(), false, 0},
        {"a header less one byte", headerRecord("X", 0, "", "X").left(2910), false, 0},
        {"a header alone", headerRecord("X", 0, "", "X"), true, 0},
        {"a count above the records there", one + one + headerRecord("X", 7, "1,1,", "X"), true, 2},
        {"a negative count", one + headerRecord("X", -3, "1,", "X"), true, 0},
        {"a count below the records there", one + one + headerRecord("X", 1, "1,", "X"), true, 1},
        {"half a record before the header", one + one.left(300) + headerRecord("X", 2, "1,", "X"), true, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PresetFileContents contents;
        QString error;
        EXPECT_EQ(PresetFile::fromBytes(c.bytes, contents, &error), c.read);
        EXPECT_EQ(contents.events.size(), c.events);
        // The error text is filled exactly when the read is refused, so a count cut down to the
        // file goes unreported.
        EXPECT_EQ(error.isEmpty(), c.read) << error.toStdString();
    }
    // A field the writer never filled reads as nothing; one filled with an empty text as empty.
    PresetFileContents contents;
    // The first record was built with a null range name and the second with an empty one; the
    // reader has to keep the two apart.
    ASSERT_TRUE(PresetFile::fromBytes(one + eventRecord("B", 2, 0, 8, "", "red") + headerRecord("X", 2, "", "X"), contents));
    EXPECT_FALSE(contents.events[0].propertyName.has_value());
    EXPECT_EQ(contents.events[1].propertyName.value_or(QStringLiteral("?")).trimmed(), QString());
}

// The old file holds two records and the new contents one, so old and new bytes differ and a
// partly replaced file cannot be mistaken for either. The write goes through the calls handed in
// by the checker, which lets it stand in for the file operations.
TEST(PresetFileWriter, AFailedSaveLeavesTheOldPresetWhole)
{
    PresetFileContents contents;
    contents.header.presetName = QStringLiteral("Blue");
    contents.events.push_back({QStringLiteral("Spot 1"), 1, 40, 12, QStringLiteral("Blue"), QStringLiteral("color")});
    saveTrouble::checkEveryFailure({"PresetFile::write", QStringLiteral("Blue.USF"), loungeBlue(),
                                    [&](const QString &path, QString *reason, const SafeFileWriter::Calls &calls) {
                                        return PresetFile::write(path, contents, reason, calls);
                                    }});
}

// The old file is four records longer than the new one. A save that wrote over it in place without
// cutting it would leave 4 * 526 = 2,104 stale bytes at the end, and a header sought from the end
// of the file would be the old one.
TEST_F(PresetFileTest, OverwritingALongerPresetLeavesOnlyTheNewRecords)
{
    addType(1, spotChannels);
    patch(QStringLiteral("Spot 1"), 1, 10);
    library->makePalleteDirectories();
    const QString path = palette(QStringLiteral("Color/Blue.USF"));
    writeAll(path, QByteArray(5 * 526, 'x') + headerRecord("Blue", 5, "1,1,1,1,1,", "Blue"));
    library->currentTypeName = QStringLiteral("Color");
    // The name goes in as the preset's name and comes back as the path of the file written, which
    // is why it is compared with the path afterwards.
    QString name = QStringLiteral("Blue");
    const clsPalettePreset::Write w =
        library->makeCustomPresetFile(name, name, {QStringLiteral("color")}, false, true, 0);
    EXPECT_EQ(w.outcome, clsPalettePreset::Write::Written);
    EXPECT_EQ(name, path);
    EXPECT_EQ(QFileInfo(path).size(), 526 + 2911);
    EXPECT_EQ(saveTrouble::temporaries(palette(QStringLiteral("Color"))), QStringList());
}

// A preset of the present look: every fixture with the channels, at its live level; the header lists
// the selected fixtures (or all), and the range name is never filled.
TEST_F(PresetFileTest, ALivePresetTakesTheOutputAndListsTheSelection)
{
    addType(1, spotChannels);
    // "Color" is spelled with a capital here while the call asks for "color": the match ignores
    // case, and the record keeps the type's own spelling.
    addType(2, {{QStringLiteral("dimmer"), {}}, {QStringLiteral("Color"), {}}});
    patch(QStringLiteral("Spot 1"), 1, 10);
    patch(QStringLiteral("Spot 2"), 1, 30);
    patch(QStringLiteral("Par"), 2, 50);
    show().channelValues[12] = 77;
    // A level of 0 is still a level, so Spot 2 must get its record.
    show().channelValues[32] = 0;
    show().channelValues[51] = 200;
    select({2});
    library->makePalleteDirectories();
    library->currentTypeName = QStringLiteral("User");
    // Both passes expect the same three records; the flag changes just the fixture list in the
    // header. The header's count is that of the records, so it stays 3 even when the list names
    // fixture 2 alone.
    for (const bool all : {false, true}) {
        SCOPED_TRACE(all ? "every fixture" : "the selection");
        // Set anew in each pass, because the call replaces it with the file's path. Of the
        // picture's path, only the last part, look.bmp, reaches the header.
        QString name = QStringLiteral("Look");
        ASSERT_EQ(library->makeCustomPresetFile(name, QStringLiteral("C:\\Pictures\\look.bmp"), {QStringLiteral("color")},
                                                all, false, 0)
                      .outcome,
                  clsPalettePreset::Write::Written);
        EXPECT_TRUE(readAll(name) == eventRecord("Spot 1", 1, 77, 12, nullptr, "color") +
                                         eventRecord("Spot 2", 2, 0, 32, nullptr, "color") +
                                         eventRecord("Par", 3, 200, 51, nullptr, "Color") +
                                         headerRecord("Look", 3, all ? "1,2,3," : "2,", "look.bmp"));
    }
}

// The range comes from looking up the record's range name in the fixture's type, not from its
// stored level: Spot 2's record holds level 0 but yields Blue's 40 to 49. With both spots selected
// the later record decides, and the ranges are not merged into 0 to 49.
TEST_F(PresetFileTest, TheLevelRangeForTheSelectedFixturesSkipsRecordsOfNoFixture)
{
    addType(1, spotChannels);
    patch(QStringLiteral("Spot 1"), 1, 10);
    patch(QStringLiteral("Spot 2"), 1, 30);
    library->makePalleteDirectories();
    // Fixture 0 and fixture 9 are no fixtures of this show: a reader must not take them.
    writeAll(palette(QStringLiteral("Color/Mixed.USF")),
             eventRecord("Spot 1", 1, 0, 12, "Red", "color") + eventRecord("?", 0, 0, 12, "Green", "color") +
                 eventRecord("?", 9, 0, 12, "Green", "color") + eventRecord("Spot 2", 2, 0, 32, "Blue", "color") +
                 headerRecord("Mixed", 4, "1,2,", "Mixed"));
    library->currentTypeName = QStringLiteral("Color");
    // An icon 9 that is selected: only the show's own fixtures count.
    selection().resizeIcons(9);
    // Icon 9 stays selected in every case, even the one with no spot selected, so taking the
    // record of fixture 9 would give a range where none is expected.
    selection().setSelected(9, true);
    const struct {
        std::vector<int> selected;
        std::optional<std::pair<int, int>> range;
    } cases[] = {{{}, std::nullopt}, {{1}, std::pair{0, 9}}, {{1, 2}, std::pair{40, 49}}};
    for (const auto &c : cases) {
        for (int f = 1; f <= 2; ++f)
            selection().setSelected(f, std::find(c.selected.begin(), c.selected.end(), f) != c.selected.end());
        // An old path with another folder is accepted: it is reduced to the bare name, handed back
        // through the same argument, and the file is found in the current type's palette folder.
        QString name = QStringLiteral("C:\\Old\\Mixed.USF");
        QString error;
        const std::optional<clsMinMax> range = library->mouseWheelProperties(name, &error);
        EXPECT_EQ(name, QStringLiteral("Mixed"));
        EXPECT_TRUE(error.isEmpty());
        // Must be an assertion, since the comparison below reads the expected range whenever a
        // range was returned.
        ASSERT_EQ(range.has_value(), c.range.has_value()) << c.selected.size();
        if (range) {
            EXPECT_EQ(std::pair(range->min, range->MAX), *c.range);
        }
    }
    // A file too short for its header gives nothing, and says why.
    writeAll(palette(QStringLiteral("Color/Short.USF")), QByteArray(2000, ' '));
    // The file has 2,000 bytes against a header of 2,911. An empty result alone could also mean
    // that no selected fixture matched; the error text tells the two apart.
    QString name = QStringLiteral("Short");
    QString error;
    EXPECT_FALSE(library->mouseWheelProperties(name, &error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("shorter"))) << error.toStdString();
}

} // namespace
