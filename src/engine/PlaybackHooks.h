#pragma once
// What the playbacks ask of subsystems built after the engine (button pages, submasters, the
// scheduler, the palette window, the preset library, the beat detector, the main desk's playback
// panel). Each later subsystem sets the members it answers when it is installed; until then each
// answers as if that subsystem were absent.
#include <QString>
#include <QTime>
#include <functional>

class Playback;

struct StepTimes {
    float fadeUp = 0, fadeDown = 0, delayUp = 0, delayDown = 0, follow = 0;
    int nextStep = 0;
};

struct PlaybackHooks {
    // Whole seconds since midnight: the stamp of a load (the blind store keeps the newest).
    std::function<int()> secondsSinceMidnight = [] { return QTime::currentTime().msecsSinceStartOfDay() / 1000; };

    // Scheduler: a schedule is running (the button page is then not redrawn after a start).
    std::function<bool()> scheduleRunning = [] { return false; };
    // Button pages: redraw the buttons' playing state; drop / add to the multi list being built.
    std::function<void()> refreshPageOnly = [] {};
    std::function<void()> setMultiCollectionToNothing = [] {};
    std::function<void(const QString &name)> addToMultiCollection = [](const QString &) {};
    // Submaster page: make sure the playback has its fader column.
    std::function<void(int playback, const QString &alias, const QString &numberText)> loadAnotherFader =
        [](int, const QString &, const QString &) {};
    // Live control surfaces: the grand master position 0 .. 100.
    std::function<int()> grandMasterPosition = [] { return 100; };
    // Beat detector: the current tempo in beats per minute (0: none detected).
    std::function<int()> beatBpm = [] { return 0; };
    // Button pages: the tempo scope option optAll, "Global" (a tempo sets every playback's fade-time
    // slider) or "Audio Only" (only playbacks in the Audio trigger follow it).
    std::function<QString()> tempoScope = [] { return QStringLiteral("Audio Only"); };
    // Palette window: live mode records preset changes into a live playback.
    std::function<bool()> paletteLiveMode = [] { return false; };

    // Main desk playback panel: the grand blackout, the motion-fade box, the time boxes
    // (0 fade up, 1 fade down, 2 delay up, 3 delay down, 4 follow, 5 next step) and the per-slot step tables of
    // playbacks 1 to 8.
    std::function<bool()> grandBlackoutState = [] { return false; };
    std::function<void(bool on)> setMainMotionFade = [](bool) {};
    std::function<QString(int box)> mainDeskTimeText = [](int) { return QStringLiteral("0"); };
    std::function<void(int box, const QString &text)> setMainDeskTimeText = [](int, const QString &) {};
    std::function<void(int steps)> reDimMyVariables = [](int) {};
    std::function<void(int slot, int step, const StepTimes &times)> setSlotStepTimes =
        [](int, int, const StepTimes &) {};
    std::function<void(int slot, int step, bool fadeUp, bool fadeDown)> clearSlotStepFades =
        [](int, int, bool, bool) {};

    // Preset library: read the sequence's preset events (.UQF) and write their values into the steps.
    std::function<void(Playback &playback, const QString &uqfPath)> loadPresetEvents =
        [](Playback &, const QString &) {};
};
