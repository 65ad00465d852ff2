// The demo show as a new operator meets it: after the start-up load every fixture has its type
// and start channel back, every layout icon shows its picture and follows the output, and the
// playback's dimmer darkens the RGB pars of "Rainbow Pars".
#include "StartupRig.h"
#include "core/ClsFixture.h"
#include "engine/ui/frmPlayBackManager.h"
#include "patch/PatchWindowModel.h"
#include "patch/ui/NewWhat.h"
#include "stage/FixtureIconModel.h"
#include "stage/FixtureLayout.h"
#include "engine/PlaybackDimmer.h"
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace
{

class DemoPatch : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        startWithShippedData();
    }
    FixtureLayout &layout() const { return *console->find<FixtureLayout>(); }
    // The channel that carries the fixture's name.
    int startOf(const QString &name) const
    {
        for (int c = 1; c <= show().channelCount; ++c)
            if (show().channelFixtureName[size_t(c)] == name)
                return c;
        return 0;
    }
    Playback &loadRainbow()
    {
        prompter.files.push_back(root + QStringLiteral("/Sequences/Demo/Rainbow Pars.ASQ"));
        main->findChild<frmPlayBackManager *>()->mnuLoadSequence_Click();
        return *manager().registry().findPlayback(show().currentPlayback);
    }
    int level(int fixture, int role) const
    {
        return show().channelValues[size_t(show().fixtureStartChannel[size_t(fixture)] + role - 1)];
    }
};

} // namespace

TEST_F(DemoPatch, EveryFixtureHasItsTypeStartChannelAndPictureAfterTheLoad)
{
    const ShowModel &s = show();
    ASSERT_EQ(s.fixtureCount, 8);
    for (int f = 1; f <= s.fixtureCount; ++f) {
        SCOPED_TRACE(s.fixtureName[size_t(f)].toStdString());
        EXPECT_EQ(s.fixtureStartChannel[size_t(f)], startOf(s.fixtureName[size_t(f)]));
        const int k = s.fixtureProfileIndex[size_t(f)];
        ASSERT_GE(k, 1);
        EXPECT_EQ(s.fixtureProfiles[size_t(k)]->Name, s.channelProfileName[size_t(s.fixtureStartChannel[size_t(f)])]);
        EXPECT_FALSE(layout().Flable(f)->iconPicture().isEmpty());
    }
    // The roles the rest of the console addresses.
    EXPECT_EQ(s.fixturePanChannel[5], 13);
    EXPECT_EQ(s.fixtureDimmerChannel[7], 41);
    EXPECT_EQ(s.fixtureFogChannel[8], 42);
    EXPECT_TRUE(s.fixtureColourFromMixer[1]);
    // The pars have no dimmer: their colour channels carry the brightness.
    for (int c = 1; c <= 12; ++c)
        EXPECT_TRUE(s.channelFadeOut[size_t(c)]) << c;
    EXPECT_TRUE(s.channelFadeOut[41]);
    EXPECT_FALSE(s.channelFadeOut[13]);
}

TEST_F(DemoPatch, ThePlaybackDimmerDarkensTheRainbowParsAndTheIconsShowTheirColours)
{
    Playback &p = loadRainbow();
    manager().HiResTimer1_Timer();
    ASSERT_EQ(p.currentStep, 1);
    EXPECT_EQ(level(1, 1), 255); // Par 1 red
    EXPECT_EQ(level(2, 2), 180); // Par 2 yellow
    layout().simulation().tick();
    EXPECT_EQ(layout().Flable(1)->swatchColour(), 255);
    EXPECT_EQ(layout().Flable(2)->swatchColour(), 255 + 180 * 256);
    EXPECT_EQ(layout().Flable(3)->swatchColour(), 255 * 256);

    // The playback window's own slider: the factor applies from the next levels the run writes.
    p.dimmer().changeDimmerValue(0);
    const int step = p.currentStep;
    for (int t = 0; t < 100 && p.currentStep == step; ++t)
        manager().HiResTimer1_Timer();
    ASSERT_NE(p.currentStep, step);
    for (int f = 1; f <= 4; ++f)
        for (int role = 1; role <= 3; ++role)
            EXPECT_EQ(level(f, role), 0) << "par " << f << " channel " << role;
    layout().simulation().tick();
    EXPECT_EQ(layout().Flable(1)->swatchColour(), 0);

    // The dimmer set through the manager (main desk, submasters, MIDI faders) rescales at once.
    manager().commands().setDimmerValue(50, p.myPlaybackNumber, false);
    const int red = p.stepLevel(show().fixtureStartChannel[1], p.currentStep);
    EXPECT_EQ(level(1, 1), int(std::nearbyint(red * 0.5)));
}

TEST_F(DemoPatch, PatchMenuLoadsAProfileIntoThePatchWindowAndPatchesIt)
{
    prompter.files.push_back(root + QStringLiteral("/Fixtures/Generic/Dimmer 1ch.FIX"));
    QAction *load = menuEntry(QStringLiteral("Patch"), QStringLiteral("Load / Patch New Fixture"));
    ASSERT_NE(load, nullptr);
    load->trigger();
    auto *window = main->findChild<NewWhat *>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Load Fixture"));
    EXPECT_EQ(window->model().startText, QStringLiteral("43")); // the first free channel of the demo

    const QByteArray savedBefore = readAll(root + QStringLiteral("/Configurations/Demo.ACF"));
    QTest::mouseClick(window->newOKbutton, Qt::LeftButton);
    ASSERT_EQ(show().fixtureCount, 9);
    EXPECT_EQ(show().channelFixtureName[43], QStringLiteral("Dimmer 1ch 2 1"));
    EXPECT_EQ(show().fixtureStartChannel[9], 43);
    EXPECT_EQ(show().fixtureDimmerChannel[9], 43);
    ASSERT_EQ(layout().flableCount(), 10);
    EXPECT_FALSE(layout().Flable(9)->iconPicture().isEmpty());
    EXPECT_FALSE(window->isVisible());
    EXPECT_NE(readAll(root + QStringLiteral("/Configurations/Demo.ACF")), savedBefore);

    // The configuration view shows where the fixtures sit and patches nothing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QAction *view = main->menuCommand(QStringLiteral("dmxChannelConfigurationClick"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isEnabled());
    view->trigger();
    window = main->findChild<NewWhat *>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Dmx Configuration"));
    EXPECT_FALSE(window->newOKbutton->isEnabled());
    EXPECT_TRUE(window->cmgUniverseComboListBox->isEnabled());
    EXPECT_EQ(window->model().boxes[43].state, PatchWindowModel::BoxState::Start);
}
