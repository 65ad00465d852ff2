// The preset panel of the palette window, offscreen: which presets of a category folder show for the
// selection and how, damaged files passed by, the flow and stored places, the tab bar, renamed tabs.
#include "PaletteWindowRig.h"
#include "core/MidiLamps.h"
#include "core/ShowHooks.h"
#include "palette/ui/PaletteTabBar.h"
#include "palette/ui/PaletteWheelRow.h"
#include "palette/ui/PaletteWing.h"
#include "triggers/ControlWingPorts.h"
#include <QScrollBar>

using namespace palette_test;

namespace
{
// The tests here drive the real palette window offscreen. Each one that needs presets writes small
// .USF files into a category folder of the scratch show, selects fixtures, opens a tab and then
// finds buttons by preset name with shown(). That lookup gives the button's index in the panel, or
// 0 when no preset of that name is up, because index 0 is the create-new button. Buttons are
// rebuilt by refreshButtons(), so the tests look an index up again after calling it. Messages and
// typed answers go through the scripted prompter, whose answers must be queued before the click
// that asks.
class PresetPanelWindow : public PaletteWindowRig
{
};

// With fixtures 4 and 7 selected, a preset shows only if its list holds both: "4,7,9," passes,
// "4," lacks 7 and "1,2," has neither. The presets that pass differ in their visual text, so one
// panel covers swatch, picture, icon and plain text.
TEST_F(PresetPanelWindow, OnlyPresetsThatFitTheSelectionShowEachInItsLook)
{
    // Only this preset gets an entry in the last argument; its "gobo" is what the channel name and
    // the printed text are checked against further down.
    write(QStringLiteral("Gobo"), QStringLiteral("A.USF"), presetBytes(QStringLiteral("Wide"), QStringLiteral("4,7,9,"), QStringLiteral("65535"), {{4, 10, 40, "gobo"}}));
    write(QStringLiteral("Gobo"), QStringLiteral("B.USF"), presetBytes(QStringLiteral("Four"), QStringLiteral("4,"), QStringLiteral("Open"), {}));
    write(QStringLiteral("Gobo"), QStringLiteral("C.USF"), presetBytes(QStringLiteral("Pair"), QStringLiteral("1,2,"), QStringLiteral("Open"), {}));
    write(QStringLiteral("Gobo"), QStringLiteral("D.USF"), presetBytes(QStringLiteral("Star"), QStringLiteral("4,7,"), QStringLiteral("star.bmp"), {}));
    write(QStringLiteral("Gobo"), QStringLiteral("E.USF"), presetBytes(QStringLiteral("Icon"), QStringLiteral("4,7,"), QStringLiteral("star.ico"), {}));
    write(QStringLiteral("Gobo"), QStringLiteral("F.USF"), presetBytes(QStringLiteral("Open"), QStringLiteral("4,7,"), QStringLiteral("Open"), {}));
    // The selection comes before the tab opens, so the buttons are built for these two fixtures.
    select({4, 7});
    window->openTab(frmPalettes::cmdGobo);

    EXPECT_NE(shown(QStringLiteral("Wide")), 0);
    EXPECT_EQ(shown(QStringLiteral("Four")), 0);
    EXPECT_EQ(shown(QStringLiteral("Pair")), 0);
    const int wide = shown(QStringLiteral("Wide"));
    // The number is read as blue, green, red from the high byte down: 65535 is 0x00FFFF, so blue
    // 0, green 255 and red 255 make yellow. The text colour is the same, which leaves no readable
    // caption on the swatch.
    EXPECT_EQ(back(wide), BgrColour::toColor(65535)) << "a yellow swatch";
    EXPECT_EQ(fore(wide), BgrColour::toColor(65535));
    EXPECT_EQ(window->state().presetChannelName[size_t(wide)], QStringLiteral("gobo"));

    // Without the picture: the name as text; the icon a white box.
    const int star = shown(QStringLiteral("Star"));
    ASSERT_NE(star, 0);
    // No images folder exists yet, so the button falls back to imgProperty with the file name as
    // its text while Image1 stays hidden. Exactly one of the two is visible in either case.
    EXPECT_FALSE(panel().imgProperty(star)->isHidden());
    EXPECT_TRUE(panel().Image1(star)->isHidden());
    EXPECT_EQ(panel().imgProperty(star)->text(), QStringLiteral("star.bmp"));
    const int icon = shown(QStringLiteral("Icon"));
    EXPECT_EQ(back(icon), QColor(Qt::white));
    EXPECT_EQ(fore(icon), QColor(Qt::white));
    const int open = shown(QStringLiteral("Open"));
    EXPECT_EQ(back(open), QColor(Qt::black));
    EXPECT_EQ(fore(open), QColor(Qt::white));

    // With the picture in the images folder the button shows it.
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/images")));
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(dir.path() + QStringLiteral("/images/star.bmp")));
    // The picture has to be on disk before this call, since the rebuild is what swaps the text
    // button for the image.
    window->refreshButtons();
    const int pictured = shown(QStringLiteral("Star"));
    EXPECT_FALSE(panel().Image1(pictured)->isHidden());
    EXPECT_TRUE(panel().imgProperty(pictured)->isHidden());

    // The channel name is printed under the button that has one.
    bool printed = false;
    for (const PaletteTextOverlay::Item &item : panel().printedText().items())
        printed = printed || item.text == QStringLiteral("gobo");
    EXPECT_TRUE(printed);
}

TEST_F(PresetPanelWindow, EmptyAndCutOffFilesArePassedByAndThePresetsAfterThemShow)
{
    // A holds no bytes and is deleted by the load; B has 200 bytes that form no preset and must
    // stay on disk. C comes after both in name order, so it shows only if the load carries on past
    // them.
    write(QStringLiteral("Color"), QStringLiteral("A.USF"), {});
    write(QStringLiteral("Color"), QStringLiteral("B.USF"), QByteArray(200, 'x'));
    write(QStringLiteral("Color"), QStringLiteral("C.USF"), presetBytes(QStringLiteral("After"), QStringLiteral("1,"), QStringLiteral("Open"), {}));
    select({1});
    window->cmdColor_Click();
    EXPECT_FALSE(QFile::exists(folder(QStringLiteral("Color")) + QStringLiteral("/A.USF")));
    EXPECT_TRUE(QFile::exists(folder(QStringLiteral("Color")) + QStringLiteral("/B.USF")));
    EXPECT_NE(shown(QStringLiteral("After")), 0);
    // Passing a file by must not leave the window disabled or put up a message.
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

// A file passed by (empty, cut off, or gone since the folder was listed) is no button: the wing's
// numbers, its preset keys and its highlight all count the buttons shown, and only those.
TEST_F(PresetPanelWindow, TheWingCountsOnlyTheButtonsShownPastFilesPassedBy)
{
    // Stands in for the show's top bar and reports programming mode for the length of this test.
    struct ProgrammingTopBar : ShowTopBarHooks {
        bool programingMode() const override { return true; }
    } topBar;
    // Declared after topBar, the registration is destroyed before the object it was given.
    const HookRegistration programming = console->hooks().install<ShowTopBarHooks>(topBar);
    console->midiLamps().setBrionneControlWing(true);
    write(QStringLiteral("Color"), QStringLiteral("A.USF"), {});
    write(QStringLiteral("Color"), QStringLiteral("B.USF"), QByteArray(200, 'x'));
    write(QStringLiteral("Color"), QStringLiteral("C.USF"), presetBytes(QStringLiteral("After"), QStringLiteral("1,"), QStringLiteral("Open"), {}));
    write(QStringLiteral("Color"), QStringLiteral("D.USF"), presetBytes(QStringLiteral("Next"), QStringLiteral("1,"), QStringLiteral("Open"), {}));
    select({1});
    window->cmdColor_Click();
    const int after = shown(QStringLiteral("After")), next = shown(QStringLiteral("Next"));
    ASSERT_NE(after, 0);
    ASSERT_NE(next, 0);

    PaletteWing &wing = *window->findChild<PaletteWing *>();
    // The loop starts at 1 to leave out the create-new button. The comparison works both ways: the
    // two presets must be framed, and an index belonging to neither must not be.
    for (int i = 1; i < panel().count(); ++i)
        EXPECT_EQ(wing.framed(i), i == after || i == next) << i;
    // With nothing highlighted yet, the first step lands on the first preset; stepping back from
    // there goes round to the last.
    wing.moveNextHighLight();
    EXPECT_EQ(wing.getHighlightedPreset(), after);
    wing.movePreviousHighLight();
    EXPECT_EQ(wing.getHighlightedPreset(), next) << "wraps to the last button shown";

    // Key 0 presses the button numbered 1, key 1 the one numbered 2; key 2 has no button.
    WingPalettePort &port = console->hooks().get<WingPalettePort>();
    // Keys count from 0 while preset buttons count from 1. Velocity 100 is a press and velocity 0
    // the release, and the port must report both as handled.
    for (const auto &[key, target] : {std::pair{0, after}, std::pair{1, next}}) {
        // Cleared before every press, so an index left by the previous key cannot satisfy the
        // check.
        window->state().pressedButtonIndex = 0;
        EXPECT_TRUE(port.recieveMidiNote(1, key, 100)) << key;
        EXPECT_EQ(window->state().pressedButtonIndex, target) << key;
        EXPECT_TRUE(port.recieveMidiNote(1, key, 0)) << key;
    }
    window->state().pressedButtonIndex = 0;
    // Two presets leave only keys 0 and 1 in use, so the port declines key 2 and no button index
    // is recorded.
    EXPECT_FALSE(port.recieveMidiNote(1, 2, 100));
    EXPECT_EQ(window->state().pressedButtonIndex, 0);
}

TEST_F(PresetPanelWindow, ButtonsFlowInRowsOrStandWhereTheOperatorPutThem)
{
    // The file names are padded to two digits to keep P10 last in name order; unpadded it would
    // sort before P2. The preset names inside the files are not padded.
    for (int i = 1; i <= 10; ++i)
        write(QStringLiteral("Color"), QStringLiteral("P%1.USF").arg(i, 2, 10, QLatin1Char('0')),
              presetBytes(QStringLiteral("P%1").arg(i), QStringLiteral("1,"), QStringLiteral("Open"), {}));
    // Only x is written, and as 0, so this section gives no usable place and P10 must flow like
    // the others.
    IniFile::write(folder(QStringLiteral("Color")) + QStringLiteral("/presetPageSetting.ini"), QStringLiteral("P10"),
                   QStringLiteral("x"), QStringLiteral("0"));
    select({1});
    window->cmdColor_Click();
    // On the Color tab the first preset stands at Left 200 a row under the create-new button.
    const int first = shown(QStringLiteral("P1"));
    EXPECT_EQ(left(first), 200);
    EXPECT_EQ(top(first), 1065 + 1050);
    EXPECT_EQ(left(shown(QStringLiteral("P2"))), 200 + 750 + 150);
    // Each step is 750 wide plus a gap of 150, so the ninth stands at 200 + 8 * 900 = 7400.
    EXPECT_EQ(left(shown(QStringLiteral("P9"))), 7400);
    // The tenth would start at 8300, past 9000 - 1050: the next row. Its stored x of 0 is no place.
    EXPECT_EQ(left(shown(QStringLiteral("P10"))), 200);
    EXPECT_EQ(top(shown(QStringLiteral("P10"))), 1065 + 2 * 1050);
    // The frame of a flowed button starts 25 twips to its left, 200 - 25 = 175. A button at a
    // stored place has its frame 30 twips out instead, as the last checks of this test show.
    EXPECT_EQ(panel().framePlace(first).left, 175);
    EXPECT_EQ(panel().imgProperty(first)->x(), Twips::toPixels(200));

    // The section is the preset's name, P2, not its file name, P02. The key x holds the Top and y
    // the Left, so 2160 is expected back as the top and 720 as the left.
    IniFile::write(folder(QStringLiteral("Color")) + QStringLiteral("/presetPageSetting.ini"), QStringLiteral("P2"),
                   QStringLiteral("x"), QStringLiteral("2160"));
    IniFile::write(folder(QStringLiteral("Color")) + QStringLiteral("/presetPageSetting.ini"), QStringLiteral("P2"),
                   QStringLiteral("y"), QStringLiteral("720"));
    window->refreshButtons();
    const int moved = shown(QStringLiteral("P2"));
    EXPECT_EQ(top(moved), 2160);
    EXPECT_EQ(left(moved), 720);
    EXPECT_EQ(panel().framePlace(moved).top, 2130);
    EXPECT_EQ(panel().framePlace(moved).left, 690);
}

// A category of many presets on a narrow window runs far below the panel: the bar reaches its last
// row (past 32767 twips, further than a 16-bit position goes) and brings every button back.
TEST_F(PresetPanelWindow, ALongPanelScrollsToItsLastButtonAndBack)
{
    for (int i = 1; i <= 99; ++i) {
        const QString name = QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0'));
        write(QStringLiteral("Color"), name + QStringLiteral(".USF"), presetBytes(name, QStringLiteral("1,"), QStringLiteral("Open"), {}));
    }
    select({1});
    // At this width a row holds two buttons: the second starts at 1100, and a third at 2000 would
    // pass 2500 - 1050 = 1450. The 99 presets therefore take 50 rows of 1050 twips, about 52500 in
    // all.
    window->setSizeTwips(2500, 9000);
    window->cmdColor_Click();
    QScrollBar &bar = *window->VScroll1();
    ASSERT_TRUE(bar.isVisible());
    ASSERT_GT(bar.maximum(), 32767);
    const int first = shown(QStringLiteral("P01")), last = shown(QStringLiteral("P99"));
    const QRect firstAtTop = panel().imgProperty(first)->geometry();

    // The visible part of the panel, in pixels, runs from the bottom of the second tab row to the
    // top of the wheel row's background.
    const int panelTop = Twips::toPixels(PaletteTabBar::SecondRowTop + PaletteTabBar::TabHeight);
    const int panelBottom = window->wheelRow().wheelBackground()->y();
    // The bar goes down in two moves, so an error carried from one position to the next would show
    // in the last row.
    bar.setValue(bar.maximum() / 2);
    bar.setValue(bar.maximum());
    const QRect lastShown = panel().imgProperty(last)->geometry();
    EXPECT_GT(lastShown.top(), panelTop);
    EXPECT_LE(lastShown.bottom(), panelBottom);
    bar.setValue(0);
    // The geometry must match to the pixel, so scrolling there and back may not leave any rounding
    // behind.
    EXPECT_EQ(panel().imgProperty(first)->geometry(), firstAtTop);
}

TEST_F(PresetPanelWindow, TheTabBarWidensWithTheWindowAndHiddenItRebuildsNothing)
{
    window->setSizeTwips(13000, 9000);
    for (int t = 0; t < frmPalettes::TabCount; ++t) {
        const ButtonPlus &tab = *window->tabBar().tab(frmPalettes::Tab(t));
        // The tabs stand in rows of eight, so tab 8 is in the same column as tab 0. A tab's tag
        // holds its unwidened left in twips, and each column moves 600 further: column 3 shifts by
        // 1800.
        const int column = t % 8;
        EXPECT_EQ(tab.width(), Twips::toPixels(1500)) << t;
        EXPECT_EQ(tab.x(), Twips::toPixels(FormControls::tagOf(&tab).toDouble() + 600 * column)) << t;
    }
    EXPECT_EQ(window->tabBar().tab(frmPalettes::cmdGobo)->x(), window->tabBar().tab(frmPalettes::cmdMovements)->x());

    window->cmdColor_Click();
    // Counted before the new file and the selection exist, so a rebuild while the window is hidden
    // would raise the number and fail the check.
    const int before = panel().count();
    write(QStringLiteral("Color"), QStringLiteral("New.USF"), presetBytes(QStringLiteral("New"), QStringLiteral("1,"), QStringLiteral("Open"), {}));
    select({1});
    window->hide();
    window->refreshButtons();
    EXPECT_EQ(panel().count(), before);
    window->show();
    window->refreshButtons();
    EXPECT_NE(shown(QStringLiteral("New")), 0);
}

TEST_F(PresetPanelWindow, ARenamedTabIsKeptInTheShowsPresetsIni)
{
    // The mouse press records which tab the menu is for; the rename below acts on that target, so
    // the press has to come first.
    window->tabBar().cmdMisc1_MouseDown(1);
    EXPECT_EQ(window->tabBar().tabMenuTarget(), QStringLiteral("cmdMisc1"));
    ASSERT_EQ(window->tabBar().clkTabMenu()->actions().size(), 1);
    EXPECT_EQ(window->tabBar().clkTabMenu()->actions().front()->text(), QStringLiteral("Rename Tab"));
    prompter.inputs.push_back(QStringLiteral("Heads"));
    window->tabBar().clkRenameTab_Click();
    EXPECT_EQ(window->tabBar().tab(frmPalettes::cmdMisc1)->text(), QStringLiteral("Heads"));
    // The caption is stored under the tab's control name in the show's own palettes folder.
    EXPECT_EQ(IniFile::read(dir.path() + QStringLiteral("/Palettes/Lounge/presets.ini"), QStringLiteral("Presets"),
                            QStringLiteral("cmdMisc1")),
              QStringLiteral("Heads"));
    // An empty answer renames nothing.
    prompter.inputs.push_back(QString());
    window->tabBar().clkRenameTab_Click();
    EXPECT_EQ(window->tabBar().tab(frmPalettes::cmdMisc1)->text(), QStringLiteral("Heads"));
    // Another show has its own captions.
    console->showModel().showFilePath = QStringLiteral("Other.ACF");
    // Reading again must bring back the default caption where the show has none stored, rather
    // than leave the previous show's on the tab.
    window->tabBar().readTabCaptions();
    EXPECT_EQ(window->tabBar().tab(frmPalettes::cmdMisc1)->text(), QStringLiteral("Joystick"));
}

TEST_F(PresetPanelWindow, TheOperatorsColorClickOffersPalettesToAShowWithoutThem)
{
    // The load opened the Color tab without a word.
    EXPECT_TRUE(prompter.shown.empty());
    ASSERT_FALSE(QDir(folder(QStringLiteral("Color"))).exists());
    prompter.answers = {Prompter::Answer::Cancel};
    // This raises the tab's own Click signal, the path an operator's click takes, where other
    // tests call cmdColor_Click() directly. Cancel must leave the disk untouched; the same click
    // answered with Ok makes the folder.
    emit window->tabBar().tab(frmPalettes::cmdColor)->Click();
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.lastMessage(),
              QStringLiteral("Path not found  Show file not Found, Trying to Create Directories and Presets"));
    EXPECT_FALSE(QDir(folder(QStringLiteral("Color"))).exists());
    prompter.answers = {Prompter::Answer::Ok};
    emit window->tabBar().tab(frmPalettes::cmdColor)->Click();
    EXPECT_TRUE(QDir(folder(QStringLiteral("Color"))).exists());
    // The prompter keeps its messages, so 2 means one question for each of the two clicks.
    EXPECT_EQ(prompter.messages().size(), 2);
    EXPECT_TRUE(window->isTabActive(frmPalettes::cmdColor));
}

TEST_F(PresetPanelWindow, AGoboTabWithoutItsFolderSaysSoAndMakesTheFolders)
{
    // The show's palettes were made once (its Color folder is there): the Gobo folder went missing.
    ASSERT_TRUE(QDir().mkpath(folder(QStringLiteral("Color"))));
    // Qt also returns true here when the folder is not there at all, so the assertion fails only
    // if an existing folder could not be removed.
    ASSERT_TRUE(QDir(folder(QStringLiteral("Gobo"))).removeRecursively());
    window->openTab(frmPalettes::cmdGobo);
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("Path not found  Show file not Found, Regenerating Directories"));
    EXPECT_TRUE(QDir(folder(QStringLiteral("Gobo"))).exists());
    // The first opening made the folder, so the second has nothing to report and the message count
    // stays at 1.
    window->openTab(frmPalettes::cmdGobo);
    EXPECT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(panel().count(), 1); // only the create-new button
    EXPECT_FALSE(panel().Image1(0)->isHidden());
}

} // namespace
