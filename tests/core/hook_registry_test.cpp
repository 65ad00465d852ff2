/*
 * Checks that a hook type answers with its own default until an implementation is installed, and
 * again once the registration ends. Question supplies the default 0 and Answer returns a number
 * given to it, so the value read back tells which object replied. The tests own the answering
 * objects and declare them before the registrations.
 */
#include "core/HookRegistry.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

class Question
{
public:
    static constexpr std::string_view answeredBy = "core";
    virtual ~Question() = default;
    virtual int answer() { return 0; } // "not there"
};

struct Answer : Question {
    explicit Answer(int v) : value(v) {}
    int answer() override { return value; }
    int value;
};

} // namespace

TEST(HookRegistry, DefaultUntilInstalledAndAgainAfterTheRegistrationGoes)
{
    HookRegistry hooks;
    const HookSlot<Question> slot = hooks.slot<Question>(); // taken before anyone installs
    EXPECT_EQ(hooks.get<Question>().answer(), 0);
    EXPECT_FALSE(hooks.isInstalled<Question>());
    Answer seven(7);
    {
        const HookRegistration registration = hooks.install<Question>(seven);
        EXPECT_TRUE(registration.active());
        EXPECT_EQ(hooks.get<Question>().answer(), 7);
        // The slot was taken while the answer was 0, yet it reads 7 here and 0 after the block: it
        // follows the current implementation.
        EXPECT_EQ(slot->answer(), 7);
        EXPECT_TRUE(hooks.isInstalled<Question>());
    }
    EXPECT_EQ(hooks.get<Question>().answer(), 0);
    EXPECT_EQ(slot->answer(), 0);
}

TEST(HookRegistry, ASecondImplementationIsRefusedAndTheFirstKeepsAnswering)
{
    HookRegistry hooks;
    Answer first(1), second(2);
    HookRegistration one = hooks.install<Question>(first);
    HookRegistration two = hooks.install<Question>(second);
    EXPECT_TRUE(one.active());
    EXPECT_FALSE(two.active());
    EXPECT_EQ(hooks.get<Question>().answer(), 1);
    two.reset(); // a refused registration takes nothing away
    EXPECT_EQ(hooks.get<Question>().answer(), 1);
    // Ending the first registration frees the type, so second, refused before, is now accepted.
    one.reset();
    HookRegistration again = hooks.install<Question>(second);
    EXPECT_TRUE(again.active());
    EXPECT_EQ(hooks.get<Question>().answer(), 2);
}

TEST(HookRegistry, MovedRegistrationUnregistersOnceAndOutlivingTheRegistryIsSafe)
{
    Answer five(5);
    // Declared outside the block to be destroyed after the registry; five comes earlier still and
    // outlives both.
    HookRegistration kept;
    {
        HookRegistry hooks;
        HookRegistration first = hooks.install<Question>(five);
        kept = std::move(first);
        EXPECT_FALSE(first.active());
        first.reset();
        EXPECT_EQ(hooks.get<Question>().answer(), 5); // the moved-from one took nothing away
        // A round trip through the heap: destroying the emptied source must not uninstall five.
        auto later = std::make_unique<HookRegistration>(std::move(kept));
        kept = std::move(*later);
        later.reset();
        EXPECT_EQ(hooks.get<Question>().answer(), 5);
    } // the registry goes first
    EXPECT_TRUE(kept.active());
    kept.reset(); // and the registration after it: nothing to touch, nothing breaks
    EXPECT_FALSE(kept.active());
}
