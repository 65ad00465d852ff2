// Pictures read within bounds: the size a GIF's reader makes is reckoned from its blocks as the
// reader walks them (its own size() tells less), and whatever the headers say the picture kept is
// held to the caller's bounds; a side of 0, or a file that is not what its name says, is no picture.
#include "common/CostlyPictures.h"
#include "common/GifBuilder.h"
#include "core/GifHeader.h"
#include "core/PictureFile.h"
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ctime>

namespace
{
QString written(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// A Graphic Control Extension or application extension whose first sub-block is empty: the reader
// takes that empty block as the extension's own and reads on to the next length (here 0, the end).
const QByteArray EmptyControl("\x21\xF9\x00\x00", 4);
const QByteArray EmptyApplication("\x21\xFF\x00\x00", 4);
} // namespace

TEST(PictureFileTest, TheSizeReckonedFromAGifsBlocksIsTheSizeTheReaderMakes)
{
    const struct {
        const char *what;
        QByteArray bytes;
        QSize made;
    } cases[] = {
        {"a 65,535 x 0 screen", gifbuilder::placedImage(65535, 0, 0, 0, 1, 1), QSize(65535, 1)},
        {"a 0 x 0 screen, the image at 100, 50", gifbuilder::placedImage(0, 0, 100, 50, 1, 1), QSize(101, 51)},
        {"a 16 x 16 screen, the image beyond it", gifbuilder::placedImage(16, 16, 40, 40, 1, 1), QSize(16, 16)},
        {"after a comment", gifbuilder::placedImage(0, 3, 0, 0, 7, 1, gifbuilder::comment(1000)), QSize(7, 3)},
        {"after an empty control extension", gifbuilder::placedImage(0, 0, 0, 0, 3, 2, EmptyControl), QSize(3, 2)},
        {"after an empty application extension", gifbuilder::placedImage(0, 0, 2, 0, 3, 2, EmptyApplication), QSize(5, 2)},
    };
    for (const auto &c : cases) {
        const GifHeader::ArrayBytes bytes(c.bytes);
        ASSERT_TRUE(GifHeader::hasSignature(bytes)) << c.what;
        const std::optional<GifHeader::Layout> layout = GifHeader::layoutOf(bytes);
        ASSERT_TRUE(layout) << c.what;
        EXPECT_EQ(GifHeader::decodedSize(*layout), c.made) << c.what;
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "gif");
        EXPECT_EQ(reader.read().size(), c.made) << c.what << ": the reader made another size";
    }
    // The walk ends where the reader stops: at the trailer, a block it does not know, or the end.
    for (const QByteArray &none : {QByteArray("GIF89a\x10\x00\x10\x00\x00\x00\x00\x3B", 14),
                                   QByteArray("GIF89a\x10\x00\x10\x00\x00\x00\x00\x07\x2C", 15),
                                   gifbuilder::placedImage(16, 16, 0, 0, 1, 1).left(20)})
        EXPECT_FALSE(GifHeader::layoutOf(GifHeader::ArrayBytes(none))) << none.toHex().toStdString();
}

TEST(PictureFileTest, APictureIsHeldToItsBoundsWhateverItsHeadersSay)
{
    QTemporaryDir dir;
    const QString screen = written(dir, QStringLiteral("screen.gif"), gifbuilder::placedImage(65535, 0, 0, 0, 1, 1));
    PictureFile::Options clip;
    clip.clipTo = QSize(640, 480);
    PictureFile::Read read = PictureFile::read(screen, clip);
    EXPECT_EQ(read.size, QSize(65535, 1));
    EXPECT_EQ(read.image.size(), QSize(640, 1));
    PictureFile::Options fit;
    fit.fitIn = QSize(50, 50);
    read = PictureFile::read(screen, fit);
    EXPECT_FALSE(read.image.isNull());
    EXPECT_LE(read.image.width(), 50);
    EXPECT_LE(read.image.height(), 50);

    // A GIF at its limit decodes (the reader's own allocation bound lets it).
    read = PictureFile::read(written(dir, QStringLiteral("limit.gif"), gifbuilder::placedImage(2048, 2048, 0, 0, 1, 1)), clip);
    EXPECT_EQ(read.size, QSize(2048, 2048));
    EXPECT_EQ(read.image.size(), QSize(640, 480));

    // Beyond the pixels allowed: refused before decoding, naming the size the reader would make.
    read = PictureFile::read(written(dir, QStringLiteral("wide.gif"), gifbuilder::placedImage(0, 0, 65534, 65534, 1, 1)));
    EXPECT_TRUE(read.image.isNull());
    EXPECT_EQ(read.refusal.toStdString(),
              "  This picture is 65535 x 65535 pixels: the console takes at most 4,194,304 pixels (2048 x 2048).");

    // No picture: a side of 0 either way, no image at all, or not a GIF whatever the name says.
    QByteArray notGif = gifbuilder::placedImage(16, 16, 0, 0, 1, 1);
    notGif[0] = 'X';
    for (const QByteArray &bytes : {gifbuilder::placedImage(65535, 0, 0, 0, 1, 0), gifbuilder::placedImage(0, 0, 0, 0, 0, 0),
                                    QByteArray("GIF89a\x10\x00\x10\x00\x00\x00\x00\x3B", 14), notGif}) {
        read = PictureFile::read(written(dir, QStringLiteral("none.gif"), bytes), clip);
        EXPECT_TRUE(read.image.isNull()) << bytes.toHex().toStdString();
        EXPECT_TRUE(read.refusal.isEmpty());
    }
}

// What decoding costs is bounded too, not only the pixels kept: a GIF by the pixels its codes make
// (the reader walks every code's string, in the picture or not), a JPEG by its scans (each a pass
// over every block). A file beyond either is refused, named with its budget, at once.
TEST(PictureFileTest, TheDecodersWorkIsReckonedFromTheBytesAndAFileBeyondItsBudgetIsRefused)
{
    // The code walk follows the reader's widths: a run whose codes grow to twelve bits, and one
    // with a clear code every two pixels, each make exactly their pixels.
    const costly::Codes run = costly::runOfColourZero(2048 * 2048, std::nullopt);
    const QByteArray runGif = costly::gifOf(2048, run.bytes);
    const GifHeader::ArrayBytes runBytes(runGif);
    const GifHeader::CodeWork runWork = GifHeader::codeWork(runBytes, *GifHeader::layoutOf(runBytes));
    EXPECT_EQ(runWork.pixels, run.pixels);
    EXPECT_GE(run.pixels, 2048 * 2048);
    const QByteArray small = gifbuilder::make(5, 3, {gifbuilder::solid(5, 3, 1)});
    const GifHeader::ArrayBytes smallBytes(small);
    EXPECT_EQ(GifHeader::codeWork(smallBytes, *GifHeader::layoutOf(smallBytes)).pixels, 15);

    QTemporaryDir dir;
    PictureFile::Read read = PictureFile::read(written(dir, QStringLiteral("run.gif"), runGif));
    ASSERT_FALSE(read.image.isNull()) << read.refusal.toStdString() << read.error.toStdString();
    EXPECT_EQ(read.image.pixel(2047, 2047), qRgb(0, 0, 0));

    // The file makes the reader walk 4.7 million pixels for a 16 x 16 screen; a megabyte of such
    // codes three billion for 1,024 x 1,024 (19 s of decoding): both refused, each well within a
    // second of the processor.
    const std::clock_t began = std::clock();
    read = PictureFile::read(written(dir, QStringLiteral("long.gif"), costly::gifOf(16, costly::runOfColourZero({}, 4096).bytes)));
    EXPECT_TRUE(read.image.isNull());
    EXPECT_TRUE(read.refusal.startsWith(QStringLiteral("  This GIF's codes make 4,707,846 pixels "))) << read.refusal.toStdString();
    EXPECT_TRUE(read.refusal.endsWith(QStringLiteral("for a picture of 16 x 16: the console decodes at most twice a "
                                                     "picture's pixels and 65,536 more (66,048 here).")))
        << read.refusal.toStdString();
    read = PictureFile::read(written(dir, QStringLiteral("megabyte.gif"),
                                     costly::gifOf(1024, costly::runOfColourZero({}, 1024 * 1024).bytes)));
    EXPECT_TRUE(read.image.isNull());
    EXPECT_TRUE(read.refusal.startsWith(QStringLiteral("  This GIF's codes make 2,8"))) << read.refusal.toStdString();

    // Progressive JPEGs of 2,000 and 68,000 scans over 4096 x 4096 (49 KB and 1.7 MB, 4 s and three
    // minutes of decoding): refused; one of a few scans decodes.
    for (const int scans : {2000, 68000}) {
        read = PictureFile::read(written(dir, QStringLiteral("scans.jpg"), costly::progressiveJpeg(4096, scans)));
        EXPECT_TRUE(read.image.isNull()) << scans;
        EXPECT_EQ(read.refusal.toStdString(), "  This JPEG has more than 100 scans: the console decodes JPEGs of at most "
                                              "100 scans, each scan a pass over the whole picture.");
    }
    const double seconds = double(std::clock() - began) / CLOCKS_PER_SEC;
    EXPECT_LT(seconds, 2.0) << "processor time to refuse the costly files";
    read = PictureFile::read(written(dir, QStringLiteral("few.jpg"), costly::progressiveJpeg(64, 6)));
    EXPECT_EQ(read.image.size(), QSize(64, 64)) << read.refusal.toStdString() << read.error.toStdString();
}

// A read told to stop ends at the decoder's next read of the file, with no picture.
TEST(PictureFileTest, AStoppedReadEndsWithNoPicture)
{
    QTemporaryDir dir;
    QImage picture(800, 600, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    const QString path = dir.filePath(QStringLiteral("plan.png"));
    ASSERT_TRUE(picture.save(path, "PNG"));
    int asked = 0;
    const PictureFile::Read read = PictureFile::read(path, {}, [&asked] { return ++asked > 1; });
    EXPECT_TRUE(read.image.isNull());
    EXPECT_GT(asked, 1);
    EXPECT_EQ(PictureFile::read(path, {}, [] { return false; }).image.size(), QSize(800, 600));
}
