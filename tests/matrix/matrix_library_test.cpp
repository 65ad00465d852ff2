// The matrix libraries: which files a load lists and which it names as refused (never deleting
// them), drops checked before they are copied, the cut of an animated GIF into frames decoded from
// memory, and those frames squeezed into the editor's two animations.
#include "common/GifBuilder.h"
#include "common/PeakMemory.h"
#include "MatrixEditorRig.h"
#include "matrix/AnimatedGif.h"
#include "matrix/GifCut.h"
#include <QTest>
#include "matrix/MatrixCellGeometry.h"
#include "matrix/MatrixEditor.h"
#include "matrix/MatrixLibrary.h"
#include "matrix/MatrixLibraryFrames.h"
#include "platform/DataRoot.h"
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdio>

namespace
{
// A PNG padded with a trailing chunk-free tail to exactly size bytes (readers stop at IEND).
QByteArray pngOfSize(qint64 size)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class MatrixLibraryTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    DataRoot root{dir.path()};
    MatrixLibrary pictures{root, MatrixLibrary::Kind::Pictures};
    MatrixLibrary gifs{root, MatrixLibrary::Kind::Gifs};
};
} // namespace

TEST_F(MatrixLibraryTest, ALoadListsWhatPassesAndNamesTheRestWithoutDeletingIt)
{
    const QString folder = pictures.folder();
    EXPECT_EQ(folder, dir.path() + QStringLiteral("/images/MatrixImages/"));
    write(folder + QStringLiteral("a.png"), pngOfSize(49999));
    write(folder + QStringLiteral("big.png"), pngOfSize(50000));
    write(folder + QStringLiteral("x.png"), "not a picture at all");
    const MatrixLibrary::Listing listing = pictures.load();
    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_EQ(listing.entries[0].name, QStringLiteral("a.png"));
    EXPECT_EQ(listing.entries[0].icon.size(), QSize(50, 50));
    EXPECT_EQ(listing.refused, QStringLiteral(" FILE: ") + folder + QStringLiteral("big.png") + MatrixLibrary::TooLarge +
                                   QStringLiteral("\n FILE: ") + folder + QStringLiteral("x.png") + MatrixLibrary::NoPicture);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("big.png")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("x.png")));
    // The GIF library has no size rule; a folder of another letter case is the same library.
    write(gifs.folder() + QStringLiteral("large.gif"),
          gifbuilder::make(200, 100, {gifbuilder::solid(200, 100, 0), gifbuilder::solid(200, 100, 1)}) + QByteArray(60000, '\0'));
    EXPECT_EQ(gifs.load().entries.size(), 1u);
}

TEST_F(MatrixLibraryTest, ADropTakesTheFirstFileCheckedBeforeItIsCopied)
{
    QTemporaryDir outside;
    const QString a = outside.filePath(QStringLiteral("a.png")), b = outside.filePath(QStringLiteral("b.png"));
    const QString big = outside.filePath(QStringLiteral("big.png"));
    write(a, pngOfSize(1000));
    write(b, pngOfSize(1000));
    write(big, pngOfSize(70000));
    struct Case {
        QStringList dropped;
        bool copied;
        QString lands;
    } cases[] = {
        {{a, b, b}, true, QStringLiteral("a.png")},
        {{big}, false, QStringLiteral("big.png")},
        {{}, false, {}},
    };
    for (const Case &c : cases) {
        const std::optional<QString> refused = pictures.drop(c.dropped);
        EXPECT_EQ(!refused, c.copied) << c.dropped.join(',').toStdString();
        if (!c.lands.isEmpty()) {
            EXPECT_EQ(QFile::exists(pictures.pathOf(c.lands)), c.copied);
        }
    }
    EXPECT_FALSE(QFile::exists(pictures.pathOf(QStringLiteral("b.png"))));
    EXPECT_EQ(*pictures.drop({big}), QStringLiteral(" FILE: ") + big + MatrixLibrary::TooLarge);
    // A name already there is replaced.
    write(a, pngOfSize(2000));
    EXPECT_FALSE(pictures.drop({a}));
    EXPECT_EQ(QFileInfo(pictures.pathOf(QStringLiteral("a.png"))).size(), 2000);
    EXPECT_TRUE(pictures.remove(QStringLiteral("missing.png")).has_value());
    EXPECT_FALSE(pictures.remove(QStringLiteral("a.png")).has_value());
}

TEST(AnimatedGifTest, FramesAreCutAndDecodedFromMemoryInTheirOwnOrder)
{
    using gifbuilder::Frame;
    const std::vector<uint8_t> pattern{0, 1, 2, 3, 3, 2, 1, 0};
    struct Case {
        const char *what;
        std::vector<Frame> frames;
    } cases[] = {
        {"four frames", {gifbuilder::solid(4, 2, 0), {pattern, true}, gifbuilder::solid(4, 2, 2), gifbuilder::solid(4, 2, 1)}},
        {"one frame", {{pattern, true}}},
        {"no control extension", {{pattern, false}}},
    };
    const QString before = QDir::current().entryList().join(',');
    for (const Case &c : cases) {
        AnimatedGif gif;
        ASSERT_TRUE(gif.splitBytes(gifbuilder::make(4, 2, c.frames))) << c.what;
        ASSERT_EQ(gif.frames().size(), c.frames.size()) << c.what;
        EXPECT_EQ(gif.frameCountText(), QString::number(c.frames.size()));
        for (size_t f = 0; f < c.frames.size(); ++f)
            for (int p = 0; p < 8; ++p)
                EXPECT_EQ(gif.frames()[f].pixel(p % 4, p / 4) | 0xFF000000,
                          gifbuilder::Palette[c.frames[f].indices[size_t(p)]])
                    << c.what << " frame " << f << " pixel " << p;
    }
    EXPECT_EQ(QDir::current().entryList().join(','), before); // no scratch file
}

TEST(AnimatedGifTest, AFailedSplitKeepsTheFramesItHad)
{
    AnimatedGif gif;
    ASSERT_TRUE(gif.splitBytes(gifbuilder::make(2, 2, {gifbuilder::solid(2, 2, 0), gifbuilder::solid(2, 2, 1)})));
    for (const QString &path : {QString(), QStringLiteral("/nonexistent/a.gif")})
        EXPECT_FALSE(gif.splitFile(path));
    const char garbage[] = "GIF89a garbage \x00\x21\xF9 more";
    EXPECT_FALSE(gif.splitBytes(QByteArray(garbage, sizeof garbage - 1)));
    EXPECT_FALSE(gif.splitBytes({}));
    EXPECT_EQ(gif.frames().size(), 2u);
}

class MatrixLibraryFramesTest : public MatrixEditorRig
{
};

TEST_F(MatrixLibraryFramesTest, EveryGifFrameBecomesOneSharedFrameScaledToTheMatrix)
{
    MatrixEditor editor(show, MatrixCellGeometry::of(console), playbacks, desk);
    editor.mainInit();
    editor.matrixLayout->setWidth(3);
    editor.matrixLayout->setHeight(2);
    AnimatedGif gif;
    ASSERT_TRUE(gif.splitBytes(gifbuilder::make(
        8, 8, {gifbuilder::solid(8, 8, 0), gifbuilder::solid(8, 8, 1), gifbuilder::solid(8, 8, 2), gifbuilder::solid(8, 8, 3)})));
    MatrixLibraryFrames::convertGifFrames(editor, gif.frames(), 0x123456);
    ASSERT_EQ(editor.textAnimation->Count(), 4);
    ASSERT_EQ(editor.pictureAnimation->Count(), 4);
    EXPECT_EQ(editor.textAnimation->Width(), 3);
    EXPECT_EQ(editor.pictureAnimation->Width(), 0);
    const int32_t expected[] = {0x0000FF, 0x00FF00, 0xFF0000, 0};
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(editor.textAnimation->GetFrame(f), editor.pictureAnimation->GetFrame(f));
        EXPECT_EQ(editor.textAnimation->GetFrame(f)->Count(), 6);
        for (int p = 0; p < 6; ++p)
            EXPECT_EQ(editor.textAnimation->GetFrame(f)->GetColor(p), expected[f]) << f << ' ' << p;
    }
    // A picture that does not reach the corners leaves the background there.
    QImage wide(8, 2, QImage::Format_ARGB32);
    wide.fill(Qt::transparent);
    MatrixLibraryFrames::pictureFrame(
        editor, MatrixLibraryFrames::frameOf(wide, editor.matrixLayout->Width(), editor.matrixLayout->Height(), 0x123456));
    ASSERT_EQ(editor.pictureAnimation->Count(), 1);
    EXPECT_EQ(editor.pictureAnimation->GetFrame(0)->GetColor(5), 0x123456);
}

// A GIF of a few kilobytes that declares a 4096 x 4096 screen and hundreds of frames (each would be
// a 64 MB image) is refused from its headers at once, with the limits in the message; so is a
// frame beyond 1024 x 1024.
TEST(AnimatedGifRealClock, AGifBeyondTheLimitsIsRefusedFromItsHeaders)
{
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"1,690 bytes of markers on a 4096 x 4096 screen", gifbuilder::markersOnScreen(4096, 4096, 1690)},
        {"1,024 one-pixel frames on a 4096 x 4096 screen", gifbuilder::tinyFramesOnScreen(4096, 4096, 1024)},
        {"one frame of 8192 x 8192", gifbuilder::tinyFramesOnScreen(8192, 8192, 1)},
    };
    for (const auto &c : cases) {
        AnimatedGif gif;
        ASSERT_TRUE(gif.splitBytes(gifbuilder::make(2, 2, {gifbuilder::solid(2, 2, 0)})));
        const qint64 before = peakMemory::reset();
        QElapsedTimer took;
        took.start();
        EXPECT_FALSE(gif.splitBytes(c.bytes, QSize(16, 16))) << c.what;
        const qint64 ms = took.elapsed(), grown = peakMemory::highWaterMark() - before;
        EXPECT_LT(ms, 1000) << c.what;
        if (peakMemory::measured) {
            EXPECT_LT(grown, 100 * 1024 * 1024) << c.what;
        }
        EXPECT_TRUE(gif.refusal().contains(QStringLiteral("1024 x 1024 pixels a frame and 8,388,608 pixels"))) << c.what;
        EXPECT_EQ(gif.frames().size(), 1u) << c.what; // the frames it had
        std::printf("[ figures  ] %s (%lld bytes): refused in %lld ms, peak memory +%.1f MB\n", c.what,
                    qlonglong(c.bytes.size()), qlonglong(ms), grown / 1048576.0);
    }
}

// Each frame is reduced to the size it is used at as soon as it is decoded (never enlarged), so a
// split holds one full frame at a time.
TEST(AnimatedGifTest, FramesAreKeptAtTheSizeTheyAreUsedAt)
{
    const QByteArray three = gifbuilder::make(64, 32, {gifbuilder::solid(64, 32, 0), gifbuilder::solid(64, 32, 1),
                                                       gifbuilder::solid(64, 32, 2)});
    const struct {
        QSize usedAt, kept;
    } cases[] = {{QSize(8, 4), QSize(8, 4)}, {QSize(100, 100), QSize(64, 32)}, {QSize(8, 100), QSize(8, 32)}, {QSize(), QSize(64, 32)}};
    for (const auto &c : cases) {
        AnimatedGif gif;
        ASSERT_TRUE(gif.splitBytes(three, c.usedAt));
        ASSERT_EQ(gif.frames().size(), 3u);
        for (size_t f = 0; f < 3; ++f) {
            EXPECT_EQ(gif.frames()[f].size(), c.kept) << c.usedAt.width() << 'x' << c.usedAt.height();
            EXPECT_EQ(gif.frames()[f].pixel(1, 1) | 0xFF000000, gifbuilder::Palette[f]);
        }
    }

    std::vector<gifbuilder::Frame> large;
    for (int f = 0; f < 6; ++f)
        large.push_back(gifbuilder::solid(1024, 1024, uint8_t(f % 4)));
    const QByteArray bytes = gifbuilder::make(1024, 1024, large);
    const qint64 before = peakMemory::reset();
    AnimatedGif gif;
    ASSERT_TRUE(gif.splitBytes(bytes, QSize(16, 16)));
    const qint64 grown = peakMemory::highWaterMark() - before;
    EXPECT_EQ(gif.frames().size(), 6u);
    EXPECT_EQ(gif.frames()[5].size(), QSize(16, 16));
    // One 4 MB frame at a time, not six.
    if (peakMemory::measured) {
        EXPECT_LT(grown, 16 * 1024 * 1024);
    }
    std::printf("[ figures  ] six 1024 x 1024 frames kept at 16 x 16: peak memory +%.1f MB\n", grown / 1048576.0);
}

// The libraries refuse what may not be decoded before decoding it, naming the file and the limit: a
// GIF beyond the limits in the GIF library or dropped on it, a picture declaring more than
// 2048 x 2048 pixels (a GIF) in the picture library.
TEST_F(MatrixLibraryTest, ALibraryRefusesWhatItMayNotDecodeAndNamesTheLimit)
{
    write(gifs.folder() + QStringLiteral("fine.gif"), gifbuilder::make(3, 3, {gifbuilder::solid(3, 3, 0)}));
    write(gifs.folder() + QStringLiteral("hostile.gif"), gifbuilder::markersOnScreen(4096, 4096, 1690));
    const MatrixLibrary::Listing listing = gifs.load();
    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_EQ(listing.entries[0].name, QStringLiteral("fine.gif"));
    EXPECT_TRUE(listing.refused.startsWith(QStringLiteral(" FILE: ") + gifs.folder() + QStringLiteral("hostile.gif  This GIF is too large: ")))
        << listing.refused.toStdString();
    EXPECT_TRUE(listing.refused.contains(QStringLiteral("1024 x 1024 pixels a frame")));

    QTemporaryDir outside;
    const QString dropped = outside.filePath(QStringLiteral("many.gif"));
    write(dropped, gifbuilder::tinyFramesOnScreen(4096, 4096, 1024));
    const std::optional<QString> refused = gifs.drop({dropped});
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->contains(QStringLiteral("1024 frames of 4096 x 4096 pixels"))) << refused->toStdString();
    EXPECT_FALSE(QFile::exists(gifs.pathOf(QStringLiteral("many.gif"))));

    write(pictures.folder() + QStringLiteral("huge.gif"), gifbuilder::tinyFramesOnScreen(20000, 20000, 1));
    const MatrixLibrary::Listing stills = pictures.load();
    EXPECT_TRUE(stills.entries.empty());
    EXPECT_EQ(stills.refused.toStdString(), (QStringLiteral(" FILE: ") + pictures.folder() +
                                  QStringLiteral("huge.gif  This picture is 20000 x 20000 pixels: the console takes at "
                                                 "most 4,194,304 pixels (2048 x 2048).")).toStdString());
}

// The cut leaves every frame in place: a frame read through the cut decodes as the whole GIF file
// it stands for (its header, its own bytes, its end), and what the reader would read is counted with
// the header once per frame.
TEST(AnimatedGifTest, AFrameOfTheCutReadsAsTheFileItStandsFor)
{
    const QByteArray bytes = gifbuilder::headerGif(1000, 5);
    const GifCut cut(bytes);
    ASSERT_EQ(cut.count(), 5);
    qint64 total = 0;
    for (int f = 0; f < cut.count(); ++f) {
        const QByteArray file = cut.frameFile(f);
        EXPECT_TRUE(file.startsWith(bytes.left(bytes.indexOf(QByteArray("\x00\x21\xF9", 3)) + 2)));
        EXPECT_TRUE(file.endsWith('\x3B'));
        total += file.size();
        QImage whole = QImage::fromData(file, "gif");
        const QImage inPlace = AnimatedGif::decodeFrame(cut, f);
        ASSERT_FALSE(inPlace.isNull()) << f;
        EXPECT_EQ(inPlace.convertToFormat(whole.format()), whole) << f;
    }
    EXPECT_EQ(cut.bytesToRead(), total);
    EXPECT_GT(total, 5 * 1000);
}

// A comment of 286 KB, 1 MB or 4 MB before the first frame, followed by 1,024 one-pixel frames: the
// reader would read the comment once per frame (0.3 to 4 GB), so the GIF is refused from the
// positions of its cut, before anything is read or copied; a small header is taken.
TEST(AnimatedGifRealClock, AGifWhoseHeaderEveryFrameRepeatsIsRefusedByTheBytesItWouldRead)
{
    for (const qint64 comment : {286LL * 1024, 1024LL * 1024, 4LL * 1024 * 1024}) {
        const QByteArray bytes = gifbuilder::headerGif(comment, 1024);
        AnimatedGif gif;
        const qint64 before = peakMemory::reset();
        QElapsedTimer took;
        took.start();
        EXPECT_FALSE(gif.splitBytes(bytes, QSize(16, 16))) << comment;
        const qint64 ms = took.elapsed(), grown = peakMemory::highWaterMark() - before;
        EXPECT_LT(ms, 1000) << comment;
        if (peakMemory::measured) {
            EXPECT_LT(grown, 8 * 1024 * 1024) << comment;
        }
        EXPECT_TRUE(gif.refusal().contains(QStringLiteral("33,554,432 bytes to read in all frames together")))
            << gif.refusal().toStdString();
        const AnimatedGif::Work work = AnimatedGif::workOf(GifCut(bytes));
        EXPECT_EQ(work.frames, 1024);
        EXPECT_GT(work.bytes, 1024 * comment);
        std::printf("[ figures  ] a %lld-byte comment before 1,024 frames (%lld bytes): refused in %lld ms, peak "
                    "memory +%.1f MB\n",
                    qlonglong(comment), qlonglong(bytes.size()), qlonglong(ms), grown / 1048576.0);
    }
    AnimatedGif small;
    ASSERT_TRUE(small.splitBytes(gifbuilder::headerGif(2000, 1024), QSize(16, 16))) << small.refusal().toStdString();
    EXPECT_EQ(small.frames().size(), 1024u);
}

// Only a file that starts with a GIF signature is given to the GIF reader (which, told the format,
// would decode anything), and the pixels it makes are reckoned as it makes them: a 65,535 x 0
// screen is 65,535 x 1.
TEST(AnimatedGifTest, OnlyAGifIsDecodedAndItsPixelsAreThoseTheReaderMakes)
{
    QByteArray notGif = gifbuilder::make(2, 2, {gifbuilder::solid(2, 2, 0), gifbuilder::solid(2, 2, 1)});
    notGif.replace(0, 3, "XIF");
    const AnimatedGif::Work none = AnimatedGif::workOf(GifCut(notGif));
    EXPECT_FALSE(none.gif);
    EXPECT_TRUE(AnimatedGif::tooLarge(none).isEmpty());
    EXPECT_TRUE(AnimatedGif::decodeFrames(GifCut(notGif), {}).empty());
    AnimatedGif gif;
    EXPECT_FALSE(gif.splitBytes(notGif));

    // At the frame limit a GIF decodes (the reader's own allocation bound lets it); one pixel more
    // and it is refused.
    ASSERT_TRUE(gif.splitBytes(gifbuilder::placedImage(1024, 1024, 0, 0, 1, 1), QSize(8, 8))) << gif.refusal().toStdString();
    EXPECT_EQ(gif.frames()[0].size(), QSize(8, 8));
    EXPECT_FALSE(gif.splitBytes(gifbuilder::placedImage(1025, 1024, 0, 0, 1, 1), QSize(8, 8)));
    EXPECT_FALSE(gif.refusal().isEmpty());

    const QByteArray screen = gifbuilder::placedImage(65535, 0, 0, 0, 1, 1);
    const AnimatedGif::Work work = AnimatedGif::workOf(GifCut(screen));
    EXPECT_EQ(work.largestFrame, 65535);
    ASSERT_TRUE(gif.splitBytes(screen, QSize(12, 7)));
    EXPECT_EQ(gif.frames()[0].size(), QSize(12, 1));

    QTemporaryDir dir;
    const DataRoot root(dir.path());
    const MatrixLibrary gifs(root, MatrixLibrary::Kind::Gifs);
    write(gifs.pathOf(QStringLiteral("not.gif")), notGif);
    EXPECT_EQ(gifs.load().refused, QStringLiteral(" FILE: ") + gifs.pathOf(QStringLiteral("not.gif")) + MatrixLibrary::NoPicture);
}
