// The grand master in the running program, on the demo show: the main desk's Master and the View
// menu open it, the playbacks hand it their step levels, and a fade out on its timer ends in the
// main desk's grand blackout; closing asks and gives the dimmers back.
#include "StartupRig.h"
#include "core/ui/HiTime.h"
#include "core/ui/VSlider.h"
#include "engine/PlaybackHooks.h"
#include "live/GrandMaster.h"
#include "live/ui/GrandMasterWindows.h"
#include "live/ui/MasterFader.h"
#include "programming/ui/GrandBlackout.h"
#include <QAction>
#include <QPushButton>
#include <QSpinBox>

namespace {

class GrandMasterInProgram : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        startWithShippedData();
        QCoreApplication::processEvents();
    }
    GrandMasterWindows &windows() const { return *console->findChild<GrandMasterWindows *>(); }
};

TEST_F(GrandMasterInProgram, TheDesksMasterOpensItAndAFadeEndsInTheBlackout)
{
    EXPECT_EQ(&console->hooks().get<SubmasterHooks>(), static_cast<SubmasterHooks *>(&windows()));
    GrandBlackout *blackout = console->find<GrandBlackout>();
    ASSERT_NE(blackout, nullptr);
    blackout->lblMaster_Click();
    MasterFader *window = windows().masterFader();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Grand Master"));

    // A dimmer channel of the patch, remembered at 200 and no playback on it.
    int dimmerFixture = 0;
    for (int f = 1; f <= show().fixtureCount && !dimmerFixture; ++f)
        if (show().fixtureDimmerChannel[size_t(f)] > 0)
            dimmerFixture = f;
    ASSERT_GT(dimmerFixture, 0);
    const int32_t ch = show().fixtureDimmerChannel[size_t(dimmerFixture)];
    show().channelOwner[size_t(ch)] = 0;
    windows().master().setMyValuemem(200, ch);
    window->sldrDimmer()->scrollTo(50);
    EXPECT_EQ(show().channelValues[size_t(ch)], 100);

    window->sldrDimmer()->scrollTo(100);
    window->seconds()->setValue(0);
    window->hundredths()->setValue(0);
    window->cmdFadeOut()->click();
    EXPECT_EQ(window->cmdFadeOut()->text(), QStringLiteral("Cancel"));
    windows().fadeTimer().fire();
    EXPECT_EQ(window->sldrDimmer()->value(), 0);
    EXPECT_EQ(show().channelValues[size_t(ch)], 0);
    EXPECT_TRUE(blackout->returnGrandBlackoutState());
    EXPECT_EQ(window->cmdFadeOut()->text(), QStringLiteral("Fade Up"));

    prompter.answers = {Prompter::Answer::No};
    window->close();
    EXPECT_TRUE(window->isVisible());
    prompter.answers = {Prompter::Answer::Yes};
    window->close();
    EXPECT_EQ(prompter.lastMessage(), MasterFader::CloseQuestion);
    EXPECT_EQ(show().channelValues[size_t(ch)], 200);
    EXPECT_FALSE(blackout->returnGrandBlackoutState());
}

TEST_F(GrandMasterInProgram, TheViewMenuOpensIt)
{
    QAction *view = main->findChild<QAction *>(QStringLiteral("clkViewGrandMaster"));
    ASSERT_NE(view, nullptr);
    view->trigger();
    ASSERT_NE(windows().masterFader(), nullptr);
    EXPECT_TRUE(windows().masterFader()->isVisible());
}

} // namespace
