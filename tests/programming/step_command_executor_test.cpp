#include "RecordingTargets.h"
#include "programming/StepCommandFields.h"
#include "programming/clsEventEngine.h"
#include <gtest/gtest.h>
#include <algorithm>

namespace {

QStringList list(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *i : items)
        out << QString::fromLatin1(i);
    return out;
}

// Playback 3 runs every command; the current playback is 5.
TEST(StepCommands, EachTypeActsOnItsTarget)
{
    const struct {
        const char *command;
        QStringList calls;
    } cases[] = {
        {" 3,P,4,", list({"window 4", "load 4 P", "refresh"})},
        {"3,P,2,", list({"window 2", "load 2 P", "refresh"})},
        {"1,,0,", list({"go 3 110", "refresh"})},
        {"1,,,", list({"go 3 110", "refresh"})},
        {"1,,-4,", list({"go 3 110", "refresh"})},
        {"0,,5.5,", list({"stop 6", "refresh"})}, // halves to the even neighbour
        {"0,,6.5,", list({"stop 6", "refresh"})},
        {"0,,2.5,", list({"stop 2", "refresh"})},
        {"0,,0.3,", list({"stop 0", "refresh"})},
        {"4,,9,", list({"fade 5 to 9"})},          // the current playback, not the executing one
        {"4,,,", list({"fade 5 to 3"})},
        {"2,,5,", list({"pause 5"})},
        {"5,Show.asc,,", list({"schedule Show.asc", "refresh"})},
        {"6,x,,", list({"refresh"})},
        {"7,x,,", list({"refresh"})},
        {"8,Clip.avi,,1:2:3,4", list({"media Clip.avi Seq.ASQ 12 1:2:3"})},
        {"12,Stage,255,65280", list({"matrix 12 Stage 255 65280 3"})},
        {"11,Wall,,", list({"matrix 11 Wall 0 0 3"})},      // no front colour: black, not playback 3
        {"10,Wall,0,255", list({"matrix 10 Wall 0 255 3"})}, // black on red
        {"10,Wall,-5,", list({"matrix 10 Wall 0 0 3"})},
        {"25,Wall,1,", list({"matrix 25 Wall 1 0 3"})},  // any other number: sound-to-matrix in that mode
        {"9,Wall,2,7.5", list({"matrix 9 Wall 2 8 3"})},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.command);
        RecordingTargets targets;
        targets.current = 5;
        clsEventEngine engine(targets);
        EXPECT_EQ(engine.readAndExecuteEventString(QString::fromLatin1(k.command), 3, QStringLiteral("Seq.ASQ")),
                  QString());
        EXPECT_EQ(targets.calls, k.calls);
    }
}

TEST(StepCommands, ATypeThatIsNoNumberFailsAndDoesNothing)
{
    for (const char *command : {"y,Stage,1,", ",a,b,c", "x,Wall,1,"}) {
        SCOPED_TRACE(command);
        RecordingTargets targets;
        clsEventEngine engine(targets);
        EXPECT_EQ(engine.readAndExecuteEventString(QString::fromLatin1(command), 3, {}), clsEventEngine::TypeMismatch);
        EXPECT_TRUE(targets.calls.isEmpty());
    }
}

// A GO that runs the started playback's first step command inside the call, twice, as the
// console's GO with a crossfade from the present output does.
struct NestingTargets : RecordingTargets {
    clsEventEngine *engine = nullptr;
    int deepest = 0, depth = 0, runs = 0;
    int stopAt = 0; // 0: the two playbacks start each other without end
    QStringList failures;
    void playLoadedSequence(int p, bool, bool, bool) override
    {
        ++depth;
        deepest = std::max(deepest, depth);
        for (int pass = 0; pass < 2 && (stopAt == 0 || depth < stopAt); ++pass) {
            ++runs;
            const QString failure = engine->readAndExecuteEventString(QStringLiteral(" 1,,%1,").arg(3 - p), p, {});
            if (!failure.isEmpty())
                failures << failure;
        }
        --depth;
    }
};

TEST(StepCommands, CommandsStartingEachOtherAreCutOffAsAWhole)
{
    NestingTargets targets;
    clsEventEngine engine(targets);
    targets.engine = &engine;
    EXPECT_EQ(engine.readAndExecuteEventString(QStringLiteral(" 1,,1,"), 2, {}), QString());
    EXPECT_EQ(targets.deepest, clsEventEngine::MostNestedCommands);
    // Past the limit every command still waiting is refused at once, not walked branch by branch.
    EXPECT_LE(targets.runs, 2 * clsEventEngine::MostNestedCommands);
    ASSERT_FALSE(targets.failures.isEmpty());
    EXPECT_EQ(targets.failures.size(), targets.failures.count(clsEventEngine::OutOfStackSpace));

    // A chain that ends runs whole, again and again: the nesting is counted only while it lasts.
    for (int round = 0; round < 3; ++round) {
        targets.failures.clear();
        targets.deepest = 0;
        targets.stopAt = 5;
        EXPECT_EQ(engine.readAndExecuteEventString(QStringLiteral(" 1,,1,"), 2, {}), QString());
        EXPECT_EQ(targets.deepest, 5);
        EXPECT_TRUE(targets.failures.isEmpty());
    }
}

TEST(StepCommands, FieldsSplitAtEveryCommaAndComposeWithTheSignPosition)
{
    const StepCommandFields f = StepCommandFields::split(QStringLiteral("8,Clip.avi,,1:2:3,4"));
    EXPECT_EQ(f.type, QStringLiteral("8"));
    EXPECT_EQ(f.parameter1, QStringLiteral("Clip.avi"));
    EXPECT_EQ(f.parameter2, QString());
    EXPECT_EQ(f.notes, QStringLiteral("1:2:3"));
    EXPECT_EQ(StepCommandFields::split(QStringLiteral(" 4")).parameter1, QString());
    EXPECT_EQ(StepCommandFields::compose(3, QStringLiteral("/a.ASQ"), QStringLiteral("2"), {}),
              QStringLiteral(" 3,/a.ASQ,2,"));
    EXPECT_EQ(StepCommandFields::compose(-1, {}, {}, {}), QStringLiteral("-1,,,"));
}

TEST(TriggerEvents, SubmastersTakeTheLevelInPercent)
{
    const struct {
        const char *event;
        const char *fader;
        const char *level;
        QStringList calls;
    } cases[] = {
        {"Submaster", "2", "64", list({"fader 2 25.1"})},
        {"Submaster", "2", "128", list({"fader 2 50.2"})},
        {"Submaster", "2", "255", list({"fader 2 100"})},
        {" Sub & Go ", "3", "200", list({"fader 3 78.7"})},
        {"Sub & Go", "3", "128", list({"fader 3 50.4"})},
        // At full level the playback starts in Play Trigger first; the fader is held at its top.
        {"Sub & Go", "3", "255", list({"go 3 000", "mode 3 0 0", "fader 3 100"})},
        {"Submaster", "9", "255", {}}, // above the fader count
        {"Sub & Go", "9", "255", {}},
        {"Submaster", "0", "255", {}},
        {"Start Media File", "1", "x.mp3", {}},
        {"Stop Media File", "1", "x.mp3", {}},
        {"Something Else", "1", "x", {}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(testing::Message() << k.event << " " << k.fader << " " << k.level);
        RecordingTargets targets;
        clsEventEngine engine(targets);
        EXPECT_EQ(engine.callEvent(QString::fromLatin1(k.event), QString::fromLatin1(k.fader),
                                   QString::fromLatin1(k.level)),
                  QString());
        EXPECT_EQ(targets.calls, k.calls);
    }
}

TEST(TriggerEvents, ShortcutsArePressedAndStoppedByName)
{
    RecordingTargets targets;
    targets.current = 4;
    targets.shortcuts = {{7, QStringLiteral("Club\\Intro.ASQ")}, {9, QStringLiteral("Club\\Intro.ASQ")}};
    targets.running = {{QStringLiteral("Club\\Intro.ASQ"), 6}};
    clsEventEngine engine(targets);

    engine.callEvent(QStringLiteral("Sequence Shortcut"), QStringLiteral("1"), QStringLiteral("Club\\Missing.ASQ"));
    EXPECT_TRUE(targets.calls.isEmpty());
    EXPECT_EQ(targets.current, 4); // no match leaves the current playback alone

    engine.callEvent(QStringLiteral("Sequence Shortcut"), QStringLiteral("1"), QStringLiteral(" Club\\Intro.ASQ "));
    EXPECT_EQ(targets.calls, list({"press 7"})); // the first button that carries it
    EXPECT_EQ(targets.current, 1);

    targets.calls.clear();
    engine.callEvent(QStringLiteral("Stop Sequence Shortcut"), QStringLiteral("1"), QStringLiteral("Club\\Intro.ASQ"));
    engine.callEvent(QStringLiteral("Stop Sequence Shortcut"), QStringLiteral("1"), QStringLiteral("Club\\Idle.ASQ"));
    EXPECT_EQ(targets.calls, list({"stop 6"}));
}

} // namespace
