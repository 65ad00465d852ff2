// The strobe controller's buttons and faders: the Strobe All / Chase state machine, the live fader
// updates while latched, the minimums and the [Strobe] keys of ruz.ini.
#include "StrobeRig.h"
#include "common/TestFiles.h"
#include "core/StartupSettings.h"
#include "live/StrobeController.h"
#include "platform/IniFile.h"

namespace {

// Presses the controller's buttons and moves its faders through their handlers, then checks the
// channel levels, button colours, timer and ruz.ini. make() builds the controller and loads its
// settings, so a test that depends on stored keys writes them first. Button 1 is the left one,
// which strobes while held, and 2 the right one, which latches Strobe All. With ranges of 0 to 200
// a rate of 50 percent drives a channel to 100, and the different starting levels 12 and 16 show
// whether a channel got its own level back.
class StrobeControllerTest : public StrobeRig
{
protected:
    std::unique_ptr<StrobeController> strobe;
    static constexpr int16_t Chase = StrobeController::ChaseButton;
    static constexpr int16_t All = StrobeController::StrobeAllButton;

    void SetUp() override
    {
        strobeChannel(2, 1, Rate, 0, 200);
        strobeChannel(6, 2, Rate, 0, 200);
        show.channelValues[2] = 12;
        show.channelValues[6] = 16;
    }
    StrobeController &make()
    {
        // The new controller is constructed before the assignment destroys the old one, so on a
        // repeated call both exist for a moment on the same timer. A reference from an earlier
        // make() dangles afterwards.
        strobe = std::make_unique<StrobeController>(console, timer);
        strobe->loadSettings();
        return *strobe;
    }
    QString ini(const QString &key) const
    {
        // The fallback text lets a test tell a key that was not written from one with a stored
        // value.
        return IniFile::read(console.dataRoot().ruzIni(), QStringLiteral("Strobe"), key, QStringLiteral("missing"));
    }
    void writeIni(const QString &key, const QString &value)
    {
        // A fatal assertion returns from this helper alone, not from the calling test, and it
        // needs a function returning void.
        ASSERT_TRUE(IniFile::write(console.dataRoot().ruzIni(), QStringLiteral("Strobe"), key, value));
    }
};

TEST_F(StrobeControllerTest, ALeftPressStrobesWhileHeld)
{
    StrobeController &c = make();
    c.rate_Change(50);
    c.StrobeButton_MouseDown(All, 1);
    EXPECT_EQ(level(2), 100);
    EXPECT_EQ(c.buttonColour(All), StrobeController::Red);
    c.StrobeButton_MouseUp(All, 1);
    EXPECT_EQ(level(2), 12);
    EXPECT_EQ(c.buttonColour(All), StrobeController::DarkGrey);
    EXPECT_FALSE(c.strobeAllLatched());
}

TEST_F(StrobeControllerTest, HoldingStrobeAllDuringAChaseInterruptsItAndStartsItAgain)
{
    StrobeController &c = make();
    c.rate_Change(80);
    c.StrobeButton_MouseDown(Chase, 1);
    c.StrobeButton_MouseUp(Chase, 1);
    ASSERT_TRUE(timer.enabled);
    EXPECT_EQ(c.buttonColour(Chase), StrobeController::Red);
    // Ticked by hand: the first tick puts the chase on channel 2, the second on 6 at 2.55 x 80 =
    // 204.
    strobe->chase().tick();
    strobe->chase().tick();
    ASSERT_EQ(level(6), 204);

    // Channel 6 stands at 204 from the chase when Strobe All takes over. If the press saved the
    // levels anew, the release would bring back 204 instead of 16.
    c.StrobeButton_MouseDown(All, 1);
    EXPECT_FALSE(timer.enabled);
    EXPECT_EQ(level(2), 160) << "Strobe All drives the channels from the chase start's levels";
    EXPECT_EQ(level(6), 160);
    c.StrobeButton_MouseUp(All, 1);
    EXPECT_EQ(level(2), 12);
    EXPECT_EQ(level(6), 16);
    EXPECT_TRUE(timer.enabled);
    EXPECT_TRUE(c.chaseOn());
    // The chase starts over from channel 1 instead of going on from 6.
    EXPECT_EQ(strobe->chase().strobeChaseChannel, 1);
    EXPECT_EQ(c.buttonColour(Chase), StrobeController::Red);
    EXPECT_EQ(c.buttonColour(All), StrobeController::DarkGrey);
}

TEST_F(StrobeControllerTest, ARightPressLatchesUntilALeftClick)
{
    strobeChannel(3, 3, Rate, 0, 200); // an unselected fixture's channel: left alone (F15)
    show.channelFunction[4] = QStringLiteral("none");
    // Channel 4 has the rate flag but the function "none"; Strobe All must leave it at 0 too.
    show.channelStrobeRate[4] = 1;
    select({1, 2});
    StrobeController &c = make();
    c.rate_Change(50);
    c.StrobeButton_MouseDown(All, 2);
    c.StrobeButton_MouseUp(All, 2);
    EXPECT_TRUE(c.strobeAllLatched());
    EXPECT_EQ(c.buttonColour(All), StrobeController::Red);
    EXPECT_EQ(level(2), 100);

    // While latched, a fader move reaches the selected fixtures' channels at once: 25 percent of
    // 200 is 50.
    c.rate_Change(25);
    EXPECT_EQ(level(2), 50);
    EXPECT_EQ(level(6), 50);
    EXPECT_EQ(level(3), 0);
    EXPECT_EQ(level(4), 0);

    c.StrobeButton_MouseDown(All, 1);
    c.StrobeButton_MouseUp(All, 1);
    EXPECT_FALSE(c.strobeAllLatched());
    EXPECT_EQ(level(2), 12);
    EXPECT_EQ(c.buttonColour(All), StrobeController::DarkGrey);
    // If the latch still held, this would write 90 percent of 200 = 180.
    c.rate_Change(90);
    EXPECT_EQ(level(2), 12) << "no longer latched";
}

TEST_F(StrobeControllerTest, ChasePressedWhileLatchedEndsTheLatchAndStartsTheChase)
{
    StrobeController &c = make();
    c.StrobeButton_MouseDown(All, 2);
    c.StrobeButton_MouseUp(All, 2);
    c.StrobeButton_MouseDown(Chase, 1);
    c.StrobeButton_MouseUp(Chase, 1);
    EXPECT_FALSE(c.strobeAllLatched());
    EXPECT_TRUE(c.chaseOn());
    EXPECT_TRUE(timer.enabled);
    // Ending the latch restored the saved level, and no tick has run since to change it.
    EXPECT_EQ(level(2), 12);
    // The chase stops on the press, without waiting for the release.
    c.StrobeButton_MouseDown(Chase, 1); // and a second press stops it
    EXPECT_FALSE(c.chaseOn());
    EXPECT_FALSE(timer.enabled);
}

// Full rate reaches the top of the range, 200, and letting the bar go restores 12 just as
// releasing the left button does.
TEST_F(StrobeControllerTest, TheSpaceBarIsALeftPressAndReleaseHeldDown)
{
    StrobeController &c = make();
    c.rate_Change(100);
    c.spaceBarDown();
    EXPECT_TRUE(c.strobeAllPressedLook());
    EXPECT_EQ(level(2), 200);
    c.spaceBarUp();
    EXPECT_FALSE(c.strobeAllPressedLook());
    EXPECT_EQ(level(2), 12);
}

TEST_F(StrobeControllerTest, FaderLabelsAndTheChaseSpeed)
{
    StrobeController &c = make();
    c.chaseSpeed_Change(12);
    // The timer interval is the fader value times 10 and the label is the value divided by 100: 12
    // gives 120 and "0.12". The label drops a trailing zero, so 50 reads "0.5".
    EXPECT_EQ(timer.interval, 120);
    EXPECT_EQ(c.chaseSpeedLabel(), QStringLiteral("0.12"));
    c.chaseSpeed_Change(5);
    EXPECT_EQ(c.chaseSpeedLabel(), QStringLiteral("0.05"));
    c.chaseSpeed_Change(50);
    EXPECT_EQ(c.chaseSpeedLabel(), QStringLiteral("0.5"));
    // The label is the share of 255, rounded: 191 / 255 = 74.9 gives 75%, and 128 / 255 = 50.2
    // gives 50%.
    c.intensity_Change(191);
    EXPECT_EQ(c.intensityLabel(), QStringLiteral("75%"));
    c.intensity_Change(128);
    EXPECT_EQ(c.intensityLabel(), QStringLiteral("50%"));
    c.rate_Change(37);
    EXPECT_EQ(c.rateLabel(), QStringLiteral("37%"));
}

TEST_F(StrobeControllerTest, KeptValuesAreHeldToTheFadersRanges)
{
    struct Case {
        const char *speed, *rate, *intensity;
        int wantSpeed, wantRate, wantIntensity;
    };
    // Speed is held to 5 .. 50, rate to 1 .. 100 and intensity to 0 .. 255. Text that is no
    // number, such as "abc", ends at the lower limit, as a stored 0 would.
    const Case cases[] = {
        {"0", "0", "-4", 5, 1, 0},
        {"900", "250", "300", 50, 100, 255},
        {"x", "abc", "", 5, 1, 0},
        {"12", "40", "191", 12, 40, 191},
    };
    for (const Case &k : cases) {
        writeIni(QStringLiteral("Chase Speed"), QString::fromLatin1(k.speed));
        writeIni(QStringLiteral("Rate"), QString::fromLatin1(k.rate));
        writeIni(QStringLiteral("Intensity"), QString::fromLatin1(k.intensity));
        // A new controller per case, because the keys are read in make(); the interval must follow
        // the corrected speed and not the stored one.
        StrobeController &c = make();
        EXPECT_EQ(c.chaseSpeed(), k.wantSpeed) << k.speed;
        EXPECT_EQ(timer.interval, k.wantSpeed * 10) << k.speed;
        EXPECT_EQ(c.rate(), k.wantRate) << k.rate;
        EXPECT_EQ(c.intensity(), k.wantIntensity) << k.intensity;
    }
}

// A missing key takes its default, unlike unreadable text, which falls to the lower limit. The
// default intensity of 100 is a DMX value out of 255, while the rate of 100 is a percentage.
TEST_F(StrobeControllerTest, DefaultsWhenNothingIsKept)
{
    StrobeController &c = make();
    EXPECT_EQ(c.rate(), 100);
    EXPECT_EQ(c.intensity(), 100);
    EXPECT_EQ(c.chaseSpeed(), 50);
    // A missing "Chase Rate" lights both mode buttons; the chase keeps the start-up flags.
    EXPECT_TRUE(c.chaseModeLit(0) && c.chaseModeLit(1));
    EXPECT_TRUE(c.chase().chaseIntensity);
    EXPECT_FALSE(c.chase().chaseRate);
}

TEST_F(StrobeControllerTest, SettingsAreWrittenOnReleaseAndUnload)
{
    StrobeController &c = make();
    c.rate_Change(33);
    c.faderReleased(StrobeController::Fader::Rate);
    EXPECT_EQ(ini(QStringLiteral("Rate")), QStringLiteral("33"));
    // Releasing the rate fader leaves the intensity key unwritten; saveSettings() below writes it.
    EXPECT_EQ(ini(QStringLiteral("Intensity")), QStringLiteral("missing"));
    c.intensity_Change(44);
    c.chaseSpeed_Change(7);
    c.saveSettings();
    EXPECT_EQ(ini(QStringLiteral("Intensity")), QStringLiteral("44"));
    EXPECT_EQ(ini(QStringLiteral("Chase Speed")), QStringLiteral("7"));
}

TEST_F(StrobeControllerTest, ClickingTheLitIntensityModeLightsRate)
{
    writeIni(QStringLiteral("Chase Intensity"), QStringLiteral("False"));
    StrobeController &c = make();
    // Index 0 is the intensity button and 1 the rate button.
    ASSERT_TRUE(c.chaseModeLit(0));
    ASSERT_FALSE(c.chaseModeLit(1));
    c.btnChase_Click();
    EXPECT_FALSE(c.chaseModeLit(0));
    EXPECT_TRUE(c.chaseModeLit(1));
    EXPECT_EQ(c.chaseModeColour(1), StrobeController::Green);
    EXPECT_EQ(c.chaseModeColour(0), StrobeController::DarkGrey);
    // The flags run opposite to the lights: with the rate button lit, chaseIntensity is true and
    // chaseRate false. A true flag names the kind of channel that is held while it waits for its
    // turn, so the intensity channels are held while the rate channels chase.
    EXPECT_TRUE(c.chase().chaseIntensity);
    EXPECT_FALSE(c.chase().chaseRate);
    EXPECT_EQ(ini(QStringLiteral("Chase Rate")), QStringLiteral("False"));
    EXPECT_EQ(ini(QStringLiteral("Chase Intensity")), QStringLiteral("True"));
    c.btnChase_Click();
    EXPECT_TRUE(c.chase().chaseRate);
    EXPECT_EQ(ini(QStringLiteral("Chase Rate")), QStringLiteral("True"));
}

TEST_F(StrobeControllerTest, MinimumsAreAskedForKeptWithTheShowAndReset)
{
    StrobeController &c = make();
    // 255 is the top of the fader, and a minimum there would leave it no travel. The right press
    // is refused with a message and the minimum stays at 0.
    c.intensity_Change(255);
    c.intensity_RightPress();
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("Cannot make 100% you Intensity Adjust minimum"));
    EXPECT_EQ(c.intensityMinimum(), 0);

    c.intensity_Change(128);
    // Cancel must leave both the minimum and the show as they were. The question names the value
    // twice, as 128 and as its rounded share of 255, 50%.
    prompter.answers = {Prompter::Answer::Cancel};
    c.intensity_RightPress();
    EXPECT_EQ(prompter.lastMessage(),
              QStringLiteral("Are you sure you want to change the Intensity Adjust minimun to 50% or DMX Value 128"));
    EXPECT_EQ(c.intensityMinimum(), 0);
    EXPECT_FALSE(show.showChanged);
    // With OK the value goes to the controller and to the show, and the show is marked as changed
    // because the minimum is part of it.
    prompter.answers = {Prompter::Answer::Ok};
    c.intensity_RightPress();
    EXPECT_EQ(c.intensityMinimum(), 128);
    EXPECT_EQ(show.strobeIntensityMinimum, 128);
    EXPECT_TRUE(show.showChanged);
    c.intensity_Change(3);
    EXPECT_EQ(c.intensity(), 128) << "the fader stops at its minimum";

    c.rate_Change(40);
    prompter.answers = {Prompter::Answer::Ok};
    c.rate_RightPress();
    EXPECT_EQ(c.rateMinimum(), 40);
    EXPECT_EQ(show.strobeRateMinimum, 40);

    // Resetting gives 0 for both, while a new controller begins with a rate minimum of 1, as the
    // next test expects.
    c.resetMinimums();
    EXPECT_EQ(c.rateMinimum(), 0);
    EXPECT_EQ(c.intensityMinimum(), 0);
}

TEST_F(StrobeControllerTest, TheShowsMinimumsHoldTheFadersWhenUseMinAsks)
{
    show.strobeRateMinimum = 30;
    show.strobeIntensityMinimum = 60;
    StrobeController &c = make();
    EXPECT_EQ(c.rateMinimum(), 1) << "without Use Min the faders start free";
    console.startupSettings().strobeUseMinimum = true;
    // The controller takes up the show's minimums on this announcement, so the option has to be
    // set before it.
    show.announceShowReplaced();
    EXPECT_EQ(c.rateMinimum(), 30);
    EXPECT_EQ(c.intensityMinimum(), 60);
}

TEST_F(StrobeControllerTest, TheSelectionNamesTheActionButtons)
{
    StrobeController &c = make();
    EXPECT_EQ(c.caption(All), QStringLiteral("Strobe  ALL"));
    // The signal carries both captions, the one for Strobe All first and the one for the chase
    // button second.
    emit selection.strobeCaptionsChanged(QStringLiteral("Strobe Selected"), QStringLiteral("Chase Selected"));
    EXPECT_EQ(c.caption(All), QStringLiteral("Strobe Selected"));
    EXPECT_EQ(c.caption(Chase), QStringLiteral("Chase Selected"));
}

} // namespace
