// The caption logo: gradient bands from the bottom up, text written upward.
#include "core/ui/cLogo.h"

#include <QFont>
#include <QImage>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

QImage strip(cLogo &logo, int height, int width = 20)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::gray);
    logo.paint(image, QFont(), 96);
    return image;
}

int redAt(const QImage &image, int y)
{
    return qRed(image.pixel(0, y));
}

} // namespace

TEST(CLogo, BandsClimbFromTheStartColourAndLagOneBand)
{
    cLogo logo;
    logo.setStartColor(0);
    logo.setEndColor(0x0000FF); // red
    QImage image(20, 100, QImage::Format_RGB32);
    EXPECT_EQ(logo.paint(image, QFont(), 96), 101);
    struct Row {
        int y, red;
    };
    // Band n (from 0 at the bottom) sits on row 99 - n and has (n - 1) / 100 of the way, rounded.
    for (const Row &r : {Row{99, 0}, Row{98, 0}, Row{97, 3}, Row{49, 125}, Row{0, 250}})
        EXPECT_EQ(redAt(image, r.y), r.red) << "row " << r.y;

    QImage tall(20, 600, QImage::Format_RGB32);
    EXPECT_EQ(logo.paint(tall, QFont(), 96), 301);
    EXPECT_EQ(redAt(tall, 599), redAt(tall, 598)); // bands of two rows
    EXPECT_EQ(redAt(tall, 595), redAt(tall, 594));
    EXPECT_NE(redAt(tall, 596), redAt(tall, 595));
}

TEST(CLogo, PlainStripAndUpwardText)
{
    cLogo logo;
    logo.setStartColor(0x004000);
    logo.setEndColor(0x004000);
    const QImage plain = strip(logo, 120);
    for (int y = 0; y < 120; ++y)
        ASSERT_EQ(plain.pixel(0, y), qRgb(0, 0x40, 0)) << y;

    logo.setCaption(QStringLiteral("Group 1"));
    logo.setSecondCaption(QStringLiteral("02.50"));
    EXPECT_EQ(logo.secondCaption(), "02.50");
    const QImage text = strip(logo, 200, 40);
    int white = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (qGreen(text.pixel(x, y)) > 0xC0) {
                ++white;
                EXPECT_GE(x, 5);
            }
        }
    }
    EXPECT_GT(white, 0);
}

TEST(CLogo, RepaintsOnlyOnANewColour)
{
    QLabel picture;
    picture.resize(30, 100);
    cLogo logo;
    logo.setDrawingObject(&picture);
    logo.setStartColor(0); // the value it has: nothing happens
    EXPECT_TRUE(picture.pixmap().isNull());
    logo.setStartColor(0xFF0000);
    EXPECT_FALSE(picture.pixmap().isNull());

    QLabel empty; // a picture of no height: nothing drawn, nothing reported
    empty.resize(30, 0);
    logo.setDrawingObject(&empty);
    logo.Draw();
    EXPECT_TRUE(empty.pixmap().isNull());
}
