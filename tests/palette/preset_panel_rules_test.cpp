// The preset panel's decisions without a window: which presets fit the selection, how a preset's
// text makes its button look, where buttons flow, and what the level slider's label reads.
#include "palette/PaletteCategory.h"
#include "palette/PresetPanel.h"
#include <gtest/gtest.h>

namespace
{

std::vector<uint8_t> marks(int count, std::initializer_list<int> on)
{
    std::vector<uint8_t> table(size_t(count) + 1, 0);
    for (int f : on)
        table[size_t(f)] = 1;
    return table;
}

TEST(PresetPanelRules, APresetFitsWhenItListsASelectedFixtureAndMissesNone)
{
    const struct {
        const char *name, *list;
        std::initializer_list<int> selected, mixers;
        bool fits;
    } cases[] = {
        {"Deep Blue", "4,7,9,", {4, 7}, {}, true},
        {"Deep Blue", "4,", {4, 7}, {}, false},        // fixture 7 is missing
        {"Deep Blue", "1,2,", {4, 7}, {}, false},      // neither is listed
        {"Deep Blue", "4,7,9,", {}, {}, false},        // nothing selected: nothing fits
        {"Deep Blue", "2,0,3,", {2, 3}, {}, false},    // the list ends at 0: 3 is not in it
        {"Deep Blue", "2,11,3,", {2, 3}, {}, false},   // 11 is no fixture of the show: the list ends
        {"255", "9,", {2}, {2}, true},                 // a mixer takes any colour number
        {"0255", "9,", {2}, {2}, false},
        {"Red", "9,", {2}, {2}, false},
        {"0", "9,", {2}, {2}, false},                  // black is no colour to mix
        {"255", "2,", {2, 5}, {2}, true},              // fixture 2 has the last word over 5
        {"255", "5,", {2, 5}, {5}, false},             // plain fixture 2 misses the list
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.list);
        EXPECT_EQ(PresetPanel::presetFits(QLatin1String(c.name), QLatin1String(c.list), 10, marks(10, c.selected),
                                          marks(10, c.mixers)),
                  c.fits);
    }
}

TEST(PresetPanelRules, AVisualTextGivesASwatchAPictureOrAName)
{
    using PresetPanel::Look;
    const struct {
        const char *code;
        Look look;
        int colour;
    } cases[] = {
        {"65535", Look::Swatch, 65535},       {"16711680", Look::Swatch, 0xFF0000}, {"7", Look::Swatch, 7},
        {"star.bmp", Look::Picture, 0},       {"star.BMP ", Look::Picture, 0},      {"star.ico", Look::Icon, 0},
        {"Open", Look::Text, 0},              {"", Look::Unchanged, 0},             {"99999999999", Look::Unchanged, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        const PresetPanel::VisualLook look = PresetPanel::visualLook(QLatin1String(c.code));
        EXPECT_EQ(look.look, c.look);
        EXPECT_EQ(look.colour, c.colour);
    }
}

TEST(PresetPanelRules, ButtonsFlow150ApartAndWrapAtTheRightMargin)
{
    const PaletteLayout::Rect createNew{180, 1065, 750, 750};
    const PresetPanel::Place first = PresetPanel::flowPlace(createNew, false, 9000);
    EXPECT_EQ(first.left, 180 + 750 + 150);
    EXPECT_EQ(first.top, 1065);
    // On the Color tab the first preset starts the row under the create-new button.
    const PresetPanel::Place colour = PresetPanel::flowPlace(createNew, true, 9000);
    EXPECT_EQ(colour.left, 200);
    EXPECT_EQ(colour.top, 1065 + 1050);
    // 7400 + 900 = 8300 passes 9000 - 1050: a new row.
    const PresetPanel::Place wrapped = PresetPanel::flowPlace({7400, 2115, 750, 750}, false, 9000);
    EXPECT_EQ(wrapped.left, 200);
    EXPECT_EQ(wrapped.top, 2115 + 1050);
    EXPECT_EQ(PresetPanel::flowPlace({6500, 2115, 750, 750}, false, 9000).left, 7400);
}

TEST(PresetPanelRules, AStoredPlaceCountsOnlyWithBothCoordinates)
{
    const PresetPanel::StoredPlace stored = PresetPanel::storedPlace(2160, 720);
    EXPECT_TRUE(stored.found);
    EXPECT_EQ(stored.top, 2160); // "x" is the Top
    EXPECT_EQ(stored.left, 720);
    EXPECT_FALSE(PresetPanel::storedPlace(0, 720).found);
    EXPECT_FALSE(PresetPanel::storedPlace(2160, 0).found);
}

TEST(PresetPanelRules, TheLevelLabelRoundsHalvesToEvenAndSurvivesARangeOfOneValue)
{
    const struct {
        int value, min, max;
        const char *reads;
    } cases[] = {
        {10, 0, 16, "62%"}, {14, 0, 16, "88%"}, {45, 30, 50, "75%"}, {1, 0, 8, "12%"}, {3, 0, 8, "38%"},
        {15, 10, 20, "50%"}, {10, 10, 20, "0%"}, {20, 10, 20, "100%"}, {40, 40, 40, "100%"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PresetPanel::levelPercentage(c.value, c.min, c.max), QLatin1String(c.reads))
            << c.value << " in " << c.min << ".." << c.max;
}

TEST(PresetPanelRules, TheGridSnapGoesUpFromHalfACell)
{
    EXPECT_EQ(PresetPanel::snapToGrid(1000, 0.05), 1008);
    EXPECT_EQ(PresetPanel::snapToGrid(1044, 0.05), 1080);
    EXPECT_EQ(PresetPanel::snapToGrid(35, 0.05), 0);
    EXPECT_EQ(PresetPanel::snapToGrid(36, 0.05), 72);
}

TEST(PresetPanelRules, AWheelCaptionTakesOneLineOrItsFirstTwoWords)
{
    EXPECT_EQ(PresetPanel::wrappedCaptionLines(QStringLiteral("Dimmer")), QStringList{QStringLiteral("Dimmer")});
    EXPECT_EQ(PresetPanel::wrappedCaptionLines(QStringLiteral("Gobo Rotation Fine")),
              (QStringList{QStringLiteral("Gobo"), QStringLiteral("Rotation")}));
    EXPECT_EQ(PresetPanel::wrappedCaptionColour({}), 0xFFFFFF);
    EXPECT_EQ(PresetPanel::wrappedCaptionColour(QStringLiteral("40")), 0x404040);
}

TEST(PresetPanelRules, CategoriesCompareWithoutRegardToCase)
{
    EXPECT_TRUE(PaletteCategory::same(QStringLiteral("ShapeShortCuts"), PaletteCategory::ShapeShortcuts));
    EXPECT_TRUE(PaletteCategory::same(QStringLiteral(" color "), PaletteCategory::Color));
    EXPECT_FALSE(PaletteCategory::same(PaletteCategory::Color, PaletteCategory::Gobo));
}

} // namespace
