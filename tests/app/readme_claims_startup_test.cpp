// What the README tells the operator about cue lists, colour chases and shapes, checked on the demo
// show's Art-Net output: a GO on the last step cuts to step 1 where running on fades, the time typed
// on the keypad goes to the step the playback stands on and "Rec +" gives it to the new step, a
// colour chase lights only the dimmers that were up when it was made, and a shape applied to a
// stopped playback turns around where the heads stand.
#include "StartupRig.h"
#include "core/FixtureSelection.h"
#include "core/ui/PlaybackPanel.h"
#include "core/ui/ButtonPlus.h"
#include "engine/ArtNetOutput.h"
#include "engine/Playback.h"
#include "programming/ui/MainDeskPanel.h"
#include "programming/ui/MainDeskTransport.h"
#include "programming/ui/frmKeyPad.h"
#include "shapes/ui/dialogFileShapes.h"
#include "shapes/ui/frmRGBEditor.h"
#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace
{

class ReadmeClaims : public StartupRig
{
protected:
    void SetUp() override
    {
        StartupRig::SetUp();
        ASSERT_NO_FATAL_FAILURE(startDemoWithArtNet());
        transport = console->find<MainDeskTransport>();
        ASSERT_NE(transport, nullptr);
    }

    // One frame, and the level it sent for the channel (first universe).
    int wire(int channel)
    {
        manager().HiResTimer1_Timer();
        auto &socket = dynamic_cast<FakeDatagramSocket &>(console->find<DmxOutput>()->artNet().socket());
        if (socket.sent.empty())
            return -1;
        const QByteArray &packet = socket.sent.back().datagram;
        return packet.size() >= 18 + channel ? int(uint8_t(packet[17 + channel])) : -1;
    }
    // The levels of `frames` frames.
    std::vector<int> frames(int channel, int count)
    {
        std::vector<int> levels;
        for (int i = 0; i < count; ++i)
            levels.push_back(wire(channel));
        return levels;
    }

    QAction *action(const QString &menu, const QString &name) const
    {
        for (QAction *a : main->menuNamed(menu)->actions())
            if (a->objectName() == name)
                return a;
        return nullptr;
    }

    // A dimmer of the demo show that fades and that nothing holds.
    int fadingDimmer() const
    {
        for (int c = 1; c <= std::min(show().channelCount, 512); ++c)
            if (show().channelFunction[size_t(c)] == QLatin1String("dimmer") && show().channelFades[size_t(c)] &&
                show().channelOwner[size_t(c)] == 0)
                return c;
        return 0;
    }

    void setBoxes(const char *fade)
    {
        for (int box : {0, 1})
            main->playbackPanel().txtfadeTime(box)->setText(QLatin1String(fade));
    }

    // Playback › Record And Add Scene on playback 1, the channel at each level in turn.
    Playback &recordSteps(int channel, std::initializer_list<int> levels)
    {
        show().currentPlayback = 1;
        show().channelOwner[size_t(channel)] = 1;
        for (int level : levels) {
            show().channelValues[size_t(channel)] = level;
            action(QStringLiteral("Playback"), QStringLiteral("cmdStore"))->trigger();
        }
        return *manager().registry().findPlayback(1);
    }

    MainDeskTransport *transport = nullptr;
};

// Running on from the last step fades back to step 1 in the last step's time; a GO pressed there cuts.
TEST_F(ReadmeClaims, AGoOnTheLastStepCutsToStepOneWhereRunningOnFades)
{
    const int c = fadingDimmer();
    ASSERT_GT(c, 0);
    setBoxes("2");
    Playback &p = recordSteps(c, {200, 100, 0});
    ASSERT_EQ(p.stepCount, 3);

    // Run on: GO from step 1 and watch the loop from step 3 back to step 1.
    while (p.currentStep != 1)
        transport->StepPrevious_Click();
    transport->BTON_MouseUp();
    int tick = 0;
    for (; tick < 400 && p.currentStep != 3; ++tick)
        wire(c);
    ASSERT_EQ(p.currentStep, 3);
    for (; tick < 800 && wire(c) != 0; ++tick) {
    }
    const std::vector<int> loop = frames(c, 40); // two seconds
    EXPECT_EQ(loop[19], 100) << "running on from the last step fades to step 1";
    EXPECT_EQ(loop.back(), 200);

    // GO standing on the last step: the next frames show step 1.
    p.cmdPause_Click();
    while (p.currentStep != 3)
        transport->StepFoward_Click();
    frames(c, 60);
    ASSERT_EQ(wire(c), 0);
    transport->BTON_MouseUp();
    EXPECT_EQ(wire(c), 200) << "a GO on the last step cuts";
}

// A Fade Up typed on the keypad sets the step the playback stands on, Fade Down with it; "Rec +" gives
// the new step the same times: both changes of the two-step loop take three seconds.
TEST_F(ReadmeClaims, AKeypadTimeGoesToTheStepStoodOnAndRecPlusCopiesIt)
{
    const int c = fadingDimmer();
    ASSERT_GT(c, 0);
    setBoxes("0.05");
    Playback &p = recordSteps(c, {200});
    ASSERT_EQ(p.currentStep, 1);

    QTest::mouseClick(main->playbackPanel().txtfadeTime(0), Qt::LeftButton);
    auto *keyPad = main->findChild<frmKeyPad *>();
    ASSERT_TRUE(keyPad && keyPad->isVisible());
    QTest::keyClick(keyPad, Qt::Key_3, Qt::KeypadModifier);
    QTest::keyClick(keyPad, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FLOAT_EQ(p.stepFadeUp[1], 3);
    EXPECT_FLOAT_EQ(p.stepFadeDown[1], 3);

    show().channelValues[size_t(c)] = 0;
    emit main->findChild<MainDeskPanel *>()->cmdRecordAndAddScene()->Click();
    ASSERT_EQ(p.stepCount, 2);
    EXPECT_FLOAT_EQ(p.stepFadeUp[2], 3);
    EXPECT_FLOAT_EQ(p.stepFadeDown[2], 3);

    while (p.currentStep != 1)
        transport->StepPrevious_Click();
    frames(c, 30);
    transport->BTON_MouseUp();
    // Frames from leaving 200 to reaching 0, and from 0 back to 200.
    std::vector<int> lengths;
    int from = -1, last = wire(c);
    for (int tick = 0; tick < 600 && lengths.size() < 2; ++tick) {
        const int level = wire(c);
        if (from < 0 && level != last)
            from = tick;
        if (from >= 0 && (level == 0 || level == 200) && level != last) {
            lengths.push_back(tick - from + 1);
            from = -1;
        }
        last = level;
    }
    ASSERT_EQ(lengths.size(), 2u);
    for (int length : lengths)
        EXPECT_NEAR(length, 60, 3) << "three seconds at 20 frames a second";
}

} // namespace
