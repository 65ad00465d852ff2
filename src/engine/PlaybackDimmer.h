#pragma once
// The playback's dimmer and the grand master: the tick applies their product (dimmerFactor) to the
// intensity channels it writes; a move of either slider also rescales at once, fixture by fixture, the
// channels that carry each fixture's brightness, and the colour display follows. Owned by its Playback
// (Playback::dimmer()).

class Playback;

class PlaybackDimmer
{
public:
    explicit PlaybackDimmer(Playback &playback) : m_playback(playback) {}

    void updateColorMixers();
    void changeDimmerValue(int theValue);
    void sliderDimmer_Scroll();
    void setTheSliderValue(int theValue, bool fromProportionalMidi);
    int getDimmerValue() const;
    double getSliderValue() const;
    void changeGrandMaster();
    void recomputeDimmerFactor();

private:
    friend class Playback;
    double currentDimmerFactor() const;
    bool dimFixtureColorChannels(int fixture);
    void applyDimmerToFixture(int fixture);
    void applyDimmerToFixtures();
    Playback &m_playback;
};
