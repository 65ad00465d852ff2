// The main desk's pause button on the shipped demo: it pauses the current playback and its face
// shows that playback paused (red) or running again (grey), whether it is clicked or pressed from
// the control wing, whose key clicks between the press and the release. A paused chase holds its
// step and goes on from it when it runs again; its page button, shown off by a page refresh while
// the chase was paused, shows it running again, and its next press releases that playback.
#include "PageButtonRig.h"
#include "core/ui/ButtonPlus.h"
#include "engine/Playback.h"
#include "engine/PlaybackHooks.h"
#include "programming/ui/MainDeskPanel.h"
#include <QTest>
#include <functional>

namespace
{

constexpr int Paused = 0x0000FF, Running = 0x808080;

class DeskPauseTest : public PageButtonRig
{
protected:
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
    Playback &p = *manager().findPlayback(number);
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
    const int before = manager().DocumentCount();
    press(QStringLiteral("Rainbow Pars")); // released, not started a second time
    frames(120);
    EXPECT_FALSE(p.getTimerStatus());
    EXPECT_EQ(manager().DocumentCount(), before);
    EXPECT_EQ(button().tag, QStringLiteral("off"));
}

} // namespace
