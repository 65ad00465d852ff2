#pragma once
// What the fog window writes: on a hit the fog level into the fog channel and the fan level into the
// fan channel of every patched fixture that has one (whatever playback owns them; channelEdited
// keeps the playbacks off), on a release each of those channels back to its release level (0 once
// fog was hit) with the edit mark cleared. The fog and fan channels are the patch analysis's
// fixtureFogChannel and fixtureFanChannel.
//
// The fog and fan channels written on a hit and given back on a release, `redimFoggers`.
#include <cstdint>
#include <vector>

class LiveEdits;
class ShowModel;

class FogChannels
{
public:
    explicit FogChannels(ShowModel &show);

    void hitFog(int16_t fogValue, int16_t fanValue);
    void releaseFog();
    // The release levels follow the channels (1 .. totalNumber), keeping what they hold.
    void redimFoggers(int32_t totalNumber);
    int32_t releaseLevel(int32_t ch) const;

private:
    bool writable(int32_t ch) const;

    ShowModel &m_show;
    LiveEdits &m_edits;
    std::vector<int32_t> m_releaseLevels;
};
