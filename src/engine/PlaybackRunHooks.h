#pragma once
// What a running playback tells the windows of later subsystems: the main desk's playback panel,
// the sequence buttons, the video layers, the submaster and master faders and the shape generator.
// Each later subsystem sets the members it answers when it is installed; until then nothing is
// shown and nothing is asked.
#include <QString>
#include <cstdint>
#include <functional>

struct PlaybackRunHooks {
    // Main desk (only for the current playback): progress bars pBar 0 .. 4 (0 fade out, 1 fade in,
    // 2 delay out, 3 delay in, 4 follow), the step label and the dimmer slider.
    std::function<void(int bar, int value)> setMainProgressValue = [](int, int) {};
    std::function<void(int bar, int maximum)> setMainProgressMaximum = [](int, int) {};
    std::function<void(const QString &text, int colour)> showMainStepNumber = [](const QString &, int) {};
    std::function<void(int position)> setMainDimmer = [](int) {};

    // Sequence buttons: a playback finished its fade-out; the fade-out's progress in percent.
    std::function<void(bool byPass)> doneWithFade = [](bool) {};
    std::function<void(const QString &sequence, int percent)> updateFadeOutText = [](const QString &, int) {};

    // Video layers started by a sequence: alpha and volume 0 .. 255; cleared after its fade-out.
    std::function<void(const QString &sequence, int value)> updateTransperancy = [](const QString &, int) {};
    std::function<void(const QString &sequence)> mediaDoneWithFade = [](const QString &) {};

    // Submaster and master fader: the levels of the step a playback has just reached, indexed by
    // channel 1 .. channelCount (each taken as a 16-bit level by the fader).
    std::function<void(const int32_t *levels, int channelCount)> setMyValuemem = [](const int32_t *, int) {};

    // Shape generator: while it moves its centre or sizes its shape the crossfade from the present
    // output keeps the step as it is.
    std::function<bool()> shapeGeneratorBusy = [] { return false; };
};
