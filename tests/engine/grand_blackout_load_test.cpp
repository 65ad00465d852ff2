// A sequence loaded while the main desk's grand blackout is on starts blacked out: the load hands
// the desk's state to the blackout of the playback's shutters.
#include "EngineTestSupport.h"
#include "engine/PlaybackEditing.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackLoader.h"

namespace {

struct Desk : MainDeskHooks {
    bool on = false;
    bool grandBlackoutState() override { return on; }
};

struct Blackouts : PlaybackEditing {
    std::vector<bool> states;
    void matchGrandBlackoutOnLoad(Playback &, bool grandBlackout) override { states.push_back(grandBlackout); }
};

using GrandBlackoutLoad = EngineTest;

TEST_F(GrandBlackoutLoad, ALoadTakesTheDesksGrandBlackout)
{
    Desk desk;
    Blackouts blackouts;
    HookRegistration deskRegistration = hooks.install<MainDeskHooks>(desk);
    HookRegistration editingRegistration = hooks.install<PlaybackEditing>(blackouts);
    patch(1, 4);
    const QString file = oneStepFile(QStringLiteral("Dark.ASQ"), 2, 180);
    for (const bool on : {true, false}) {
        desk.on = on;
        blackouts.states.clear();
        open(1).loader().loadSeqenceIntoMemory(file, 0);
        ASSERT_FALSE(blackouts.states.empty());
        EXPECT_EQ(blackouts.states.back(), on);
    }
}

} // namespace
