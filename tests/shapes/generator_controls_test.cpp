// The shape generator window's rules without the window: its arrows, the centre pad and the path
// of the first selected fixture that the preview draws.
#include "ShapeRig.h"
#include "shapes/GeneratorArrows.h"
#include "shapes/GeneratorPad.h"
#include "shapes/ShapePreview.h"

namespace
{

using GeneratorArrows::Box;

// At the top of its range a box goes to 1 on either arrow: Rotate 360, Offset 4 and Shift 12 all
// give 1, also on the way down. At the bottom (Rotate 0, Offset 0, Shift -12) the down arrow
// returns no value, and text that is no number returns none either.
TEST(GeneratorArrowsTest, EachArrowKeepsItsBoxInItsRange)
{
    struct Case {
        Box box;
        bool up;
        const char *text;
        const char *expected; // nullptr: unchanged
    };
    // 12 steps, 4 fixtures.
    const Case cases[] = {
        {Box::Rotate, true, "355", "360"},   {Box::Rotate, true, "360", "1"},  {Box::Rotate, false, "360", "1"},
        {Box::Rotate, false, "1", "0"},      {Box::Rotate, false, "0", nullptr},
        {Box::Offset, true, "4", "1"},       {Box::Offset, false, "4", "1"},   {Box::Offset, false, "1", "0"},
        {Box::Offset, false, "0", nullptr},  {Box::Offset, true, "2", "3"},
        {Box::Shift, true, "12", "1"},       {Box::Shift, false, "12", "1"},   {Box::Shift, false, "-12", nullptr},
        {Box::Shift, false, "-11", "-12"},   {Box::Shift, true, "3", "4"},
        {Box::StepEnd, true, "12", nullptr}, {Box::StepEnd, true, "11", "12"}, {Box::StepStart, false, "1", nullptr},
        {Box::StepStart, false, "5", "4"},
        {Box::Rotate, true, "4 5", nullptr}, {Box::Offset, true, "", nullptr}, {Box::Shift, true, "x", nullptr},
    };
    for (const Case &c : cases) {
        const std::optional<QString> got = GeneratorArrows::step(c.box, c.up, QString::fromLatin1(c.text), 12, 4);
        // A missing result becomes a word that no case expects, so the check fails with a readable
        // message instead of reading an empty optional.
        if (c.expected)
            EXPECT_EQ(got.value_or(QStringLiteral("unchanged")), QString::fromLatin1(c.expected))
                << int(c.box) << (c.up ? " up " : " down ") << c.text;
        else
            EXPECT_FALSE(got.has_value()) << int(c.box) << (c.up ? " up " : " down ") << c.text;
    }
}

TEST(GeneratorPadTest, APressSetsTheCentreFromThePointer)
{
    // The centre falls in a straight line from 275 at the left edge to -15 at 2550, rounded: 600
    // gives 275 - 600 * 290 / 2550 = 206.8, so 207. It is not held to 0 .. 255, as both ends show.
    for (const auto &[x, centre] : {std::pair{600.0, 207}, std::pair{2400.0, 2}, std::pair{0.0, 275},
                                    std::pair{1200.0, 139}, std::pair{2550.0, -15}})
        EXPECT_EQ(GeneratorPad::centreOf(x), centre) << x;
}

class GeneratorPathTest : public ShapeRig
{
};

TEST_F(GeneratorPathTest, ThePreviewFollowsTheFirstSelectedFixture)
{
    const int colour = addFixture(colourType, 1);
    const int head = addHead(5);
    selectOnly({});
    withSteps(3);
    EXPECT_TRUE(GeneratorPad::firstSelectedPath(show(), manager->queries(), manager->commands(), selection())
                    .empty());
    selectOnly({colour, head}); // the first selected has no pan or tilt: nothing drawn
    EXPECT_TRUE(GeneratorPad::firstSelectedPath(show(), manager->queries(), manager->commands(), selection())
                    .empty());
    selectOnly({head});
    manager->commands().recieveChaserValueData(6, 2, 255, 1);
    manager->commands().recieveChaserValueData(7, 2, 100, 1);
    const std::vector<ShapeStep> path =
        GeneratorPad::firstSelectedPath(show(), manager->queries(), manager->commands(), selection());
    ASSERT_EQ(path.size(), 3u);
    // Both axes are mirrored at ten units a level: step 1 has no levels written, so it stands at
    // (255 - 0) * 10 = 2550, and step 2 at ((255 - 255) * 10, (255 - 100) * 10) = (0, 1550).
    EXPECT_EQ(ShapePreview::pointOf(path[0]), QPoint(2550, 2550));
    EXPECT_EQ(ShapePreview::pointOf(path[1]), QPoint(0, 1550));
    EXPECT_EQ(ShapePreview::lines(path).size(), 2u);
    // A label starts 100 units above its point: 1550 - 100 = 1450.
    EXPECT_EQ(ShapePreview::labels(path)[1].topLeft, QPoint(0, 1450));

    // Lines join neighbouring steps, so a path of one step has a label but no line.
    withSteps(1);
    const std::vector<ShapeStep> one =
        GeneratorPad::firstSelectedPath(show(), manager->queries(), manager->commands(), selection());
    EXPECT_EQ(ShapePreview::lines(one).size(), 0u);
    EXPECT_EQ(ShapePreview::labels(one).size(), 1u);
}

} // namespace
