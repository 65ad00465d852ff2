// Preset buttons put where the operator wants them: picked up, moved on the 72-twip grid, dropped,
// kept in the category's presetPageSetting.ini and found again; a move abandoned; the places reset.
#include "PaletteWindowRig.h"
#include "palette/ui/PalettePanelMenus.h"
#include "palette/ui/PresetArrangement.h"
#include "palette/ui/PaletteTextOverlay.h"
#include <QAction>

using namespace palette_test;

namespace
{
class PresetArrangementWindow : public PaletteWindowRig
{
protected:
    PresetArrangement &arrangement() const { return window->arrangement(); }
    QString positions() const { return folder(QStringLiteral("Color")) + QStringLiteral("/presetPageSetting.ini"); }
    // Two colour presets of fixture 1 on the Color tab: "A]B" (a "\" in the file-safe form) and "Blue".
    void showTwoPresets()
    {
        write(QStringLiteral("Color"), QStringLiteral("A.USF"), presetBytes(QStringLiteral("A]B"), QStringLiteral("1,"), QStringLiteral("Open"), {}));
        write(QStringLiteral("Color"), QStringLiteral("B.USF"), presetBytes(QStringLiteral("Blue"), QStringLiteral("1,"), QStringLiteral("Open"), {}));
        select({1});
        window->cmdColor_Click();
    }
    void pickUp(int index)
    {
        window->state().pressedButtonIndex = index;
        window->panelMenus().action(QStringLiteral("clkMovePresetPosition"))->trigger();
    }
    bool enabled(int index) const
    {
        return panel().imgProperty(index)->isEnabled() && panel().Image1(index)->isEnabled();
    }
};

TEST_F(PresetArrangementWindow, AMovedButtonSnapsToTheGridIsStoredUnderItsNameAndComesBackThere)
{
    showTwoPresets();
    const int moved = shown(QStringLiteral("A]B")), other = shown(QStringLiteral("Blue"));
    ASSERT_NE(moved, 0);
    pickUp(moved);
    EXPECT_EQ(window->state().movingButtonIndex, moved);
    EXPECT_FALSE(enabled(moved));
    EXPECT_FALSE(enabled(other));
    EXPECT_TRUE(panel().Image1(0)->isEnabled()) << "the create-new button is left alone";

    arrangement().Form_MouseMove(0, 0, 2100, 700);
    EXPECT_EQ(left(moved), 2088);
    EXPECT_EQ(top(moved), 720);
    EXPECT_EQ(panel().framePlace(moved).left, 2063);
    EXPECT_EQ(panel().framePlace(moved).top, 695);
    // Past the window's right or bottom edge the button keeps its last place.
    arrangement().Form_MouseMove(0, 0, window->widthTwips() + 10, 3000);
    arrangement().Form_MouseMove(0, 0, 3000, window->heightTwips());
    EXPECT_EQ(left(moved), 2088);
    EXPECT_EQ(top(moved), 720);

    arrangement().Form_MouseDown(1, 0, 2100, 700);
    EXPECT_EQ(window->state().movingButtonIndex, 0);
    EXPECT_TRUE(enabled(moved));
    EXPECT_TRUE(enabled(other));
    QFile file(positions());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[A]B]\r\nx=720\r\ny=2088\r\n"));
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();

    // Another tab and back: the button stands where it was dropped, its frame 30 twips out.
    window->cmdGobo_Click();
    window->cmdColor_Click();
    const int again = shown(QStringLiteral("A]B"));
    EXPECT_EQ(left(again), 2088);
    EXPECT_EQ(top(again), 720);
    EXPECT_EQ(panel().framePlace(again).left, 2058);
}

// The channel names printed under the buttons follow a dropped button: what the window shows after
// the drop is what it shows when the tab is built again.
TEST_F(PresetArrangementWindow, TheNamesUnderTheButtonsFollowADroppedButton)
{
    write(QStringLiteral("Color"), QStringLiteral("Red.USF"),
          presetBytes(QStringLiteral("Red"), QStringLiteral("1,"), QStringLiteral("255"), {{1, 10, 2, "color"}}));
    write(QStringLiteral("Color"), QStringLiteral("Blue.USF"),
          presetBytes(QStringLiteral("Blue"), QStringLiteral("1,"), QStringLiteral("16711680"), {{1, 20, 2, "color"}}));
    select({1});
    window->cmdColor_Click();
    const auto printed = [&] {
        QStringList out;
        for (const PaletteTextOverlay::Item &item : panel().printedText().items())
            out << QStringLiteral("%1 at %2,%3").arg(item.text).arg(item.left).arg(item.top);
        out.sort();
        return out;
    };
    ASSERT_EQ(printed().size(), 2);
    pickUp(shown(QStringLiteral("Red")));
    arrangement().Form_MouseMove(0, 0, 2100, 1500);
    arrangement().Form_MouseDown(1, 0, 2100, 1500);
    const QStringList afterDrop = printed();
    window->cmdGobo_Click();
    window->cmdColor_Click();
    EXPECT_EQ(afterDrop, printed());
}

TEST_F(PresetArrangementWindow, APressAbandonsAMoveAndNoMoveStartsOnTheCreateNewButton)
{
    showTwoPresets();
    const int moved = shown(QStringLiteral("A]B")), other = shown(QStringLiteral("Blue"));
    const double before = left(moved);
    pickUp(moved);
    arrangement().Form_MouseMove(0, 0, 5000, 3000);
    // A caption press (the wing's, say) ends the move: nothing is stored and every button works.
    panel().imgProperty_MouseDown(other, 1, 0);
    EXPECT_EQ(window->state().movingButtonIndex, 0);
    EXPECT_TRUE(enabled(moved));
    EXPECT_TRUE(enabled(other));
    EXPECT_FALSE(QFile::exists(positions()));
    window->refreshButtons();
    EXPECT_EQ(left(shown(QStringLiteral("A]B"))), before);

    pickUp(0);
    EXPECT_EQ(window->state().movingButtonIndex, 0);
    EXPECT_TRUE(enabled(moved));
}

TEST_F(PresetArrangementWindow, ResetAskedOkDeletesThePlacesAndCancelKeepsThem)
{
    showTwoPresets();
    const int moved = shown(QStringLiteral("Blue"));
    const double flowLeft = left(moved), flowTop = top(moved);
    pickUp(moved);
    arrangement().Form_MouseMove(0, 0, 4000, 4000);
    arrangement().Form_MouseDown(1, 0, 4000, 4000);
    ASSERT_TRUE(QFile::exists(positions()));
    QAction *reset = window->panelMenus().action(QStringLiteral("clkResetPresetPositions"));

    prompter.answers = {Prompter::Answer::Cancel};
    reset->trigger();
    EXPECT_EQ(prompter.lastMessage(), PresetArrangement::ResetQuestion);
    EXPECT_TRUE(QFile::exists(positions()));

    prompter.answers = {Prompter::Answer::Ok};
    reset->trigger();
    EXPECT_FALSE(QFile::exists(positions()));
    const int back = shown(QStringLiteral("Blue"));
    EXPECT_EQ(left(back), flowLeft);
    EXPECT_EQ(top(back), flowTop);

    // Nothing left to reset: no message beyond the question.
    prompter.shown.clear();
    prompter.answers = {Prompter::Answer::Ok};
    reset->trigger();
    EXPECT_EQ(prompter.messages(), QStringList{PresetArrangement::ResetQuestion});
}
} // namespace
