// The fade-time slider and the tempo: the slider sets one fade time for the steps without touching
// the stored step times, a tempo (tapped, or from the beat detector) moves the slider so that one
// fade lasts one beat, and the manual crossfade moves the running fade by hand.
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackDisplay.h"
#include "engine/PlaybackFade.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackTempo.h"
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

PlaybackTempo::PlaybackTempo(Playback &playback) : m_playback(playback) {}

PlaybackTempo::~PlaybackTempo() = default;

float PlaybackTempo::fadeTimeOfSlider(int position)
{
    return float(roundHalfEven(double(SliderSeconds) * position / SliderMaximum * 100.0) / 100.0);
}

int PlaybackTempo::tempoOfFadeTime(float seconds)
{
    // The 0.0001 keeps a fade of no time from dividing by zero.
    return int(roundHalfEven(60.0 / (double(seconds) + 0.0001)));
}

clsBpmTimer &PlaybackTempo::bpmTimer()
{
    if (!m_bpmTimer)
        m_bpmTimer = std::make_unique<clsBpmTimer>(m_playback.m_manager.consoleClock());
    return *m_bpmTimer;
}

void PlaybackTempo::vsliderFadeTime_Scroll()
{
    if (m_playback.currentStep <= 0 || m_playback.currentStep > m_playback.stepCapacity)
        return;
    const float t = fadeTimeOfSlider(m_playback.fadeTimeSliderValue);
    if (m_playback.m_show.currentPlayback == m_playback.myPlaybackNumber) {
        const QString text = QString::number(double(t));
        m_playback.hooks().mainDesk->setMainDeskTimeText(0, text);
        m_playback.hooks().mainDesk->setMainDeskTimeText(1, text);
    }
    writeSliderFadeTime(t);
    // Running on its stored times, the playback keeps them: the slider only shows the tempo.
    if (m_playback.timerStatus && m_playback.useSequenceFadeTime && m_playback.triggerOption != 2)
        setUseSequenceFadetime(true);
    m_playback.fade().calculateStepFadeValues();
    const int tempo = tempoOfFadeTime(t);
    m_playback.bpmLabelText = QLatin1Char(' ') + QString::number(tempo);
    if (tempo < TapTempoCeiling)
        bpmTimer().resetBPM(float(tempo));
    m_playback.tell(Playback::NewsTicked);
    m_playback.tell(Playback::NewsState);
}

// A running playback takes the time in every step (and, while the main desk's fade control is
// held, as its stored time too); a stopped one only in the step it stands on.
void PlaybackTempo::writeSliderFadeTime(float seconds)
{
    if (!m_playback.timerStatus) {
        m_playback.stepFadeUp[size_t(m_playback.currentStep)] = m_playback.stepFadeDown[size_t(m_playback.currentStep)] = seconds;
        return;
    }
    const bool stored = m_playback.m_manager.mouseDownOnFade();
    const int last = std::min(m_playback.stepCount + 1, m_playback.stepCapacity);
    for (size_t i = 1; i <= size_t(std::max(last, 0)); ++i) {
        m_playback.stepFadeUp[i] = m_playback.stepFadeDown[i] = seconds;
        if (stored)
            m_playback.stepFadeUpStored[i] = m_playback.stepFadeDownStored[i] = seconds;
    }
}

void PlaybackTempo::setFadeTimeSlider(int bpm)
{
    if (bpm == 0)
        return;
    if (m_playback.triggerOption != 2 && m_playback.hooks().buttonPages->tempoScope() != QLatin1String("Global"))
        return;
    const int p = sliderPositionFor(bpm);
    if (p != m_playback.fadeTimeSliderValue || m_playback.forceTempoOnSlider) {
        m_playback.useSequenceFadeTime = false;
        m_playback.fadeTimeSliderValue = p;
        vsliderFadeTime_Scroll();
        m_playback.forceTempoOnSlider = false;
    }
    bpmTimer().resetBPM(float(bpm));
    m_playback.tell(Playback::NewsState);
}

void PlaybackTempo::cmbBeatSync_Click()
{
    clsBpmTimer &timer = bpmTimer();
    timer.beatPressed(0);
    // The first tap only starts the tap clock; the tempo it shows and sets is the one the timer
    // holds until an interval is measured (the slider's, or the last one set).
    const int bpm = timer.myBpm();
    m_playback.bpmLabelText = QString::number(bpm);
    const int p = sliderPositionFor(bpm);
    if (p != m_playback.fadeTimeSliderValue) {
        m_playback.fadeTimeSliderValue = p;
        vsliderFadeTime_Scroll();
    }
    if (m_playback.useSequenceFadeTime && m_playback.timerStatus)
        setUseSequenceFadetime(false);
    m_playback.fade().calculateStepFadeValues();
    m_playback.tell(Playback::NewsState);
}

void PlaybackTempo::setCrossFadeStatus(float position)
{
    // The progress sliders run from 0 to the tick count of their fade part.
    m_playback.fadeInProgress = int(roundHalfEven(double(roundHalfEven(m_playback.fadeInTicks)) * position));
    m_playback.editing().pbFadeIn_Scroll(m_playback, m_playback.fadeInProgress);
    m_playback.fadeOutProgress = int(roundHalfEven(double(roundHalfEven(m_playback.fadeOutTicks)) * position));
    m_playback.editing().pbFadeOut_Scroll(m_playback, m_playback.fadeOutProgress);
    m_playback.tell(Playback::NewsTicked);
}

void PlaybackTempo::setAutoTrigger(int triggerNumber, bool Save)
{
    setTriggerType(triggerNumber);
    if (triggerNumber == 2) {
        setFadeTimeSlider(m_playback.hooks().beatDetector->beatBpm());
        m_playback.forceTempoOnSlider = true;
    } else {
        setUseSequenceFadetime(true);
    }
    if (Save)
        m_playback.loader().SaveUseSequenceFadetimeShort();
}

int PlaybackTempo::getTriggerType() const
{
    // The option and the run mode agree unless something set one without the other.
    switch (m_playback.triggerOption) {
    case 0:
        return m_playback.continuousRun ? 1 : 0;
    case 1:
        return m_playback.continuousRun ? 0 : 3;
    case 2:
        return m_playback.continuousRun ? 2 : 0;
    default:
        return 0;
    }
}

QString PlaybackTempo::triggerText() const
{
    switch (m_playback.triggerOption) {
    case 0:
        return QStringLiteral("1");
    case 1:
        return QStringLiteral("0");
    default:
        return QStringLiteral("2");
    }
}

void PlaybackTempo::setTriggerType(int theType)
{
    switch (theType) {
    case 1:
        m_playback.triggerOption = 0;
        m_playback.continuousRun = true;
        break;
    case 0:
        m_playback.triggerOption = 1;
        m_playback.continuousRun = false;
        break;
    case 2:
        m_playback.triggerOption = 2;
        m_playback.continuousRun = true;
        // Audio runs on the tempo, not on the stored step times.
        setUseSequenceFadetime(false);
        setFadeTimeSlider(m_playback.hooks().beatDetector->beatBpm());
        m_playback.forceTempoOnSlider = true;
        m_playback.audioTriggerMode = true;
        break;
    default:
        return;
    }
    m_playback.tell(Playback::NewsState);
}

void PlaybackTempo::setUseSequenceFadetime(bool theValue)
{
    const bool changed = m_playback.useSequenceFadeTime != theValue;
    m_playback.useSequenceFadeTime = theValue;
    if (theValue) {
        for (int j = 1; j <= std::min(m_playback.stepCount, m_playback.stepCapacity); ++j) {
            m_playback.stepFadeUp[size_t(j)] = m_playback.stepFadeUpStored[size_t(j)];
            m_playback.stepFadeDown[size_t(j)] = m_playback.stepFadeDownStored[size_t(j)];
        }
    } else {
        vsliderFadeTime_Scroll();
    }
    // The step grid of a main-desk playback shows the recorded or the slider's times by this flag.
    if (changed)
        m_playback.tell(Playback::NewsSequenceData);
    m_playback.tell(Playback::NewsState);
}

void PlaybackTempo::setManualCrossfade(bool theStatus)
{
    if (theStatus == m_playback.manualCrossfade)
        return;
    m_playback.manualCrossfade = theStatus;
    m_playback.fadeFromCurrentFadeUpTime = m_playback.fadeFromCurrentFadeDownTime = 1.0f;
    if (!theStatus) {
        if (!m_playback.timerStatus)
            m_playback.stepAdvance();
        m_playback.fadeInProgress = m_playback.fadeOutProgress = 10000;
    }
}

void PlaybackTempo::setFadeTimeSliderValue(int theValue)
{
    m_playback.fadeTimeSliderValue = theValue;
    vsliderFadeTime_Scroll();
    m_playback.display().showFadetimeOnMain();
    m_playback.tell(Playback::NewsState);
}

void PlaybackTempo::increaseFadeTimeSliderValue()
{
    if (m_playback.fadeTimeSliderValue + 10 >= 5000)
        return;
    m_playback.fadeTimeSliderValue += 5;
    m_playback.useSequenceFadeTime = false;
    vsliderFadeTime_Scroll();
    m_playback.display().showFadetimeOnMain();
    m_playback.tell(Playback::NewsState);
}

void PlaybackTempo::decreaseFadeTimeSliderValue()
{
    if (m_playback.fadeTimeSliderValue - 10 <= 0)
        return;
    m_playback.fadeTimeSliderValue -= 5;
    vsliderFadeTime_Scroll();
    m_playback.display().showFadetimeOnMain();
    m_playback.tell(Playback::NewsState);
}

void PlaybackTempo::recieveTheBeat(bool fromMain)
{
    if (!fromMain && m_playback.triggerOption != 2)
        return;
    m_playback.editing().cmbBeatSync_Click(m_playback);
    m_playback.display().showFadetimeOnMain();
}
