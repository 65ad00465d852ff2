// The palettes generated from a show's fixture types: their files and names, the Shutter records,
// what a missing folder or a failed save does, and the folders of a show.
#include "PresetRig.h"
#include "common/SaveTrouble.h"
#include <QDirIterator>
#include <QFileInfo>

namespace
{

// Each test builds its show in a fresh temporary directory, runs the generation and compares whole
// files byte by byte. The prompter records every message, so an empty list of shown messages means
// that the run met no error it had to tell.
class PaletteGeneration : public PresetRig
{
protected:
    // Spot 1 at channel 1, Wash 2 at 10 (a shutter without named ranges), Strobe 3 at 20.
    void patchThree()
    {
        // A record's channel is the fixture's start plus the channel's position less one. Spot 1
        // starts at 1, so its color is channel 1, its shutter 2 and its gobo 3; Wash 2 starts at
        // 10, so its color is channel 11.
        addType(1, {{QStringLiteral("color"), {{QStringLiteral("CTO 2.9K"), 0, 9}, {QStringLiteral("Blue"), 10, 19}}},
                    {QStringLiteral("shutter"), {{QStringLiteral("Closed"), 0, 7}, {QStringLiteral("Half/Full"), 8, 15}}},
                    {QStringLiteral("gobo"), {{QStringLiteral("gobo4.bmp"), 20, 29}}}});
        addType(2, {{QStringLiteral("shutter"), {}}, {QStringLiteral("color"), {{QStringLiteral("Blue"), 30, 39}}}});
        // This type has no channel called shutter: its strobe rate takes the shutter role, which
        // is how Strobe 3 gets into the Shutter files.
        addType(3, {{QStringLiteral("strobe rate"), {{QStringLiteral("Fast"), 0, 255}}}});
        patch(QStringLiteral("Spot 1"), 1, 1);
        patch(QStringLiteral("Wash 2"), 2, 10);
        patch(QStringLiteral("Strobe 3"), 3, 20);
    }
    // Gives the first message only, and an empty string when there was none, so a comparison fails
    // cleanly instead of reading the front of an empty list.
    QString shownText() const { return prompter.shown.empty() ? QString() : prompter.shown.front().text; }
};

TEST_F(PaletteGeneration, FilesAreNamedAfterTheRangesAndHoldEveryFixtureWithTheRange)
{
    patchThree();
    generate();
    EXPECT_EQ(prompter.shown.size(), 0u) << prompter.lastMessage().toStdString();
    // A name's last dot starts what the file name drops.
    EXPECT_TRUE(readAll(palette(QStringLiteral("Color/CTO 2.USF"))) ==
                eventRecord("Spot 1", 1, 0, 1, "CTO 2.9K", "color") + headerRecord("CTO 2", 1, "1,", "CTO 2"));
    // A record's value is the low end of that fixture's own range: Blue is 10 on Spot 1 and 30 on
    // Wash 2. Records follow the order of the fixtures, and the header counts and lists both.
    EXPECT_TRUE(readAll(palette(QStringLiteral("Color/Blue.USF"))) ==
                eventRecord("Spot 1", 1, 10, 1, "Blue", "color") + eventRecord("Wash 2", 2, 30, 11, "Blue", "color") +
                    headerRecord("Blue", 2, "1,2,", "Blue"));
    // A gobo's button keeps the picture's whole name.
    EXPECT_TRUE(readAll(palette(QStringLiteral("Gobo/gobo4.USF"))) ==
                eventRecord("Spot 1", 1, 20, 3, "gobo4.bmp", "gobo") + headerRecord("gobo4", 1, "1,", "gobo4.bmp"));
    // Shutter: the slash stays in the header; another named range closes the shutter; a shutter without
    // named ranges has no record.
    EXPECT_TRUE(readAll(palette(QStringLiteral("Shutter/Half+Full.USF"))) ==
                eventRecord("Spot 1", 1, 8, 2, "Half/Full", "shutter") +
                    eventRecord("Strobe 3", 3, 0, 20, "none", "strobe rate") + headerRecord("Half/Full", 2, "1,", "Half/Full"));
    // Shutter files are written last, yet the current category is back at Color when the run ends.
    EXPECT_EQ(library->currentTypeName, QStringLiteral("Color"));
    // The last file written stays named for the next run.
    EXPECT_EQ(show().currentFilePath, palette(QStringLiteral("Shutter/Fast.USF")));

    // The add-preset dialog finds the Shutter preset's channels by the same name.
    library->currentTypeName = QStringLiteral("Shutter");
    // The name is passed by reference and comes back in its file-safe form, so it must be a
    // variable and is checked again after the call.
    QString name = QStringLiteral("Half/Full");
    QStringList channels;
    ASSERT_TRUE(library->returnCheckBoxCollection(name, channels));
    EXPECT_EQ(name, QStringLiteral("Half+Full"));
    // Channel names come back with the blank padding of the record's 128-byte field, not trimmed.
    // The strobe rate is among them because Strobe 3 has a closing record in this preset.
    EXPECT_EQ(channels, (QStringList{QStringLiteral("shutter").leftJustified(128), QStringLiteral("strobe rate").leftJustified(128)}));
}

// A range whose name holds a character a file name cannot ("Red/Blue") names its file by the
// file-safe form, and the preset of that file still finds the range it was made from.
TEST_F(PaletteGeneration, ARangeNamedWithASlashGetsItsPreset)
{
    addType(1, {{QStringLiteral("color"), {{QStringLiteral("Red/Blue"), 50, 59}, {QStringLiteral("Amber"), 60, 69}}},
                {QStringLiteral("rotating gobo"), {{QStringLiteral("Slow: left"), 5, 9}}}});
    patch(QStringLiteral("Spot 1"), 1, 1);
    generate();
    EXPECT_EQ(prompter.shown.size(), 0u) << prompter.lastMessage().toStdString();
    // The record keeps the range's real name, which is what leads back to the range, while both
    // header names take the file-safe form. Shutter headers differ: they keep the slash.
    EXPECT_TRUE(readAll(palette(QStringLiteral("Color/Red+Blue.USF"))) ==
                eventRecord("Spot 1", 1, 50, 1, "Red/Blue", "color") + headerRecord("Red+Blue", 1, "1,", "Red+Blue"));
    // A colon becomes a semicolon, as a slash becomes a plus sign. The rotating gobo is the second
    // channel of the fixture at 1, hence channel 2.
    EXPECT_TRUE(readAll(palette(QStringLiteral("Rotation/Slow; left.USF"))) ==
                eventRecord("Spot 1", 1, 5, 2, "Slow: left", "rotating gobo") +
                    headerRecord("Slow; left", 1, "1,", "Slow; left"));
}

// A profile need not list its ranges from low to high, and its ranges may overlap: each generated
// preset names the range it was made from, so applying it sets that range and no other.
TEST_F(PaletteGeneration, EachPresetNamesItsOwnRangeWhateverTheOrderOfTheRanges)
{
    // The ranges run from high to low on purpose: a search that assumed rising values could settle
    // on a neighbour of the range it was asked for.
    addType(1, {{QStringLiteral("color"),
                 {{QStringLiteral("Rainbow"), 128, 255}, {QStringLiteral("Blue"), 30, 39}, {QStringLiteral("Red"), 20, 29}}}});
    patch(QStringLiteral("Spot 1"), 1, 1);
    generate();
    EXPECT_EQ(prompter.shown.size(), 0u) << prompter.lastMessage().toStdString();
    const struct {
        const char *name;
        int from;
    } rows[] = {{"Rainbow", 128}, {"Blue", 30}, {"Red", 20}};
    // The preset is applied to selected fixtures, so Spot 1 has to be selected before the loop.
    select({1});
    for (const auto &row : rows) {
        EXPECT_TRUE(readAll(palette(QStringLiteral("Color/%1.USF").arg(QLatin1String(row.name)))) ==
                    eventRecord("Spot 1", 1, row.from, 1, row.name, "color") + headerRecord(row.name, 1, "1,", row.name))
            << row.name;
        library->currentTypeName = QStringLiteral("Color");
        library->executePreset(QLatin1String(row.name), -1, false);
        // Channel 1 is Spot 1's color. The three rows expect different values, so a level left
        // over from the row before cannot pass for the right one.
        EXPECT_EQ(show().channelValues[1], row.from) << row.name;
    }
}

// Names that differ only in letter case are one palette: a Shutter preset opens every shutter with a
// range of its name, however a profile writes it, and closes none of them.
TEST_F(PaletteGeneration, AShutterPresetFindsItsNameInAnyLetterCase)
{
    addType(1, {{QStringLiteral("shutter"), {{QStringLiteral("Closed"), 0, 7}, {QStringLiteral("Open"), 8, 15}}}});
    // The same two names in capitals and with other limits, so the test can tell whether each
    // fixture gets its own range or a copy of the first one's.
    addType(2, {{QStringLiteral("shutter"), {{QStringLiteral("CLOSED"), 0, 19}, {QStringLiteral("OPEN"), 20, 29}}}});
    patch(QStringLiteral("Spot 1"), 1, 1);
    patch(QStringLiteral("Wash 2"), 2, 2);
    generate();
    EXPECT_EQ(prompter.shown.size(), 0u) << prompter.lastMessage().toStdString();
    // The file and its header take the spelling met first, Open, while each record keeps the
    // spelling of its own profile. Both fixtures are listed, so neither was written as a closed
    // shutter.
    EXPECT_TRUE(readAll(palette(QStringLiteral("Shutter/Open.USF"))) ==
                eventRecord("Spot 1", 1, 8, 1, "Open", "shutter") + eventRecord("Wash 2", 2, 20, 2, "OPEN", "shutter") +
                    headerRecord("Open", 2, "1,2,", "Open"));
    select({1, 2});
    library->currentTypeName = QStringLiteral("Shutter");
    library->executePreset(QStringLiteral("Open"), -1, false);
    // Each shutter goes to the start of its own open range, 8 and 20. Had a name been missed
    // because of its case, that shutter would have been closed instead.
    EXPECT_EQ(show().channelValues[1], 8);
    EXPECT_EQ(show().channelValues[2], 20);
}

TEST_F(PaletteGeneration, ANameNoPatchedFixtureCarriesLeavesNoEmptyFile)
{
    addType(1, {{QStringLiteral("shutter"), {}}, {QStringLiteral("color"), {{QStringLiteral("Blue"), 30, 39}}}});
    // No fixture is patched onto this type, but names are collected from the show's types, so
    // Magenta, Blackout and Narrow still reach the file step and find no fixture there.
    addType(2, {{QStringLiteral("color"), {{QStringLiteral("Magenta"), 0, 9}}},
                {QStringLiteral("shutter"), {{QStringLiteral("Blackout"), 0, 9}}},
                {QStringLiteral("iris"), {{QStringLiteral("Narrow"), 0, 9}}}});
    patch(QStringLiteral("Wash 1"), 1, 1);
    // An old preset of a name that sets nothing now goes too.
    library->makePalleteDirectories();
    // A header with a count of 0 and no records stands for the leftover preset. Narrow is still a
    // collected name, so the run comes to this very file.
    writeAll(palette(QStringLiteral("Beam/Narrow.USF")), headerRecord("Narrow", 0, "", "Narrow"));
    generate();
    EXPECT_EQ(files(QStringLiteral("Color")), QStringList{QStringLiteral("Blue.USF")});
    EXPECT_EQ(files(QStringLiteral("Beam")), QStringList());
    // Looks through all the folders of the show, so a zero-length file left in a category not
    // named above is caught too.
    QDirIterator all(palette(QString()), QDir::Files, QDirIterator::Subdirectories);
    while (all.hasNext())
        EXPECT_GT(QFileInfo(all.next()).size(), 0) << all.filePath().toStdString();
    // Shutter files carry their header whatever they hold.
    EXPECT_TRUE(readAll(palette(QStringLiteral("Shutter/Blackout.USF"))) == headerRecord("Blackout", 0, "", "Blackout"));
}

TEST_F(PaletteGeneration, OnlyTheLastGeneratedFileOfThisShowIsDeletedBeforeARun)
{
    patchThree();
    library->makePalleteDirectories();
    // This lies in a category folder that is generated, but under another show's name, so only the
    // show's name can save it.
    const QString other = dir.filePath(QStringLiteral("Palettes/Other/Color/Old.USF"));
    const struct {
        QString path;
        bool kept;
    } cases[] = {{palette(QStringLiteral("User/Mine.USF")), true},
                 {palette(QStringLiteral("Position/Mine.USF")), true},
                 {other, true},
                 {palette(QStringLiteral("Speed/Old.USF")), false}};
    // A run leaves the path of its own last file behind, so the path is set again for each case.
    // Speed/Old.USF can only vanish by that deletion and is not written anew, as no patched type
    // has a speed range.
    for (const auto &c : cases) {
        writeAll(c.path, headerRecord("Mine", 0, "", "Mine"));
        show().currentFilePath = c.path;
        library->addPropertiesToCollection();
        library->createPaletteFiles();
        EXPECT_EQ(QFileInfo::exists(c.path), c.kept) << c.path.toStdString();
    }
}

TEST_F(PaletteGeneration, AMissingFolderAsksOnceAndYesMakesTheFoldersAndStartsAgain)
{
    patchThree();
    // The folders are deliberately not made here, so the very first file, Color/CTO 2.USF, cannot
    // be written and its path ends the question.
    library->addPropertiesToCollection();
    const QString question = QStringLiteral("Error Updating Palette Files, Most common Cause is a bad fixture profile: "
                                            "Would you like to try again? error:Path not found file: ") +
                             palette(QStringLiteral("Color/CTO 2.USF"));
    prompter.answers = {Prompter::Answer::No};
    library->createPaletteFiles();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(shownText(), question);
    EXPECT_EQ(prompter.shown.front().buttons, Prompter::Buttons::YesNo);
    // Answering No leaves the disk as it was: not even the show's palette folder is made.
    EXPECT_FALSE(QFileInfo::exists(palette(QString())));
    EXPECT_EQ(library->currentTypeName, QStringLiteral("Color"));

    // The earlier question is cleared so that the count and the first message below belong to the
    // second run alone.
    prompter.shown.clear();
    prompter.answers = {Prompter::Answer::Yes};
    library->createPaletteFiles();
    // One question for the whole run: after Yes the folders exist, so the fresh start does not
    // fail again at the next file.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(shownText(), question);
    EXPECT_TRUE(QFileInfo::exists(palette(QStringLiteral("Color/Blue.USF"))));
    EXPECT_TRUE(QFileInfo::exists(palette(QStringLiteral("Shutter/Half+Full.USF"))));
    // No generated palette goes into Misc5, so its presence shows that the whole folder tree was
    // made and not just the folders needed.
    EXPECT_TRUE(QFileInfo(palette(QStringLiteral("Misc5"))).isDir());
}

TEST_F(PaletteGeneration, AFailedSaveIsToldAndEndsTheRun)
{
    patchThree();
    library->makePalleteDirectories();
    // A directory standing where Blue.USF should go makes that one save fail although its parent
    // folder exists. This is the case that folder creation cannot cure, unlike the missing path
    // above.
    ASSERT_TRUE(QDir().mkpath(palette(QStringLiteral("Color/Blue.USF"))));
    library->addPropertiesToCollection();
    library->createPaletteFiles();
    ASSERT_EQ(prompter.shown.size(), 1u);
    const QString text = shownText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Error Updating Palette Files, Most common Cause is a bad fixture profile:")));
    // Without a remedy to offer, the message asks nothing and has only an Ok button.
    EXPECT_FALSE(text.contains(QStringLiteral("try again")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(" file: ") + palette(QStringLiteral("Color/Blue.USF")))) << text.toStdString();
    EXPECT_EQ(prompter.shown.front().buttons, Prompter::Buttons::Ok);
    // Files saved before the failure stay. CTO 2 comes before Blue and is there; Gobo comes after
    // Color and was never reached.
    EXPECT_TRUE(QFileInfo::exists(palette(QStringLiteral("Color/CTO 2.USF"))));
    EXPECT_FALSE(QFileInfo::exists(palette(QStringLiteral("Gobo/gobo4.USF"))));
    EXPECT_EQ(saveTrouble::temporaries(palette(QStringLiteral("Color"))), QStringList());
}

TEST_F(PaletteGeneration, TheFolderTreeIsMadeAndEmptiedButTheVideoMediaStay)
{
    const QStringList tree = {"Beam", "Color", "Function", "Gobo", "Misc1", "Misc2", "Misc3",
                              "Misc4", "Misc5", "Position", "Rotation", "Shutter", "Speed", "User"};
    // With no show file there is no show name to build the folders from, and making and deleting
    // must together leave no Palettes folder.
    show().showFilePath.clear();
    library->makePalleteDirectories();
    library->deletePalleteDirectories();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Palettes"))));

    // A path with backslashes must still yield the show name Lounge on every platform. Only the
    // name is taken from it: the palettes stay below the console's own directory.
    show().showFilePath = QStringLiteral("C:\\Shows\\Lounge.ACF");
    library->makePalleteDirectories();
    EXPECT_EQ(QDir(palette(QString())).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name), tree);
    for (const QString &folder : tree)
        writeAll(palette(folder + QStringLiteral("/Mine.USF")), "x");
    writeAll(palette(QStringLiteral("Misc3/VideoThumbnails/clip.bmp")), "x");
    library->deletePalleteDirectories();
    // Misc3 keeps its own files as well as its subfolder. The listing does not descend into
    // subfolders, so the thumbnail is checked separately.
    for (const QString &folder : tree)
        EXPECT_EQ(files(folder), folder == QLatin1String("Misc3") ? QStringList{QStringLiteral("Mine.USF")} : QStringList())
            << folder.toStdString();
    EXPECT_TRUE(QFileInfo::exists(palette(QStringLiteral("Misc3/VideoThumbnails/clip.bmp"))));
}

TEST(PaletteCategories, NamesMapToTheirFoldersAndColoursToTheirText)
{
    QTemporaryDir dir;
    Console console(dir.path());
    clsPalettePreset p(console);
    const struct {
        const char *name;
        const char *folder;
    } rows[] = {{"Color", "\\Color\\"},   {"Video", "\\Misc3\\"},         {"Misc3", "\\Misc3\\"},
                {"color", ""},            {"ShapeShortcuts", "\\Shapes\\"}, {"RGBProfiles", "\\RGB\\"},
                {"Speed", "\\Speed\\"},   {"Groups", ""}};
    // Names are matched with their case: Color has a folder, color has none. The current category
    // is set to the given name even when the folder comes back empty.
    for (const auto &row : rows) {
        EXPECT_EQ(p.setFilenameToLoadPresets(QLatin1String(row.name)), QLatin1String(row.folder)) << row.name;
        EXPECT_EQ(p.currentTypeName, QLatin1String(row.name));
    }
    // Red is the lowest byte, then green, then blue: 255 + 128 * 256 + 64 * 65536 = 4227327.
    // Without the blue part it is 33023.
    EXPECT_EQ(clsPalettePreset::colortorgb(4227327), QStringLiteral("255,128,64"));
    EXPECT_EQ(clsPalettePreset::colortorgb(33023), QStringLiteral("255,128,0"));
    // A negative number is not split into parts but comes back as its own text.
    EXPECT_EQ(clsPalettePreset::colortorgb(-1), QStringLiteral("-1"));
    EXPECT_EQ(clsPalettePreset::rgbtocolor(255, 128, 64), 4227327);
    EXPECT_EQ(clsPalettePreset::rgbtocolor(255, 128, 0), 33023);
}

} // namespace
