// What the README tells the operator about cue lists, looks, colour chases and shapes, checked on the
// demo show's Art-Net output: a GO on the last step cuts to step 1 where running on fades, the time
// typed on the keypad goes to the step the playback stands on and "Rec +" gives it to the new step,
// the look pressed last shows a shared channel, a colour chase leaves the dimmers as they were, and a
// shape applied to a stopped playback turns around where the heads stand.
#include "StartupRig.h"
#include "ColourChaseBuild.h"
#include "core/ClsFixture.h"
#include "core/FixtureSelection.h"
#include "core/ui/PlaybackPanel.h"
#include "core/ui/ButtonPlus.h"
#include "engine/ArtNetOutput.h"
#include "engine/Playback.h"
#include "patch/ui/NewWhat.h"
#include "programming/ui/MainDeskPanel.h"
#include "programming/ui/MainDeskTransport.h"
#include "programming/ui/frmKeyPad.h"
#include "pages/PagePorts.h"
#include "shapes/FixtureSpan.h"
#include "shapes/ui/dialogFileShapes.h"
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

// A colour chase writes the colour channels only: a fixture whose dimmer was raised first plays the
// chase at that level, one whose dimmer was down stays dark whatever its colours do.
TEST_F(ReadmeClaims, AColourChaseLightsOnlyTheFixturesWhoseDimmerWasUp)
{
    // Two RGBW pars with a dimmer channel, patched as the operator does (the demo's pars have none).
    prompter.files.push_back(root + QStringLiteral("/Fixtures/Generic/RGBW Par 6ch.FIX"));
    for (QAction *a : main->menuNamed(QStringLiteral("Patch"))->actions())
        if (a->text() == QStringLiteral("Load / Patch New Fixture"))
            a->trigger();
    auto *patch = main->findChild<NewWhat *>();
    ASSERT_NE(patch, nullptr);
    patch->Text1_1->selectAll();
    QTest::keyClicks(patch->Text1_1, QStringLiteral("2"));
    const int before = show().fixtureCount;
    QTest::mouseClick(patch->newOKbutton, Qt::LeftButton);
    ASSERT_EQ(show().fixtureCount, before + 2) << prompter.lastMessage().toStdString();
    struct Colour {
        int fixture, dimmer, red;
    };
    std::vector<Colour> found;
    for (int f = before + 1; f <= show().fixtureCount; ++f) {
        const auto &type = show().fixtureProfiles[size_t(show().fixtureProfileIndex[size_t(f)])];
        if (!type || !type->rgbFixture)
            continue;
        Colour colour{f, 0, 0};
        const FixtureSpan span = FixtureSpan::of(show(), f);
        for (int c = span.first; c <= span.last; ++c) {
            if (show().channelFunction[size_t(c)] == QLatin1String("dimmer"))
                colour.dimmer = c;
            if (show().channelFunction[size_t(c)] == QLatin1String("red"))
                colour.red = c;
        }
        if (colour.dimmer > 0 && colour.red > 0 && colour.red <= 512)
            found.push_back(colour);
    }
    ASSERT_EQ(found.size(), 2u) << "two colour fixtures with a dimmer";
    const Colour raised = found[0], down = found[1];

    show().currentPlayback = 1;
    FixtureSelection &selection = console->fixtureSelection();
    for (int f = 1; f <= show().fixtureCount; ++f)
        selection.setSelected(f, f == raised.fixture || f == down.fixture);
    show().channelValues[size_t(raised.dimmer)] = 255;
    ASSERT_EQ(wire(raised.dimmer), 255);

    ASSERT_NO_FATAL_FAILURE(buildColourChase(main.get(), prompter, {QColor(255, 0, 0), QColor(0, 0, 255)}));
    ASSERT_TRUE(manager().queries().getChaserFlag(1));

    std::vector<int> raisedDimmer, downDimmer, raisedRed, downRed;
    for (int tick = 0; tick < 200; ++tick) {
        raisedDimmer.push_back(wire(raised.dimmer));
        downDimmer.push_back(wire(down.dimmer));
        raisedRed.push_back(wire(raised.red));
        downRed.push_back(wire(down.red));
    }
    const auto [rdMin, rdMax] = std::minmax_element(raisedDimmer.begin(), raisedDimmer.end());
    EXPECT_EQ(*rdMin, 255);
    EXPECT_EQ(*std::max_element(downDimmer.begin(), downDimmer.end()), 0);
    for (const std::vector<int> *red : {&raisedRed, &downRed}) {
        const auto [low, high] = std::minmax_element(red->begin(), red->end());
        EXPECT_EQ(*low, 0);
        EXPECT_EQ(*high, 255) << "the chase runs between red and blue";
    }
    EXPECT_EQ(*rdMax, 255);
}

// "Apply Selected Shape" on a stopped playback turns the shape around where the head stands; on a
// running one the shape goes where it was recorded.
TEST_F(ReadmeClaims, AShapeIsCentredOnTheHeadOnlyWhenThePlaybackStandsStill)
{
    // Two steps, 20 right and 30 up of the recorded centre, then 20 left and 30 down.
    writeAll(root + QStringLiteral("/Shapes/Offset.ASH"),
             QByteArray("\x02\x00\x93\x00\x61\x00\x6B\x00\x9D\x00\x00\x00\x00", 13));
    int head = 0;
    for (int f = show().fixtureCount; f >= 1; --f)
        if (show().fixturePanChannel[size_t(f)] > 0 && show().fixtureTiltChannel[size_t(f)] > 0)
            head = f;
    ASSERT_GT(head, 0);
    const int pan = show().fixturePanChannel[size_t(head)], tilt = show().fixtureTiltChannel[size_t(head)];
    ASSERT_LE(std::max(pan, tilt), 512);
    FixtureSelection &selection = console->fixtureSelection();
    for (int f = 1; f <= show().fixtureCount; ++f)
        selection.setSelected(f, f == head);
    show().currentPlayback = 1;
    show().channelValues[size_t(pan)] = 60;
    show().channelValues[size_t(tilt)] = 200;

    const struct Case {
        const char *what;
        bool running;
        int panLow, panHigh, tiltCentre;
    } cases[] = {
        {"stopped: around pan 60, tilt 200", false, 40, 80, 200},
        {"running: as recorded", true, 107, 147, 127},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(manager().queries().getChaserFlag(1), c.running);
        action(QStringLiteral("Shapes"), QStringLiteral("clkApplyShape"))->trigger();
        auto *browser = main->findChild<dialogFileShapes *>();
        ASSERT_TRUE(browser && browser->isVisible());
        const QList<QListWidgetItem *> items = browser->File1->findItems(QStringLiteral("Offset"), Qt::MatchStartsWith);
        ASSERT_EQ(items.size(), 1);
        QTest::mouseClick(browser->File1->viewport(), Qt::LeftButton, {},
                          browser->File1->visualItemRect(items.front()).center());
        browser->btnOk->click();
        ASSERT_TRUE(manager().queries().getChaserFlag(1));
        frames(pan, 60);
        std::vector<int> pans, tilts;
        for (int tick = 0; tick < 200; ++tick) {
            pans.push_back(wire(pan));
            tilts.push_back(wire(tilt));
        }
        EXPECT_EQ(*std::min_element(pans.begin(), pans.end()), c.panLow);
        EXPECT_EQ(*std::max_element(pans.begin(), pans.end()), c.panHigh);
        // The demo head's tilt travels a little less than the shape's 30 each way; its centre holds.
        const auto [low, high] = std::minmax_element(tilts.begin(), tilts.end());
        EXPECT_GT(*high - *low, 40);
        EXPECT_EQ((*low + *high) / 2, c.tiltCentre);
    }
}

// Three looks of a page on the same dimmer: the one pressed last shows it, and when it is faded out
// the end of its fade hands the channel round the looks still running, so that the one of them pressed
// last shows it again.
TEST_F(ReadmeClaims, TheLookPressedLastShowsASharedChannelAndAFadeOutHandsItRound)
{
    const int c = fadingDimmer();
    ASSERT_GT(c, 0);
    const QString folder = root + QStringLiteral("/Sequences/Demo/Page 1/");
    const std::pair<const char *, int> looks[] = {{"Low Look", 100}, {"High Look", 200}, {"Mid Look", 150}};
    for (const auto &[name, level] : looks) {
        SequenceFile look = SequenceFile::blank(1, 1);
        look.blocks[0].stepLevels(1)[c - 1] = uint8_t(level);
        look.blocks[0].flag.marks[size_t(c - 1)] = 255;
        QString error;
        ASSERT_TRUE(look.write(folder + QLatin1String(name) + QStringLiteral(".ASQ"), &error)) << error.toStdString();
    }
    SequencePages &pages = *console->find<SequencePages>();
    pages.cmdPages_Click(1);
    pages.pageReleaseMode = QStringLiteral("Stack"); // each press adds to what runs
    const auto press = [&](const char *name) {
        const int button = pages.returnButtonIndexByName(QLatin1String(name));
        ASSERT_GT(button, 0) << name;
        pages.ports().triggers().cmdSequence_MouseUp(button, 1, 0, 5, 5);
    };
    for (const auto &[name, level] : looks) {
        press(name);
        EXPECT_EQ(frames(c, 60).back(), level) << name << " pressed last";
    }
    // Faded out from the last pressed on: each end of a fade gives the channel to the look before.
    const struct {
        const char *fadedOut;
        int shown;
    } fadeOuts[] = {{"Mid Look", 200}, {"High Look", 100}, {"Low Look", 0}};
    for (const auto &f : fadeOuts) {
        press(f.fadedOut);
        EXPECT_EQ(frames(c, 60).back(), f.shown) << f.fadedOut << " faded out";
    }
}
