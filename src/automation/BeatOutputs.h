#pragma once
// Where the beat detector's beats and tempo go: the playbacks' fade time, and every beat that acts
// (detected or emulated) to the scheduler and the AutoPilot. Given to the BeatDetector at
// construction; the console's answer is SoundBeatOutputs.
class BeatOutputs
{
public:
    virtual ~BeatOutputs() = default;
    // The tempo, rounded, for the playbacks' fade time (0 is never passed on).
    virtual void setFadeTime(int bpm) = 0;
    // One beat that acts.
    virtual void beat() = 0;
};
