// A GIF's frames are decoded only while their LZW codes make no more than their budget of pixels:
// the reader walks every code's string, inside the frame or past it, so a megabyte of long codes on a
// 1,024 x 1,024 screen is three billion pixels (19 s). Such a GIF is refused with a text naming the
// frame and the budget, reckoned from the codes before any frame is decoded; an honest GIF of long
// runs decodes. A cut frame read for nothing is given nothing and asked for no buffer.
#include "common/CostlyPictures.h"
#include "common/GifBuilder.h"
#include "matrix/AnimatedGif.h"
#include "matrix/GifCut.h"
#include <gtest/gtest.h>
#include <ctime>

TEST(GifCodeBudget, AGifWhoseCodesMakeFarMoreThanItsFramesIsRefusedAtOnce)
{
    AnimatedGif gif;
    const std::clock_t began = std::clock();
    EXPECT_FALSE(gif.splitBytes(costly::gifOf(1024, costly::runOfColourZero({}, 1024 * 1024).bytes)));
    EXPECT_LT(double(std::clock() - began) / CLOCKS_PER_SEC, 2.0) << "processor time to refuse it";
    EXPECT_TRUE(gif.refusal().startsWith(QStringLiteral("  This GIF is too large: the codes of its frame 1 make 2,8")))
        << gif.refusal().toStdString();
    EXPECT_TRUE(gif.refusal().endsWith(QStringLiteral("pixels for a frame of 1024 x 1024. The Matrix decodes at most "
                                                      "twice a frame's pixels and 65,536 more.")))
        << gif.refusal().toStdString();
    EXPECT_TRUE(gif.frames().empty());

    // Long runs that make the frame's own pixels: decoded.
    ASSERT_TRUE(gif.splitBytes(costly::gifOf(1024, costly::runOfColourZero(1024 * 1024, std::nullopt).bytes), QSize(8, 8)))
        << gif.refusal().toStdString();
    ASSERT_EQ(gif.frames().size(), 1u);
    EXPECT_EQ(gif.frames()[0].size(), QSize(8, 8));
}

TEST(GifCodeBudget, AFrameReadForNothingCopiesNothing)
{
    const QByteArray file = gifbuilder::make(2, 2, {gifbuilder::solid(2, 2, 0)});
    const GifCut cut(file);
    ASSERT_EQ(cut.count(), 1);
    const GifCut::Frame frame = cut.frame(0);
    EXPECT_EQ(frame.copy(0, nullptr, 0), 0);
    EXPECT_EQ(frame.copy(frame.size(), nullptr, 0), 0);
}
