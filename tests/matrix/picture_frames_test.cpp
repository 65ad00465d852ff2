// The picture effect's frames: the phases and their counts, the scroll offsets of each direction,
// the picture sampled to the matrix, the rotation's first frame, and the runs that end early.
#include "matrix/PictureFrames.h"
#include "matrix/Decimal4.h"
#include "matrix/ModRotateImage.h"
#include "platform/BgrColour.h"
#include <QPainter>
#include <gtest/gtest.h>

namespace
{
// W x 1 pixels, column c in colour c + 1 (the console's numbers).
QImage stripes(int w)
{
    QImage image(w, 1, QImage::Format_RGB32);
    for (int c = 0; c < w; ++c)
        image.setPixel(c, 0, BgrColour::toColor(c + 1).rgb());
    return image;
}
} // namespace

TEST(PictureFrames, FrameCountsOfThePhases)
{
    struct Case {
        const char *name;
        bool zoomIn, zoomOut;
        const char *zoom, *main;
        int orientation;
        int frames;
    };
    const Case cases[] = {
        {"zoom in, main, zoom out", true, true, "5", "12", 4, 22},
        {"main only", false, false, "5", "12", 4, 12},
        {"no frames", false, false, "8", "0", 4, 0},
        {"text that is no number", false, false, "8", "abc", 4, 0},
        {"one zoom frame and a scroll: 0 / 0", true, false, "1", "0", 0, 0},
        {"one zoom frame, no scroll", true, false, "1", "0", 4, 1},
    };
    for (const Case &c : cases) {
        PictureFrameSettings s;
        s.zoomIn = c.zoomIn;
        s.zoomOut = c.zoomOut;
        s.zoomFrames = QString::fromLatin1(c.zoom);
        s.mainFrames = QString::fromLatin1(c.main);
        s.orientation = c.orientation;
        const auto animation = generatePictureFrames(stripes(8), 8, 1, s);
        EXPECT_EQ(animation->Count(), c.frames) << c.name;
        EXPECT_EQ(animation->Width(), 8) << c.name;
        EXPECT_EQ(animation->Height(), 1) << c.name;
    }
}

TEST(PictureFrames, ScrollingRightMovesTheWindowTwoPixelsAFrameAndWraps)
{
    PictureFrameSettings s;
    s.orientation = 1; // "Rigth"
    s.mainFrames = QStringLiteral("8");
    const auto animation = generatePictureFrames(stripes(8), 8, 1, s);
    ASSERT_EQ(animation->Count(), 8);
    // offX 16, 14, ... 2: pixel 0 shows source column offX mod 8.
    for (int c = 0; c < 8; ++c) {
        const int offX = 16 - 2 * c;
        EXPECT_EQ(animation->GetFrame(c)->GetColor(0), offX % 8 + 1) << c;
        EXPECT_EQ(animation->GetFrame(c)->GetColor(7), (offX + 7) % 8 + 1) << c;
    }
    // Left runs the other way: offX 0, 2, ...
    s.orientation = 0;
    const auto left = generatePictureFrames(stripes(8), 8, 1, s);
    EXPECT_EQ(left->GetFrame(1)->GetColor(0), 3);
}

TEST(PictureFrames, WithoutMovementEveryFrameIsThePictureScaledToTheMatrix)
{
    QImage picture(60, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            picture.setPixel(x, y, qRgb(x * 4, y * 8, (x + y) * 2));
    QImage expected(6, 6, QImage::Format_RGB32);
    {
        QPainter p(&expected);
        p.drawImage(QRectF(0, 0, 6, 6), picture, QRectF(0, 0, 60, 30));
    }
    PictureFrameSettings s;
    s.mainFrames = QStringLiteral("3");
    const auto animation = generatePictureFrames(picture, 6, 6, s);
    ASSERT_EQ(animation->Count(), 3);
    for (int k = 0; k < 3; ++k)
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ(animation->GetFrame(k)->GetColor(6 * y + x), BgrColour::fromColor(QColor(expected.pixel(x, y))))
                    << k << " " << x << "," << y;
}

TEST(PictureFrames, ARotationStartsWithAPlainCopyAndTellsEachMainFrame)
{
    QImage picture(6, 6, QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            picture.setPixel(x, y, qRgb(x * 40, y * 40, 0));
    struct Counter : PictureFrameStep {
        int frames = 0;
        void nextMainFrame() override { ++frames; }
    } counter;
    PictureFrameSettings s;
    s.rotationEnd = 360;
    s.mainFrames = QStringLiteral("12");
    s.zoomIn = true;
    s.zoomFrames = QStringLiteral("2");
    const auto animation = generatePictureFrames(picture, 6, 6, s, &counter);
    ASSERT_EQ(animation->Count(), 14);
    EXPECT_EQ(counter.frames, 12); // the zoom frames are not main frames
    PictureFrameSettings plain;
    plain.mainFrames = QStringLiteral("1");
    const auto copy = generatePictureFrames(picture, 6, 6, plain);
    bool differs = false;
    for (int i = 0; i < 36; ++i) {
        EXPECT_EQ(animation->GetFrame(2)->GetColor(i), copy->GetFrame(0)->GetColor(i)) << i; // angle 0
        differs = differs || animation->GetFrame(5)->GetColor(i) != copy->GetFrame(0)->GetColor(i);
    }
    EXPECT_TRUE(differs); // 90 degrees on
}

TEST(PictureFrames, ZoomInThenMainThenZoomOut)
{
    // 5 zoom frames, 12 main frames, no movement, an 8-wide picture on an 8 x 1 matrix: the first
    // zoom-in frame and the last zoom-out frame show one middle column stretched over the matrix,
    // frames 5 to 18 (the last zoom-in, the main frames and the first zoom-out) the whole picture.
    PictureFrameSettings s;
    s.zoomIn = s.zoomOut = true;
    s.zoomFrames = QStringLiteral("5");
    s.mainFrames = QStringLiteral("12");
    const QImage picture = stripes(8);
    const auto animation = generatePictureFrames(picture, 8, 1, s);
    ASSERT_EQ(animation->Count(), 22);
    for (int frame : {0, 21})
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(animation->GetFrame(frame)->GetColor(x), 5) << frame << "," << x; // column 4
    for (int frame = 4; frame <= 17; ++frame)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(animation->GetFrame(frame)->GetColor(x), x + 1) << frame << "," << x;
    // Frame 2 of each zoom phase (j = 4 and 2): the middle columns, not the whole picture.
    EXPECT_NE(animation->GetFrame(1)->GetColor(0), 1);
    EXPECT_NE(animation->GetFrame(20)->GetColor(0), 1);
}

TEST(PictureFrames, AClockwiseTurnPassesThirtyDegreesAFrameInTheRotationsOwnRadians)
{
    // A 6 x 6 picture on a 6 x 6 matrix without movement: each main frame is exactly the picture
    // turned by 30 c degrees, taken to radians with 0.0175 in four decimals.
    QImage picture(6, 6, QImage::Format_RGB32);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            picture.setPixel(x, y, qRgb(x * 40, y * 40, 90));
    PictureFrameSettings s;
    s.rotationEnd = 360;
    s.mainFrames = QStringLiteral("12");
    const auto animation = generatePictureFrames(picture, 6, 6, s);
    ASSERT_EQ(animation->Count(), 12);
    for (int c = 0; c < 12; ++c) {
        QImage turned(6, 6, QImage::Format_RGB32);
        turned.fill(Qt::black);
        if (c == 0) {
            turned = picture; // frame 1: a plain copy
        } else {
            int16_t pivotX = -32767, pivotY = -32767;
            drawRotatedImage(turned, Decimal4::fromDouble(30 * c * 0.0175), 3, 3, 6, 6, picture, 0xFF00FF,
                             Decimal4::fromDouble(1), Decimal4::fromDouble(1), pivotX, pivotY);
        }
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                ASSERT_EQ(animation->GetFrame(c)->GetColor(y * 6 + x), BgrColour::fromColor(QColor(turned.pixel(x, y))))
                    << c << ": " << x << "," << y;
    }
}
