// The pictures the 3D view ships with: images/circle.bmp, the open beam (a soft-edged white disc on
// black, which the beam's gobo picture falls back to), and 3dObjects/Wall Textures/Generic.bmp, the
// room surface used when none was chosen (grey panels). Drawn here with Qt's painter; the test
// checks the shipped files against the drawing pixel by pixel. To (re)write them, run this test with
// CALVERO_WRITE_VISUAL_PICTURES=1 set.
#include "SourcePaths.h"
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <gtest/gtest.h>

namespace {

QImage openBeam()
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(32, 32), 30);
    glow.setColorAt(0.0, Qt::white);
    glow.setColorAt(0.85, Qt::white);
    glow.setColorAt(1.0, Qt::black);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(32, 32), 30, 30);
    return image;
}

QImage genericWall()
{
    QImage image(128, 128, QImage::Format_RGB32);
    image.fill(QColor(118, 118, 122));
    QPainter p(&image);
    p.setPen(QColor(92, 92, 96));
    for (int k = 0; k < 128; k += 32) {
        p.drawLine(k, 0, k, 127);
        p.drawLine(0, k, 127, k);
    }
    return image;
}

TEST(VisualiserPictures, ShippedPicturesAreWhatWeDraw)
{
    const bool write = qEnvironmentVariableIsSet("CALVERO_WRITE_VISUAL_PICTURES");
    const std::pair<const char *, QImage> pictures[] = {{"images/circle.bmp", openBeam()},
                                                         {"3dObjects/Wall Textures/Generic.bmp", genericWall()}};
    for (const auto &[relative, drawn] : pictures) {
        const QString path = QStringLiteral(CALVERO_SOURCE_DATA_DIR "/") + QLatin1String(relative);
        if (write) {
            QDir().mkpath(path.section(QLatin1Char('/'), 0, -2));
            ASSERT_TRUE(drawn.save(path, "BMP")) << relative;
        }
        const QImage shipped(path);
        ASSERT_FALSE(shipped.isNull()) << relative << ": run with CALVERO_WRITE_VISUAL_PICTURES=1";
        EXPECT_EQ(shipped.convertToFormat(QImage::Format_RGB32), drawn) << relative;
    }
}

} // namespace
