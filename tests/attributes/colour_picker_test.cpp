// The colour picker: the charts made from their tables give the tabled colours wherever the picture
// is stretched, a pick sends its pixel's colour to the selected mixing fixtures (white and amber
// only when asked), nothing is sent for a cancelled dialog or an unreadable pixel, and the release
// of the selection.
#include "PaletteRig.h"
#include "attributes/ColourCharts.h"
#include "attributes/SelectionLights.h"
#include "attributes/ui/ColourPaletteBox.h"
#include "attributes/ui/ColourPicker.h"
#include "core/ui/ButtonPlus.h"
#include "palette/ui/PalettePresetPanel.h"
#include "platform/Twips.h"
#include <QCheckBox>
#include <QLabel>

namespace
{

// The centre of swatch i (from 0) of a chart painted at `size`.
QPointF swatchCentre(int mode, int i, QSize size)
{
    // Both places come from the chart's own table in design units, then scale by the ratio of
    // painted to design size, separately across and down. A test can thus aim at a swatch in any
    // stretched picture without knowing its pixels.
    const ColourCharts::SwatchPlace s = ColourCharts::swatchPlace(mode, i);
    const QSize design = ColourCharts::designSize(mode);
    return {(s.left + s.width / 2) * size.width() / design.width(), (s.top + s.height / 2) * size.height() / design.height()};
}

// Each chart is rendered at three sizes with different proportions, and every swatch is read back
// at its centre. Comparing with the tables alone would miss a slip in the packing of the number,
// so two swatches and two plain areas are also checked against literal numbers.
TEST(ColourCharts, SwatchesGiveTheirTabledColoursAtAnyStretch)
{
    for (const QSize size : {QSize(700, 62), QSize(1300, 140), QSize(2170, 239)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const QImage rgb = ColourCharts::render(ColourCharts::RGB, size);
        const QImage rosco = ColourCharts::render(ColourCharts::Rosco, size);
        const QImage lee = ColourCharts::render(ColourCharts::Lee, size);
        for (int i = 0; i < ColourCharts::SwatchCount; ++i) {
            const QPointF c = swatchCentre(ColourCharts::RGB, i, size);
            EXPECT_EQ(ColourCharts::colourNumberAt(rgb, c.x(), c.y()), ColourCharts::colourNumber(ColourCharts::RgbSwatches[size_t(i)])) << i;
            // One point serves both gel charts: Lee has to lay its swatches out as Rosco does and
            // show the same colour at each place.
            const QPointF g = swatchCentre(ColourCharts::Rosco, i, size);
            EXPECT_EQ(ColourCharts::colourNumberAt(rosco, g.x(), g.y()), ColourCharts::colourNumber(ColourCharts::GelSwatches[size_t(i)])) << i;
            EXPECT_EQ(ColourCharts::colourNumberAt(lee, g.x(), g.y()), ColourCharts::colourNumberAt(rosco, g.x(), g.y())) << i;
        }
        const QPointF five = swatchCentre(ColourCharts::RGB, 4, size);
        // A colour number keeps red in its low byte, then green, then blue. The fifth swatch is
        // yellow, #FFFF00, so red 255 + green 255 * 256 = 65535.
        EXPECT_EQ(ColourCharts::colourNumberAt(rgb, five.x(), five.y()), 65535);
        const QPointF gelFive = swatchCentre(ColourCharts::Rosco, 4, size);
        // #F85000 in the same packing: 248 + 80 * 256 = 20728.
        EXPECT_EQ(ColourCharts::colourNumberAt(rosco, gelFive.x(), gelFive.y()), 20728);
        // Between swatches 1 and 2 the background; the label strip's left end is white.
        const double sx = double(size.width()) / 2170, sy = double(size.height()) / 239;
        // 789258 is 10 + 11 * 256 + 12 * 65536, a near-black of red 10, green 11, blue 12. The
        // points are given for a picture of 2170 by 239 and scaled: at 700 wide, 135 becomes about
        // 43.5.
        EXPECT_EQ(ColourCharts::colourNumberAt(rosco, 135 * sx, 90 * sy), 789258);
        EXPECT_EQ(ColourCharts::colourNumberAt(rosco, 17 * sx, 207 * sy), 16777215);
    }
}

TEST(ColourCharts, ModesCaptionsPicksAndHeldPoints)
{
    // Starting from Normal, five steps go through the whole cycle and end on Normal again.
    int mode = ColourCharts::Normal;
    QStringList captions;
    for (int i = 0; i < 5; ++i) {
        mode = ColourCharts::nextMode(mode);
        captions << ColourCharts::caption(mode);
    }
    EXPECT_EQ(captions, QStringList({"RGB", "CTemp", "Rosco", "Lee", "Normal"}));

    const QImage spectrum = ColourCharts::render(ColourCharts::Normal, {162, 40});
    // The mask 255 takes red from the low byte, and a shift by 8 brings green down for the next
    // check.
    const int32_t strongRed = ColourCharts::colourNumberAt(spectrum, 0, 18);
    EXPECT_GT(strongRed & 255, 200);
    EXPECT_LT((strongRed >> 8) & 255, 40);
    EXPECT_EQ(ColourCharts::colourNumberAt(spectrum, 155, 10), 0) << "the end columns are black";
    EXPECT_EQ(ColourCharts::colourNumberAt(spectrum, 60, 39), 0) << "the foot is black";
    const int32_t pale = ColourCharts::colourNumberAt(spectrum, 0, 0);
    EXPECT_GT((pale >> 8) & 255, 180) << "the top row is pale";

    // Unreadable pixels: outside the picture, no picture.
    EXPECT_EQ(ColourCharts::colourNumberAt(spectrum, -1, 3), -1);
    // The picture has rows 0 to 39, so y = 40 is the first one past its foot. The answer -1 cannot
    // be mistaken for black, which is 0.
    EXPECT_EQ(ColourCharts::colourNumberAt(spectrum, 3, 40), -1);
    EXPECT_EQ(ColourCharts::colourNumberAt(QImage(), 0, 0), -1);

    // In a 100 by 40 area a pick beyond the far edge is held 3 short of it: 500 becomes 97 and 900
    // becomes 37. Anything below 1 becomes 0, negative values included, while 1 itself stays.
    const struct {
        double x, y, heldX, heldY;
    } points[] = {{0.5, 0.9, 0, 0}, {1, 1, 1, 1}, {500, 3, 97, 3}, {50, 900, 50, 37}, {-20, -3, 0, 0}};
    for (const auto &p : points) {
        const ColourCharts::Point held = ColourCharts::heldPick(p.x, p.y, 100, 40);
        EXPECT_EQ(held.x, p.heldX) << p.x;
        EXPECT_EQ(held.y, p.heldY) << p.y;
    }
}

// Drives the picker of a real palette window through its handlers and reads the result from the
// show's channel levels.
class ColourPickerTest : public PaletteRig
{
protected:
    ColourPicker &picker() const { return *window->findChild<ColourPicker *>(); }
    ColourPaletteBox &box() const { return *picker().pctColorPalette(); }

    // An RGB fixture at 1 and an RGB fixture with white and amber at 10, both selected.
    void mixers()
    {
        addFixture(addType(QStringLiteral("Led"), {"red", "green", "blue"}), 1);
        // Red, green and blue fall on channels 10 to 12, white on 13 and amber on 14.
        addFixture(addType(QStringLiteral("Rgbwa"), {"red", "green", "blue", "white", "amber"}), 10);
        select({1, 2});
        analyse();
    }
    void showMode(int mode)
    {
        window->openTab(frmPalettes::cmdColor);
        // Steps with the mode button's own handler, so the loop ends only for a mode that is in
        // the button's cycle. Going from Lee back to RGB passes through Normal.
        while (picker().colorPickerMode() != mode)
            picker().btnChangeColorMode_Click();
    }
    // A left press on the centre of swatch i.
    void pickSwatch(int mode, int i)
    {
        // The picture is taken to be the box less 10 twips across and 30 down. This must agree
        // with the size the picker paints, or the scaled centre lands on another swatch.
        const QSize chart(box().width() - Twips::toPixels(10), box().height() - Twips::toPixels(30));
        const QPointF c = swatchCentre(mode, i, chart);
        picker().pctColorPalette_MouseDown(1, 0, c.x(), c.y());
    }
    // Holds for both types of mixers(), as each begins with red, green and blue in that order.
    std::array<int, 3> rgbOf(int start) const { return {level(start), level(start + 1), level(start + 2)}; }
};

TEST_F(ColourPickerTest, TheColorTabShowsThePickerBesideTheCreateNewButtonAndTheModeButtonStepsIt)
{
    window->openTab(frmPalettes::cmdColor);
    ASSERT_TRUE(box().isVisible());
    ButtonPlus &mode = *picker().btnChangeColorMode();
    EXPECT_TRUE(mode.isVisible());
    EXPECT_EQ(mode.text(), QStringLiteral("Normal"));
    EXPECT_EQ(mode.toolTip(), ColourPicker::ModeToolTip);
    EXPECT_EQ(box().chkAdustWhite()->toolTip(), QStringLiteral("Use White/Amber In Color Mix"));
    EXPECT_LE(mode.x() + mode.width(), window->width()) << "inside the window";
    const QLabel &createNew = *window->presetPanel().imgProperty(0);
    EXPECT_GT(box().x(), createNew.x() + createNew.width());

    QStringList captions;
    for (int i = 0; i < 5; ++i) {
        emit mode.Click();
        captions << mode.text();
    }
    EXPECT_EQ(captions, QStringList({"RGB", "CTemp", "Rosco", "Lee", "Normal"}));

    // Leaving the Color tab has to hide the mode button as well as the box.
    window->openTab(frmPalettes::cmdGobo);
    EXPECT_FALSE(box().isVisible());
    EXPECT_FALSE(mode.isVisible());
}

TEST_F(ColourPickerTest, APickSendsItsSwatchAtTwoStretchesOfThePicture)
{
    mixers();
    // The two window widths give the box different sizes, so a pick that ignored the stretch would
    // read the wrong swatch at one of them.
    for (const double width : {9000.0, 15000.0}) {
        SCOPED_TRACE(width);
        window->setSizeTwips(width, 7000);
        showMode(ColourCharts::RGB);
        pickSwatch(ColourCharts::RGB, 4); // #FFFF00
        EXPECT_EQ(rgbOf(1), (std::array<int, 3>{255, 255, 0}));
        pickSwatch(ColourCharts::RGB, 0);
        // Green falls from 255 to 0 here: a pick also writes the components that are zero.
        EXPECT_EQ(rgbOf(1), (std::array<int, 3>{255, 0, 0}));
        showMode(ColourCharts::Rosco);
        pickSwatch(ColourCharts::Rosco, 4); // #F85000
        EXPECT_EQ(rgbOf(10), (std::array<int, 3>{0xF8, 0x50, 0}));
        showMode(ColourCharts::Lee);
        pickSwatch(ColourCharts::Lee, 5);
        EXPECT_EQ(rgbOf(10), (std::array<int, 3>{0xB0, 0x11, 0}));
    }
}

TEST_F(ColourPickerTest, WhiteAndAmberFollowThePickOnlyWhileTheBoxIsTicked)
{
    mixers();
    showMode(ColourCharts::RGB);
    // 7 and 9 differ from zero and from what the pick would send, so any write to white or amber
    // shows.
    show().channelValues[13] = 7;
    show().channelValues[14] = 9;
    pickSwatch(ColourCharts::RGB, 5); // #99CC33
    EXPECT_EQ(rgbOf(10), (std::array<int, 3>{0x99, 0xCC, 0x33}));
    EXPECT_EQ(level(13), 7);
    EXPECT_EQ(level(14), 9);

    box().chkAdustWhite()->setChecked(true);
    pickSwatch(ColourCharts::RGB, 5);
    // From #99CC33 white gets 51, which is 0x33, the lowest of the three components, and amber
    // gets 153, which is 0x99, the same as red.
    EXPECT_EQ(level(13), 51);
    EXPECT_EQ(level(14), 153);
}

TEST_F(ColourPickerTest, ACancelledDialogAndAnUnreadablePixelSendNothing)
{
    mixers();
    showMode(ColourCharts::RGB);
    // No colour has been queued in the prompter yet, which stands for a cancelled dialog.
    picker().pctColorPalette_DblClick();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown.back().kind, QStringLiteral("colour"));
    EXPECT_EQ(prompter.shown.back().title, QStringLiteral("Pick Color"));
    EXPECT_EQ(rgbOf(1), (std::array<int, 3>{0, 0, 0}));

    prompter.colours.push_back(QColor(0x11, 0x22, 0x33));
    picker().pctColorPalette_DblClick();
    EXPECT_EQ(rgbOf(1), (std::array<int, 3>{0x11, 0x22, 0x33}));
    picker().pctColorPalette_DblClick(); // cancelled again: it opened on the last colour chosen
    EXPECT_EQ(prompter.shown.back().detail, QStringLiteral("#112233"));
    EXPECT_EQ(rgbOf(1), (std::array<int, 3>{0x11, 0x22, 0x33}));

    // A box too small to hold a pixel: the held point lies outside it, nothing is sent.
    box().resize(2, 2);
    // CheckColor changes its arguments to the held point. With a box 2 wide, 2 - 3 gives the -1
    // expected below, a place where no pixel can be read.
    double x = 1, y = 1;
    picker().CheckColor(x, y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(rgbOf(1), (std::array<int, 3>{0x11, 0x22, 0x33}));
    // The three entries are the three double-clicks above.
    EXPECT_EQ(prompter.shown.size(), 3u) << "no message either";
}

TEST_F(ColourPickerTest, APressTakesAnUndoPointAndAReleaseNamesTheLivePlaybackAfterItsColour)
{
    mixers();
    stepsIn(1, 2, false);
    show().currentPlayback = 1;
    window->state().liveMode = true;
    showMode(ColourCharts::RGB);
    // Button 2 is the right one: the undo point is taken on any press, before and apart from the
    // question whether a colour is picked.
    picker().pctColorPalette_MouseDown(2, 0, 3, 3);
    EXPECT_EQ(window->releaseToInitButton()->text(), QStringLiteral("UNDO:1"));
    EXPECT_EQ(rgbOf(1), (std::array<int, 3>{0, 0, 0})) << "a right press picks nothing";

    // Released over the black swatch: no name.
    const QSize chart(box().width() - Twips::toPixels(10), box().height() - Twips::toPixels(30));
    const QPointF black = swatchCentre(ColourCharts::RGB, 16, chart);
    picker().pctColorPalette_MouseUp(1, 0, black.x(), black.y());
    // Playbacks count from 1. All are searched because a live playback could have been opened
    // under any number.
    for (int n = 1; n <= manager->registry().DocumentCount(); ++n)
        EXPECT_FALSE(manager->registry().playbackAt(n)->iAmLivePlayback) << n;
    const QPointF yellow = swatchCentre(ColourCharts::RGB, 4, chart);
    picker().pctColorPalette_MouseUp(1, 0, yellow.x(), yellow.y());
    ASSERT_TRUE(playback(show().currentPlayback).iAmLivePlayback) << "live mode opens a live playback";
    // The name is the colour number in decimal, here yellow's 65535. It comes from the point of
    // release, since the press was at 3, 3.
    EXPECT_EQ(playback(show().currentPlayback).livePlaybackName, QStringLiteral("65535"));
    EXPECT_EQ(playback(show().currentPlayback).livePlaybackName, QStringLiteral("65535"));
}

TEST_F(ColourPickerTest, ReleasingTheSelectionCentresPanAndTiltZeroesTheRestAndLeavesSpotlightChannels)
{
    // Fixture 1 covers channels 1 to 5 and fixture 2 channels 6 to 10, in this order of functions.
    const int head = addType(QStringLiteral("Head"), {"pan", "panfine", "tilt", "dimmer", "red"});
    addFixture(head, 1);
    addFixture(head, 6);
    select({1});
    for (int c = 1; c <= 10; ++c) {
        // Level, owner and edited mark all start away from their released values, so a channel
        // that was passed over stands out.
        show().channelValues[size_t(c)] = 200;
        show().channelOwner[size_t(c)] = 3;
        show().channelEdited[size_t(c)] = 1;
    }
    show().channelSpotlight[4] = 1;
    SelectionLights::releaseSelectedChannels(show(), selection(), &manager->commands());
    // Pan and tilt go to 128, but panfine goes to 0 although its name begins with "pan". Channel
    // 4, the dimmer, is the spotlight channel and keeps its 200, its owner and its edited mark.
    const int expected[] = {128, 0, 128, 200, 0};
    for (int c = 1; c <= 5; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(level(c), expected[c - 1]);
        EXPECT_EQ(show().channelOwner[size_t(c)], c == 4 ? 3 : 0);
        EXPECT_EQ(show().channelEdited[size_t(c)], c == 4 ? 1 : 0);
    }
    EXPECT_EQ(level(6), 200) << "fixture 2 is not selected";
    EXPECT_EQ(show().channelOwner[6], 3);
}

} // namespace
