// The sound-trigger window in the started console, on the fake sound input: its settings, the
// start with no sound card, the End key and the pages' buttons, and beats reaching the playbacks.
#include "StartupRig.h"
#include "automation/SoundTrigger.h"
#include "automation/ui/BeatDetect.h"
#include "common/SoxSound.h"
#include "core/TapTempoCommand.h"
#include "engine/PlaybackHooks.h"
#include "pages/PagePorts.h"
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {

class SoundTriggerStartup : public StartupRig
{
protected:
    BeatDetect &window() { return *main->findChild<BeatDetect *>(QStringLiteral("BeatDetect")); }
    SoundTrigger &sound() { return *console->find<SoundTrigger>(); }
    QString ini(const char *key)
    {
        return miscGlobalFunctions::readIniValue(console->dataRoot().ruzIni(), QStringLiteral("Audio Trigger"),
                                                 QLatin1String(key), QStringLiteral("<none>"));
    }
};

} // namespace

TEST_F(SoundTriggerStartup, WithNoSectionTheWindowLoadsItsDefaults)
{
    start();
    ASSERT_NE(main->findChild<BeatDetect *>(QStringLiteral("BeatDetect")), nullptr);
    BeatDetect &w = window();
    EXPECT_TRUE(w.highTimer->isChecked());
    EXPECT_EQ(sound().captureInterval(), 15);
    EXPECT_TRUE(w.stepTrigger->isChecked());
    EXPECT_TRUE(w.manualAdjust->isChecked());
    EXPECT_TRUE(w.uniStyle->isChecked());
    EXPECT_EQ(w.rangeSlider->value(), 8);
    EXPECT_EQ(w.Slider2->value(), 6);
    EXPECT_EQ(w.frequencyLabel->text(), QStringLiteral("60 Hz"));
    EXPECT_EQ(w.rangeLabel->text(), QStringLiteral("--- 140 Hz"));
    EXPECT_EQ(w.Slider1->value(), 2500);
    EXPECT_EQ(w.thresholdLabel->text(), QStringLiteral("25.00"));
    EXPECT_EQ(w.Sensitivity->value(), 200);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Audio Trigger"));
}

TEST_F(SoundTriggerStartup, ABrokenSectionFallsBackToBinsAndAnUnknownResponseIsKept)
{
    writeRuzIni("[Audio Trigger]\r\nResponse=turbo\r\nRange=wide\r\n");
    start();
    BeatDetect &w = window();
    EXPECT_EQ(w.rangeSlider->value(), 8);
    EXPECT_EQ(w.Slider2->value(), 6);
    EXPECT_EQ(w.Slider1->value(), 500);
    EXPECT_TRUE(w.bpmAdjust->isChecked());
    EXPECT_TRUE(w.autoAdjust->isChecked());
    EXPECT_EQ(sound().captureInterval(), 20);
    EXPECT_FALSE(w.lowTimer->isChecked() || w.medTimer->isChecked() || w.xtremeTimer->isChecked());
    ASSERT_TRUE(w.unloadWindow());
    EXPECT_EQ(ini("Response"), QStringLiteral("turbo"));
}

TEST_F(SoundTriggerStartup, SomeStylesAreWrittenAtOnceOthersAtTheUnload)
{
    start();
    BeatDetect &w = window();
    w.calveroStyle->trigger();
    EXPECT_EQ(ini("Music Style"), QStringLiteral("calveroStyle"));
    w.lStyle->trigger();
    EXPECT_EQ(w.frequencyLabel->text(), QStringLiteral("90 Hz"));
    EXPECT_EQ(ini("Music Style"), QStringLiteral("calveroStyle"));
    w.rStyle->trigger();
    EXPECT_EQ(w.Combo1->currentText(), QStringLiteral("2"));
    EXPECT_EQ(sound().detector().skipTarget(), 0) << "the preset fills the box only";
    ASSERT_TRUE(w.unloadWindow());
    EXPECT_EQ(ini("Music Style"), QStringLiteral("rStyle"));
}

TEST_F(SoundTriggerStartup, NoSoundCardIsToldOnceAndNothingElseStops)
{
    start();
    BeatDetect &w = window();
    const size_t before = prompter.shown.size();
    QTest::mouseClick(w.StartButton, Qt::LeftButton);
    ASSERT_EQ(prompter.shown.size(), before + 1);
    EXPECT_EQ(prompter.lastMessage(),
              QStringLiteral("Wave input device didn't open. Souncard may be busy with another apllication.   Index: -1 "
                             "Device Name: Sound Device"));
    EXPECT_EQ(w.StartButton->text(), QStringLiteral("Start Audio In"));
    EXPECT_FALSE(sound().capturing());
}

TEST_F(SoundTriggerStartup, UnloadingWhileCapturingStopsSavesNothingAndStaysLoaded)
{
    audioDevices = {QStringLiteral("Line In")};
    writeRuzIni("[Audio Trigger]\r\nSoundCard= Line In \r\n");
    start();
    BeatDetect &w = window();
    EXPECT_EQ(w.DevicesBox->text(), QStringLiteral("Line In"));
    QTest::mouseClick(w.StartButton, Qt::LeftButton);
    EXPECT_EQ(w.StartButton->text(), QStringLiteral("Stop Audio In"));
    EXPECT_FALSE(w.unloadWindow());
    EXPECT_FALSE(sound().deviceOpen());
    EXPECT_EQ(w.StartButton->text(), QStringLiteral("Start Audio In"));
    EXPECT_TRUE(w.unloadWindow());
    EXPECT_EQ(ini("SoundCard"), QStringLiteral("Line In"));
}

TEST_F(SoundTriggerStartup, TheEndKeyAndThePagesTapButtonTapTheTempo)
{
    manualTime = fixedTime();
    start();
    for (int tap = 0; tap < 9; ++tap) {
        console->clock().advance(400);
        if (tap % 2)
            console->hooks().get<TapTempoCommand>().cmdBPM_Click();
        else
            console->hooks().get<SoundTriggerPort>().cmdBPM_Click();
    }
    EXPECT_EQ(console->hooks().get<BeatDetectorHooks>().beatBpm(), 150);
    EXPECT_TRUE(sound().emulating());
    SoundTriggerPort &port = console->hooks().get<SoundTriggerPort>();
    port.show(1500);
    EXPECT_TRUE(window().isVisible());
    port.hide();
    EXPECT_FALSE(window().isVisible());
}

TEST_F(SoundTriggerStartup, AClickTrackSetsTheTempoFromTheSoundCard)
{
    audioDevices = {QStringLiteral("Line In")};
    manualTime = fixedTime();
    start();
    audio->samples = soxSound::clickTrack(96, 10);
    ASSERT_FALSE(audio->samples.empty()) << "sox is needed: scripts/install-deps installs it";
    window().StartButton_Click();
    ASSERT_TRUE(sound().capturing());
    for (int t = 0; t < 9000; t += 15) {
        console->clock().advance(15);
        sound().captureTick();
    }
    EXPECT_NEAR(console->hooks().get<BeatDetectorHooks>().beatBpm(), 96, 2);
}
