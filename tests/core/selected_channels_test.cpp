// The walk over each channel of each selected fixture: fixture order, the profile's channels from
// the start channel, and what it passes over (unselected fixtures, a missing profile, channels
// outside the show).
#include "core/ClsFixture.h"
#include "core/FixtureSelection.h"
#include "core/SelectedChannels.h"
#include "core/ShowModel.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

TEST(SelectedChannels, EachSelectedFixturesChannelsInFixtureOrderInsideTheShow)
{
    ShowModel show;
    const auto profile = [&show](int slot, int channels) {
        show.fixtureProfiles[size_t(slot)] = std::make_shared<ClsFixture>();
        show.fixtureProfiles[size_t(slot)]->ChannelsUsed = int16_t(channels);
    };
    profile(1, 3);
    profile(2, 2);
    const int last = show.channelCount;
    struct Patch {
        int profile, start;
        bool selected;
    };
    const std::vector<Patch> patch = {
        {2, 40, true},       // 40, 41
        {1, 10, false},      // not selected
        {7, 20, true},       // an empty profile slot: no channels
        {1, last - 1, true}, // its third channel lies past the show
        {2, 0, true},        // its first channel lies before the show
        {0, 30, true},       // no profile at all
        {1, 5, true},        // after the fixtures above, though lower in channel
    };
    FixtureSelection selection(show);
    selection.resizeIcons(int(patch.size()));
    for (size_t i = 0; i < patch.size(); ++i) {
        const size_t f = i + 1;
        show.fixtureProfileIndex[f] = int16_t(patch[i].profile);
        show.fixtureStartChannel[f] = int16_t(patch[i].start);
        selection.setSelected(int(f), patch[i].selected);
    }
    show.fixtureCount = int(patch.size());

    std::vector<int> walked;
    forEachSelectedChannel(show, selection, [&walked](int channel) { walked.push_back(channel); });
    EXPECT_EQ(walked, (std::vector<int>{40, 41, last - 1, last, 1, 5, 6, 7}));

    // A fixture past the show's fixture count is not walked, selected or not.
    show.fixtureCount = 2;
    walked.clear();
    forEachSelectedChannel(show, selection, [&walked](int channel) { walked.push_back(channel); });
    EXPECT_EQ(walked, (std::vector<int>{40, 41}));
}

} // namespace
