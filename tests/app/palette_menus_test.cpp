// The palette's pop-up menus, Groups and LIVE! tabs and button arrangement in the running program:
// presets deleted to the trash, saved again and made into a sequence button, the palettes generated
// again, groups made from the selection, live mode and its playbacks, the empty window's menus.
#include "PalettePresetsRig.h"
#include "core/UserModeLock.h"
#include "core/ui/MainMenus.h"
#include "core/ui/frmWorkingDialog.h"
#include "palette/ui/PaletteGroupTab.h"
#include "palette/ui/PaletteLiveTab.h"
#include "palette/ui/PalettePanelMenus.h"
#include "palette/ui/PaletteTabBar.h"
#include "palette/ui/PaletteWheelRow.h"
#include "palette/ui/PresetArrangement.h"
#include "presets/clsPalettePreset.h"
#include "presets/ui/frmAddPreset.h"
#include "programming/ui/sequenceProperties.h"
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QLineEdit>
#include <QDirIterator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include "platform/Twips.h"

using namespace palette_startup;

namespace
{
// Runs the palette's menu commands against a real show folder and a private trash, then judges
// them by the files left on disk, the prompts shown and the state of the palette. Answers to
// prompts are queued before a command is triggered, because the command asks while it runs.
class PaletteMenus : public PalettePresets
{
protected:
    // QTemporaryDir deletes its folder when the fixture object dies, after TearDown. GoogleTest
    // builds a new fixture for each test, so the trash starts empty each time and exact
    // comparisons with trashed() hold.
    QTemporaryDir trashHome;
    QByteArray oldDataHome;

    void SetUp() override
    {
        // The desktop trash of a scratch home: nothing of the test reaches the user's own.
        oldDataHome = qgetenv("XDG_DATA_HOME");
        // Comes before the base SetUp so that whatever is started there already finds the scratch
        // location.
        qputenv("XDG_DATA_HOME", trashHome.path().toLocal8Bit());
        PalettePresets::SetUp();
    }
    void TearDown() override
    {
        // The base is torn down while the variable still names the scratch home, so that anything
        // done on the way out stays in there too.
        PalettePresets::TearDown();
        // qgetenv gives a null array for a variable that was not set. Such a variable has to be
        // removed again, since putting back the null value would leave it defined but empty.
        oldDataHome.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", oldDataHome);
    }
    PalettePanelMenus &menus() const { return palette().panelMenus(); }
    // Finds a menu entry by its name, so that a test can trigger the command directly without
    // first opening the menu that holds it.
    QAction *item(const char *name) const { return menus().action(QLatin1String(name)); }
    // The desktop trash keeps the deleted files themselves under Trash/files, below the data home.
    // The result is bare file names, and it is an empty list as long as nothing has created that
    // folder.
    QStringList trashed() const
    {
        return QDir(trashHome.path() + QStringLiteral("/Trash/files")).entryList(QDir::Files);
    }
    // Every file under the show's palette folder, with its size.
    QStringList paletteListing() const
    {
        QStringList files;
        QDirIterator it(paletteFile({}), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            // The size stands in for the content: a file rewritten with another length makes two
            // listings differ, as does one added or removed.
            files << it.filePath() + QLatin1Char(' ') + QString::number(it.fileInfo().size());
        }
        // QDirIterator promises no order, so two listings of the same folder could differ without
        // the sort and the comparison with an earlier one would fail.
        files.sort();
        return files;
    }
    // Selects the fixtures first and then opens the Color tab. Presets that a test wants to find
    // there with shown() are written to disk before this call.
    void showColorTab()
    {
        selectPars();
        palette().show();
        palette().cmdColor_Click();
    }
};

// Walks through the three answers to one question on the same folder. Cancel must leave the
// listing identical, No must add generated files beside the two hand-made ones, and Yes must
// remove the hand-made ones and still leave generated files behind.
TEST_F(PaletteMenus, RegenerateCancelTouchesNothingNoKeepsHandMadePresetsYesDeletesThemFirst)
{
    writeParPreset(QStringLiteral("Color"), QStringLiteral("Hand Made"), 1, "red");
    writeParPreset(QStringLiteral("User"), QStringLiteral("Mine"), 1, "red");
    // Taken after the two presets are written, so that it includes them and any later difference
    // comes from the command.
    const QStringList before = paletteListing();
    // A preset tab's right press offers the preset menu.
    palette().show();
    PopupCloser popups;
    QTest::mouseClick(palette().tabBar().tab(frmPalettes::cmdGobo), Qt::RightButton);
    ASSERT_EQ(popups.opened, QStringList{QStringLiteral("clkPresetMenu")});
    EXPECT_EQ(popups.lastCaptions,
              (QStringList{QStringLiteral("Add Preset on Current Palette From CURRENT Look"),
                           QStringLiteral("Re-Generate Palette Presets from Current Fixture Profile Information"),
                           QStringLiteral("Re-Create all assigned Sequences With updated Palete Preset information"),
                           QStringLiteral("Show Preset Data List")}));
    QAction *regenerate = item("clkCreatePalettesFiles");
    ASSERT_NE(regenerate, nullptr);

    prompter.answers = {Prompter::Answer::Cancel};
    regenerate->trigger();
    EXPECT_EQ(prompter.lastMessage(), PalettePanelMenus::RegenerateQuestion);
    EXPECT_EQ(prompter.shown.back().buttons, Prompter::Buttons::YesNoCancel);
    EXPECT_EQ(paletteListing(), before);

    prompter.answers = {Prompter::Answer::No};
    // A second menu entry that leads to the same regeneration; the answer queued above is the one
    // it receives.
    item("clkRegenPresets")->trigger();
    EXPECT_TRUE(QFile::exists(paletteFile(QStringLiteral("Color/Hand Made.USF"))));
    EXPECT_TRUE(QFile::exists(paletteFile(QStringLiteral("User/Mine.USF"))));
    const QStringList generated = paletteListing();
    EXPECT_GT(generated.size(), before.size()) << "the generated presets were written";
    // The dialog object outlives the run, so its being hidden, not its absence, shows that the
    // work is over.
    ASSERT_NE(menus().workingDialog(), nullptr);
    EXPECT_TRUE(menus().workingDialog()->isHidden());

    prompter.answers = {Prompter::Answer::Yes};
    regenerate->trigger();
    EXPECT_FALSE(QFile::exists(paletteFile(QStringLiteral("Color/Hand Made.USF"))));
    EXPECT_FALSE(QFile::exists(paletteFile(QStringLiteral("User/Mine.USF"))));
    // Shows the order of the work: had the deletion come after the generation, the new files would
    // be gone as well and the listing would be empty.
    EXPECT_FALSE(paletteListing().isEmpty());
    EXPECT_TRUE(palette().isTabActive(frmPalettes::cmdColor));
}

// Uses two presets so that the test can tell the deletion of the pressed one from a deletion of
// the whole tab. The question is answered No first, which must leave the file in place.
TEST_F(PaletteMenus, DeletePresetGoesToTheTrashAfterAskingAndTheLockDisablesBothDeletes)
{
    writeParPreset(QStringLiteral("Color"), QStringLiteral("Doomed"), 1, "red");
    writeParPreset(QStringLiteral("Color"), QStringLiteral("Kept"), 1, "red");
    showColorTab();
    const int doomed = shown(QStringLiteral("Doomed"));
    // shown() gives a button's index on the tab, or 0 when no button carries that name, so 0 here
    // would mean that the preset file was not picked up.
    ASSERT_NE(doomed, 0);
    PopupCloser popups;
    // The right press (2) opens the menu and also settles which preset the delete command below
    // acts on. Tests that skip the press set pressedButtonIndex themselves.
    panel().imgProperty_MouseDown(doomed, 2, 0);
    ASSERT_EQ(popups.opened, QStringList{QStringLiteral("clkPresetMenuButton")});
    EXPECT_EQ(popups.lastCaptions.first(), QStringLiteral("Delete Preset"));

    prompter.answers = {Prompter::Answer::No};
    item("clkDeletePreset")->trigger();
    EXPECT_TRUE(QFile::exists(paletteFile(QStringLiteral("Color/Doomed.USF"))));

    prompter.answers = {Prompter::Answer::Yes};
    item("clkDeletePreset")->trigger();
    EXPECT_FALSE(QFile::exists(paletteFile(QStringLiteral("Color/Doomed.USF"))));
    // A file missing from the palette folder could equally have been erased; finding it here
    // proves that it was moved.
    EXPECT_EQ(trashed(), QStringList{QStringLiteral("Doomed.USF")}) << "recoverable from the trash";
    EXPECT_EQ(shown(QStringLiteral("Doomed")), 0);
    EXPECT_NE(shown(QStringLiteral("Kept")), 0);

    // The argument is the enabled state: false greys the two delete entries out, true makes them
    // available again.
    UserModeLock::of(*console).disableSaveMenu(false);
    EXPECT_FALSE(item("clkDeletePreset")->isEnabled());
    EXPECT_FALSE(item("clkDeleteGroup")->isEnabled());
    UserModeLock::of(*console).disableSaveMenu(true);
    EXPECT_TRUE(item("clkDeletePreset")->isEnabled());
}

// Drives one dialog through three openings: saving an existing preset again, adding one from
// Position and adding one from Speed. Because it is the same object each time, each opening must
// set its mode afresh.
TEST_F(PaletteMenus, ReSaveTicksTheStoredChannelAndAddPresetFromPositionOpensInPanAndTiltMode)
{
    writeParPreset(QStringLiteral("Color"), QStringLiteral("Red Only"), 1, "red");
    showColorTab();
    // Stands in for the right press that would otherwise name the preset to be saved again.
    palette().state().pressedButtonIndex = shown(QStringLiteral("Red Only"));
    item("clkPresetCurrentLook")->trigger();
    auto *dialog = main->findChild<frmAddPreset *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->txtPresetName->text(), QStringLiteral("Red Only"));
    EXPECT_EQ(dialog->cmdCreatePreset->text(), QStringLiteral("Save Changes"));
    QStringList ticked;
    for (size_t i = 1; i < dialog->chkPreset.size(); ++i)
        if (dialog->chkPreset[i]->isChecked())
            ticked << dialog->chkPreset[i]->text();
    // Comparing the whole list also rules out extra ticks: the preset holds just its red channel,
    // so one box and no other may be on.
    EXPECT_EQ(ticked, QStringList{QStringLiteral("red")});

    palette().openTab(frmPalettes::cmdPosition);
    item("clkAddPreset")->trigger();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->panAndTiltMode);
    // The palette has moved to the User tab by now, so the dialog must have kept the tab that the
    // command was given on, or the preset would be saved in the wrong folder.
    EXPECT_EQ(dialog->myPalleteToSave, QStringLiteral("Position"));
    EXPECT_EQ(palette().myPaletteCls().currentTypeName, QStringLiteral("Position"));
    EXPECT_TRUE(palette().isTabActive(frmPalettes::cmdUser)) << "the faders set the look";

    QAction *dataList = item("clkShowPresetDataList");
    dataList->trigger();
    EXPECT_TRUE(palette().state().showDataList);
    EXPECT_TRUE(dataList->isChecked());
    // The entry is a toggle. The state and the tick are checked after both triggers, since they
    // could drift apart if just one of them were flipped.
    dataList->trigger();
    EXPECT_FALSE(palette().state().showDataList);
    EXPECT_FALSE(dataList->isChecked());

    palette().openTab(frmPalettes::cmdSpeed);
    palette().clkAddPreset_Click();
    // Pan and tilt mode was on from the Position opening above; it must not carry over to another
    // tab.
    EXPECT_FALSE(dialog->panAndTiltMode);
    EXPECT_TRUE(dialog->otherMode.isEmpty());
}

// A preset made in the add-preset dialog shows at once: the palette, left on the Faders tab while the
// look was set, opens the preset's tab again with its button on it.
TEST_F(PaletteMenus, APresetMadeInTheAddPresetDialogShowsOnItsTab)
{
    showColorTab();
    palette().clkAddPreset_Click();
    auto *dialog = main->findChild<frmAddPreset *>();
    ASSERT_TRUE(dialog && dialog->isVisible());
    // The starting point for the check after saving: the palette must leave this tab and return to
    // Color by itself.
    ASSERT_TRUE(palette().isTabActive(frmPalettes::cmdUser));
    dialog->txtPresetName->setText(QStringLiteral("Fresh Red"));
    dialog->checkPresetChkIfFound(QStringLiteral("red"));
    dialog->cmdCreatePreset_Click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(palette().isTabActive(frmPalettes::cmdColor));
    EXPECT_GT(shown(QStringLiteral("Fresh Red")), 0);
    EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.lastMessage().toStdString();
}

// Editing a preset's representation (or saving it again) must not change what the preset sets nor,
// unless the operator picks another, how its button looks: the dialog starts from what the file holds.
TEST_F(PaletteMenus, EditingARepresentationAndSavingKeepsThePresetsChannelsAndItsLook)
{
    struct Case {
        const char *command;
        QString visual;
    };
    // Covers a representation that is a number and one that is plain text with a slash in it, and
    // both commands that open the dialog on an existing preset.
    for (const Case &c : {Case{"clkChangePresetrepresetation", QStringLiteral("255")},
                          Case{"clkChangePresetrepresetation", QStringLiteral("a/b")},
                          Case{"clkPresetCurrentLook", QStringLiteral("255")}}) {
        // The same assertions run for each case, so a failure message needs the command and the
        // text to tell which one broke.
        SCOPED_TRACE((QLatin1String(c.command) + QLatin1Char(' ') + c.visual).toStdString());
        // Writes the file anew in each round, so that what the previous round saved cannot make
        // this one pass.
        writeParPreset(QStringLiteral("Color"), QStringLiteral("Red Only"), 1, "red", c.visual);
        showColorTab();
        palette().state().pressedButtonIndex = shown(QStringLiteral("Red Only"));
        ASSERT_GT(palette().state().pressedButtonIndex, 0);
        item(c.command)->trigger();
        auto *dialog = main->findChild<frmAddPreset *>();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        QStringList ticked;
        for (size_t i = 1; i < dialog->chkPreset.size(); ++i)
            if (dialog->chkPreset[i]->isChecked())
                ticked << dialog->chkPreset[i]->text();
        EXPECT_EQ(ticked, QStringList{QStringLiteral("red")});
        EXPECT_EQ(dialog->txtDisplayRepresentation->text(), c.visual);

        // Saved without touching a field: whatever ends up in the file comes from what the dialog
        // loaded.
        dialog->cmdCreatePreset_Click();
        EXPECT_FALSE(dialog->isVisible());
        PresetFileContents saved;
        ASSERT_TRUE(PresetFile::read(paletteFile(QStringLiteral("Color/Red Only.USF")), saved));
        EXPECT_EQ(saved.header.visualDescription.trimmed(), c.visual);
        // Without this check the loop below would pass on a preset that lost all its events.
        ASSERT_FALSE(saved.events.empty());
        for (const PresetFileEvent &e : saved.events)
            EXPECT_EQ(e.channelName.trimmed(), QStringLiteral("red"));
    }
}

// Runs the command twice. The first time playback 1 is empty and marked as saved, so the step is
// recorded without a question; the second time that step is unsaved, so the question comes and No
// must change nothing.
TEST_F(PaletteMenus, CreateButtonFromThisPresetRecordsIntoPlaybackOneAndAsksBeforeEmptyingUnsavedSteps)
{
    addParRange(3, QStringLiteral("Deep Blue"), 180, 199);
    writeParPreset(QStringLiteral("Color"), QStringLiteral("Deep Blue"), 3, "blue");
    showColorTab();
    palette().state().pressedButtonIndex = shown(QStringLiteral("Deep Blue"));
    // Gives playback 6 steps of its own and remembers how many, to show later that the recording
    // went to playback 1 and not to the playback that was current.
    manager().commands().pressRecord(6, true);
    Playback &six = *manager().registry().findPlayback(6);
    const int sixSteps = six.giveMeMaxStep();
    manager().commands().clearSequenceInChaser(1);
    show().sequenceChanged = false;
    show().currentPlayback = 6;

    item("clkCreateButtonFromPreset")->trigger();
    EXPECT_EQ(show().currentPlayback, 1);
    EXPECT_EQ(manager().queries().getMaxSteps(1), 1);
    EXPECT_EQ(six.giveMeMaxStep(), sixSteps);
    // The preset names the range 180 to 199 on channel 3, and its first value is the one that goes
    // out.
    EXPECT_EQ(show().channelValues[3], 180);
    auto *properties = main->findChild<sequenceProperties *>();
    ASSERT_NE(properties, nullptr);
    EXPECT_TRUE(properties->isVisible());
    properties->hide();

    // Playback 1 now holds a step not saved: No leaves everything as it is.
    ASSERT_TRUE(show().sequenceChanged);
    // The first run left playback 1 current. Going back to 6 makes a switch visible; otherwise the
    // check after No would hold whatever the command did.
    show().currentPlayback = 6;
    prompter.answers = {Prompter::Answer::No};
    item("clkCreateButtonFromPreset")->trigger();
    EXPECT_EQ(prompter.lastMessage(), PalettePanelMenus::UnsavedPlayback1);
    EXPECT_EQ(show().currentPlayback, 6);
    EXPECT_EQ(manager().queries().getMaxSteps(1), 1);
}

TEST_F(PaletteMenus, TheGroupsTabMakesAGroupOfTheSelectionAndSelectsItByItsButton)
{
    selectPars();
    palette().show();
    palette().cmdGroups_Click();
    const int before = panel().count();
    prompter.inputs = {QStringLiteral("Pars")};
    panel().Image1_MouseDown(0, 1, 0); // the create-new button
    ASSERT_EQ(panel().count(), before + 1);
    // Buttons count from 0 and the new group is appended, so its index is the count less one: with
    // 4 buttons before, there are 5 now and the group is number 4.
    const int pars = panel().count() - 1;
    EXPECT_EQ(panel().imgProperty(pars)->text(), QStringLiteral("Pars"));
    EXPECT_TRUE(palette().isTabActive(frmPalettes::cmdGroups));

    // Empties the selection the group was made from, so that fixtures 1 and 2 can be selected
    // below just because the button was pressed.
    console->fixtureSelection().clearSelection();
    panel().imgProperty_MouseDown(pars, 1, 0);
    EXPECT_TRUE(console->fixtureSelection().isSelected(1));
    EXPECT_TRUE(console->fixtureSelection().isSelected(2));
    EXPECT_EQ(panel().shapeHighLight(pars)->borderColor(), PaletteGroups::Yellow);

    // Renamed from its button's menu: the button and the main window's Groups menu take the new name.
    const auto groupsMenu = [this] {
        QStringList names;
        for (QAction *a : main->popupMenu(MainMenus::Groups)->actions())
            names << a->text();
        return names;
    };
    const qsizetype named = groupsMenu().count(QStringLiteral("Pars")); // the demo show has a "Pars" too
    ASSERT_GE(named, 1);
    palette().state().pressedButtonIndex = pars;
    prompter.inputs = {QStringLiteral("Front Pars")};
    item("clkRenameGroup")->trigger();
    EXPECT_EQ(panel().imgProperty(pars)->text(), QStringLiteral("Front Pars"));
    EXPECT_TRUE(groupsMenu().contains(QStringLiteral("Front Pars"))) << groupsMenu().join(QLatin1Char('|')).toStdString();
    // Exactly one entry may lose the name. With two groups called "Pars" before the rename, one
    // must remain, so a rename that went by name alone would fail here.
    EXPECT_EQ(groupsMenu().count(QStringLiteral("Pars")), named - 1);
}

// Follows live mode round: the switch on the LIVE! tab turns it on, a preset pressed on the Color
// tab then lands in a playback other than 1, the LIVE! tab shows a button for that playback, and
// pressing the button clears it and makes playback 1 current again.
TEST_F(PaletteMenus, LiveModePutsPresetsIntoLivePlaybacksThatTheLiveTabClears)
{
    writeParPreset(QStringLiteral("Color"), QStringLiteral("Hot Red"), 1, "red");
    manager().commands().pressRecord(1, true); // a playback with steps: live changes get playbacks of their own
    palette().show();
    palette().cmdMisc4_Click();
    QLabel &switchButton = *panel().Image1(0);
    EXPECT_EQ(switchButton.property("picture").toString(), PaletteLiveTab::LiveOffPicture);
    EXPECT_EQ(switchButton.toolTip(), PaletteLiveTab::Tooltip);
    EXPECT_EQ(panel().count(), 1) << "no live playback yet";

    panel().imgProperty_MouseDown(0, 1, 0);
    EXPECT_TRUE(palette().state().liveMode);
    EXPECT_EQ(switchButton.property("picture").toString(), PaletteLiveTab::LiveOnPicture);

    showColorTab();
    panel().imgProperty_MouseDown(shown(QStringLiteral("Hot Red")), 1, 0);
    const int live = show().currentPlayback;
    EXPECT_NE(live, 1);
    palette().cmdMisc4_Click();
    ASSERT_EQ(panel().count(), 2);
    EXPECT_EQ(panel().imgProperty(1)->text(), QStringLiteral("Hot Red"));
    EXPECT_EQ(panel().buttonPlace(1).left, panel().buttonPlace(0).left + 750 + 150);

    panel().imgProperty_MouseDown(1, 2, 0); // any button clears
    EXPECT_EQ(show().currentPlayback, 1);
    // Two outcomes count as cleared: the playback is no longer in the registry, or it is still
    // there but not visible.
    EXPECT_FALSE(manager().registry().findPlayback(live) && manager().registry().findPlayback(live)->isVisible());
    EXPECT_EQ(panel().count(), 1);
    EXPECT_TRUE(palette().isTabActive(frmPalettes::cmdMisc4));
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();

    // The same switch turns the mode off again, so the test ends in the mode it began in.
    panel().imgProperty_MouseDown(0, 1, 0);
    EXPECT_FALSE(palette().state().liveMode);
}

TEST_F(PaletteMenus, TheEmptyWindowsClicksOpenTheFixtureListAndTheGroupsMenus)
{
    palette().show();
    palette().cmdColor_Click();
    PresetArrangement &arrangement = palette().arrangement();
    PopupCloser popups;
    // Nine tenths of the way down lies inside the lowest fifth, which begins at 0.8 of the height;
    // the press at 0.5 below lies outside it.
    const double low = palette().heightTwips() * 0.9;
    arrangement.Form_MouseDown(1, 0, 500, palette().heightTwips() * 0.5);
    EXPECT_TRUE(popups.opened.isEmpty()) << "the top four fifths open nothing";
    // A press on a control of the lowest fifth is the control's, even when it passes it on.
    QWidget *wheel = palette().wheelRow().oneWheel(0);
    const QPoint foot(5, wheel->height() - 3);
    // Makes sure that the point is in the lowest fifth at all. Higher up no menu would open
    // anyway, and the checks that follow would prove nothing.
    ASSERT_GT(Twips::fromPixels(wheel->y() + foot.y()), palette().heightTwips() * 0.8);
    QTest::mousePress(wheel, Qt::LeftButton, {}, foot);
    QTest::mouseRelease(wheel, Qt::LeftButton, {}, foot);
    QTest::mousePress(wheel, Qt::RightButton, {}, foot);
    EXPECT_TRUE(popups.opened.isEmpty());
    arrangement.Form_MouseDown(1, 0, 500, low);
    ASSERT_EQ(popups.opened, QStringList{QStringLiteral("clkFixtureList")});
    ASSERT_EQ(popups.lastCaptions.size(), show().fixtureCount);
    // The menu counts from 0 and the show's fixtures from 1, so entry 2 belongs to fixture 3. The
    // entry triggered below is the same one.
    EXPECT_EQ(popups.lastCaptions[2], show().fixtureName[3]);

    // Selects another fixture first, to show that the menu entry replaces the selection and does
    // not add to it.
    console->fixtureSelection().setSelected(1, true);
    menus().menu(QStringLiteral("clkFixtureList"))->actions()[2]->trigger();
    for (int f = 1; f <= show().fixtureCount; ++f)
        EXPECT_EQ(console->fixtureSelection().isSelected(f), f == 3) << f;

    QSignalSpy groupsMenu(&console->fixtureSelection(), &FixtureSelection::groupMenuRequested);
    arrangement.Form_MouseDown(2, 0, 500, 500);
    EXPECT_EQ(groupsMenu.count(), 1);
    // On this tab neither click may open anything, so both counts must stay at the 1 they reached
    // before.
    palette().cmdMisc4_Click();
    arrangement.Form_MouseDown(2, 0, 500, 500);
    arrangement.Form_MouseDown(1, 0, 500, low);
    EXPECT_EQ(groupsMenu.count(), 1);
    EXPECT_EQ(popups.opened.count(QStringLiteral("clkFixtureList")), 1) << "not on the LIVE! tab";
}

// Presses on the page itself, where no control takes them, reach the window's own clicks: a left
// press on the wheel row's background, in the lowest fifth, opens the fixture-list menu, a right one
// on the bare panel the main window's "Groups" menu.
TEST_F(PaletteMenus, PressesOnTheBarePageOpenTheFixtureListAndTheGroupsMenus)
{
    palette().show();
    palette().cmdGobo_Click();
    QWidget &page = *palette().page();
    // Scans the page from a share of its height downwards, in steps of 2 pixels, and gives the
    // first point whose child widget is the one asked for, or (-1, -1) if there is none. A null
    // widget asks for bare page. With a height of 500 and a share of 0.8 the scan starts at row
    // 401.
    const auto find = [&page](const QWidget *under, double fromShare) {
        for (int y = int(page.height() * fromShare) + 1; y < page.height(); y += 2)
            for (int x = 2; x < page.width(); x += 2)
                if (page.childAt(x, y) == under)
                    return QPoint(x, y);
        return QPoint(-1, -1);
    };
    PopupCloser popups;
    QSignalSpy groupsMenu(&console->fixtureSelection(), &FixtureSelection::groupMenuRequested);
    const QPoint background = find(palette().wheelRow().wheelBackground(), 0.8);
    ASSERT_GE(background.x(), 0) << "no wheel row's background in the lowest fifth";
    ASSERT_GT(Twips::fromPixels(background.y()), palette().heightTwips() * 0.8);
    QTest::mousePress(&page, Qt::LeftButton, {}, background);
    QTest::mouseRelease(&page, Qt::LeftButton, {}, background);
    EXPECT_EQ(popups.opened, QStringList{QStringLiteral("clkFixtureList")});

    const QPoint bare = find(nullptr, 0.4);
    ASSERT_GE(bare.x(), 0) << "no bare page";
    // The scan starts at 0.4 but runs on to the bottom, so it could end up in the lowest fifth;
    // this keeps the right press above it.
    ASSERT_LT(Twips::fromPixels(bare.y()), palette().heightTwips() * 0.8);
    QTest::mousePress(&page, Qt::RightButton, {}, bare);
    EXPECT_EQ(groupsMenu.count(), 1);
    EXPECT_EQ(popups.opened.count(QStringLiteral("clkFixtureList")), 1);
}

TEST_F(PaletteMenus, DeleteVideoPresetTrashesTheMediaAndDeletesItsThumbnail)
{
    ASSERT_TRUE(QDir().mkpath(paletteFile(QStringLiteral("Misc3/VideoThumbnails"))));
    // clip has a thumbnail with the same base name, other has none, which gives the two cases
    // below.
    for (const char *file : {"Misc3/clip.mp4", "Misc3/VideoThumbnails/clip.bmp", "Misc3/other.mp4"}) {
        QFile f(paletteFile(QLatin1String(file)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    palette().show();
    palette().cmdMisc3_Click();
    // This command goes by the path of the pressed file, not by pressedButtonIndex, so the path is
    // set directly.
    palette().state().pressedPresetFile = paletteFile(QStringLiteral("Misc3/clip.mp4"));
    prompter.answers = {Prompter::Answer::Yes};
    item("clkDeleteVideoPreset")->trigger();
    EXPECT_FALSE(QFile::exists(paletteFile(QStringLiteral("Misc3/clip.mp4"))));
    EXPECT_FALSE(QFile::exists(paletteFile(QStringLiteral("Misc3/VideoThumbnails/clip.bmp"))));
    EXPECT_EQ(trashed(), QStringList{QStringLiteral("clip.mp4")}) << "the thumbnail is not kept";
    EXPECT_TRUE(palette().isTabActive(frmPalettes::cmdMisc3));

    // Without a thumbnail only the media file goes.
    palette().state().pressedPresetFile = paletteFile(QStringLiteral("Misc3/other.mp4"));
    prompter.answers = {Prompter::Answer::Yes};
    item("clkDeleteVideoPreset")->trigger();
    EXPECT_FALSE(QFile::exists(paletteFile(QStringLiteral("Misc3/other.mp4"))));
}
} // namespace
