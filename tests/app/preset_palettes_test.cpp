// The palettes of the running program: a patch generates them from the fixture types, a new show
// starts from no presets, and a removed fixture takes the show's presets along.
#include "StartupRig.h"
#include "core/FixtureSelection.h"
#include "core/ui/DialogConfirm.h"
#include "patch/ui/NewWhat.h"
#include "presets/PresetFile.h"
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace
{

// Runs the console on the shipped data and checks what its commands do to the preset files on
// disk. Each test queues the prompter's reply before the step that asks for it, triggers a menu
// entry, and compares the files under the show's palette folder with the show's state in memory.
// Because the rig's start-up has loaded the Demo show, fixture numbers and counts in the tests are
// those of that show.
class PresetPalettes : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        startWithShippedData();
    }
    // The path may name a folder or a file. Inside this method the parameter hides the rig's
    // `show()`.
    QString palette(const QString &show, const QString &relative) const
    {
        return root + QStringLiteral("/Palettes/") + show + QLatin1Char('/') + relative;
    }
    // Matches the displayed text exactly and gives nullptr when no entry has it, so callers assert
    // before triggering.
    QAction *entry(const QString &menu, const QString &text) const
    {
        for (QAction *a : main->menuNamed(menu)->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }
    // Uses EXPECT because a gtest ASSERT can't return from a function with a result. After a
    // failed read the contents still come back, so callers check the events before indexing them.
    PresetFileContents presetAt(const QString &path) const
    {
        PresetFileContents contents;
        QString error;
        EXPECT_TRUE(PresetFile::read(path, contents, &error)) << path.toStdString() << ": " << error.toStdString();
        return contents;
    }
};

TEST_F(PresetPalettes, APatchGeneratesThePalettesOfEveryFixtureType)
{
    prompter.files.push_back(root + QStringLiteral("/Fixtures/Stagecraft/Scanner 6ch.FIX"));
    QAction *load = entry(QStringLiteral("Patch"), QStringLiteral("Load / Patch New Fixture"));
    ASSERT_NE(load, nullptr);
    load->trigger();
    auto *window = main->findChild<NewWhat *>();
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->newOKbutton, Qt::LeftButton);
    ASSERT_EQ(show().fixtureCount, 9);
    // The demo's eight fixtures make the new one number 9. Its channels are counted from here: the
    // third is start + 2, the fourth start + 3.
    const int start = show().fixtureStartChannel[9];
    for (const QString &text : prompter.messages())
        EXPECT_FALSE(text.startsWith(QStringLiteral("Error Updating Palette Files"))) << text.toStdString();

    for (const char *folder : {"Color", "Gobo", "Shutter", "Beam", "Function", "Rotation", "Speed", "Position",
                               "User", "Misc1", "Misc2", "Misc3", "Misc4", "Misc5"})
        EXPECT_TRUE(QFileInfo(palette(QStringLiteral("Demo"), QLatin1String(folder))).isDir()) << folder;
    // The scanner's colour wheel: "255" is 10 to 19 on its third channel.
    const PresetFileContents red = presetAt(palette(QStringLiteral("Demo"), QStringLiteral("Color/255.USF")));
    // `back()` on an empty list is undefined, so the test must stop here.
    ASSERT_FALSE(red.events.empty());
    const PresetFileEvent &scanner = red.events.back();
    EXPECT_EQ(scanner.fixtureNumber, 9);
    EXPECT_EQ(scanner.channel, start + 2);
    // The lowest level of the range 10 to 19 is the one stored.
    EXPECT_EQ(scanner.value, 10);
    // The leading comma makes 9 a whole entry with another fixture before it: "1,9," passes, "19,"
    // does not.
    EXPECT_TRUE(red.header.fixtureList.trimmed().endsWith(QStringLiteral(",9,"))) << red.header.fixtureList.toStdString();
    const PresetFileContents dots = presetAt(palette(QStringLiteral("Demo"), QStringLiteral("Gobo/dots.USF")));
    ASSERT_FALSE(dots.events.empty());
    EXPECT_EQ(dots.events.back().channel, start + 3);
    EXPECT_TRUE(QFileInfo::exists(palette(QStringLiteral("Demo"), QStringLiteral("Shutter/open.USF"))));
}

TEST_F(PresetPalettes, ANewShowStartsWithoutTheOldPresets)
{
    // Planted under the new show's name before that show exists, as a leftover from an earlier
    // one.
    const QString mine = palette(QStringLiteral("Fresh"), QStringLiteral("User/Mine.USF"));
    writeAll(mine, PresetFile::toBytes({}));
    QAction *fileNew = entry(QStringLiteral("File"), QStringLiteral("New"));
    ASSERT_NE(fileNew, nullptr);
    fileNew->trigger();
    auto *confirm = main->findChild<DialogConfirm *>();
    ASSERT_NE(confirm, nullptr);
    // The file name must be queued before OK is clicked, as that click leads to the save.
    prompter.files.push_back(root + QStringLiteral("/Configurations/Fresh.ACF"));
    confirm->OKButton_Click();
    ASSERT_EQ(show().showName, QStringLiteral("Fresh"));
    EXPECT_FALSE(QFileInfo::exists(mine));
    EXPECT_TRUE(QFileInfo(palette(QStringLiteral("Fresh"), QStringLiteral("Misc5"))).isDir());
}

// The removed fixture is number 1, which the preset doesn't use. Its heads still move down one, 5
// to 4 and 6 to 5, so the stored numbers must follow.
TEST_F(PresetPalettes, RemovingAFixtureTakesTheShowsPresetsAlong)
{
    // A position preset of the two heads, made while they were fixtures 5 and 6.
    const QString look = palette(QStringLiteral("Demo"), QStringLiteral("Position/Look.USF"));
    PresetFileContents contents;
    contents.header.presetName = QStringLiteral("Look");
    contents.header.fixtureList = QStringLiteral("5,6,");
    for (int f : {5, 6})
        contents.events.push_back({show().fixtureName[size_t(f)], f, 128, show().fixtureStartChannel[size_t(f)],
                                   std::nullopt, QStringLiteral("pan")});
    writeAll(look, PresetFile::toBytes(contents));

    console->fixtureSelection().setSelected(1, true);
    prompter.answers = {Prompter::Answer::Yes};
    QAction *remove = main->menuCommand(QStringLiteral("removefixture"));
    ASSERT_NE(remove, nullptr);
    remove->trigger();
    ASSERT_EQ(show().fixtureCount, 7);

    const PresetFileContents after = presetAt(look);
    EXPECT_EQ(after.header.fixtureList.trimmed(), QStringLiteral("4,5,"));
    ASSERT_EQ(after.events.size(), 2u);
    // Compared with the start channels as they stand after the removal: an event now numbered 4
    // must hold fixture 4's current start channel.
    for (const PresetFileEvent &e : after.events)
        EXPECT_EQ(e.channel, show().fixtureStartChannel[size_t(e.fixtureNumber)]) << e.fixtureNumber;
}

} // namespace
