// The tick news other folders follow through the query face: each kind reaches its own slot and
// no other, and a slot ends with its context.
#include "EngineTestSupport.h"
#include "engine/PlaybackQueries.h"
#include <QObject>
#include <array>
#include <functional>
#include <memory>

namespace {

// Subscribes one counter per tick kind through the query face, then emits the signals behind it
// one at a time. Four of them come from the manager's ticks and the fifth from the registry, yet
// all are followed through the same call.
class PlaybackFacesTest : public EngineTest
{
};

TEST_F(PlaybackFacesTest, EachTickReachesOnlyItsOwnSlotUntilTheContextGoes)
{
    using Tick = PlaybackQueries::Tick;
    struct Case {
        Tick tick;
        std::function<void()> say;
    };
    PlaybackTicks &ticks = manager->ticks();
    PlaybackRegistry &registry = manager->registry();
    const std::array<Case, 5> cases = {{
        {Tick::FrameSent, [&] { emit ticks.frameSent(); }},
        {Tick::PaletteRefreshDue, [&] { emit ticks.paletteRefreshDue(); }},
        {Tick::ClockCheckDue, [&] { emit ticks.clockCheckDue(); }},
        {Tick::FadeDoneCheckDue, [&] { emit ticks.fadeDoneCheckDue(); }},
        {Tick::PlaybacksCleared, [&] { emit registry.playbacksCleared(); }},
    }};
    const PlaybackQueries &queries = manager->queries();
    auto context = std::make_unique<QObject>();
    std::array<int, cases.size()> heard{};
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_TRUE(queries.onTick(cases[i].tick, context.get(), [&heard, i] { ++heard[i]; }));
    // Checking every counter after each signal catches crossed wiring as well as silence: after
    // signal 1, slots 0 and 1 must read 1 and the rest still 0.
    for (size_t i = 0; i < cases.size(); ++i) {
        cases[i].say();
        for (size_t j = 0; j < cases.size(); ++j)
            EXPECT_EQ(heard[j], j <= i ? 1 : 0) << "after signal " << i << ", slot " << j;
    }
    // The slots hang on this context, so a second round of signals must leave every count at 1.
    context.reset();
    for (const Case &c : cases)
        c.say();
    for (int count : heard)
        EXPECT_EQ(count, 1);
}

} // namespace
