#pragma once
// The crossfade of a playback: the per-tick changes worked out once per transition, the per-channel
// crossfade of one tick (the frame clock's thread, under the engine lock: nothing here allocates per
// frame), the fine pan and tilt channels and the fade error log. Owned by its Playback
// (Playback::fade()).
#include "engine/PlaybackReach.h"
#include <QString>
#include <cstdint>
#include <vector>

class Playback;

class PlaybackFade
{
public:
    explicit PlaybackFade(Playback &playback) : m_playback(playback) {}

    void calculateStepFadeValues();
    // The integer part, toward zero (127.9 -> 127, -0.5 -> 0).
    float roundDown(float dblValue) const;
    void fadeMyChannels();
    // Works out the blocks of channels a step change from currentStep toward nextStep walks.
    void planStepChange();
    bool isScaled(int channel) const;

private:
    friend class Playback;
    friend class PlaybackFromCurrent; // a fade from the present output logs its errors afresh
    friend class PlaybackLoader;      // sizes the tick's lists with the channel arrays
    void fadeChannels(const std::vector<int32_t> &channels, const uint8_t *patched);
    void fadeFineChannels();
    void offerBlindLevel(int channel);
    void computeStepFades(bool refreshActive);
    void rebuildActiveChannels();
    PlaybackReach::Held heldArrays() const;
    const std::vector<int32_t> &channelsToTick();
    void logFadeError(const QString &description);
    // Channels the tick looks at besides the ones the playback owns: those that move
    // (a per-tick change), those it has taken and those whose level is out of range. Rebuilt with
    // every calculation of the fades.
    std::vector<int32_t> m_activeChannels;
    bool m_activeStale = true;
    std::vector<int32_t> m_tickChannels; // the union with the owned channels
    // m_tickChannels stands while neither list changed: the active ones were not rebuilt and the
    // owners' generation is the one it was made from.
    bool m_tickFresh = false;
    uint64_t m_tickOwnersGeneration = 0;
    int m_tickNumber = 0; // the playback number it was made for
    QString m_loggedFadeError;           // a repeated failure is logged once per transition
    Playback &m_playback;
};
