// The fade-time slider and the tempo: the slider sets one fade time for the steps without touching
// the stored step times, a tempo (tapped, or from the beat detector) moves the slider so that one
// fade lasts one beat, and the manual crossfade moves the running fade by hand.
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackEditing.h"
#include "engine/PlaybackManager.h"
#include "engine/SequenceFile.h"
#include "engine/clsBpmTimer.h"
#include "platform/Paths.h"
#include <algorithm>

namespace {
constexpr int SliderMaximum = 5000;    // stands for 3 seconds
constexpr float SliderSeconds = 3.0f;
// The tap tempo follows the slider only below this tempo: faster fades are no beat anyone taps.
constexpr int TapTempoCeiling = 225;

int sliderPositionFor(double bpm)
{
    const double p = roundHalfEven(60.0 / bpm * SliderMaximum / SliderSeconds);
    return int(std::clamp(p, 0.0, double(SliderMaximum)));
}
} // namespace

float Playback::fadeTimeOfSlider(int position)
{
    return float(roundHalfEven(double(SliderSeconds) * position / SliderMaximum * 100.0) / 100.0);
}

int Playback::tempoOfFadeTime(float seconds)
{
    // The 0.0001 keeps a fade of no time from dividing by zero.
    return int(roundHalfEven(60.0 / (double(seconds) + 0.0001)));
}

clsBpmTimer &Playback::bpmTimer()
{
    if (!m_bpmTimer)
        m_bpmTimer = std::make_unique<clsBpmTimer>(m_manager.consoleClock());
    return *m_bpmTimer;
}

void Playback::vsliderFadeTime_Scroll()
{
    if (currentStep <= 0 || currentStep > stepCapacity)
        return;
    const float t = fadeTimeOfSlider(fadeTimeSliderValue);
    if (m_show.currentPlayback == myPlaybackNumber) {
        const QString text = QString::number(double(t));
        hooks().mainDesk->setMainDeskTimeText(0, text);
        hooks().mainDesk->setMainDeskTimeText(1, text);
    }
    writeSliderFadeTime(t);
    // Running on its stored times, the playback keeps them: the slider only shows the tempo.
    if (timerStatus && useSequenceFadeTime && triggerOption != 2)
        setUseSequenceFadetime(true);
    calculateStepFadeValues();
    const int tempo = tempoOfFadeTime(t);
    bpmLabelText = QLatin1Char(' ') + QString::number(tempo);
    if (tempo < TapTempoCeiling)
        bpmTimer().resetBPM(float(tempo));
    tell(NewsTicked);
    tell(NewsState);
}

// A running playback takes the time in every step (and, while the main desk's fade control is
// held, as its stored time too); a stopped one only in the step it stands on.
void Playback::writeSliderFadeTime(float seconds)
{
    if (!timerStatus) {
        stepFadeUp[size_t(currentStep)] = stepFadeDown[size_t(currentStep)] = seconds;
        return;
    }
    const bool stored = m_manager.mouseDownOnFade();
    const int last = std::min(stepCount + 1, stepCapacity);
    for (size_t i = 1; i <= size_t(std::max(last, 0)); ++i) {
        stepFadeUp[i] = stepFadeDown[i] = seconds;
        if (stored)
            stepFadeUpStored[i] = stepFadeDownStored[i] = seconds;
    }
}

void Playback::setFadeTimeSlider(int bpm)
{
    if (bpm == 0)
        return;
    if (triggerOption != 2 && hooks().buttonPages->tempoScope() != QLatin1String("Global"))
        return;
    const int p = sliderPositionFor(bpm);
    if (p != fadeTimeSliderValue || forceTempoOnSlider) {
        useSequenceFadeTime = false;
        fadeTimeSliderValue = p;
        vsliderFadeTime_Scroll();
        forceTempoOnSlider = false;
    }
    bpmTimer().resetBPM(float(bpm));
    tell(NewsState);
}

void Playback::cmbBeatSync_Click()
{
    clsBpmTimer &timer = bpmTimer();
    timer.beatPressed(0);
    // The first tap only starts the tap clock; the tempo it shows and sets is the one the timer
    // holds until an interval is measured (the slider's, or the last one set).
    const int bpm = timer.myBpm();
    bpmLabelText = QString::number(bpm);
    const int p = sliderPositionFor(bpm);
    if (p != fadeTimeSliderValue) {
        fadeTimeSliderValue = p;
        vsliderFadeTime_Scroll();
    }
    if (useSequenceFadeTime && timerStatus)
        setUseSequenceFadetime(false);
    calculateStepFadeValues();
    tell(NewsState);
}

void Playback::setCrossFadeStatus(float position)
{
    // The progress sliders run from 0 to the tick count of their fade part.
    fadeInProgress = int(roundHalfEven(double(roundHalfEven(fadeInTicks)) * position));
    editing().pbFadeIn_Scroll(*this, fadeInProgress);
    fadeOutProgress = int(roundHalfEven(double(roundHalfEven(fadeOutTicks)) * position));
    editing().pbFadeOut_Scroll(*this, fadeOutProgress);
    tell(NewsTicked);
}

bool Playback::getFadeStatus(bool setStatus)
{
    const QString name = theSequenceFilename.trimmed();
    if (name.isEmpty())
        return false;
    SequenceFile file;
    if (!SequenceFile::read(Paths::resolve(name), file, nullptr) || file.blocks.empty())
        return false; // unreadable or too short: quietly no crossfade
    const bool on = file.blocks.front().flag.fadeFromCurrent == -1;
    if (setStatus)
        fadeFromCurrentScene = on;
    return on;
}
