// The tick news other folders follow through the query face: each kind reaches its own slot and
// no other, and a slot ends with its context.
#include "EngineTestSupport.h"
#include "engine/PlaybackQueries.h"
#include <QObject>
#include <array>
#include <memory>

namespace {

class PlaybackFacesTest : public EngineTest
{
};

TEST_F(PlaybackFacesTest, EachTickReachesOnlyItsOwnSlotUntilTheContextGoes)
{
    using Tick = PlaybackQueries::Tick;
    struct Case {
        Tick tick;
        void (PlaybackManager::*signal)();
    };
    const std::array<Case, 5> cases = {{
        {Tick::FrameSent, &PlaybackManager::frameSent},
        {Tick::PaletteRefreshDue, &PlaybackManager::paletteRefreshDue},
        {Tick::ClockCheckDue, &PlaybackManager::clockCheckDue},
        {Tick::FadeDoneCheckDue, &PlaybackManager::fadeDoneCheckDue},
        {Tick::PlaybacksCleared, &PlaybackManager::playbacksCleared},
    }};
    const PlaybackQueries &queries = *manager;
    auto context = std::make_unique<QObject>();
    std::array<int, cases.size()> heard{};
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_TRUE(queries.onTick(cases[i].tick, context.get(), [&heard, i] { ++heard[i]; }));
    for (size_t i = 0; i < cases.size(); ++i) {
        (manager.get()->*cases[i].signal)();
        for (size_t j = 0; j < cases.size(); ++j)
            EXPECT_EQ(heard[j], j <= i ? 1 : 0) << "after signal " << i << ", slot " << j;
    }
    context.reset();
    for (const Case &c : cases)
        (manager.get()->*c.signal)();
    for (int count : heard)
        EXPECT_EQ(count, 1);
}

} // namespace
