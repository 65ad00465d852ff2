// The run of a playback: its tick, GO and stepping, the crossfades and the dimmer. Until the fade
// engine is in, a playback moves between steps without fading and its tick does nothing.
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include <algorithm>

void Playback::tmrPlayBackEvent_Timer()
{
}

void Playback::cmdGo_Click()
{
    if (currentStep == 0 || currentStep == stepCount)
        fadeFromCurrent(1, false, 0);
    timerStatus = true;
    stopAfterStep = false;
    recordPlusLast = false;
    emit stateChanged();
}

void Playback::stepAdvance()
{
    if (stepCount <= 0)
        return;
    currentStep = std::clamp(nextStep, 1, stepCount);
    const int link = stepNextStep[size_t(currentStep)];
    nextStep = link > 0 && link <= stepCount ? link : (currentStep >= stepCount ? 1 : currentStep + 1);
    emit stateChanged();
}

void Playback::cmdFoward_Click()
{
    timerStatus = false;
    stopAfterStep = true;
    recordPlusLast = false;
    fadeInProgress = fadeOutProgress = 0;
    stepAdvance();
}

void Playback::cmdBack_Click()
{
    timerStatus = false;
    stopAfterStep = true;
    recordPlusLast = false;
    fadeInProgress = fadeOutProgress = 0;
    nextStep = currentStep > 1 ? currentStep - 1 : 1;
    stepAdvance();
}

void Playback::cmdClear_Click()
{
    timerStatus = false;
    recordPlusLast = false;
    currentStep = 0;
    nextStep = 1;
    ShowModel &s = showModel();
    for (int c = 1; c <= s.channelCount; ++c) {
        if (s.channelOwner[size_t(c)] != myPlaybackNumber || s.channelSpotlight[size_t(c)])
            continue;
        const QString &function = s.channelFunction[size_t(c)];
        const int rest = (function == QLatin1String("pan") || function == QLatin1String("tilt")) ? 128 : 0;
        s.channelValues[size_t(c)] = rest;
        myChannelLevels[size_t(c)] = float(rest);
        s.channelEdited[size_t(c)] = 0;
    }
    dimmerValue = 100;
    stopAfterStep = false;
    emit stateChanged();
}

void Playback::setCurrentStep(int theStep)
{
    if (theStep < 0 || theStep > stepCount)
        return;
    nextStep = std::max(theStep, 1);
    stepAdvance();
}

void Playback::fadeFromCurrent(int fadeTo, bool, int)
{
    nextStep = std::clamp(fadeTo, 1, std::max(stepCount, 1));
}

void Playback::fadeFromCurrentOveride(int fadeTo)
{
    fadeFromCurrent(fadeTo, true, 0);
}

void Playback::fadeOutFromCurrent(bool, int)
{
    stopAndClearAfterFadeOut = true;
}

bool Playback::getFadeStatus(bool) const
{
    return false;
}

void Playback::setTheSliderValue(int theValue, bool fromProportionalMidi)
{
    dimmerValue = std::clamp(theValue, 0, 100);
    proportionalLevel = fromProportionalMidi;
    emit stateChanged();
}

int Playback::getDimmerValue() const
{
    return dimmerValue;
}

double Playback::getSliderValue() const
{
    return (manager().hooks().grandMasterPosition() / 100.0) * (dimmerValue / 100.0);
}

void Playback::changeGrandMaster()
{
}

void Playback::vsliderFadeTime_Scroll()
{
}

void Playback::setFadeTimeSlider(int)
{
}

void Playback::showFadetimeOnMain()
{
}

void Playback::setCrossFadeStatus(float)
{
}
