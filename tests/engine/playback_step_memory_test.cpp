// The step memory of a playback: a sequence it has no room for is refused before anything changes.
#include "RunTestSupport.h"
#include "engine/SequenceFile.h"
#include "engine/PlaybackLoader.h"
#include "engine/PlaybackOwnership.h"
#include <QFile>

namespace {

class StepMemoryTest : public RunTest
{
};

// A 2,000-step sequence in a 63-universe show needs 246 MiB of step memory. Where a playback may
// not have that much (here: a limit of 64 MiB, as on a computer without the memory) the load is
// refused before anything of the playback changes: it keeps its sequence, its steps and its channels.
TEST_F(StepMemoryTest, ASequenceWithoutRoomForItsStepsIsRefusedAndThePlaybackKeepsItsOwn)
{
    show.redimForMoreUniverses(63 * 512);
    patch(1, 4);
    const QString small = oneStepFile(QStringLiteral("Small.ASQ"), 2, 200);
    Playback &p = open(1);
    p.loader().setStepMemoryLimit(64u << 20);
    p.loader().loadSeqenceIntoMemory(small, 0);
    ASSERT_EQ(p.stepCount, 1);
    const std::vector<int32_t> levels = p.stepLevels;
    const int capacity = p.stepCapacity;
    const std::vector<int16_t> owners = show.channelOwner.values();

    const QString huge = path(QStringLiteral("Huge.ASQ"));
    ASSERT_TRUE(SequenceFile::blank(2000, 1).write(huge, nullptr));
    p.loader().loadSeqenceIntoMemory(huge, 0);
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Sequence Not Recognized Out of memory")))
        << prompter.lastMessage().toStdString();
    EXPECT_TRUE(prompter.lastMessage().contains(QStringLiteral("2001 steps in a show of 63 universes")))
        << prompter.lastMessage().toStdString();
    EXPECT_EQ(p.stepCount, 1);
    EXPECT_EQ(p.stepCapacity, capacity);
    EXPECT_EQ(p.theSequenceFilename, small);
    EXPECT_TRUE(p.stepLevels == levels);
    EXPECT_TRUE(show.channelOwner == owners);

    // The same refusal when the file grew under a loaded playback and is read again.
    ASSERT_TRUE(QFile::remove(small));
    ASSERT_TRUE(QFile::copy(huge, small));
    p.ownership().oldrefreshPlaybackChannels();
    EXPECT_EQ(p.stepCount, 1);
    EXPECT_TRUE(p.stepLevels == levels);
}

} // namespace
