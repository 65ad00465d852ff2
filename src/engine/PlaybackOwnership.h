#pragma once
// The rules by which a playback takes, keeps and gives back channels. Owned by its Playback
// (Playback::ownership()).

class Playback;

class PlaybackOwnership
{
public:
    explicit PlaybackOwnership(Playback &playback) : m_playback(playback) {}

    bool mayTake(int channel) const;
    bool priorityAllows(int channel) const;
    void takeOverHighPriorityChannels();
    void releaseMyLoneChannels();
    void refreshPlaybackChannels();
    void newRefreshPlaybackChannels();
    void oldrefreshPlaybackChannels();
    // Gives back the channels the playback owns, except those held in spotlight (solo, strobe, a
    // blackout of a channel that was held before it); a blackout's own hold ends.
    void releaseChannels();
    int getBlindMode() const;
    void setBlindMode(int themode);

private:
    friend class Playback;
    Playback &m_playback;
};
