#pragma once
// A crossfade from what the stage shows now into a step, and a fade-out from it: the present output is
// captured into the current step (borrowed until the next advance) and the run fades from there.
// Owned by its Playback (Playback::fromCurrent()).

class Playback;

class PlaybackFromCurrent
{
public:
    explicit PlaybackFromCurrent(Playback &playback) : m_playback(playback) {}

    void fadeFromCurrent(int fadeTo, bool flag, int unused);
    void fadeFromCurrentOveride(int fadeTo);
    void fadeOutFromCurrent(bool flag, int unused);

private:
    friend class Playback;
    void captureStageIntoStep(int step);
    void borrowStepTimes(float fadeUp, float fadeDown);
    void captureForFadeOut();
    void buildFadeOutTarget();
    Playback &m_playback;
};
