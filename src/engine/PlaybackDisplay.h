#pragma once
// What the run shows of a playback: the step label and texts on the main desk, its progress bars, the
// pause button, the fade-out percentage and the video layers' alpha, each shown from what the frame's
// first half noted (Playback::News). Owned by its Playback (Playback::display()).
#include "engine/DeskStepTexts.h"
#include <cstddef>
#include <cstdint>

class Playback;
class MainDeskHooks;

class PlaybackDisplay
{
public:
    explicit PlaybackDisplay(Playback &playback) : m_playback(playback) {}

    // Brings the main desk up to date when this is the current playback.
    void showFadetimeOnMain();
    void showStepNumber();
    void showNews(uint16_t news, bool ofAFrame);
    void resetProgressSliders();
    void clearProgress();
    void showPauseOnMain();

private:
    friend class Playback;
    friend class PlaybackFade; // notes the fade-out percentage and the alpha it shows
    void showStep(bool reached, bool ofAFrame);
    void showProgressReset();
    void showStepTimesOnMain(MainDeskHooks &desk, size_t step);
    bool m_visibleShown = false; // as visibilityChanged last told it
    DeskStepTexts m_deskTexts; // what the main desk is handed of the step
    int m_fadeOutPercent = 0;
    int m_videoAlpha = 0;
    Playback &m_playback;
};
