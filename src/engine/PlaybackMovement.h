#pragma once
// A moving head's pan and tilt levels over the steps as a movement: its centre (the shapes are centred
// on it) and a rescaling that fits it into the fixture's movement area. Owned by its Playback
// (Playback::movement()).

class Playback;

class PlaybackMovement
{
public:
    explicit PlaybackMovement(Playback &playback) : m_playback(playback) {}

    // The centre of the fixture's pan and tilt levels over the steps (0, 0 for none).
    void returnCenter(int fixture, int &x, int &y);
    // Rescales the fixture's pan and tilt in every step into its movement area.
    void scaleSequence(int fixture);

private:
    friend class Playback;
    Playback &m_playback;
};
