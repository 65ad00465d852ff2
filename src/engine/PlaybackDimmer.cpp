// The playback's dimmer and the grand master. The tick applies their product (dimmerFactor) to the
// intensity channels it writes; a move of either slider also rescales at once, fixture by fixture,
// the channels that carry each fixture's brightness.
#include "core/ClsFixture.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackDimmer.h"
#include "engine/PlaybackManager.h"
#include <algorithm>
#include <memory>

double PlaybackDimmer::currentDimmerFactor() const
{
    // Both levels are percentages, so the product runs from 0 to 1 while they stay within 0 to
    // 100: a dimmer of 50 under a grand master of 80 gives 0.5 * 0.8 = 0.4.
    return (m_playback.dimmerValue / 100.0) * (m_playback.hooks().grandMaster.onClockThread()->grandMasterPosition() / 100.0);
}

void PlaybackDimmer::recomputeDimmerFactor()
{
    m_playback.dimmerFactor = float(currentDimmerFactor());
}

// Takes the same path as the window's slider, so no channel is rewritten here; setTheSliderValue
// is the variant that rescales at once.
void PlaybackDimmer::changeDimmerValue(int theValue)
{
    m_playback.dimmerValue = std::clamp(theValue, 0, 100);
    sliderDimmer_Scroll();
}

// The window's own slider: the next tick applies the factor.
void PlaybackDimmer::sliderDimmer_Scroll()
{
    recomputeDimmerFactor();
    // The main desk shows one dimmer, that of the current playback, so other playbacks must not
    // move it.
    if (m_playback.m_show.currentPlayback == m_playback.myPlaybackNumber)
        m_playback.hooks().mainDesk->setMainDimmer(m_playback.dimmerValue);
    m_playback.tell(Playback::NewsState);
}

void PlaybackDimmer::setTheSliderValue(int theValue, bool fromProportionalMidi)
{
    m_playback.proportionalLevel = fromProportionalMidi;
    m_playback.dimmerValue = std::clamp(theValue, 0, 100);
    m_playback.dimmerFactor = float((m_playback.hooks().grandMaster->grandMasterPosition() / 100.0) * (m_playback.dimmerValue / 100.0));
    // At step 0 only the stored factor changes; fixtures, video layers and colour mixers are left
    // as they are.
    if (m_playback.currentStep != 0) {
        applyDimmerToFixtures();
        // The factor is stretched to the 0 to 255 range: 0.4 becomes 102.
        m_playback.hooks().videoLayers->updateTransperancy(m_playback.theSequenceFilename, int(roundHalfEven(m_playback.dimmerFactor * 255.0)));
        updateColorMixers();
    }
    m_playback.tell(Playback::NewsState);
}

// The playback's own dimmerValue stays untouched, and unlike setTheSliderValue this rescales at
// step 0 too.
void PlaybackDimmer::changeGrandMaster()
{
    recomputeDimmerFactor();
    applyDimmerToFixtures();
    m_playback.hooks().videoLayers->updateTransperancy(m_playback.theSequenceFilename, int(roundHalfEven(m_playback.dimmerFactor * 255.0)));
    updateColorMixers();
}

int PlaybackDimmer::getDimmerValue() const
{
    return m_playback.dimmerValue;
}

// Returns the combined factor, grand master included, not the slider's percentage; getDimmerValue
// gives that.
double PlaybackDimmer::getSliderValue() const
{
    return m_playback.dimmerFactor;
}

void PlaybackDimmer::applyDimmerToFixtures()
{
    // Fixtures count from 1 and slot 0 is skipped, hence the size less one; an empty list gives -1
    // and the loop does not run.
    const int fixtures = std::min<int>(m_playback.m_show.fixtureCount, int(m_playback.m_show.fixtureStartChannel.size()) - 1);
    for (int f = 1; f <= fixtures; ++f)
        applyDimmerToFixture(f);
}

void PlaybackDimmer::applyDimmerToFixture(int fixture)
{
    if (dimFixtureColorChannels(fixture))
        return;
    ShowModel &s = m_playback.m_show;
    const int d = s.fixtureDimmerChannel[size_t(fixture)];
    // The dimmer channel is an absolute channel number, and one owned by another playback must
    // keep its value.
    if (d < 1 || d > s.channelCount || s.channelOwner[size_t(d)] != m_playback.myPlaybackNumber)
        return;
    // Scaling starts from the playback's own undimmed level, so repeated moves do not compound:
    // 200 at 0.5 gives 100, and back at 1.0 gives 200 again.
    const int32_t level = int32_t(roundHalfEven(double(m_playback.myChannelLevels[size_t(d)]) * m_playback.dimmerFactor));
    s.channelValues[size_t(d)] = std::min(level, 255);
}

// A fixture without a dimmer channel shows its brightness in its colour channels.
bool PlaybackDimmer::dimFixtureColorChannels(int fixture)
{
    ShowModel &s = m_playback.m_show;
    const int p = s.fixtureProfileIndex[size_t(fixture)];
    if (p < 1 || size_t(p) >= s.fixtureProfiles.size())
        return false;
    // An empty profile slot is filled in the show itself with a default one, so the reference
    // below is valid.
    if (!s.fixtureProfiles[size_t(p)])
        s.fixtureProfiles[size_t(p)] = std::make_shared<ClsFixture>();
    const ClsFixture &t = *s.fixtureProfiles[size_t(p)];
    if (t.dimmmerChannel != 0)
        return false;
    // Roles count from 1 within the fixture: with start channel 11, role 3 is channel 10 + 3 = 13.
    const int offset = s.fixtureStartChannel[size_t(fixture)] - 1;
    bool wrote = false;
    // A role channel of 0 is no channel: offset + 0 would be the neighbouring fixture's.
    auto dim = [&](int role) {
        const int ch = offset + role;
        if (role < 1 || ch < 1 || ch > s.channelCount || s.channelOwner[size_t(ch)] != m_playback.myPlaybackNumber)
            return;
        s.channelValues[size_t(ch)] = int32_t(roundHalfEven(double(m_playback.myChannelLevels[size_t(ch)]) * m_playback.dimmerFactor));
        wrote = true;
    };
    // Only the first colour set depends on the rgbFixture flag; the numbered sets below are tried
    // regardless, and unused roles of 0 drop out in dim.
    if (t.rgbFixture)
        for (int role : {t.redChannel, t.blueChannel, t.greenChannel})
            dim(role);
    for (int role : {t.redChannel1, t.blueChannel1, t.greenChannel1, t.redChannel2, t.blueChannel2, t.greenChannel2,
                     t.redChannel3, t.blueChannel3, t.greenChannel3})
        dim(role);
    // False when no owned colour channel was written, which sends the caller on to its dimmer
    // channel check.
    return wrote;
}

void PlaybackDimmer::updateColorMixers()
{
    PlaybackFrameIndex &index = m_playback.m_manager.frameIndex();
    const std::vector<PlaybackFrameIndex::ColourGroup> &groups = index.colourGroups();
    for (const int32_t g : index.colourGroupsOf(m_playback.myPlaybackNumber))
        index.drawColour(groups[size_t(g)], m_playback.dimmerFactor);
    index.drawColoursForAnyone(m_playback.dimmerFactor);
}
