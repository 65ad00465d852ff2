// Frames and animations of the matrix editor: growing colour lists, frames shared between
// matrices, and the ways a matrix drops its frames.
#include "matrix/ClsMatrix.h"
#include <gtest/gtest.h>
#include <stdexcept>

namespace
{
// Blue and green at 0x80, red in the lowest byte at 0. Being non-zero, it can be told apart from
// the zeroes that fill a gap.
constexpr int32_t Teal = 0x808000;

// Makes a new frame on each call, writing the colours from index 0 up, so its Count equals the
// length of the list.
ClsMatrix::Frame frameOf(std::initializer_list<int32_t> colours)
{
    auto frame = std::make_shared<ClsColours>();
    int32_t i = 0;
    for (int32_t c : colours)
        frame->SetColor(i++, c);
    return frame;
}
} // namespace

TEST(MatrixFrames, AColourWrittenPastTheEndGrowsTheFrameWithZeroesBetween)
{
    ClsColours frame;
    EXPECT_EQ(frame.Count(), 0);
    EXPECT_EQ(frame.GetColor(0), 0);
    EXPECT_TRUE(frame.Name().isEmpty());

    frame.setName(QStringLiteral("1.gif"));
    frame.SetColor(6, Teal);
    EXPECT_EQ(frame.Count(), 7);
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(frame.GetColor(i), 0) << i;
    EXPECT_EQ(frame.GetColor(6), Teal);
    // Reading past the end gives 0 instead of raising, the same value as a gap, so only Count
    // tells whether an entry exists.
    EXPECT_EQ(frame.GetColor(7), 0);
    frame.SetColor(2, 255); // a lower index does not shrink it
    EXPECT_EQ(frame.Count(), 7);

    // Clean drops the colours and the count but leaves the name.
    frame.Clean();
    EXPECT_EQ(frame.Count(), 0);
    EXPECT_EQ(frame.GetColor(6), 0);
    EXPECT_EQ(frame.Name(), QStringLiteral("1.gif"));
}

TEST(MatrixFrames, ANegativeIndexRaisesAndChangesNothing)
{
    ClsColours frame;
    frame.SetColor(1, Teal);
    EXPECT_THROW(frame.SetColor(-1, 255), std::out_of_range);
    EXPECT_THROW(frame.GetColor(-1), std::out_of_range);
    EXPECT_EQ(frame.Count(), 2);
    EXPECT_EQ(frame.GetColor(1), Teal);

    ClsMatrix matrix;
    matrix.SetFrame(0, frameOf({1}));
    EXPECT_THROW(matrix.SetFrame(-1, frameOf({2})), std::out_of_range);
    EXPECT_EQ(matrix.Count(), 1);
    // Reading a frame at a negative index gives null, unlike GetColor and both setters, which
    // throw.
    EXPECT_EQ(matrix.GetFrame(-1), nullptr);
}

TEST(MatrixFrames, FramesAppendedAtCountAreHandedBackAsTheSameObjects)
{
    ClsMatrix matrix;
    EXPECT_EQ(matrix.Width(), 0);
    EXPECT_EQ(matrix.Count(), 0);
    std::vector<ClsMatrix::Frame> frames{frameOf({1}), frameOf({2}), frameOf({3})};
    // Count is one past the last slot, so each pass appends: the indices used are 0, 1 and 2.
    for (const auto &f : frames)
        matrix.SetFrame(matrix.Count(), f);
    EXPECT_EQ(matrix.Count(), 3);
    // This compares pointers, so an equal copy of the frame would fail.
    EXPECT_EQ(matrix.GetFrame(1), frames[1]);
    EXPECT_EQ(matrix.GetFrame(3), nullptr);

    // A slot skipped over holds no frame, and emptying passes over it.
    matrix.SetFrame(5, frameOf({4}));
    EXPECT_EQ(matrix.Count(), 6);
    EXPECT_EQ(matrix.GetFrame(4), nullptr);
    matrix.Clean();
    EXPECT_EQ(matrix.Count(), 0);
    // The matrix emptied the frame object itself, which the test's own pointer still reaches.
    EXPECT_EQ(frames[0]->Count(), 0);
}

TEST(MatrixFrames, AFrameSharedByTwoMatricesEmptiedThroughOneIsEmptyInTheOther)
{
    struct Case {
        const char *how;
        void (*empty)(ClsMatrix &);
    };
    // Each way must empty the shared object, not just release one matrix's pointer to it. The
    // width is set to the 10 it already has, so an unchanged size must still empty the frames.
    const Case cases[] = {
        {"the frame's Clean", [](ClsMatrix &m) { m.GetFrame(0)->Clean(); }},
        {"the matrix's Clean", [](ClsMatrix &m) { m.Clean(); }},
        {"Width set to its present value", [](ClsMatrix &m) { m.setWidth(m.Width()); }},
        {"Height set", [](ClsMatrix &m) { m.setHeight(4); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        ClsMatrix one, other;
        // The size comes before the frame is stored, because setting either dimension empties the
        // frames already held.
        one.setWidth(10);
        one.setHeight(10);
        const auto shared = frameOf({Teal, Teal});
        one.SetFrame(0, shared);
        other.SetFrame(0, shared);
        c.empty(one);
        ASSERT_NE(other.GetFrame(0), nullptr);
        EXPECT_EQ(other.GetFrame(0)->Count(), 0);
        // The other matrix keeps its slot: it still counts one frame, though that frame now has no
        // colours.
        EXPECT_EQ(other.Count(), 1);
    }
}

TEST(MatrixFrames, DelLastEmptiesTheRemovedFrameUnlessItWasTheOnlyOne)
{
    ClsMatrix three;
    std::vector<ClsMatrix::Frame> frames{frameOf({1}), frameOf({2}), frameOf({3})};
    for (const auto &f : frames)
        three.SetFrame(three.Count(), f);
    three.DelLast();
    EXPECT_EQ(three.Count(), 2);
    EXPECT_EQ(frames[2]->Count(), 0);
    EXPECT_EQ(frames[1]->GetColor(0), 2);

    ClsMatrix one;
    const auto only = frameOf({Teal, Teal, Teal});
    one.SetFrame(0, only);
    // Removing the sole frame takes away its slot but leaves its three colours for whoever else
    // holds it.
    one.DelLast();
    EXPECT_EQ(one.Count(), 0);
    EXPECT_EQ(only->Count(), 3);

    ClsMatrix none;
    none.DelLast();
    EXPECT_EQ(none.Count(), 0);
}

TEST(MatrixFrames, TheMatrixKeepsItsNameAndRangeAndFindsNoDimension)
{
    ClsMatrix matrix;
    matrix.setMatrixName(QStringLiteral("Wall"));
    matrix.setMatrixStart(20);
    matrix.setMatrixEnd(28);
    EXPECT_EQ(matrix.matrixName(), QStringLiteral("Wall"));
    EXPECT_EQ(matrix.matrixStart(), 20);
    EXPECT_EQ(matrix.matrixEnd(), 28);
    // Both overloads, by number and by text, give 0 even with a name and range set.
    EXPECT_EQ(matrix.findMatrixDimension(7), 0);
    EXPECT_EQ(matrix.findMatrixDimension(QStringLiteral("x")), 0);
}
