// The pictures of the starter library's fixture types, under data/images/Fixture Icons: drawn here
// with Qt's painter, 40 by 40 pixels on a clear background, so that a fixture icon on the layout
// shows what kind of fixture it is. The test checks every shipped picture against the drawing,
// pixel by pixel, and that every starter profile names one. To (re)write the pictures, run this
// test with CALVERO_WRITE_STARTER_LIBRARY=1 set.
#include "SourcePaths.h"
#include "profiles/FixtureProfileFile.h"
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

namespace
{

// Canvas side and bound of the pixel loops below. The drawing functions use absolute coordinates
// laid out for 40, so another value would crop or pad the pictures, not scale them.
constexpr int Size = 40;
const QColor Body(58, 58, 64), Edge(20, 20, 24), Lens(250, 240, 190);

void drawLedPar(QPainter &p)
{
    p.setBrush(Body);
    p.drawEllipse(QRectF(3, 3, 34, 34));
    const QColor leds[] = {Qt::red, Qt::green, Qt::blue};
    int i = 0;
    for (int y : {11, 20, 29})
        for (int x : {11, 20, 29}) {
            // The counter runs 0 to 8 across the rows, and each row holds three lamps, so i % 3
            // equals the column: the left column is red, the middle green and the right blue.
            p.setBrush(leds[i++ % 3]);
            p.drawEllipse(QPointF(x, y), 3.5, 3.5);
        }
}

void drawParCan(QPainter &p)
{
    p.setBrush(Body);
    p.drawRoundedRect(QRectF(4, 10, 26, 20), 3, 3);
    p.drawRect(QRectF(30, 7, 5, 26));
    p.setBrush(Lens);
    p.drawRect(QRectF(35, 9, 2, 22));
    p.setBrush(Edge);
    p.drawRect(QRectF(14, 30, 4, 6));
}

void drawMovingHead(QPainter &p)
{
    p.setBrush(Body);
    p.drawRoundedRect(QRectF(8, 30, 24, 8), 2, 2);   // base
    p.drawRect(QRectF(9, 12, 4, 19));                 // yoke
    p.drawRect(QRectF(27, 12, 4, 19));
    // Painted after the yoke arms because they overlap: the arms span x 9 to 13 and 27 to 31, the
    // head 12 to 28, so the head hides the arms' inner edges. The lens then goes over the head's
    // top edge.
    p.drawRoundedRect(QRectF(12, 6, 16, 20), 5, 5);  // head
    p.setBrush(Lens);
    p.drawEllipse(QRectF(15, 2, 10, 7));
}

void drawScanner(QPainter &p)
{
    p.setBrush(Body);
    p.drawRoundedRect(QRectF(2, 13, 26, 14), 2, 2);
    p.setBrush(QColor(170, 200, 230));
    QPainterPath mirror;
    mirror.moveTo(28, 12);
    mirror.lineTo(38, 8);
    mirror.lineTo(38, 32);
    mirror.lineTo(28, 28);
    // Filling would close the shape by itself, but the pen strokes only real segments, so without
    // this the side from (28, 28) back to (28, 12) would have no outline.
    mirror.closeSubpath();
    p.drawPath(mirror);
}

void drawStrobe(QPainter &p)
{
    p.setBrush(Body);
    p.drawRoundedRect(QRectF(3, 9, 34, 22), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7, 13, 26, 14));
    p.setBrush(QColor(255, 210, 0));
    QPainterPath bolt;
    bolt.moveTo(22, 14);
    bolt.lineTo(15, 21);
    bolt.lineTo(20, 21);
    bolt.lineTo(17, 27);
    bolt.lineTo(25, 19);
    bolt.lineTo(20, 19);
    bolt.closeSubpath();
    p.drawPath(bolt);
}

void drawFogMachine(QPainter &p)
{
    p.setBrush(QColor(215, 215, 220));
    for (const QRectF &puff : {QRectF(22, 4, 12, 10), QRectF(28, 8, 11, 10), QRectF(18, 9, 11, 9)})
        p.drawEllipse(puff);
    p.setBrush(Body);
    p.drawRoundedRect(QRectF(2, 18, 28, 16), 2, 2);
    p.drawRect(QRectF(29, 22, 5, 5));
    p.setBrush(Edge);
    p.drawRect(QRectF(5, 34, 4, 3));
    p.drawRect(QRectF(23, 34, 4, 3));
}

struct Icon {
    const char *file;
    std::function<void(QPainter &)> draw;
};

// Only pictures listed here are written and compared. The file names must match the icon names in
// the starter library's profile table, which end up inside the profiles.
const Icon icons[] = {{"LED Par.png", drawLedPar},        {"Par Can.png", drawParCan},
                      {"Moving Head.png", drawMovingHead}, {"Scanner.png", drawScanner},
                      {"Strobe.png", drawStrobe},          {"Fog Machine.png", drawFogMachine}};

// Sets up what the drawing functions share: a clear canvas, antialiasing and a one pixel dark
// outline. They change only the brush, so a function that altered the pen would have to be
// self-contained.
QImage drawn(const Icon &icon)
{
    QImage image(Size, Size, QImage::Format_ARGB32);
    // A new QImage holds uninitialised memory, so the fill must come before painting or the
    // background would differ from run to run.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Edge, 1));
    icon.draw(p);
    return image;
}

QString iconsFolder()
{
    return QStringLiteral(CALVERO_SOURCE_DATA_DIR "/images/Fixture Icons/");
}

} // namespace

// In write mode the picture is saved first and then takes the same path as in a normal run, so the
// file just written is read back and compared too.
TEST(StarterIcons, ShippedPicturesAreWhatWeDraw)
{
    const bool write = qEnvironmentVariableIsSet("CALVERO_WRITE_STARTER_LIBRARY");
    for (const Icon &icon : icons) {
        SCOPED_TRACE(icon.file);
        const QString path = iconsFolder() + QLatin1String(icon.file);
        const QImage image = drawn(icon);
        if (write) {
            QDir().mkpath(iconsFolder());
            ASSERT_TRUE(image.save(path, "PNG"));
        }
        // The PNG reader picks its own pixel format, so both sides are brought to ARGB32 before
        // comparing. A file that is absent or unreadable gives a null image, whose size fails the
        // next check before any pixel is read.
        const QImage shipped = QImage(path).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shipped.size(), image.size());
        // Qt's raster engine takes other SIMD paths on other processors, so an antialiased edge may
        // differ by a few steps; a changed drawing differs by far more.
        int worst = 0;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                const QRgb a = shipped.pixel(x, y), b = image.pixel(x, y);
                for (const int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b), qAlpha(a) - qAlpha(b)})
                    worst = std::max(worst, std::abs(d));
            }
        // The limit applies to the single worst channel of the whole picture, alpha included: 58
        // against 66 passes, 58 against 67 fails.
        EXPECT_LE(worst, 8) << "run with CALVERO_WRITE_STARTER_LIBRARY=1";
    }
}

// Walks each maker folder, reads its *.FIX files with the profile reader and tries to load the
// picture each one names. A profile that can't be read ends the test at once, since there is no
// icon path to follow.
TEST(StarterIcons, EveryStarterProfileShowsAShippedPicture)
{
    QDir fixtures(QStringLiteral(CALVERO_SOURCE_DATA_DIR "/Fixtures"));
    int profiles = 0;
    for (const QString &maker : fixtures.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString &file : QDir(fixtures.filePath(maker)).entryList({QStringLiteral("*.FIX")})) {
            SCOPED_TRACE(file.toStdString());
            ProfileFailure failure;
            const auto content = FixtureProfileFile::read(fixtures.filePath(maker) + QLatin1Char('/') + file, &failure);
            ASSERT_TRUE(content);
            QString relative = content->iconFile;
            // Profiles store the path with backslashes and a leading one, such as \Fixture
            // Icons\Par Can.png. After the replacement it starts with a slash, which is why it is
            // appended to the images folder without a separator.
            relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
            EXPECT_FALSE(QImage(QStringLiteral(CALVERO_SOURCE_DATA_DIR "/images") + relative).isNull())
                << content->iconFile.toStdString();
            ++profiles;
        }
    // With an empty or misplaced Fixtures folder the loops would run zero times and the test would
    // pass without checking a profile.
    EXPECT_GT(profiles, 0);
}
