// Pictures turned, zoomed, keyed and faded onto a target, on small images built here.
#include "matrix/ModRotateImage.h"
#include <QImage>
#include <gtest/gtest.h>
#include <stdexcept>

namespace
{
const QRgb Grey = qRgb(40, 40, 40);
const QRgb Magenta = qRgb(255, 0, 255);

QImage filled(int w, int h, QRgb colour)
{
    // RGB32 keeps alpha at 0xFF, as qRgb does, so pixel() can be compared with a qRgb value
    // directly.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Every pixel a colour of its own.
QImage distinct(int w, int h)
{
    // Sizes up to 5 x 4 keep the channels within a byte: x = 4 gives red 210 and y = 3 gives green
    // 200. Blue stays at 200, so no pixel can match the magenta key by accident.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(10 + 50 * x, 20 + 60 * y, 200));
    return image;
}

// The arguments of one draw, preset to no turn, full opacity, natural size and a magenta key. The
// pivot lives in the struct because the draw writes the resolved centre back into it; a second
// draw with the same Call would then use those numbers instead of asking for the centre again.
struct Call {
    double angle = 0, opacity = 1, zoom = 1;
    // Magenta reads the same with red and blue exchanged, so tests on this default cannot tell the
    // byte order of the key.
    int32_t key = 0xFF00FF;
    int16_t px = RotatePivotCentre, py = RotatePivotCentre;

    void draw(QImage &target, const QImage &source, int cx = 10, int cy = 10)
    {
        drawRotatedImage(target, Decimal4::fromDouble(angle), cx, cy, source.width(), source.height(), source, key,
                         Decimal4::fromDouble(opacity), Decimal4::fromDouble(zoom), px, py);
    }
};
} // namespace

TEST(ImageRotation, UnturnedItCopiesTheSourceAroundTheCentreButItsLastColumnAndRow)
{
    // 4 x 3: the square is 5 wide, its corner at (8, 8), the source one row down in it.
    const QImage source = distinct(4, 3);
    QImage target = filled(20, 20, Grey);
    Call call;
    call.draw(target, source);
    // Half of 4 is 2, and half of 3 is 1.5, which goes to the even 2.
    EXPECT_EQ(call.px, 2);
    EXPECT_EQ(call.py, 2);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            // Target (10, 10) maps to source (2, 1), the last pixel copied. Target (11, 10) maps
            // to column 3, the source's last, and stays grey.
            const int sx = x - 8, sy = y - 9;
            const bool copied = sx >= 0 && sx < 3 && sy >= 0 && sy < 2;
            EXPECT_EQ(target.pixel(x, y), copied ? source.pixel(sx, sy) : Grey) << x << "," << y;
        }
    }
}

TEST(ImageRotation, NothingShowsThroughWhenFadedOutOrKeyed)
{
    const QImage grey = filled(20, 20, Grey);
    struct Case {
        const char *what;
        QImage source;
        double opacity;
    } cases[] = {{"opacity 0", distinct(5, 4), 0}, {"all magenta", filled(5, 4, Magenta), 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Starting again from grey keeps one case's pixels from being taken for the next one's.
        QImage target = grey;
        Call call;
        call.opacity = c.opacity;
        // A slanted turn also takes the source positions off whole pixels, where a mixed edge
        // colour could leak into the target.
        call.angle = 0.7;
        call.draw(target, c.source);
        EXPECT_EQ(target, grey);
    }
}

TEST(ImageRotation, HalfOpacityBlendsAndAMagentaPatchShowsTheBackground)
{
    QImage source = filled(6, 6, qRgb(200, 100, 0));
    // The patch covers source (2, 2) to (3, 3). Its two diagonal ends are looked at below, and
    // both must keep the target's black with no share of the red around them.
    source.setPixel(2, 2, Magenta);
    source.setPixel(2, 3, Magenta);
    source.setPixel(3, 2, Magenta);
    source.setPixel(3, 3, Magenta);
    QImage target = filled(20, 20, qRgb(0, 0, 0));
    Call call;
    call.opacity = 0.5;
    call.draw(target, source);
    // c = 8, offsets 1: source (0, 0) lands on (7, 7).
    EXPECT_EQ(target.pixel(7, 7), qRgb(100, 50, 0));
    EXPECT_EQ(target.pixel(7 + 2, 7 + 2), qRgb(0, 0, 0));
    EXPECT_EQ(target.pixel(7 + 3, 7 + 3), qRgb(0, 0, 0));
}

TEST(ImageRotation, AQuarterTurnPutsWhatLayBelowThePivotToItsRight)
{
    QImage source = filled(5, 5, qRgb(0, 0, 255));
    // The yellow pixel sits one below the pivot (2, 2). A positive angle turns the picture
    // counterclockwise on the screen, so below becomes right.
    source.setPixel(2, 3, qRgb(255, 255, 0));
    QImage target = filled(20, 20, Grey);
    Call call;
    call.angle = 3.14159265 / 2;
    call.draw(target, source);
    // c = 7 with its corner at (6, 6) and the source one in: the pivot (2, 2) stays at (9, 9).
    EXPECT_EQ(target.pixel(9 + 1, 9), qRgb(255, 255, 0));
    EXPECT_EQ(target.pixel(9, 9 + 1), qRgb(0, 0, 255));
}

TEST(ImageRotation, ZoomTwoDoublesTheSquare)
{
    const QImage source = filled(3, 4, qRgb(250, 0, 0));
    QImage target = filled(30, 30, Grey);
    Call call;
    call.zoom = 2;
    call.draw(target, source, 15, 15);
    // c = 10, corner (10, 10); about the pivot (2, 2), which stays at (5, 5) of the square, the
    // source doubles: its columns 0..1 cover square columns 1..4, its rows 0..2 rows 1..6.
    EXPECT_EQ(target.pixel(10 + 1, 10 + 1), qRgb(250, 0, 0));
    EXPECT_EQ(target.pixel(10 + 4, 10 + 6), qRgb(250, 0, 0));
    // Square column 5 lies just past the doubled source. The next two points are the square's own
    // corner, which no source pixel reaches, and a pixel outside the square.
    EXPECT_EQ(target.pixel(10 + 5, 10 + 3), Grey);
    EXPECT_EQ(target.pixel(10, 10), Grey);
    EXPECT_EQ(target.pixel(9, 15), Grey);
}

TEST(ImageRotation, TheCentrePivotIsRoundedHalfToEvenAndWrittenBack)
{
    QImage target = filled(20, 20, Grey);
    Call call;
    call.draw(target, filled(7, 5, Grey));
    EXPECT_EQ(call.px, 4); // 3.5
    EXPECT_EQ(call.py, 2); // 2.5
    // A new Call is needed here, since the first one now holds 4 and 2. A pivot given by the
    // caller comes back unchanged.
    Call given;
    given.px = 1;
    given.py = 0;
    given.draw(target, filled(7, 5, Grey));
    EXPECT_EQ(given.px, 1);
    EXPECT_EQ(given.py, 0);
}

TEST(ImageRotation, FailuresRaiseBeforeAnyPixelIsWritten)
{
    const QImage before = filled(20, 20, Grey);
    QImage target = before;
    Call zoomZero;
    // One target goes through the three failing draws, so the single comparison at the end covers
    // them together.
    zoomZero.zoom = 0;
    EXPECT_THROW(zoomZero.draw(target, distinct(4, 4)), std::out_of_range);
    Call tooOpaque;
    // A channel of 200 weighted by 2 would be 400, beyond the 255 a byte can hold. The source is
    // bright so that the blend really leaves the range.
    tooOpaque.opacity = 2;
    EXPECT_THROW(tooOpaque.draw(target, filled(4, 4, qRgb(200, 200, 200))), std::overflow_error);
    Call tooLarge;
    // A 4 x 4 source has a diagonal of about 5.7, so this zoom asks for a square at least 25000
    // pixels wide.
    tooLarge.zoom = 5000;
    EXPECT_THROW(tooLarge.draw(target, distinct(4, 4)), std::length_error);
    EXPECT_EQ(target, before);
}

TEST(ImageRotation, TheKeyColourIsMatchedLowByteToBlue)
{
    // Key 0x0000FF: low byte 0xFF against the first byte in memory, which is blue.
    QImage source = filled(4, 4, qRgb(0, 0, 255));
    // With the bytes taken the other way round, this red pixel would be the one to vanish and the
    // blue ones would be drawn.
    source.setPixel(0, 0, qRgb(255, 0, 0));
    QImage target = filled(20, 20, Grey);
    Call call;
    call.key = 0x0000FF;
    call.draw(target, source);
    // c = 5, corner (8, 8), offsets 0: source (0, 0) on (8, 8), (1, 1) on (9, 9).
    EXPECT_EQ(target.pixel(8, 8), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(9, 9), Grey);
}
