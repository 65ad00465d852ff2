// The preset panel of the palette window, offscreen: which presets of a category folder show for the
// selection and how, damaged files passed by, the flow and stored places, the tab bar, renamed tabs.
#include "PaletteWindowRig.h"
#include "palette/ui/PaletteTabBar.h"

using namespace palette_test;

namespace
{
class PresetPanelWindow : public PaletteWindowRig
{
};

TEST_F(PresetPanelWindow, OnlyPresetsThatFitTheSelectionShowEachInItsLook)
{
    write(QStringLiteral("Gobo"), QStringLiteral("A.USF"), presetBytes(QStringLiteral("Wide"), QStringLiteral("4,7,9,"), QStringLiteral("65535"), {{4, 10, 40, "gobo"}}));
    write(QStringLiteral("Gobo"), QStringLiteral("B.USF"), presetBytes(QStringLiteral("Four"), QStringLiteral("4,"), QStringLiteral("Open"), {}));
    write(QStringLiteral("Gobo"), QStringLiteral("C.USF"), presetBytes(QStringLiteral("Pair"), QStringLiteral("1,2,"), QStringLiteral("Open"), {}));
    write(QStringLiteral("Gobo"), QStringLiteral("D.USF"), presetBytes(QStringLiteral("Star"), QStringLiteral("4,7,"), QStringLiteral("star.bmp"), {}));
    write(QStringLiteral("Gobo"), QStringLiteral("E.USF"), presetBytes(QStringLiteral("Icon"), QStringLiteral("4,7,"), QStringLiteral("star.ico"), {}));
    write(QStringLiteral("Gobo"), QStringLiteral("F.USF"), presetBytes(QStringLiteral("Open"), QStringLiteral("4,7,"), QStringLiteral("Open"), {}));
    select({4, 7});
    window->openTab(frmPalettes::cmdGobo);

    EXPECT_NE(shown(QStringLiteral("Wide")), 0);
    EXPECT_EQ(shown(QStringLiteral("Four")), 0);
    EXPECT_EQ(shown(QStringLiteral("Pair")), 0);
    const int wide = shown(QStringLiteral("Wide"));
    EXPECT_EQ(back(wide), BgrColour::toColor(65535)) << "a yellow swatch";
    EXPECT_EQ(fore(wide), BgrColour::toColor(65535));
    EXPECT_EQ(window->state().presetChannelName[size_t(wide)], QStringLiteral("gobo"));

    // Without the picture: the name as text; the icon a white box.
    const int star = shown(QStringLiteral("Star"));
    ASSERT_NE(star, 0);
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
    write(QStringLiteral("Color"), QStringLiteral("A.USF"), {});
    write(QStringLiteral("Color"), QStringLiteral("B.USF"), QByteArray(200, 'x'));
    write(QStringLiteral("Color"), QStringLiteral("C.USF"), presetBytes(QStringLiteral("After"), QStringLiteral("1,"), QStringLiteral("Open"), {}));
    select({1});
    window->cmdColor_Click();
    EXPECT_FALSE(QFile::exists(folder(QStringLiteral("Color")) + QStringLiteral("/A.USF")));
    EXPECT_TRUE(QFile::exists(folder(QStringLiteral("Color")) + QStringLiteral("/B.USF")));
    EXPECT_NE(shown(QStringLiteral("After")), 0);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

TEST_F(PresetPanelWindow, ButtonsFlowInRowsOrStandWhereTheOperatorPutThem)
{
    for (int i = 1; i <= 10; ++i)
        write(QStringLiteral("Color"), QStringLiteral("P%1.USF").arg(i, 2, 10, QLatin1Char('0')),
              presetBytes(QStringLiteral("P%1").arg(i), QStringLiteral("1,"), QStringLiteral("Open"), {}));
    IniFile::write(folder(QStringLiteral("Color")) + QStringLiteral("/presetPageSetting.ini"), QStringLiteral("P10"),
                   QStringLiteral("x"), QStringLiteral("0"));
    select({1});
    window->cmdColor_Click();
    // On the Color tab the first preset stands at Left 200 a row under the create-new button.
    const int first = shown(QStringLiteral("P1"));
    EXPECT_EQ(left(first), 200);
    EXPECT_EQ(top(first), 1065 + 1050);
    EXPECT_EQ(left(shown(QStringLiteral("P2"))), 200 + 750 + 150);
    EXPECT_EQ(left(shown(QStringLiteral("P9"))), 7400);
    // The tenth would start at 8300, past 9000 - 1050: the next row. Its stored x of 0 is no place.
    EXPECT_EQ(left(shown(QStringLiteral("P10"))), 200);
    EXPECT_EQ(top(shown(QStringLiteral("P10"))), 1065 + 2 * 1050);
    EXPECT_EQ(panel().framePlace(first).left, 175);
    EXPECT_EQ(panel().imgProperty(first)->x(), Twips::toPixels(200));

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

TEST_F(PresetPanelWindow, TheTabBarWidensWithTheWindowAndHiddenItRebuildsNothing)
{
    window->setSizeTwips(13000, 9000);
    for (int t = 0; t < frmPalettes::TabCount; ++t) {
        const ButtonPlus &tab = *window->tabBar().tab(frmPalettes::Tab(t));
        const int column = t % 8;
        EXPECT_EQ(tab.width(), Twips::toPixels(1500)) << t;
        EXPECT_EQ(tab.x(), Twips::toPixels(FormControls::tagOf(&tab).toDouble() + 600 * column)) << t;
    }
    EXPECT_EQ(window->tabBar().tab(frmPalettes::cmdGobo)->x(), window->tabBar().tab(frmPalettes::cmdMovements)->x());

    window->cmdColor_Click();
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
    window->tabBar().cmdMisc1_MouseDown(1);
    EXPECT_EQ(window->tabBar().tabMenuTarget(), QStringLiteral("cmdMisc1"));
    ASSERT_EQ(window->tabBar().clkTabMenu()->actions().size(), 1);
    EXPECT_EQ(window->tabBar().clkTabMenu()->actions().front()->text(), QStringLiteral("Rename Tab"));
    prompter.inputs.push_back(QStringLiteral("Heads"));
    window->tabBar().clkRenameTab_Click();
    EXPECT_EQ(window->tabBar().tab(frmPalettes::cmdMisc1)->text(), QStringLiteral("Heads"));
    EXPECT_EQ(IniFile::read(dir.path() + QStringLiteral("/Palettes/Lounge/presets.ini"), QStringLiteral("Presets"),
                            QStringLiteral("cmdMisc1")),
              QStringLiteral("Heads"));
    // An empty answer renames nothing.
    prompter.inputs.push_back(QString());
    window->tabBar().clkRenameTab_Click();
    EXPECT_EQ(window->tabBar().tab(frmPalettes::cmdMisc1)->text(), QStringLiteral("Heads"));
    // Another show has its own captions.
    console->showModel().showFilePath = QStringLiteral("Other.ACF");
    window->tabBar().readTabCaptions();
    EXPECT_EQ(window->tabBar().tab(frmPalettes::cmdMisc1)->text(), QStringLiteral("Joystick"));
}

TEST_F(PresetPanelWindow, TheOperatorsColorClickOffersPalettesToAShowWithoutThem)
{
    // The load opened the Color tab without a word.
    EXPECT_TRUE(prompter.shown.empty());
    ASSERT_FALSE(QDir(folder(QStringLiteral("Color"))).exists());
    prompter.answers = {Prompter::Answer::Cancel};
    emit window->tabBar().tab(frmPalettes::cmdColor)->Click();
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.lastMessage(),
              QStringLiteral("Path not found  Show file not Found, Trying to Create Directories and Presets"));
    EXPECT_FALSE(QDir(folder(QStringLiteral("Color"))).exists());
    prompter.answers = {Prompter::Answer::Ok};
    emit window->tabBar().tab(frmPalettes::cmdColor)->Click();
    EXPECT_TRUE(QDir(folder(QStringLiteral("Color"))).exists());
    EXPECT_EQ(prompter.messages().size(), 2);
    EXPECT_TRUE(window->isTabActive(frmPalettes::cmdColor));
}

TEST_F(PresetPanelWindow, AGoboTabWithoutItsFolderSaysSoAndMakesTheFolders)
{
    // The show's palettes were made once (its Color folder is there): the Gobo folder went missing.
    ASSERT_TRUE(QDir().mkpath(folder(QStringLiteral("Color"))));
    ASSERT_TRUE(QDir(folder(QStringLiteral("Gobo"))).removeRecursively());
    window->openTab(frmPalettes::cmdGobo);
    ASSERT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("Path not found  Show file not Found, Regenerating Directories"));
    EXPECT_TRUE(QDir(folder(QStringLiteral("Gobo"))).exists());
    window->openTab(frmPalettes::cmdGobo);
    EXPECT_EQ(prompter.messages().size(), 1);
    EXPECT_EQ(panel().count(), 1); // only the create-new button
    EXPECT_FALSE(panel().Image1(0)->isHidden());
}

} // namespace
