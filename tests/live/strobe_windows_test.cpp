// The strobe window and the strobe settings window, clicked as an operator would.
#include "StrobeRig.h"
#include "core/ClsFixture.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/VSlider.h"
#include "live/StrobeController.h"
#include "live/ui/frmEditStrobeChannels.h"
#include "live/ui/frmStrobe.h"
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

namespace {

// Drives the two strobe windows with simulated mouse and key events and checks both what they
// display and what reaches the show. In the strobe window, events pass through the controller to
// the channel levels and the timer, and the button colours and labels reflect the result. The
// settings window has no controller: it edits the strobe flags and ranges in show directly, so its
// fixture only prepares a patched fixture and the test opens the window itself.
class StrobeWindowTest : public StrobeRig
{
protected:
    StrobeController controller{console, timer};
    frmStrobe window{controller};

    void SetUp() override
    {
        strobeChannel(2, 1, Rate, 0, 200);
        show.channelValues[2] = 12;
        window.show();
    }
};

TEST_F(StrobeWindowTest, TheActionButtonsShowAndDriveTheController)
{
    ButtonPlus *all = window.StrobeButton(1);
    EXPECT_EQ(all->text(), QStringLiteral("Strobe  ALL"));
    // Set before the press so that the level is known: 50% of the range 0 to 200 is the 100
    // expected below.
    window.rate()->scrollTo(50);
    EXPECT_EQ(window.ratelabel()->text(), QStringLiteral("50%"));
    QTest::mousePress(all, Qt::LeftButton);
    EXPECT_EQ(level(2), 100);
    EXPECT_EQ(all->faceColor(), StrobeController::Red);
    // The left button works only while held: its release switches the strobe off and brings back
    // the 12 from SetUp.
    QTest::mouseRelease(all, Qt::LeftButton);
    EXPECT_EQ(level(2), 12);
    EXPECT_EQ(all->faceColor(), StrobeController::DarkGrey);

    QTest::mousePress(all, Qt::RightButton);
    // After a right press the release does not end the strobe. It stays latched, so moving the
    // fader to 25 changes the level to 200 * 25 / 100 = 50 without another press.
    QTest::mouseRelease(all, Qt::RightButton);
    window.rate()->scrollTo(25);
    EXPECT_EQ(level(2), 50) << "latched: the fader acts at once";
    controller.spaceBarDown(); // the space bar's press is shown on the button
    EXPECT_TRUE(all->pressedLook());
    controller.spaceBarUp();
    EXPECT_FALSE(all->pressedLook());
}

TEST_F(StrobeWindowTest, TheChaseButtonAndItsSpeed)
{
    // One fader step is 10 ms: 12 gives an interval of 120, shown in seconds as 0.12.
    window.VSlider1()->scrollTo(12);
    EXPECT_EQ(timer.interval, 120);
    EXPECT_EQ(window.chasespeed()->text(), QStringLiteral("0.12"));
    // A click is a press and a release, so the chase has to keep running after the release, unlike
    // Strobe ALL under the left button.
    QTest::mouseClick(window.StrobeButton(0), Qt::LeftButton);
    EXPECT_TRUE(timer.enabled);
    EXPECT_EQ(window.StrobeButton(0)->faceColor(), StrobeController::Red);
    QTest::mouseClick(window.btnChase(0), Qt::LeftButton);
    // Green does not mark the button that was clicked: a click on 0 leaves 1 green and 0 dark
    // grey.
    EXPECT_EQ(window.btnChase(1)->faceColor(), StrobeController::Green);
    EXPECT_EQ(window.btnChase(0)->faceColor(), StrobeController::DarkGrey);
}

TEST_F(StrobeWindowTest, ARightPressOnTheIntensityFaderAsksForTheMinimum)
{
    window.intensity()->scrollTo(255);
    // At full level the press is refused with a message, so no answer has to be queued for it.
    QTest::mousePress(window.intensity(), Qt::RightButton);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("Cannot make 100% you Intensity Adjust minimum"));
    // The label shows the share of 255, rounded: 191 / 255 is 74.9%, hence 75%.
    window.intensity()->scrollTo(191);
    EXPECT_EQ(window.Intensitylabel()->text(), QStringLiteral("75%"));
    // The answer must be queued before the press, because the question is asked and answered while
    // the press is being handled. Ok makes the current value, 191, the new minimum.
    prompter.answers = {Prompter::Answer::Ok};
    QTest::mousePress(window.intensity(), Qt::RightButton);
    EXPECT_EQ(window.intensity()->minimum(), 191);
}

TEST_F(StrobeWindowTest, TheLitBlackOutLabelTakesTheRigDarkWhileStrobing)
{
    // A patched dimmer without a strobe role: only the blackout can change it, so its level tells
    // whether the label took effect.
    show.channelFunction[3] = QStringLiteral("dimmer");
    show.channelFixture[3] = 1;
    show.channelValues[3] = 140;
    EXPECT_EQ(window.blackOutTextColour(), StrobeController::Silver);
    QTest::mouseClick(window.blackOutLabel(), Qt::LeftButton);
    EXPECT_EQ(window.blackOutTextColour(), StrobeController::Red);
    EXPECT_TRUE(controller.blackOut());
    EXPECT_EQ(level(3), 140) << "the label alone changes no channel";

    QTest::mousePress(window.StrobeButton(1), Qt::LeftButton);
    EXPECT_EQ(level(3), 0);
    QTest::mouseRelease(window.StrobeButton(1), Qt::LeftButton);
    EXPECT_EQ(level(3), 140);
    EXPECT_EQ(level(2), 12);

    QTest::mouseClick(window.blackOutLabel(), Qt::LeftButton);
    EXPECT_EQ(window.blackOutTextColour(), StrobeController::Silver);
    QTest::mousePress(window.StrobeButton(1), Qt::LeftButton);
    EXPECT_EQ(level(3), 140) << "unlit: only the strobe channels change";
    QTest::mouseRelease(window.StrobeButton(1), Qt::LeftButton);
}

class StrobeSettingsWindowTest : public StrobeRig
{
protected:
    void SetUp() override
    {
        auto type = std::make_shared<ClsFixture>();
        type->ChannelsUsed = 3;
        // Fixture 1 finds its profile through fixtureProfileIndex. With three channels from start
        // channel 1 it covers channels 1 to 3, which become the three menu items.
        show.fixtureProfiles[1] = type;
        show.fixtureCount = 1;
        show.fixtureProfileIndex[1] = 1;
        show.fixtureStartChannel[1] = 1;
        show.channelFunction[1] = QStringLiteral("dimmer");
        show.channelFunction[2] = QStringLiteral("strobe rate");
        show.channelFunction[3] = QStringLiteral("shutter");
    }
};

TEST_F(StrobeSettingsWindowTest, AddEditAndDeleteThroughTheControls)
{
    frmEditStrobeChannels window(show, 1);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Strobe Properties For Fixture"));
    ASSERT_EQ(window.cmdAddRate()->itemCount(), 3);
    EXPECT_EQ(window.cmdAddRate()->item(1).caption, QStringLiteral("strobe rate"));
    // Menu items count from 0 and channels from 1, so item 1 is channel 2. The added row becomes
    // the current one, and the range edits below apply to it.
    window.cmdAddRate()->pickItem(1);
    EXPECT_TRUE(show.channelStrobeRate[2]);
    EXPECT_EQ(window.lstStrobeRate()->count(), 1);
    EXPECT_EQ(window.lstStrobeRate()->currentRow(), 0);

    window.txtHigh()->setText(QStringLiteral("180"));
    // Setting the text from code is not typing, so a key release is sent to make the window take
    // over the 180.
    QTest::keyRelease(window.txtHigh(), Qt::Key_0);
    EXPECT_EQ(show.strobeRateHigh[2], 180);
    window.UpDown1()->setValue(7);
    EXPECT_EQ(show.strobeRateLow[2], 7);
    EXPECT_EQ(window.txtLow()->text(), QStringLiteral("7"));

    window.cmdAddIntensity()->pickItem(0);
    EXPECT_TRUE(show.channelStrobeIntensity[1]);
    QTest::keyClick(window.lstStrobeIntensity(), Qt::Key_Delete);
    EXPECT_FALSE(show.channelStrobeIntensity[1]);
    // Deleting the entry also clears its range: the 180 entered above goes back to 0 along with
    // the flag.
    QTest::keyClick(window.lstStrobeRate(), Qt::Key_Delete);
    EXPECT_FALSE(show.channelStrobeRate[2]);
    EXPECT_EQ(show.strobeRateHigh[2], 0);
    EXPECT_EQ(window.lstStrobeRate()->count(), 0);
}

} // namespace
