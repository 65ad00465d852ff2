// The channel fader control: stepping within its limits, the press-and-hold timing, the value
// setters and what each writes into the output frame, and the property display.
#include "PaletteRig.h"
#include "attributes/WheelState.h"
#include <QDir>
#include <QImage>
#include <QSignalSpy>

namespace
{

// Each row sets the level and limits directly, without updateMinMax, then takes one step; a
// negative argument goes up, a positive one down, by one level whatever its size. The two
// directions stop differently: up needs a level under the upper limit, so 250 with an upper limit
// of 10 stays, while down halts only on the lower limit itself, so 5 under a limit of 10 still
// falls to 4.
TEST(WheelStepping, OneLevelPerStepWithinTheLimits)
{
    const struct {
        int value, min, max, upOrDown, expected;
    } cases[] = {
        {100, 0, 255, -5, 101},  // upper half: up
        {100, 0, 255, 5, 99},    // lower half: down
        {0, 0, 255, 5, 0},       // nothing below 0
        {255, 0, 255, -5, 255},  // nothing above the upper limit
        {200, 10, 200, -5, 200},
        {10, 10, 200, 5, 10},    // down stops at the lower limit
        {5, 10, 200, 5, 4},      // a level already below the lower limit keeps falling
        {250, 200, 10, 5, 249},  // reversed limits: down goes on from above ...
        {200, 200, 10, 5, 200},  // ... and stops at the first limit
        {250, 200, 10, -5, 250}, // up does nothing
        {100, 0, 255, 0, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " limits " << c.min << ".." << c.max << " step " << c.upOrDown);
        WheelState s;
        s.setValue(c.value);
        s.minValue = c.min;
        s.maxValue = c.max;
        // moveLines reports whether the level changed, so a step held back by a limit must return
        // false.
        EXPECT_EQ(s.moveLines(c.upOrDown), c.expected != c.value);
        EXPECT_EQ(s.value(), c.expected);
    }
}

// A pair with one bad end is refused whole: after -1..100 the upper limit is still the default
// 255, not 100. Reversed limits are accepted as given and not swapped.
TEST(WheelStepping, LimitsOutsideTheLevelRangeAreIgnored)
{
    const struct {
        int min, max;
        bool accepted;
    } cases[] = {{10, 200, true}, {200, 10, true}, {0, 255, true}, {-1, 100, false}, {0, 256, false}};
    for (const auto &c : cases) {
        WheelState s;
        EXPECT_EQ(s.updateMinMax(c.min, c.max), c.accepted) << c.min << ".." << c.max;
        EXPECT_EQ(s.minValue, c.accepted ? c.min : 0);
        EXPECT_EQ(s.maxValue, c.accepted ? c.max : 255);
    }
}

TEST(WheelStepping, RidgeLinesWrapAtTheFrameEdges)
{
    WheelState s;
    // Thirty steps of 5 move the lines by 150. The line at 1080 needs 27 of them to cover the 135
    // to the edge at 1215, so the first line stands at 120 + 150 - 135 = 135.
    for (int i = 0; i < 30; ++i)
        s.moveLines(5);
    // The lowest line (1080) passed 1215 and came back in at the top.
    EXPECT_EQ(s.lines()[0], 120 + 30 * 5 - (1215 - 1080));
    const auto before = s.lines();
    s.moveLines(0);
    EXPECT_EQ(s.lines(), before);
}

TEST(WheelStepping, PercentAndDisplayKinds)
{
    EXPECT_EQ(WheelState::percentText(0), QStringLiteral("0%"));
    // 128 of 255 is 50.2 percent, shown as a whole number.
    EXPECT_EQ(WheelState::percentText(128), QStringLiteral("50%"));
    EXPECT_EQ(WheelState::percentText(255), QStringLiteral("100%"));
    const struct {
        const char *text;
        int kind;
    } kinds[] = {{"", 0},       {"gobo1.bmp", 1}, {"Star.ICO", 1},     {"16711680", 3},
                 {"Open", 2},   {"Red 255", 2},   {"Gobo 1000", 3},    {"7", 3}};
    // Picture names are known by their ending in either letter case, and a plain number gives kind
    // 3. Text ending in a number can go either way: "Red 255" is text, "Gobo 1000" is kind 3.
    for (const auto &k : kinds)
        EXPECT_EQ(WheelState::propertyDisplayKind(QLatin1String(k.text)), k.kind) << k.text;
}

// Puts a Wheel for channel 7 on the rig's show, clock and scripted prompter, so a test can compare
// what the control displays with what lands in the output frame and who owns the channel.
class WheelControl : public PaletteRig
{
protected:
    std::unique_ptr<Wheel> wheel;
    // Names of the wheel's signals in the order they were raised. Tests clear it after their own
    // preparation, so that only the signals of the call under test remain.
    QStringList events;

    void SetUp() override
    {
        // The base goes first because the context below takes the addresses of the rig's show and
        // clock.
        PaletteRig::SetUp();
        Wheel::Context context;
        context.show = &show();
        context.prompter = &prompter;
        context.clock = &clock();
        context.imagesFolder = dir.filePath(QStringLiteral("images"));
        wheel = std::make_unique<Wheel>(std::move(context));
        wheel->state().myChannelNumber = 7;
        // The list deduces one pair type for its three entries, so a signal with another signature
        // can't simply be added here.
        for (auto [signal, name] : {std::pair{&Wheel::change, "change"}, std::pair{&Wheel::mouseDown, "mouseDown"},
                                    std::pair{&Wheel::mouseUp, "mouseUp"}})
            QObject::connect(wheel.get(), signal, [this, name = QString::fromLatin1(name)] { events << name; });
    }
    void TearDown() override
    {
        // The wheel holds pointers to the rig's show, prompter and clock, so it goes before the
        // rig takes them down.
        wheel.reset();
        PaletteRig::TearDown();
    }
};

TEST_F(WheelControl, PressAndHoldStepsOnTheTimerAndSpeedsUp)
{
    wheel->setMyValue(100);
    // Times in the table below count from this moment, the press.
    const int64_t pressed = clock().monotonicMs();
    wheel->frmFader_MouseDown(100); // upper half: up
    EXPECT_EQ(wheel->myValue(), 100) << "the press itself takes no step";
    EXPECT_TRUE(wheel->tmrScroll().isActive());
    EXPECT_EQ(wheel->tmrScroll().interval(), 1);

    // The pace depends on how long the button has been held: 100 ms between steps, then 50, then
    // 1. The rows at 1000 and 2000 ms pin the edges, as both still have the slower pace.
    const struct {
        int64_t at;
        int interval;
    } ticks[] = {{10, 100}, {300, 100}, {700, 100}, {1000, 100}, {1200, 50}, {2000, 50}, {2100, 1}, {5000, 1}};
    int expected = 100;
    for (const auto &t : ticks) {
        // Turns a time since the press into the advance still needed: for the row at 300 the clock
        // stands at 10, so it moves on by 290.
        clock().advance(pressed + t.at - clock().monotonicMs());
        wheel->tmrScroll_Timer();
        EXPECT_EQ(wheel->tmrScroll().interval(), t.interval) << t.at << " ms";
        // One level per tick, however long the gap: the eight ticks end at 108, though 2900 ms lie
        // between the last two.
        EXPECT_EQ(wheel->myValue(), ++expected) << t.at << " ms";
    }
    EXPECT_EQ(level(7), expected);
    EXPECT_EQ(show().channelOwner[7], show().currentPlayback);

    wheel->frmFader_MouseUp();
    EXPECT_FALSE(wheel->tmrScroll().isActive());
    EXPECT_FALSE(wheel->state().mouseDownFlag);
    // A tick that comes after the release must do nothing, which the cleared mouseDownFlag allows
    // for even without the timer.
    wheel->tmrScroll_Timer();
    EXPECT_EQ(wheel->myValue(), expected) << "released: no step";
}

TEST_F(WheelControl, LowerHalfAtTheLimitMovesTheLinesOnly)
{
    // 1000 lies in the lower half, so the step goes down from a level already at 0: the level
    // holds and only the picture moves.
    wheel->frmFader_MouseDown(1000);
    const auto before = wheel->state().lines();
    wheel->tmrScroll_Timer();
    EXPECT_EQ(wheel->myValue(), 0);
    EXPECT_NE(wheel->state().lines(), before);
}

// Off by the right button writes 0, gives up the channel and widens the limits from 10..20 back to
// 0..255. The owner is then 0, yet both captions read 2, the current playback, so the captions
// can't be used to tell who owns the channel.
TEST_F(WheelControl, OffWithTheRightButtonFreesTheChannelYetShowsTheCurrentPlayback)
{
    show().currentPlayback = 2;
    show().channelValues[7] = 90;
    show().channelOwner[7] = 2;
    wheel->setMyValue(90);
    wheel->updateMinMax(10, 20);
    events.clear();
    wheel->LBL0_MouseDown(2);
    EXPECT_EQ(level(7), 0);
    EXPECT_EQ(show().channelOwner[7], 0);
    EXPECT_EQ(wheel->playbackCaption(0), QStringLiteral("2"));
    EXPECT_EQ(wheel->playbackCaption(1), QStringLiteral("2"));
    EXPECT_EQ(wheel->state().minValue, 0);
    EXPECT_EQ(wheel->state().maxValue, 255);
    EXPECT_EQ(wheel->channelTextColour(), Wheel::ChannelLabelWhite);
    // The order is part of the contract: two changes come before mouseDown, and one more between
    // mouseDown and mouseUp.
    EXPECT_EQ(events, (QStringList{"change", "change", "mouseDown", "change", "mouseUp"}));

    // A left press keeps the owner; Full takes it for the current playback.
    show().channelOwner[7] = 1;
    // The owner is set to 1 while playback 2 is current, so that keeping the owner and taking it
    // over give different results.
    wheel->LBL0_MouseDown(1);
    EXPECT_EQ(show().channelOwner[7], 1);
    wheel->LBL255_Click();
    EXPECT_EQ(level(7), 255);
    EXPECT_EQ(show().channelOwner[7], 2);
}

// The shown value and the output level are separate: 300 stays on the wheel while the frame gets
// 255. Releasing then clears the frame and the owner without touching the wheel.
TEST_F(WheelControl, ValueSettersHoldTheOutputToALevel)
{
    wheel->updateValue(300);
    EXPECT_EQ(wheel->valueCaption(), QStringLiteral("300")) << "the wheel shows what it was given";
    EXPECT_EQ(level(7), 255) << "the output frame only ever holds a level";
    EXPECT_EQ(show().channelOwner[7], show().currentPlayback);

    wheel->releaseValue();
    EXPECT_EQ(wheel->myValue(), 300) << "release leaves the shown value";
    EXPECT_EQ(level(7), 0);
    EXPECT_EQ(show().channelOwner[7], 0);
}

// A limit and the top of the range behave differently. At a limit of 200 the increase runs its
// full round of signals and moves the lines, though the level stays; at 255 it returns before
// raising any signal.
TEST_F(WheelControl, IncreaseAtTheUpperLimitRaisesItsEventsButKeepsTheLevel)
{
    wheel->setMyValue(200);
    wheel->updateMinMax(0, 200);
    events.clear();
    const auto before = wheel->state().lines();
    wheel->increaseValue();
    EXPECT_EQ(wheel->myValue(), 200);
    EXPECT_NE(wheel->state().lines(), before);
    EXPECT_EQ(events, (QStringList{"mouseDown", "change", "change", "mouseUp"}));

    wheel->setMyValue(255);
    events.clear();
    wheel->increaseValue();
    EXPECT_TRUE(events.isEmpty());
}

// The rows run in order on one wheel. The first sets 13 (12.6 rounded), the refused answers after
// it must leave that 13 both on the wheel and in the frame, and the last shows that 0 is a valid
// entry.
TEST_F(WheelControl, DirectValuePrompt)
{
    const struct {
        std::optional<QString> answer;
        int value;
        bool message;
    } cases[] = {
        {QStringLiteral("12.6"), 13, false}, {QStringLiteral(""), 13, false}, {std::nullopt, 13, false},
        {QStringLiteral("abc"), 13, false},  {QStringLiteral("300"), 13, false}, {QStringLiteral("1e20"), 13, true},
        {QStringLiteral("0"), 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer.value_or(QStringLiteral("<cancel>")).toStdString());
        // Cleared for each row, so that front() below is this row's input prompt and the message
        // count starts at nothing.
        prompter.shown.clear();
        prompter.inputs.push_back(c.answer);
        wheel->lblValue_Click();
        EXPECT_EQ(wheel->myValue(), c.value);
        EXPECT_EQ(level(7), c.value);
        // 300 is turned down silently, while 1e20, too large for an integer, brings a message.
        ASSERT_EQ(prompter.messages().size(), c.message ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(prompter.lastMessage(), QStringLiteral("Please Enter a Value from 0 to 255 6"));
        }
        EXPECT_EQ(prompter.shown.front().text, QStringLiteral("Please Enter Value:"));
        EXPECT_EQ(prompter.shown.front().title, QStringLiteral("Direct DMX Value"));
    }
}

TEST_F(WheelControl, PropertyShowsAsSwatchPictureOrText)
{
    // 16711680 is 255 * 65536, full blue with blue in the high byte. The text takes the same
    // colour as the background, so the digits do not show on the swatch.
    wheel->updateProperty(QStringLiteral("16711680"));
    EXPECT_EQ(wheel->channelBackColour(), 16711680) << "a blue swatch";
    EXPECT_EQ(wheel->channelTextColour(), 16711680);
    EXPECT_FALSE(wheel->pictureShown());

    // Showing "Open" first means the caption must really change when the picture is not found.
    wheel->updateProperty(QStringLiteral("Open"));
    wheel->updateProperty(QStringLiteral("gobo1.bmp")); // no such picture: the name shows as text
    EXPECT_TRUE(wheel->channelLabelShown());
    EXPECT_FALSE(wheel->pictureShown());
    EXPECT_EQ(wheel->channelCaption(), QStringLiteral("gobo1.bmp"));

    // The folder is made only now, after the wheel was built and one lookup failed, so the next
    // updateProperty must search the disk again.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("images")));
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("images/Gobo1.bmp")), "BMP"));
    wheel->updateProperty(QStringLiteral("gobo1.bmp")); // found whatever its case
    EXPECT_TRUE(wheel->pictureShown());
    EXPECT_FALSE(wheel->channelLabelShown());
}

} // namespace
