// Moving stored levels with a moved fixture: every .ASQ of every page and of the show folder,
// only the moved universe's step and flag records, byte for byte elsewhere; bad files skipped and
// named, bad ranges refused before any file is touched, an interrupted rewrite leaves the file.
#include "common/TestFiles.h"
#include "engine/SequenceFile.h"
#include "patch/SequenceRepatch.h"
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// A sequence of `steps` steps over `universes` universes, every level of every record a pattern of
// its own (record r, byte k), so a byte that moves or changes by mistake shows.
QByteArray patterned(int steps, int universes)
{
    SequenceFile seq = SequenceFile::blank(steps, universes);
    for (int u = 0; u < universes; ++u) {
        for (int s = 1; s <= steps; ++s)
            for (int k = 0; k < SequenceFile::Slots; ++k)
                seq.blocks[size_t(u)].stepLevels(s)[k] = uint8_t(1 + (u * 31 + s * 7 + k) % 250);
        for (int k = 0; k < SequenceFile::Slots; ++k)
            seq.blocks[size_t(u)].flag.marks[size_t(k)] = k % 3 ? 255 : 0;
    }
    seq.timing[0].commandText = QStringLiteral("keep me");
    return seq.toBytes();
}

// What the move must make of the bytes: in universe u's step and flag records, new = old, old = 0.
QByteArray expectedMove(QByteArray bytes, int steps, int u, int oldStart, int newStart, int count)
{
    for (int r = 0; r <= steps; ++r) {
        char *rec = bytes.data() + qsizetype((u - 1) * (steps + 1) + r) * SequenceFile::RecordSize;
        for (int k = 0; k < count; ++k) {
            rec[newStart - 1 + k] = rec[oldStart - 1 + k];
            rec[oldStart - 1 + k] = 0;
        }
    }
    return bytes;
}

class SequenceRepatchTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString show() const { return dir.filePath(QStringLiteral("Sequences/Club")); }
    QString file(const QString &relative) const { return show() + QLatin1Char('/') + relative; }
};

TEST_F(SequenceRepatchTest, MovesUniverseTwoInEveryPageAndTheShowFolderAndNothingElse)
{
    const QByteArray twoUniverses = patterned(4, 2);
    const QByteArray oneUniverse = patterned(3, 1);
    writeAll(file("Page 1/Intro.ASQ"), twoUniverses);
    writeAll(file("Page 2/lower.asq"), twoUniverses);
    writeAll(file("Multi member.ASQ"), twoUniverses); // a hidden member of a multi button
    writeAll(file("Page 2/Single.ASQ"), oneUniverse);
    writeAll(file("Page 2/Intro.UQF"), QByteArray("events"));
    writeAll(file("Page 3/Broken.ASQ"), twoUniverses.left(608 * 3)); // counts promise more than it holds

    const SequenceRepatch::Report report = SequenceRepatch(show()).moveSequenceData(40, 60, 43, 62, 2);

    ASSERT_FALSE(report.refused);
    const QByteArray moved = expectedMove(twoUniverses, 4, 2, 40, 60, 3);
    EXPECT_EQ(readAll(file("Page 1/Intro.ASQ")), moved);
    EXPECT_EQ(readAll(file("Page 2/lower.asq")), moved);
    EXPECT_EQ(readAll(file("Multi member.ASQ")), moved);
    EXPECT_EQ(readAll(file("Page 2/Single.ASQ")), oneUniverse);
    EXPECT_EQ(readAll(file("Page 3/Broken.ASQ")), twoUniverses.left(608 * 3));
    EXPECT_EQ(report.moved.size(), 3);
    ASSERT_EQ(report.skipped.size(), 1);
    EXPECT_TRUE(report.skipped[0].startsWith(QStringLiteral("Page 3/Broken.ASQ: "))) << report.skipped[0].toStdString();
}

TEST_F(SequenceRepatchTest, RefusesRangesOutsideTheUniverseOrOverlappingWithoutTouchingAFile)
{
    const QByteArray bytes = patterned(2, 1);
    writeAll(file("Page 1/A.ASQ"), bytes);
    struct Case {
        int oldStart, newStart, newEnd, universe;
    };
    for (const Case c : {Case{500, 510, 514, 1}, Case{510, 20, 24, 1}, Case{0, 20, 22, 1}, Case{10, 12, 15, 1},
                         Case{10, 20, 23, 0}}) {
        const auto report = SequenceRepatch(show()).moveSequenceData(c.oldStart, c.newStart, 0, c.newEnd, c.universe);
        EXPECT_TRUE(report.refused) << c.oldStart << " -> " << c.newStart;
        EXPECT_FALSE(report.refusal.isEmpty());
        EXPECT_EQ(readAll(file("Page 1/A.ASQ")), bytes);
    }
}

TEST_F(SequenceRepatchTest, CountsThatDoNotFitTheLengthAreSkipped)
{
    QByteArray negativeSteps = patterned(2, 1);
    negativeSteps[516] = char(0xFF);
    negativeSteps[517] = char(0xFF);
    QByteArray manyUniverses = patterned(2, 1);
    manyUniverses[manyUniverses.size() - 608 + 574] = 9;
    const QByteArray ragged = patterned(2, 1) + QByteArray("x");
    writeAll(file("P/Neg.ASQ"), negativeSteps);
    writeAll(file("P/Many.ASQ"), manyUniverses);
    writeAll(file("P/Ragged.ASQ"), ragged);
    writeAll(file("P/Empty.ASQ"), QByteArray());

    const auto report = SequenceRepatch(show()).moveSequenceData(1, 100, 3, 102, 1);

    EXPECT_EQ(report.skipped.size(), 4);
    EXPECT_TRUE(report.moved.isEmpty());
    EXPECT_EQ(readAll(file("P/Neg.ASQ")), negativeSteps);
    EXPECT_EQ(readAll(file("P/Many.ASQ")), manyUniverses);
    EXPECT_EQ(readAll(file("P/Ragged.ASQ")), ragged);
}

SafeFileWriter::Calls failingRename()
{
    SafeFileWriter::Calls calls = SafeFileWriter::systemCalls();
    calls.rename = [](const char *, const char *) {
        errno = EIO;
        return -1;
    };
    return calls;
}

TEST_F(SequenceRepatchTest, AnInterruptedRewriteLeavesTheFileAsItWas)
{
    const QByteArray bytes = patterned(3, 1);
    writeAll(file("Page 1/A.ASQ"), bytes);
    static const SafeFileWriter::Calls calls = failingRename();

    const auto report = SequenceRepatch(show(), calls).moveSequenceData(1, 100, 3, 102, 1);

    EXPECT_EQ(readAll(file("Page 1/A.ASQ")), bytes);
    ASSERT_EQ(report.skipped.size(), 1);
    EXPECT_TRUE(report.moved.isEmpty());
    EXPECT_EQ(QDir(file("Page 1")).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary left
}

} // namespace
