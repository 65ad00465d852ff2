// Pictures read within bounds: the size a GIF's reader makes is reckoned from its blocks as the
// reader walks them (its own size() tells less), and whatever the headers say the picture kept is
// held to the caller's bounds; a side of 0, or a file that is not what its name says, is no picture.
#include "common/GifBuilder.h"
#include "core/GifHeader.h"
#include "core/PictureFile.h"
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
