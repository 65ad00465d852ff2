// The frame clock's beat: every waiter hears the next tick once, a waiter may wait again from its
// call, and one that goes away (during a tick, or after the beat itself) is never called.
#include "platform/FrameBeat.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Listener : FrameBeat::Waiter {
    explicit Listener(FrameBeat *b) : beat(b) {}
    ~Listener() { // as every waiter does when it goes away
        if (beat)
            beat->cancel(*this);
    }
    FrameBeat *beat;
    std::function<void()> onTick;
    int heard = 0;
    void frameTicked() override
    {
        ++heard;
        if (onTick)
            onTick();
    }
};

TEST(FrameBeat, EachWaiterHearsTheNextTickOnceAndNoneGoneIsCalled)
{
    FrameBeat beat;
    EXPECT_FALSE(beat.coming(0));
    Listener a(&beat), b(&beat);
    auto c = std::make_unique<Listener>(&beat);
    int cHeard = 0;
    c->onTick = [&] { ++cHeard; };
    // The last to wait hears first: a, then b, then c.
    beat.wait(*c);
    beat.wait(b);
    beat.wait(a);
    beat.wait(a); // already waiting
    // a waits again from its call; b sends c away before c's turn.
    a.onTick = [&] { beat.wait(a); };
    b.onTick = [&] { c.reset(); };
    beat.tick(1000);
    EXPECT_EQ(a.heard, 1);
    EXPECT_EQ(b.heard, 1);
    EXPECT_EQ(cHeard, 0);
    EXPECT_TRUE(beat.coming(1099));
    EXPECT_FALSE(beat.coming(1100));
    beat.tick(1020);
    EXPECT_EQ(a.heard, 2) << "waited again";
    EXPECT_EQ(b.heard, 1) << "did not";

    // Cancelled, it hears nothing; the ticks stopping tell the rest at once.
    beat.cancel(a);
    beat.wait(b);
    b.onTick = nullptr;
    beat.stop();
    EXPECT_EQ(a.heard, 2);
    EXPECT_EQ(b.heard, 2);
    EXPECT_FALSE(beat.coming(1020));
}

TEST(FrameBeat, AWaiterOutlivingTheBeatIsLetGo)
{
    Listener late(nullptr);
    {
        FrameBeat beat;
        beat.wait(late);
        EXPECT_TRUE(late.waitingForTick());
    }
    EXPECT_FALSE(late.waitingForTick()) << "so it never asks the beat that is gone to let it go";
}

} // namespace
