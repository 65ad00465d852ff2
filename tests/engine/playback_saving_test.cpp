// Sequences written back over the files they came from: what the show cannot hold, or what
// another playback holds right now, is kept.
#include "RunTestSupport.h"
#include "engine/SequenceFile.h"
#include "engine/PlaybackLoader.h"
#include <cstdlib>
#include <functional>
#include <limits>

namespace {

class PlaybackSavingTest : public RunTest
{
};

// A sequence made on a two-universe show, played on a one-universe show (the operator is told to
// add a universe) and written back over its own file: the second universe's steps are still there.
TEST_F(PlaybackSavingTest, SavingOverItsOwnFileKeepsTheUniversesTheShowHasNot)
{
    patch(1, 1);
    SequenceFile made = SequenceFile::blank(2, 2);
    made.blocks[0].stepLevels(1)[0] = 100;
    made.blocks[1].stepLevels(1)[0] = 211; // channel 513
    made.blocks[1].stepLevels(2)[511] = 99; // channel 1024
    made.blocks[1].flag.marks[0] = 255;
    const QString file = path(QStringLiteral("Big.ASQ"));
    ASSERT_TRUE(made.write(file, nullptr));

    Playback &p = open(1);
    p.loader().loadSeqenceIntoMemory(file, 0);
    ASSERT_EQ(prompter.shown.size(), 1u);
    ASSERT_EQ(p.stepLevel(1, 1), 100);
    p.stepLevel(1, 2) = 50; // an edit in the universe the show has

    const std::function<void()> saves[] = {
        [&] { ASSERT_TRUE(p.loader().writeSequenceFile(file, 0, QStringLiteral("1"), 0, nullptr)); },
        [&] { p.loader().saveUseSequenceFadetime(); },
    };
    for (const auto &save : saves) {
        save();
        SequenceFile saved;
        QString error;
        ASSERT_TRUE(SequenceFile::read(file, saved, &error)) << error.toStdString();
        ASSERT_EQ(saved.universeCount, 2);
        ASSERT_EQ(saved.blocks.size(), 2u);
        EXPECT_EQ(saved.blocks[0].stepLevels(1)[0], 100);
        EXPECT_EQ(saved.blocks[0].stepLevels(2)[0], 50);
        EXPECT_EQ(saved.blocks[1].stepLevels(1)[0], 211);
        EXPECT_EQ(saved.blocks[1].stepLevels(2)[511], 99);
        EXPECT_EQ(saved.blocks[1].flag.marks[0], 255);
        EXPECT_EQ(saved.blocks[1].flag.universes, 2);
    }

    // Saved under another name, the copy holds what the show holds.
    const QString other = path(QStringLiteral("Copy.ASQ"));
    ASSERT_TRUE(p.loader().writeSequenceFile(other, 0, QStringLiteral("1"), 0, nullptr));
    SequenceFile copy;
    ASSERT_TRUE(SequenceFile::read(other, copy, nullptr));
    EXPECT_EQ(copy.universeCount, 1);
}


// Switching "Use Fadetime" rewrites the sequence's settings in its file: the levels of channels
// that a higher-priority playback holds right now are not in memory, and must not be lost.
TEST_F(PlaybackSavingTest, RewritingTheSettingsKeepsTheLevelsOfChannelsHeldElsewhere)
{
    patch(1, 2);
    SequenceFile made = SequenceFile::blank(2, 1);
    made.blocks[0].stepLevels(1)[0] = 100; // channel 1
    made.blocks[0].stepLevels(2)[0] = 60;
    made.blocks[0].stepLevels(1)[1] = 50; // channel 2
    made.blocks[0].flag.marks[0] = made.blocks[0].flag.marks[1] = 255;
    const QString file = path(QStringLiteral("Held.ASQ"));
    ASSERT_TRUE(made.write(file, nullptr));

    open(2, 10);
    show.channelOwner[1] = 2; // held at priority 10
    Playback &p = open(1);
    p.loader().loadSeqenceIntoMemory(file, 0);
    ASSERT_EQ(show.channelOwner[2], 1);
    p.stepLevel(2, 1) = 70;
    p.useSequenceFadeTime = true;
    p.loader().saveUseSequenceFadetime();

    SequenceFile saved;
    ASSERT_TRUE(SequenceFile::read(file, saved, nullptr));
    EXPECT_EQ(saved.useSequenceFadeTime, -1);
    EXPECT_EQ(saved.blocks[0].stepLevels(1)[0], 100);
    EXPECT_EQ(saved.blocks[0].stepLevels(2)[0], 60);
    EXPECT_EQ(saved.blocks[0].flag.marks[0], 255);
    EXPECT_EQ(saved.blocks[0].stepLevels(1)[1], 70); // its own channel from memory
}

} // namespace
