// What the run shows of a playback: the step label and texts on the main desk, its progress bars,
// the pause button, the fade-out percentage and the video layers' alpha.
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackDisplay.h"
#include "engine/PlaybackEditing.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackManager.h"
#include "engine/PlaybackStepGrid.h"
#include "engine/TransitionShare.h"
#include <algorithm>

// The desk's pause button is the current playback's: red while that one is paused, grey otherwise.
void PlaybackDisplay::showPauseOnMain()
{
    if (m_playback.m_show.currentPlayback == m_playback.myPlaybackNumber && !m_playback.m_retired)
        m_playback.hooks().mainDesk->setMainPauseColour(m_playback.isPaused() ? Playback::PausedColour : Playback::RunningColour);
}

void PlaybackDisplay::showNews(uint16_t news, bool ofAFrame)
{
    if (m_playback.m_retired)
        return;
    const PlaybackHookSlots &h = m_playback.hooks();
    if ((news & Playback::NewsVisibility) && m_visibleShown != m_playback.m_visible) {
        m_visibleShown = m_playback.m_visible;
        emit m_playback.visibilityChanged(m_playback.m_visible);
    }
    if (news & (Playback::NewsStepReached | Playback::NewsStepNumber))
        showStep((news & Playback::NewsStepReached) != 0, ofAFrame);
    if (news & Playback::NewsProgressReset)
        showProgressReset();
    if ((news & Playback::NewsFollowProgress) && m_playback.m_show.currentPlayback == m_playback.myPlaybackNumber)
        h.mainDesk->setMainProgressValue(4, int(roundHalfEven(shareDone(m_playback.followProgress, m_playback.followTicks) * 100)));
    if (news & Playback::NewsFadeOutText)
        h.buttonPages->updateFadeOutText(m_playback.theSequenceFilename, m_fadeOutPercent);
    if (news & Playback::NewsTransparency)
        h.videoLayers->updateTransperancy(m_playback.theSequenceFilename, m_videoAlpha);
    if (news & Playback::NewsSequenceData)
        emit m_playback.sequenceDataChanged();
    if (news & Playback::NewsState)
        emit m_playback.stateChanged(ofAFrame);
    if ((news & Playback::NewsTicked) && !m_playback.m_retired)
        emit m_playback.ticked();
}

void PlaybackDisplay::showStepNumber()
{
    // The window keeps what it showed while a recorded step is appended.
    const bool reached = !m_playback.appendingStep;
    m_playback.appendingStep = false;
    m_playback.tell(reached ? Playback::NewsStepReached : Playback::NewsStepNumber);
}

// A running chase reaches a step several times a second: inside a frame the playback keeps the
// label's numbers and leaves the texts to the windows that show them (the desk at its display
// pace, the window while it is on the screen). A playback neither current nor shown formats nothing.
void PlaybackDisplay::showStep(bool reached, bool ofAFrame)
{
    if (reached)
        m_playback.stepLabelText = {m_playback.currentStep, m_playback.stepCount};
    if (m_playback.m_show.currentPlayback != m_playback.myPlaybackNumber)
        return;
    if (ofAFrame)
        m_playback.m_host.paceStepOnDesk(reached);
    else
        m_playback.showStepOnMain(reached);
}

void PlaybackDisplay::resetProgressSliders()
{
    if (m_playback.m_show.currentPlayback == m_playback.myPlaybackNumber)
        m_playback.tell(Playback::NewsProgressReset);
}

void PlaybackDisplay::showProgressReset()
{
    if (m_playback.m_show.currentPlayback != m_playback.myPlaybackNumber)
        return;
    MainDeskHooks &desk = *m_playback.hooks().mainDesk;
    desk.setMainProgressValue(4, 0);
    const float maxima[4] = {m_playback.fadeOutTicks, m_playback.fadeInTicks, m_playback.delayOutTicks, m_playback.delayInTicks};
    for (int bar = 0; bar < 4; ++bar)
        desk.setMainProgressMaximum(bar, int(std::clamp(roundHalfEven(double(maxima[bar]) + 1), 0.0, double(LongestTicks))));
}

// A stopped playback runs no transition: its sliders and, while it is the current playback, the main
// desk's bars stand empty rather than keep the fade that was cut.
void PlaybackDisplay::clearProgress()
{
    m_playback.fadeInProgress = m_playback.fadeOutProgress = m_playback.delayInProgress = m_playback.delayOutProgress = m_playback.followProgress = 0;
    if (m_playback.m_show.currentPlayback != m_playback.myPlaybackNumber)
        return;
    MainDeskHooks &desk = *m_playback.hooks().mainDesk;
    for (int bar = 0; bar <= 4; ++bar) // fade out, fade in, delay out, delay in, follow
        desk.setMainProgressValue(bar, 0);
}

// The main desk shows the current playback only. Each text is built only when what it shows changed
// (DeskStepTexts); the desk skips a text it already shows.
void PlaybackDisplay::showFadetimeOnMain()
{
    if (m_playback.myPlaybackNumber != m_playback.m_show.currentPlayback || m_playback.m_retired)
        return;
    MainDeskHooks &desk = *m_playback.hooks().mainDesk;
    const int s = m_playback.currentStep;
    const bool onStep = s > 0 && s <= m_playback.stepCount && s <= m_playback.stepCapacity;
    m_playback.stepLabelText = {m_playback.currentStep, m_playback.stepCount};
    desk.setMainStepText(m_deskTexts.stepLabel(m_playback.currentStep, m_playback.stepCount));
    // The desk's time boxes belong to playbacks 1 to 8; any other has slot 1 and leaves them be.
    if (!m_playback.appendingStep && m_playback.m_show.currentPlayback == m_playback.mainDeskSlot && onStep)
        showStepTimesOnMain(desk, size_t(s));
    desk.setMainDeskLocked(m_playback.playbackPriority >= 10);
    showPauseOnMain();
    desk.setMainCommandCaption(
        m_deskTexts.command(onStep ? m_playback.stepCommandText[size_t(s)] : QString(), &PlaybackStepGrid::describeStepCommand));
    desk.setMainSceneText(m_deskTexts.scene(onStep ? m_playback.stepSceneName[size_t(s)] : QString(), s));
    desk.setMainTempoCaption(m_deskTexts.tempo(m_playback.bpmLabelText));
    m_playback.hooks().paletteWindow->updateCurrentActivePalettePreset();
}

void PlaybackDisplay::showStepTimesOnMain(MainDeskHooks &desk, size_t s)
{
    const float times[DeskStepTexts::TimeBoxes] = {m_playback.stepFadeUp[s], m_playback.stepFadeDown[s], m_playback.stepDelayUp[s], m_playback.stepDelayDown[s],
                                                   m_playback.stepFollow[s]};
    for (int box = 0; box < DeskStepTexts::TimeBoxes; ++box)
        desk.setMainDeskTimeText(box, m_deskTexts.time(box, times[box]));
    desk.setMainDeskTimeText(5, m_deskTexts.nextStep(m_playback.stepNextStep[s]));
    desk.setMainAutoFollow(!m_playback.stepWaitForGo[s]);
}
