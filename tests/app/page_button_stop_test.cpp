// A page button whose playback is stopped another way than by the button itself (Stop on the
// playback's window, OFF on the main desk while it is the current playback), in the running console:
// at the end of that frame the button looks as a button whose sequence does not run, its page stops
// showing a running button, shortcutsStatus.ini records it "off" (the next start does not restart
// it), and a press starts it again as a first press does. The look is brought up to date once per
// stop, not on every frame after it.
#include "PageButtonRig.h"
#include "core/ShowHooks.h"
#include "core/ui/ButtonPlus.h"
#include "engine/Playback.h"
#include "engine/PlaybackHooks.h"
#include "engine/ui/frmPlayBackControl.h"
#include "programming/ui/MainDeskPanel.h"
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace
{

const QString Button = QStringLiteral("Rainbow Pars");
const QString Page1 = QStringLiteral("Page 1");

class PageButtonStopTest : public PageButtonRig
{
protected:
    frmPlayBackControl *windowOf(int number) const
    {
        for (frmPlayBackControl *window : main->findChildren<frmPlayBackControl *>())
            if (window->playback().myPlaybackNumber == number)
                return window;
        return nullptr;
    }

    const PageButtonState &button() const { return pages().button(pages().returnButtonIndexByName(Button)); }

    // The button pressed and its playback run a second; its number.
    int startButton()
    {
        press(Button);
        frames(20);
        const int playback = pages().getButtonPlayback(Button);
        EXPECT_GT(playback, 0);
        EXPECT_EQ(button().tag, QStringLiteral("on"));
        EXPECT_EQ(pages().statusFile().state(Button, Page1), QStringLiteral("on"));
        return playback;
    }

    int pageColour(const QString &page) const
    {
        for (const PageTabState &tab : pages().pageButtons())
            if (tab.name == page)
                return tab.backColour;
        ADD_FAILURE() << "no page " << page.toStdString();
        return 0;
    }

    void expectStoppedLook()
    {
        EXPECT_EQ(button().tag, QStringLiteral("off"));
        EXPECT_EQ(button().picture.kind, ButtonPicture::Off);
        EXPECT_FALSE(button().face.fading) << "a stopped button is no button fading out";
        EXPECT_EQ(pages().statusFile().state(Button, Page1), QStringLiteral("off"));
        EXPECT_FALSE(pages().shortcutCollection.contains(Page1, Button));
        EXPECT_EQ(pageColour(Page1), SequencePages::PageBackColour);
    }
    void expectRunningLook(int playback)
    {
        EXPECT_EQ(pages().getButtonPlayback(Button), playback);
        EXPECT_EQ(button().tag, QStringLiteral("on"));
        EXPECT_EQ(button().picture.kind, ButtonPicture::On);
        EXPECT_EQ(pages().statusFile().state(Button, Page1), QStringLiteral("on"));
        EXPECT_TRUE(pages().shortcutCollection.contains(Page1, Button));
    }

    struct Stop {
        const char *how;
        std::function<void(PageButtonStopTest &, frmPlayBackControl &)> press;
    };
    static std::vector<Stop> stops()
    {
        return {
            {"the window's Stop",
             [](PageButtonStopTest &, frmPlayBackControl &w) {
                 w.findChild<QPushButton *>(QStringLiteral("cmdClear"))->click();
             }},
            {"the desk's OFF",
             [](PageButtonStopTest &t, frmPlayBackControl &) {
                 QTest::mouseClick(t.main->findChild<MainDeskPanel *>()->BT_OFf(), Qt::LeftButton);
             }},
        };
    }
};

TEST_F(PageButtonStopTest, AButtonWhosePlaybackIsStoppedLooksStoppedAndStartsAgainWithOnePress)
{
    for (const Stop &stop : stops()) {
        SCOPED_TRACE(stop.how);
        const int playback = startButton();
        ASSERT_EQ(show().currentPlayback, playback);
        frmPlayBackControl *window = windowOf(playback);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->playback().getTimerStatus());

        stop.press(*this, *window);
        ASSERT_FALSE(window->playback().getTimerStatus());
        frames(1);
        expectStoppedLook();

        // Nothing more happens to the button on the frames that follow.
        QSignalSpy changed(&pages(), &SequencePages::buttonChanged);
        frames(20);
        EXPECT_EQ(changed.count(), 0);

        press(Button); // starts it, as a first press does
        frames(20);
        const int again = pages().getButtonPlayback(Button);
        ASSERT_GT(again, 0);
        EXPECT_TRUE(manager().registry().findPlayback(again)->getTimerStatus());
        EXPECT_EQ(button().tag, QStringLiteral("on"));
        EXPECT_EQ(button().picture.kind, ButtonPicture::On);
        EXPECT_EQ(pages().statusFile().state(Button, Page1), QStringLiteral("on"));
        EXPECT_TRUE(pages().shortcutCollection.contains(Page1, Button));
        EXPECT_EQ(pageColour(Page1), SequencePages::RunningPageBackColour);

        press(Button); // released: it fades out and the button shows off, for the next case
        frames(120);
        ASSERT_EQ(button().tag, QStringLiteral("off"));
        ASSERT_EQ(pages().getButtonPlayback(Button), 0);
    }
}

// Started again after the stop, the sequence runs on a second playback while the stopped one still
// holds it: the running buttons' refresh (after a fade, a re-patch) gives the channels to the one
// that runs, not to the stopped one.
TEST_F(PageButtonStopTest, TheRefreshOfRunningButtonsTakesTheRunningPlaybackOfTheSequence)
{
    const int stopped = startButton();
    windowOf(stopped)->findChild<QPushButton *>(QStringLiteral("cmdClear"))->click();
    frames(1);
    press(Button);
    frames(20);
    const int running = pages().getButtonPlayback(Button);
    ASSERT_GT(running, 0);
    ASSERT_NE(running, stopped);
    std::vector<int> channels;
    for (int c = 1; c <= show().channelCount; ++c)
        if (show().channelOwner[size_t(c)] == running) {
            channels.push_back(c);
            show().channelOwner[size_t(c)] = 0; // given up, as a re-patch leaves them
        }
    ASSERT_FALSE(channels.empty());
    console->hooks().get<ButtonPressHooks>().doneWithFade(true);
    for (int c : channels)
        EXPECT_EQ(show().channelOwner[size_t(c)], running) << "channel " << c;
}

// GO on the window of the stopped button's playback runs it again: the button shows it running, and
// its next press releases that playback rather than start the sequence on a second one.
TEST_F(PageButtonStopTest, GoOnTheStoppedPlaybacksWindowShowsTheButtonOnAgain)
{
    const int playback = startButton();
    frmPlayBackControl *window = windowOf(playback);
    ASSERT_NE(window, nullptr);
    QPushButton *stop = window->findChild<QPushButton *>(QStringLiteral("cmdClear"));
    stop->click();
    stop->click(); // twice: still the stop of a playback that ran
    frames(1);
    ASSERT_EQ(button().tag, QStringLiteral("off"));

    window->findChild<QPushButton *>(QStringLiteral("cmdGo"))->click();
    frames(1);
    expectRunningLook(playback);

    const int before = manager().registry().DocumentCount();
    press(Button); // released
    frames(120);
    EXPECT_FALSE(manager().registry().findPlayback(playback)->getTimerStatus());
    EXPECT_EQ(pages().getButtonPlayback(Button), 0);
    EXPECT_EQ(manager().registry().DocumentCount(), before);
    EXPECT_EQ(button().tag, QStringLiteral("off"));
}

// Stopped while another page is shown: the button's own page no longer shows a running button, the
// state file keeps it "off" for its page, and its page shows it off when shown again.
TEST_F(PageButtonStopTest, AButtonOfAnotherPageStoppedFromItsWindowIsRecordedOff)
{
    ASSERT_TRUE(QDir(pages().store().pageFolder(Page1)).mkpath(QStringLiteral("../Page 2")));
    pages().loadPageButtons();
    ASSERT_EQ(pages().pageCount(), 2);
    pages().cmdPages_Click(1);
    const int playback = startButton();
    pages().cmdPages_Click(2);
    ASSERT_EQ(pages().currentPage, QStringLiteral("Page 2"));
    ASSERT_EQ(pageColour(Page1), SequencePages::RunningPageBackColour);

    frmPlayBackControl *window = windowOf(playback);
    ASSERT_NE(window, nullptr);
    window->findChild<QPushButton *>(QStringLiteral("cmdClear"))->click();
    frames(1);
    EXPECT_EQ(pages().statusFile().state(Button, Page1), QStringLiteral("off"));
    EXPECT_FALSE(pages().shortcutCollection.contains(Page1, Button));
    EXPECT_EQ(pageColour(Page1), SequencePages::PageBackColour);

    pages().cmdPages_Click(1);
    expectStoppedLook();
}

// A stop of another playback that ran (a sequence loaded and started by hand) leaves a running
// button as it is.
TEST_F(PageButtonStopTest, StoppingAnotherPlaybackLeavesARunningButtonOn)
{
    const int playback = startButton();
    int doc = 0;
    const QString other = pages().buttonFile(QStringLiteral("Spot Sweep")) + QStringLiteral(".ASQ");
    const int started = manager().commands().loadSequenceInDoc(doc, other, false, false, 100);
    ASSERT_GT(started, 0);
    ASSERT_NE(started, playback);
    frames(5);
    Playback &p = *manager().registry().findPlayback(started);
    ASSERT_TRUE(p.getTimerStatus());
    p.cmdClear_Click();
    frames(1);
    expectRunningLook(playback);
}

} // namespace

// Playback mode entered again (the restore of the last exit's buttons done) derives the page's
// pictures anew from what plays and records each sequence button's state: the running one on, one
// never pressed off.
TEST_F(PageButtonStopTest, PlaybackModeRecordsEverySequenceButtonFromWhatPlays)
{
    const QString idle = QStringLiteral("Full Stage");
    const int playback = startButton();
    ASSERT_TRUE(pages().statusFile().state(idle, Page1).isEmpty());
    ShowTopBarHooks &bar = console->hooks().get<ShowTopBarHooks>();
    bar.cmdProgramingMode_Click();
    bar.cmdPlaybackMode_Click();
    expectRunningLook(playback);
    EXPECT_EQ(pages().statusFile().state(idle, Page1), QStringLiteral("off"));
    EXPECT_EQ(pages().button(pages().returnButtonIndexByName(idle)).picture.kind, ButtonPicture::Off);
}
