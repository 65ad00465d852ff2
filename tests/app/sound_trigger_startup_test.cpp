// The sound-trigger window in the started console, on the fake sound input: its settings, the
// start with no sound card, the End key and the pages' buttons, and beats reaching the playbacks.
#include "StartupRig.h"
#include "automation/SoundTrigger.h"
#include "automation/ui/BeatDetect.h"
#include "common/SoxSound.h"
#include "core/TapTempoCommand.h"
#include "engine/PlaybackHooks.h"
#include "pages/PagePorts.h"
#include "pages/ui/PageButton.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "automation/ui/TapButtonMirror.h"
#include "core/MainState.h"
#include "platform/Twips.h"
#include <QAction>
#include <QMenu>
#include <functional>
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
    // The device button's list says why it has nothing to pick, rather than open nothing.
    const QList<QAction *> devices = w.devicesMenu->actions();
    ASSERT_EQ(devices.size(), 1);
    EXPECT_EQ(devices.front()->text(), BeatDetect::noSoundDevices);
    EXPECT_FALSE(devices.front()->isEnabled());
    EXPECT_EQ(w.DevicesBox->text(), BeatDetect::noDevice);
    const size_t before = prompter.shown.size();
    QTest::mouseClick(w.StartButton, Qt::LeftButton);
    ASSERT_EQ(prompter.shown.size(), before + 1);
    EXPECT_EQ(prompter.lastMessage(),
              QStringLiteral("Wave input device didn't open. Souncard may be busy with another apllication.   Index: -1 "
                             "Device Name: Sound Device"));
    EXPECT_EQ(w.StartButton->text(), QStringLiteral("Start Audio In"));
    EXPECT_FALSE(sound().capturing());
}

// Inputs that come after the start (a sound server started later, a card plugged in) reach the list
// when the system tells of the change and as the list drops down; the chosen input stays chosen.
TEST_F(SoundTriggerStartup, TheDeviceListFollowsTheSystemsInputs)
{
    start();
    BeatDetect &w = window();
    ASSERT_NE(audio, nullptr);
    const auto listed = [&w] {
        QStringList names;
        for (const QAction *a : w.devicesMenu->actions())
            names << a->text();
        return names;
    };
    EXPECT_EQ(listed(), QStringList{BeatDetect::noSoundDevices});
    audio->devices = {QStringLiteral("Default Input")};
    audio->announceDeviceChange();
    ASSERT_EQ(listed(), QStringList{QStringLiteral("Default Input")});
    w.devicesMenu->actions().front()->trigger();
    EXPECT_EQ(w.DevicesBox->text(), QStringLiteral("Default Input"));

    audio->devices = {QStringLiteral("Default Input"), QStringLiteral("USB Mic")};
    emit w.devicesMenu->aboutToShow();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("Default Input"), QStringLiteral("USB Mic")}));
    EXPECT_EQ(w.DevicesBox->text(), QStringLiteral("Default Input"));
    const size_t before = prompter.shown.size();
    QTest::mouseClick(w.StartButton, Qt::LeftButton);
    EXPECT_TRUE(sound().capturing());
    EXPECT_EQ(audio->openedDevice, 0);
    EXPECT_EQ(prompter.shown.size(), before) << prompter.lastMessage().toStdString();
}

// The two boxes of a failing sound card, each from the operator's own press (never from a tick).
TEST_F(SoundTriggerStartup, ASoundCardThatFailsIsToldInABoxAndStartAndStopGoOnWorking)
{
    audioDevices = {QStringLiteral("Line In"), QStringLiteral("USB Mic")};
    writeRuzIni("[Audio Trigger]\r\nSoundCard=USB Mic\r\n");
    start();
    BeatDetect &w = window();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(w.DevicesBox->text(), QStringLiteral("USB Mic"));

    // The device list fails after its first entry: the entry stays, the saved card is not chosen.
    audio->listFailure = QStringLiteral("driver gone");
    audio->listedBeforeFailure = 1;
    w.DevicesBox->setText(BeatDetect::noDevice);
    size_t before = prompter.shown.size();
    w.InitDevices();
    ASSERT_EQ(prompter.shown.size(), before + 1);
    EXPECT_EQ(prompter.lastMessage(), QStringLiteral("Could Not Inititalize Sound Card") + QStringLiteral("driver gone"));
    EXPECT_EQ(w.devicesMenu->actions().size(), 1);
    EXPECT_EQ(w.DevicesBox->text(), BeatDetect::noDevice);
    audio->listFailure.clear();
    w.InitDevices();

    struct Case {
        const char *what;
        std::function<void()> stop;
    };
    const Case cases[] = {
        {"the start button", [&] { QTest::mouseClick(w.StartButton, Qt::LeftButton); }},
        {"a tap", [&] { QTest::mouseClick(w.cmdBPM, Qt::LeftButton); }},
        {"the unload", [&] { EXPECT_FALSE(w.unloadWindow()); }},
    };
    audio->closeFailure = QStringLiteral("stream lost");
    for (const Case &c : cases) {
        QTest::mouseClick(w.StartButton, Qt::LeftButton);
        ASSERT_TRUE(sound().capturing()) << c.what;
        sound().captureTick(); // a tick says nothing
        before = prompter.shown.size();
        c.stop();
        ASSERT_EQ(prompter.shown.size(), before + 1) << c.what << ": one box";
        EXPECT_EQ(prompter.shown.back().text, QStringLiteral("error closing Audio stream: stream lost")) << c.what;
        EXPECT_EQ(prompter.shown.back().icon, Prompter::Icon::Critical) << c.what;
        EXPECT_FALSE(sound().deviceOpen()) << c.what;
        EXPECT_EQ(w.StartButton->text(), QStringLiteral("Start Audio In")) << c.what << ": ready to start again";
        EXPECT_TRUE(w.DevicesBox->isEnabled()) << c.what;
    }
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

TEST_F(SoundTriggerStartup, InTwoEditionsThePagesTapButtonMirrorsTheTempoButton)
{
    start();
    auto *pages = main->findChild<frmSequenceShortcuts *>();
    ASSERT_NE(pages, nullptr);
    pages->show();
    PageButton *tap = pages->cmdTap;
    struct Case {
        const char *what;
        bool calvero, brionne, morvell, mirrors;
    };
    const Case cases[] = {
        {"main edition", true, false, false, false},
        {"Brionne", false, true, false, true},
        {"Morvell", false, false, true, true},
    };
    MainState &state = console->mainState();
    for (const Case &c : cases) {
        state.calveroGo = c.calvero;
        state.brionneGo = c.brionne;
        state.MorvellGO = c.morvell;
        tap->setBackColour(0x404040);
        tap->setText(QStringLiteral("Tap"));
        sound().setTempoSlider(120);
        // An emulated beat within the nine 60 ms ticks of 120 BPM lights the tempo button ...
        int ticks = 0;
        while (sound().detector().flash() != BeatDetector::Flash::Blue && ticks++ < 10)
            sound().emulationTick();
        ASSERT_EQ(sound().detector().flash(), BeatDetector::Flash::Blue) << c.what;
        EXPECT_EQ(tap->backColour(), c.mirrors ? TapButtonMirror::Blue : 0x404040) << c.what;
        // ... and three ticks later its flash ends.
        for (int i = 0; i < 3; ++i)
            sound().emulationTick();
        ASSERT_EQ(sound().detector().flash(), BeatDetector::Flash::Black) << c.what;
        EXPECT_EQ(tap->backColour(), c.mirrors ? TapButtonMirror::Brown : 0x404040) << c.what;
        EXPECT_EQ(tap->text(), c.mirrors ? QStringLiteral("120 BPM") : QStringLiteral("Tap")) << c.what;
    }
}

// The window's controls keep their design proportions, and its place is kept at the unload.
TEST_F(SoundTriggerStartup, TheWindowScalesItsControlsAndKeepsItsPlace)
{
    start();
    BeatDetect &w = window();
    // Nothing kept yet: the window takes its own place, clear of the screen's top-left corner.
    console->hooks().get<SoundTriggerPort>().show(1500);
    EXPECT_EQ(w.x(), 100);
    EXPECT_GT(w.y(), 100);
    const QSize design(Twips::toPixels(BeatDetect::DesignWidth), Twips::toPixels(BeatDetect::DesignHeight));
    w.resize(design);
    const QRect atDesign = w.StartButton->geometry();
    w.resize(design * 2);
    EXPECT_NEAR(w.StartButton->width(), atDesign.width() * 2, 2);
    EXPECT_NEAR(w.StartButton->y(), atDesign.y() * 2, 2);
    EXPECT_EQ(w.border->geometry(), w.rect());

    // Below the top bar, which every window keeps clear of.
    w.setGeometry(130, 300, 400, 200);
    const QRect kept = w.geometry();
    ASSERT_TRUE(w.unloadWindow());
    w.hide();
    w.setGeometry(0, 0, 300, 100);
    console->hooks().get<SoundTriggerPort>().show(kept.x() * 15);
    // Kept in twips: a pixel or two of rounding either way.
    const QRect back = w.geometry();
    for (const auto &[got, want] : {std::pair{back.x(), kept.x()}, {back.y(), kept.y()}, {back.width(), kept.width()},
                                    {back.height(), kept.height()}})
        EXPECT_NEAR(got, want, 3);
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

// The operator set the window up, hid it with the pages' button and ended the program: what was set
// is there at the next start, as when the window was open at the exit.
TEST_F(SoundTriggerStartup, TheExitKeepsTheSettingsOfAHiddenWindow)
{
    start();
    BeatDetect &w = window();
    w.rangeSlider->setValue(12);
    w.lowTimer->trigger();
    w.hide();
    shutdown->endProgram();
    // The program's end: the main window and the windows that belong to it go.
    uiHooks.reset();
    main.reset();
    EXPECT_EQ(ini("Range"), QStringLiteral("12"));
    EXPECT_EQ(ini("Response"), QStringLiteral("lowTimer"));
}
