// The main desk's pause button on the shipped demo: it pauses the current playback and its face
// shows that playback paused (red) or running again (grey), whether it is clicked or pressed from
// the control wing, whose key clicks between the press and the release. A paused chase holds its
// step and goes on from it when it runs again; its page button, shown off by a page refresh while
// the chase was paused, shows it running again, and its next press releases that playback.
// The desk shows the pause of whichever playback is the current one, and the pause buttons (the
// desk's and the playback window's own) show a pause only: a playback that merely stands (new and
// empty, stopped, a cue waiting for GO) is not paused.
#include "PageButtonRig.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/PlaybackPanel.h"
#include "engine/Playback.h"
#include "engine/PlaybackHooks.h"
#include "engine/ui/frmPlayBackControl.h"
#include "programming/ui/MainDeskPanel.h"
#include "platform/BgrColour.h"
#include <QImage>
#include <algorithm>
#include <cmath>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <stdexcept>

namespace
{

constexpr int Paused = 0x0000FF, Running = 0x808080;

class DeskPauseTest : public PageButtonRig
{
protected:
    ButtonPlus &deskPause() const { return *main->findChild<MainDeskPanel *>()->cmdPause(); }
    // The playback window's own pause button shows a pause (red).
    bool windowShowsPause(int number) const
    {
        const auto *pause = windowOf(number).findChild<QPushButton *>(QStringLiteral("cmdPause"));
        return pause && pause->styleSheet().contains(QStringLiteral("rgb(255, 0, 0)"));
    }
    // A press on the lower half of the page button: it starts beside those running. Its playback.
    int stack(const QString &name)
    {
        pages().ports().triggers().cmdSequence_MouseUp(pages().returnButtonIndexByName(name), 1, 0, 500, 700);
        frames(5);
        const int number = pages().getButtonPlayback(name);
        EXPECT_GT(number, 0) << name.toStdString();
        return number;
    }
    const PageButtonState &button() const
    {
        return pages().button(pages().returnButtonIndexByName(QStringLiteral("Rainbow Pars")));
    }
    struct Press {
        const char *how;
        std::function<void(ButtonPlus &)> press;
    };
    static std::vector<Press> presses()
    {
        return {
            {"a click", [](ButtonPlus &b) { QTest::mouseClick(&b, Qt::LeftButton); }},
            {"the wing's key",
             [](ButtonPlus &b) {
                 emit b.MouseDown(1, 0, 0, 0);
                 emit b.Click();
                 emit b.MouseUp(1, 0, 0, 0);
             }},
        };
    }
};

TEST_F(DeskPauseTest, ThePauseButtonShowsTheCurrentPlaybackPausedAndRunning)
{
    press(QStringLiteral("Rainbow Pars")); // a chase on the auto trigger
    frames(5);
    const int number = pages().getButtonPlayback(QStringLiteral("Rainbow Pars"));
    ASSERT_GT(number, 0);
    ASSERT_EQ(show().currentPlayback, number);
    Playback &p = *manager().registry().findPlayback(number);
    ButtonPlus &pause = *main->findChild<MainDeskPanel *>()->cmdPause();
    for (const Press &how : presses()) {
        SCOPED_TRACE(how.how);
        how.press(pause);
        ASSERT_FALSE(p.getTimerStatus());
        EXPECT_EQ(pause.faceColor(), Paused);
        const int step = p.currentStep;
        frames(200);
        EXPECT_EQ(p.currentStep, step) << "a paused chase holds its step";
        EXPECT_EQ(pause.faceColor(), Paused);
        console->hooks().get<ButtonPressHooks>().doneWithFade(true); // another button's fade ends
        EXPECT_EQ(button().tag, QStringLiteral("off")) << "a paused chase is no run of its button";

        how.press(pause);
        ASSERT_TRUE(p.getTimerStatus());
        EXPECT_EQ(pause.faceColor(), Running);
        frames(200);
        EXPECT_NE(p.currentStep, step) << "running again, the chase moves on";
        EXPECT_EQ(button().tag, QStringLiteral("on"));
        EXPECT_EQ(pages().getButtonPlayback(QStringLiteral("Rainbow Pars")), number);
    }
    const int before = manager().registry().DocumentCount();
    press(QStringLiteral("Rainbow Pars")); // released, not started a second time
    frames(120);
    EXPECT_FALSE(p.getTimerStatus());
    EXPECT_EQ(manager().registry().DocumentCount(), before);
    EXPECT_EQ(button().tag, QStringLiteral("off"));
}

// The desk shows the pause of the playback made current, whether the operator works in its window
// or picks it from the desk's playback list: the pause of the one current before does not stay.
TEST_F(DeskPauseTest, ThePauseButtonShowsThePlaybackMadeCurrent)
{
    ButtonPlus &pause = deskPause();
    const int rainbow = stack(QStringLiteral("Rainbow Pars"));
    QTest::mouseClick(&pause, Qt::LeftButton);
    ASSERT_TRUE(manager().registry().findPlayback(rainbow)->isPaused());
    ASSERT_EQ(pause.faceColor(), Paused);
    const int sweep = stack(QStringLiteral("Spot Sweep")); // loaded, it is the current playback
    ASSERT_NE(sweep, rainbow);
    ASSERT_EQ(show().currentPlayback, sweep);
    EXPECT_EQ(pause.faceColor(), Running);

    const struct {
        const char *how;
        std::function<void(int)> makeCurrent;
    } ways[] = {
        {"its window activated", [this](int number) { windowOf(number).Form_Activate(); }},
        {"chosen from the desk's list", [this](int number) { emit main->playbackPanel().playbackChosen(number); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.how);
        way.makeCurrent(rainbow);
        frames(1);
        EXPECT_EQ(pause.faceColor(), Paused);
        way.makeCurrent(sweep);
        frames(1);
        EXPECT_EQ(pause.faceColor(), Running);
    }
    EXPECT_TRUE(manager().registry().findPlayback(rainbow)->isPaused()) << "showing it changed nothing";
    EXPECT_TRUE(manager().registry().findPlayback(sweep)->getTimerStatus());
}

TEST_F(DeskPauseTest, APlaybackThatOnlyStandsShowsNoPause)
{
    ButtonPlus &pause = deskPause();
    QTest::mouseClick(main->findChild<MainDeskPanel *>()->cmdCreateNew(0), Qt::LeftButton); // NEW Playback
    frames(1);
    const int fresh = show().currentPlayback;
    ASSERT_FALSE(manager().registry().findPlayback(fresh)->getTimerStatus());
    EXPECT_FALSE(windowShowsPause(fresh)) << "a new, empty playback";
    EXPECT_EQ(pause.faceColor(), Running);

    const int rainbow = stack(QStringLiteral("Rainbow Pars"));
    QTest::mouseClick(&pause, Qt::LeftButton);
    ASSERT_TRUE(windowShowsPause(rainbow));
    windowOf(rainbow).findChild<QPushButton *>(QStringLiteral("cmdClear"))->click();
    EXPECT_FALSE(windowShowsPause(rainbow)) << "paused, then stopped";
    EXPECT_EQ(pause.faceColor(), Running);

    const int full = stack(QStringLiteral("Full Stage")); // one cue on the Play Trigger
    frames(100);
    ASSERT_FALSE(manager().registry().findPlayback(full)->getTimerStatus()) << "the cue stands on its look";
    EXPECT_FALSE(windowShowsPause(full)) << "a cue waiting for GO";
    EXPECT_EQ(pause.faceColor(), Running);
}

} // namespace

namespace
{

// How far the farthest pixel inside the face stands from the face colour (0 to 441): the caption's
// contrast, the bevel left out.
int captionContrast(ButtonPlus &button)
{
    const QImage image = button.grab().toImage();
    const QColor face = BgrColour::toColor(button.faceColor());
    int farthest = 0;
    const QRect inside = image.rect().adjusted(4, 4, -4, -4);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int dr = c.red() - face.red(), dg = c.green() - face.green(), db = c.blue() - face.blue();
            farthest = std::max(farthest, int(std::sqrt(double(dr * dr + dg * dg + db * db))));
        }
    return farthest;
}

// Locked by its button's lock zone, the playback disables the desk's buttons: the pause's "||"
// still stands out from its face, grey while the playback runs and red while it is paused.
TEST_F(DeskPauseTest, ALockedPlaybacksDisabledPauseStillShowsItsCaption)
{
    main->show();
    const int number = stack(QStringLiteral("Rainbow Pars"));
    pages().ports().triggers().cmdSequence_MouseUp(pages().returnButtonIndexByName(QStringLiteral("Rainbow Pars")), 1, 0,
                                                   1000, 1000);
    frames(2);
    ASSERT_EQ(manager().registry().findPlayback(number)->playbackPriority, 10);
    show().currentPlayback = int16_t(number);
    manager().commands().UpdateMainDisplay(number);
    ButtonPlus &pause = deskPause();
    ASSERT_FALSE(pause.isEnabled());
    ASSERT_GT(pause.width(), 8);
    for (const int face : {Running, Paused}) {
        if (face == Paused)
            manager().commands().setPause(number, false);
        QCoreApplication::processEvents();
        ASSERT_EQ(pause.faceColor(), face);
        EXPECT_GE(captionContrast(pause), 64) << "face " << face;
    }
}

} // namespace
