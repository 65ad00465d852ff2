// The row of attribute wheels: the names each tab gives them, the level the selection shows on
// them, what a drag step, a fan step, a typed value and the mouse wheel write, and the wheels' own
// ownership rule.
#include "PaletteRig.h"
#include "attributes/AttributeWheels.h"
#include "attributes/ui/AttributeWheelRow.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/FormControls.h"
#include "palette/ui/AttributeWheelBox.h"
#include "palette/ui/PaletteWheelRow.h"
#include "platform/Twips.h"
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>

namespace
{

class AttributeWheelsTest : public PaletteRig
{
protected:
    AttributeWheelRow &row() const { return *window->findChild<AttributeWheelRow *>(); }
    AttributeWheelBox &box(int i) const { return *qobject_cast<AttributeWheelBox *>(window->wheelRow().oneWheel(i)); }
    QString tag(int i) const { return FormControls::tagOf(window->wheelRow().oneWheel(i)); }

    // A press at y and one move to y + dy with the left button held (pixels of the wheel).
    void drag(int wheel, int y, int dy, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        AttributeWheelBox &b = box(wheel);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, y), b.mapToGlobal(QPointF(20, y)), Qt::LeftButton,
                          Qt::LeftButton, modifiers);
        QApplication::sendEvent(&b, &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(20, y + dy), b.mapToGlobal(QPointF(20, y + dy)), Qt::NoButton,
                         Qt::LeftButton, modifiers);
        QApplication::sendEvent(&b, &move);
    }
    // The wheels set up for the selection on the tab shown (as a selection change does), and drawn.
    void refresh()
    {
        row().setupAttributeWheels();
        window->wheelRow().showAttributeWheels(true);
    }
    int pars(std::initializer_list<int> starts)
    {
        const int par = addType(QStringLiteral("Par"), {"red", "green", "blue", "dimmer"});
        for (int start : starts)
            addFixture(par, start);
        return par;
    }
};

TEST_F(AttributeWheelsTest, TheRedWheelShowsTheLastSelectedFixtureAndOneStepUpWritesItsLevelPlusOneIntoBoth)
{
    pars({1, 5});
    select({1, 2});
    show().channelValues[1] = 30;
    show().channelValues[5] = 90;
    window->openTab(frmPalettes::cmdColor);
    EXPECT_EQ(tag(0), QStringLiteral("90"));
    EXPECT_EQ(box(0).valueText(), QStringLiteral("90"));
    EXPECT_EQ(tag(3), QString()) << "no selected fixture has a \"color\" channel";
    EXPECT_EQ(tag(9), QString());

    show().sequenceChanged = false;
    drag(0, 30, -1);
    EXPECT_EQ(level(1), 91);
    EXPECT_EQ(level(5), 91);
    EXPECT_EQ(show().channelOwner[1], 1);
    EXPECT_EQ(tag(0), QStringLiteral("91"));
    EXPECT_EQ(box(0).valueText(), QStringLiteral("91"));
    EXPECT_EQ(window->wheelRow().txtDirectWheelValue()->text(), QStringLiteral("91"));
    EXPECT_TRUE(show().sequenceChanged) << "the change is recorded into the stopped current playback";
    EXPECT_EQ(level(2), 0) << "green is another wheel's";

    // Down again: a larger offset than the last step's.
    drag(0, 30, 3);
    EXPECT_EQ(level(1), 90);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(AttributeWheelsTest, AWheelAtTheTopStaysThereButStillWritesItsValue)
{
    pars({1, 5});
    select({1, 2});
    show().channelValues[1] = 200;
    show().channelValues[5] = 255;
    window->openTab(frmPalettes::cmdColor);
    drag(0, 30, -2);
    EXPECT_EQ(tag(0), QStringLiteral("255"));
    EXPECT_EQ(level(1), 255) << "the value is written on every move";
    EXPECT_EQ(level(5), 255);

    // At 0, downwards likewise.
    show().channelValues[1] = show().channelValues[5] = 0;
    refresh();
    drag(0, 30, 5);
    EXPECT_EQ(tag(0), QStringLiteral("0"));
}

TEST_F(AttributeWheelsTest, AnRgbAndACmyFixtureTogetherHaveWheelZeroWriteRedAndCyan)
{
    const int rgb = addType(QStringLiteral("Led"), {"red", "green", "blue"});
    const int cmy = addType(QStringLiteral("Spot"), {"cyan", "magenta", "yellow"});
    addFixture(rgb, 1);
    addFixture(cmy, 10);
    select({1, 2});
    show().channelValues[1] = 10;
    show().channelValues[10] = 40;
    window->openTab(frmPalettes::cmdColor);
    EXPECT_EQ(tag(0), QStringLiteral("40")) << "the cyan of the later fixture matched last";
    EXPECT_TRUE(window->state().wheelsShowAlternative);
    EXPECT_EQ(box(0).caption(), QStringLiteral("cyan"));

    drag(0, 30, -1);
    EXPECT_EQ(level(1), 41);
    EXPECT_EQ(level(10), 41);
    EXPECT_EQ(level(11), 0);
}

TEST_F(AttributeWheelsTest, AnOwnedChannelMakesItsOwnerCurrentAndAnUnownedOneBecomesTheCurrentPlaybacks)
{
    pars({1, 5});
    select({1, 2});
    Playback &four = stepsIn(4, 2, true);
    show().currentPlayback = 2;
    show().channelOwner[5] = 4;
    window->openTab(frmPalettes::cmdColor);
    drag(0, 30, -1);
    EXPECT_EQ(show().channelOwner[1], 2) << "unowned: taken by the playback current then";
    EXPECT_EQ(show().currentPlayback, 4) << "owned by 4: playback 4 becomes current";
    EXPECT_EQ(show().channelOwner[5], 4);
    EXPECT_EQ(four.stepLevel(5, 1), 1) << "the running owner takes the level into its steps";
    EXPECT_EQ(four.stepLevel(5, 2), 1);
}

TEST_F(AttributeWheelsTest, UnpatchedAndStaleChannelsOfTheWheelsPropertyArePassedOver)
{
    pars({20});
    select({1});
    // Unpatched channels carry "none" and no fixture; a stale one names a fixture that is gone.
    show().channelFunction[3] = QStringLiteral("red");
    show().channelFixture[3] = 0;
    show().channelFunction[100] = QStringLiteral("red");
    show().channelFixture[100] = 7;
    window->openTab(frmPalettes::cmdColor);
    drag(0, 30, -1);
    EXPECT_EQ(level(20), 1);
    EXPECT_EQ(level(3), 0);
    EXPECT_EQ(level(100), 0);
    EXPECT_EQ(show().channelOwner[3], 0);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(AttributeWheelsTest, TheFanStepSpreadsTheSelectedDimmersAndHoldsThemToTheLevelRange)
{
    const int dimmer = addType(QStringLiteral("Dim"), {"dimmer"});
    addFixture(dimmer, 1);
    addFixture(dimmer, 2);
    select({1, 2});
    window->openTab(frmPalettes::cmdBeam); // wheel 0 is "dimmer"
    const struct {
        int first, second, direction, firstAfter, secondAfter;
    } cases[] = {{60, 200, -1, 58, 197}, {100, 253, 1, 102, 255}, {1, 2, 0, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ", " << c.second << " direction " << c.direction);
        show().channelValues[1] = c.first;
        show().channelValues[2] = c.second;
        row().setSelectedFixturesValue(0, c.direction);
        EXPECT_EQ(level(1), c.firstAfter);
        EXPECT_EQ(level(2), c.secondAfter);
    }

    // A drag with Shift held fans instead of writing the wheel's value.
    show().channelValues[1] = 100;
    show().channelValues[2] = 100;
    refresh();
    drag(0, 30, -1, Qt::ShiftModifier);
    EXPECT_EQ(tag(0), QStringLiteral("101"));
    EXPECT_EQ(level(1), 102);
    EXPECT_EQ(level(2), 103);
}

TEST_F(AttributeWheelsTest, EachTabNamesTheWheelsAndTheMediaTabGivesThemStartValues)
{
    window->openTab(frmPalettes::cmdGobo);
    const PaletteState &state = window->state();
    EXPECT_EQ(state.wheelPropertyNames[0], QStringLiteral("gobo"));
    EXPECT_EQ(state.wheelPropertyNames[5], QStringLiteral("gobo rotation"));
    EXPECT_EQ(state.wheelAlternativeNames[0], QString());
    EXPECT_EQ(box(0).caption(), QStringLiteral("gobo"));

    // The Position tab names none of its own: the Gobo tab's names stay.
    window->openTab(frmPalettes::cmdPosition);
    EXPECT_EQ(state.wheelPropertyNames[0], QStringLiteral("gobo"));

    FormControls::setTag(window->wheelRow().oneWheel(8), QStringLiteral("17"));
    window->cmdMisc3_Click();
    EXPECT_EQ(state.wheelPropertyNames[2], QStringLiteral("Hue"));
    const char *starts[] = {"128", "128", "128", "128", "128", "255", "255", "128", "17", "128", "128"};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(tag(i), QLatin1String(starts[i])) << i;

    window->openTab(frmPalettes::cmdColor);
    EXPECT_EQ(state.wheelAlternativeNames[1], QStringLiteral("magenta"));
}

TEST_F(AttributeWheelsTest, APressTakesAnUndoPointEvenOnAWheelThatServesNothing)
{
    stepsIn(1, 2, false);
    show().currentPlayback = 1;
    window->openTab(frmPalettes::cmdColor);
    ASSERT_EQ(tag(0), QString());
    drag(0, 30, -1);
    EXPECT_EQ(window->releaseToInitButton()->text(), QStringLiteral("UNDO:1"));
    EXPECT_EQ(tag(0), QString()) << "the drag of a wheel without a property does nothing";
}

TEST_F(AttributeWheelsTest, ATypedValueAndTheMouseWheelReachTheFixtures)
{
    pars({1});
    select({1});
    window->openTab(frmPalettes::cmdColor);
    window->wheelRow().oneWheel_DblClick(1);
    window->wheelRow().txtDirectWheelValue()->setText(QStringLiteral("300"));
    window->wheelRow().txtDirectWheelValue_KeyUp(13, 0);
    EXPECT_EQ(level(2), 255) << "held to 255";

    // A notch over the wheel: the rotation is the last offset, the point 0 lies above it.
    box(1).setVisible(true);
    window->state().localX = int(Twips::fromPixels(box(1).x())) + 1;
    window->state().localY = int(Twips::fromPixels(box(1).y())) + 1;
    window->state().wheelPressY = 30;
    window->mouseWheel(0, -120, 0, 0);
    EXPECT_EQ(level(2), 254);
}

TEST(AttributeWheelNames, TheStepTakesOneLevelPerMoveAndNeverLeavesTheRange)
{
    const struct {
        int value;
        double offset, last;
        int expected;
    } cases[] = {{10, -5, 0, 11}, {10, 5, 0, 9}, {10, 3, 3, 10}, {255, -1, 0, 255}, {0, 1, 0, 0}, {254, -40, 0, 255}};
    for (const auto &c : cases)
        EXPECT_EQ(AttributeWheels::steppedValue(c.value, c.offset, c.last), c.expected) << c.value << " " << c.offset;
    EXPECT_EQ(AttributeWheels::mediaStartValue(8), std::nullopt);
    EXPECT_EQ(AttributeWheels::mediaStartValue(6), 255);
    EXPECT_EQ(AttributeWheels::mediaStartValue(10), 128);
    EXPECT_EQ(AttributeWheels::namesFor(AttributeWheels::Tab::Speed).names[0], QStringLiteral("mspeed"));
}

} // namespace

// A wheel is about 47 x 66 pixels (at both screen sizes) and its name strip holds one line of a small
// font: a two-word name ("prism rotate", "effects wheel") showed two lines cut at both edges. It is
// shrunk, or cut at its end, to show within the strip.
TEST(AttributeWheelCaption, ALongNameShowsWithinTheStripOfASmallWheel)
{
    for (const QSize size : {QSize(47, 66), QSize(80, 110)}) {
        AttributeWheelBox box;
        box.resize(size);
        box.setCaption(QStringLiteral("effects\nwheel"), AttributeWheelBox::CaptionActiveColour);
        const CaptionFit &shown = box.shownCaption();
        const QFontMetrics metrics(shown.font);
        const QRect strip = box.captionStrip();
        SCOPED_TRACE(size.width());
        EXPECT_LE(shown.lines.size() * metrics.height(), strip.height());
        for (const QString &line : shown.lines)
            EXPECT_LE(metrics.horizontalAdvance(line), strip.width()) << qPrintable(line);
        EXPECT_TRUE(shown.lines.join(QLatin1Char(' ')).startsWith(QStringLiteral("eff")));
    }
}
