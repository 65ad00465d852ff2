// The grid's "Command" column names a step's command by the type the step command editor stored,
// so the name shown is the command that will run.
#include "engine/PlaybackStepGrid.h"
#include <gtest/gtest.h>

TEST(StepGridCommand, NamesFollowTheEditorsTypeNumbers)
{
    const struct {
        const char *command, *shown;
    } cases[] = {{" 0,,,", "Stop Sequence"},     {"4,,9,", "Goto Step"},
                 {"8,a.wav,,", "Start & Load Media"}, {"9,,,", ""},
                 {"10,Stage,1,", "Multi Color EQ"}, {"17,Stage,1,", "Level Meter"},
                 {"18,,,", ""},                     {"", ""},
                 {"x,,,", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(PlaybackStepGrid::describeStepCommand(QString::fromLatin1(c.command)),
                  QString::fromLatin1(c.shown))
            << c.command;
}
