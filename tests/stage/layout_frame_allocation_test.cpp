// A frame of the frame clock with the fixture layout window shown allocates nothing of its own:
// every allocation of this test program is counted around the clock's ticks while every dimmer
// level of the show changes on every frame. The layout's simulation steps on some of the frames,
// and on some the window asks the window system to repaint the changed icons: that request is the
// only allocation, the same few however many icons changed. The repaints themselves run in the
// event loop at the display's pace, outside the frame.
#include "common/CountingAllocator.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "engine/PlaybackManager.h"
#include "platform/Prompter.h"
#include "stage/FixtureLayout.h"
#include "stage/ui/fixture.h"
#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <thread>


namespace
{

// 128 four-channel fixtures (dimmer, red, green, blue) a universe, in rows on the plan, or in
// stacks of 16 (each icon covering most of the one above).
void patch(ShowModel &show, int universes, bool stacked)
{
    show.redimForMoreUniverses(universes * ShowModel::UniverseSize);
    auto type = std::make_shared<ClsFixture>();
    const char *functions[] = {"dimmer", "red", "green", "blue"};
    for (int k = 0; k < 4; ++k)
        type->setChannel_prop(k + 1, QString::fromLatin1(functions[k]));
    type->ChannelsUsed = 4;
    type->dimmmerChannel = 1;
    show.fixtureProfiles[1] = type;
    show.fixtureCount = int16_t(show.channelCount / 4);
    for (int f = 1; f <= show.fixtureCount; ++f) {
        show.fixtureProfileIndex[size_t(f)] = 1;
        show.fixtureStartChannel[size_t(f)] = int16_t((f - 1) * 4 + 1);
        show.fixtureName[size_t(f)] = QStringLiteral("Par %1").arg(f);
        show.fixturePositionX[size_t(f)] = stacked ? ((f - 1) % 16) * 200 : ((f - 1) / 32) * 1500;
        show.fixturePositionY[size_t(f)] = stacked ? ((f - 1) / 16) * 1500 : ((f - 1) % 32) * 1500;
    }
}

struct FrameCounts {
    int frames = 0, stepping = 0, repainting = 0;
    long long quiet = 0;         // allocations of the frames that asked for no repaint
    long long mostInRepaint = 0; // the most of one frame that asked for a repaint
};

// In stacks the swatches change colour too (outside the counted ticks), so that a showing asks for
// the changed swatches of each stack rather than for one box around all icons.
FrameCounts countFrames(int universes, bool stacked = false)
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console(dir.path(), &prompter);
    console.clock().useManualTime(QDateTime(QDate(2026, 5, 6), QTime(21, 0)));
    ShowModel &show = console.showModel();
    patch(show, universes, stacked);
    PlaybackManager manager(show, prompter, console.hooks(), nullptr, &console.clock());
    manager.HiResTimer1().setInterval(20);
    FixtureLayout layout(show, FixtureSelection::of(console), console.mainState(), prompter, dir.path());
    layout.setPlaybacks(&manager.queries());
    QObject::connect(&manager.ticks(), &PlaybackTicks::frameSent, &layout, &FixtureLayout::frameTick);
    layout.fixture_layout(1);
    fixture window(console, layout, layout.settings());
    window.show();
    window.resize(1000, 700);
    QCoreApplication::processEvents();
    EXPECT_TRUE(layout.simulationRunning());

    FrameCounts counts;
    for (int frame = 0; frame < 90; ++frame) {
        for (int f = 1; f <= show.fixtureCount; ++f)
            show.channelValues[size_t((f - 1) * 4 + 1)] = (f * 7 + frame * 13) % 256;
        if (stacked)
            for (int f = 1; f <= show.fixtureCount; ++f)
                layout.Flable(f)->changeColor(int32_t((f * 977 + frame * 131) & 0xFFFFFF));
        console.clock().advance(20);
        const int16_t before = layout.Flable(1)->level();
        const long long requestsBefore = window.repaintRequests();
        const long long mark = countedAllocations();
        manager.HiResTimer1_Timer();
        const long long spent = countedAllocations() - mark;
        const bool stepped = layout.Flable(1)->level() != before;
        const bool repainting = window.repaintRequests() != requestsBefore;
        if (frame >= 30) { // the first steps size the tables
            ++counts.frames;
            counts.stepping += stepped;
            counts.repainting += repainting;
            if (repainting)
                counts.mostInRepaint = std::max(counts.mostInRepaint, spent);
            else
                counts.quiet += spent;
        }
        // The display, on the real time the window's pacing reads.
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return counts;
}

TEST(LayoutFrameAllocationRealClock, AFrameWithTheLayoutShownAllocatesNothingOfItsOwn)
{
    SKIP_UNLESS_ALLOCATIONS_COUNTED();
    const long long mark = countedAllocations();
    auto probe = std::make_unique<int>(1);
    ASSERT_EQ(countedAllocations() - mark, 1) << "the counter sees an allocation";

    const FrameCounts one = countFrames(1), sixteen = countFrames(16), stacks = countFrames(1, true);
    for (const FrameCounts &c : {one, sixteen, stacks}) {
        std::printf("frames %d, stepping %d, repainting %d, quiet allocations %lld, most in a repainting frame %lld\n",
                    c.frames, c.stepping, c.repainting, c.quiet, c.mostInRepaint);
        EXPECT_GT(c.stepping, 10);
        EXPECT_LT(c.stepping, c.frames / 2); // the simulation keeps its own pace
        EXPECT_GE(c.repainting, c.stepping / 2);
        EXPECT_EQ(c.quiet, 0);
    }
    // 128 changed icons or 2048, or the swatches of eight stacks: the same few allocations of the repaint request.
    EXPECT_LE(one.mostInRepaint, 8);
    EXPECT_LE(sixteen.mostInRepaint, 8);
    EXPECT_LE(stacks.mostInRepaint, 8); // a rectangle asked per stack
}

} // namespace
