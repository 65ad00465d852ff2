// The playback's dimmer and the grand master. The tick applies their product (dimmerFactor) to the
// intensity channels it writes; a move of either slider also rescales at once, fixture by fixture,
// the channels that carry each fixture's brightness.
#include "core/ClsFixture.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include <algorithm>
#include <memory>

double Playback::currentDimmerFactor() const
{
    return (dimmerValue / 100.0) * (hooks().grandMaster.onClockThread()->grandMasterPosition() / 100.0);
}

void Playback::recomputeDimmerFactor()
{
    dimmerFactor = float(currentDimmerFactor());
}

void Playback::changeDimmerValue(int theValue)
{
    dimmerValue = std::clamp(theValue, 0, 100);
    sliderDimmer_Scroll();
}

// The window's own slider: the next tick applies the factor.
void Playback::sliderDimmer_Scroll()
{
    recomputeDimmerFactor();
    if (m_show.currentPlayback == myPlaybackNumber)
        hooks().mainDesk->setMainDimmer(dimmerValue);
    tell(NewsState);
}

void Playback::setTheSliderValue(int theValue, bool fromProportionalMidi)
{
    proportionalLevel = fromProportionalMidi;
    dimmerValue = std::clamp(theValue, 0, 100);
    dimmerFactor = float((hooks().grandMaster->grandMasterPosition() / 100.0) * (dimmerValue / 100.0));
    if (currentStep != 0) {
        applyDimmerToFixtures();
        hooks().videoLayers->updateTransperancy(theSequenceFilename, int(roundHalfEven(dimmerFactor * 255.0)));
        updateColorMixers();
    }
    tell(NewsState);
}

void Playback::changeGrandMaster()
{
    recomputeDimmerFactor();
    applyDimmerToFixtures();
    hooks().videoLayers->updateTransperancy(theSequenceFilename, int(roundHalfEven(dimmerFactor * 255.0)));
    updateColorMixers();
}

int Playback::getDimmerValue() const
{
    return dimmerValue;
}

double Playback::getSliderValue() const
{
    return dimmerFactor;
}

void Playback::applyDimmerToFixtures()
{
    const int fixtures = std::min<int>(m_show.fixtureCount, int(m_show.fixtureStartChannel.size()) - 1);
    for (int f = 1; f <= fixtures; ++f)
        applyDimmerToFixture(f);
}

void Playback::applyDimmerToFixture(int fixture)
{
    if (dimFixtureColorChannels(fixture))
        return;
    ShowModel &s = m_show;
    const int d = s.fixtureDimmerChannel[size_t(fixture)];
    if (d < 1 || d > s.channelCount || s.channelOwner[size_t(d)] != myPlaybackNumber)
        return;
    const int32_t level = int32_t(roundHalfEven(double(myChannelLevels[size_t(d)]) * dimmerFactor));
    s.channelValues[size_t(d)] = std::min(level, 255);
}

// A fixture without a dimmer channel shows its brightness in its colour channels.
bool Playback::dimFixtureColorChannels(int fixture)
{
    ShowModel &s = m_show;
    const int p = s.fixtureProfileIndex[size_t(fixture)];
    if (p < 1 || size_t(p) >= s.fixtureProfiles.size())
        return false;
    if (!s.fixtureProfiles[size_t(p)])
        s.fixtureProfiles[size_t(p)] = std::make_shared<ClsFixture>();
    const ClsFixture &t = *s.fixtureProfiles[size_t(p)];
    if (t.dimmmerChannel != 0)
        return false;
    const int offset = s.fixtureStartChannel[size_t(fixture)] - 1;
    bool wrote = false;
    // A role channel of 0 is no channel: offset + 0 would be the neighbouring fixture's.
    auto dim = [&](int role) {
        const int ch = offset + role;
        if (role < 1 || ch < 1 || ch > s.channelCount || s.channelOwner[size_t(ch)] != myPlaybackNumber)
            return;
        s.channelValues[size_t(ch)] = int32_t(roundHalfEven(double(myChannelLevels[size_t(ch)]) * dimmerFactor));
        wrote = true;
    };
    if (t.rgbFixture)
        for (int role : {t.redChannel, t.blueChannel, t.greenChannel})
            dim(role);
    for (int role : {t.redChannel1, t.blueChannel1, t.greenChannel1, t.redChannel2, t.blueChannel2, t.greenChannel2,
                     t.redChannel3, t.blueChannel3, t.greenChannel3})
        dim(role);
    return wrote;
}
