// The palette's ready-made shapes (names, wing numbers, makers, the dot on the shape display) and the
// offset spinner's rewrite of a shape file's trailer.
#include "common/SaveTrouble.h"
#include "shapes/MovementShapeFile.h"
#include "shapes/PrecalculatedShapes.h"
#include "shapes/ShapeCommands.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Numbers outside the list are held to its ends: -2 and 0 become 1, and 12 becomes 10. The
// corrected number goes back to the caller through the argument.
TEST(PrecalculatedShapesTest, WingNumbersNameTheShapesAndAreHeldToTheList)
{
    const struct {
        int number;
        const char *name;
        int writtenBack;
    } cases[] = {{5, "Atomic", 5}, {-2, "Circle", 1}, {0, "Circle", 1}, {12, "Random", 10}, {3, "Verticle Line", 3},
                 {7, "Ballyhoo", 7}, {8, "PingPong", 8}};
    for (const auto &c : cases) {
        // The lookup changes its argument, so it gets a copy and the case keeps the number for the
        // message.
        int number = c.number;
        EXPECT_EQ(PrecalculatedShapes::shapeNameByNumber(number), QString::fromLatin1(c.name)) << c.number;
        EXPECT_EQ(number, c.writtenBack) << c.number;
    }
    EXPECT_EQ(PrecalculatedShapes::wingNumberOf(QStringLiteral("Ballyhoo")), 7);
    // A caption that is not in the list gives 0. That must be tested before it is used as a
    // number, because shapeNameByNumber would turn 0 into Circle.
    EXPECT_EQ(PrecalculatedShapes::wingNumberOf(QStringLiteral("@arc")), 0);
    EXPECT_EQ(PrecalculatedShapes::listNames().size(), PrecalculatedShapes::Count);
}

TEST(PrecalculatedShapesTest, CaptionsPickTheirMakerExactly)
{
    // The maker's name need not match the caption, so the pairs are fixed one by one. None has a
    // real maker too; a null pointer means only that the caption is unknown, and case counts, as
    // "circle" shows.
    EXPECT_EQ(PrecalculatedShapes::makerFor(QStringLiteral("Ballyhoo")), &ShapeCommands::makeSine);
    EXPECT_EQ(PrecalculatedShapes::makerFor(QStringLiteral("Verticle Line")), &ShapeCommands::makeVerticalLine);
    EXPECT_EQ(PrecalculatedShapes::makerFor(QStringLiteral("None")), &ShapeCommands::makeNone);
    for (const char *other : {"circle", "Select Shapes", "@spiral", ""})
        EXPECT_EQ(PrecalculatedShapes::makerFor(QString::fromLatin1(other)), nullptr) << other;
}

TEST(PrecalculatedShapesTest, TheDotStandsInsideTheDisplay)
{
    // The display is mirrored, and a level is worth 10 units across 2650 and 5 across 1325: (255 -
    // 128) * 10 = 1270 and (255 - 64) * 5 = 955. Level 255 therefore stands at the left and top
    // edges.
    const PrecalculatedShapes::Point middle = PrecalculatedShapes::dotPlace(128, 64, 2650, 1325);
    EXPECT_DOUBLE_EQ(middle.left, 1270);
    EXPECT_DOUBLE_EQ(middle.top, 955);
    const PrecalculatedShapes::Point corner = PrecalculatedShapes::dotPlace(255, 255, 2650, 1325);
    EXPECT_DOUBLE_EQ(corner.left, 0);
    EXPECT_DOUBLE_EQ(corner.top, 0);
}

TEST(ShapeTrailerTest, TheRewriteChangesOnlyTheTrailerOfAWholeFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("arc.ASH"));
    MovementShape shape;
    shape.steps = {{10, 20}, {30, 40}};
    shape.dmxPilotOffset = 4;
    shape.dmxPilotShiftStep = 2;
    ASSERT_TRUE(MovementShapeFile::save(path, shape));
    const QByteArray before = MovementShapeFile::readFile(path).value();
    EXPECT_EQ(MovementShapeFile::trailerOffset(before), std::optional<uint8_t>(4));
    ASSERT_TRUE(MovementShapeFile::rewriteTrailer(path, 5, -2));
    const QByteArray after = MovementShapeFile::readFile(path).value();
    ASSERT_EQ(after.size(), before.size());
    // Two steps make 13 bytes, of which the first ten, the count and the levels, must stay as they
    // were.
    EXPECT_EQ(after.left(after.size() - 3), before.left(before.size() - 3));
    // The offset takes one byte and the shift two, low byte first, so -2 is stored as FE FF.
    EXPECT_EQ(after.right(3), QByteArray("\x05\xFE\xFF", 3));

    // Refused: a missing file (none is made), a file that is not 5 + 4N bytes, one shorter than
    // the trailer.
    QString reason;
    EXPECT_FALSE(MovementShapeFile::rewriteTrailer(dir.filePath(QStringLiteral("none.ASH")), 5, 0, &reason));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.ASH"))));
    // The lengths are given because the bytes contain zeros, which would end a plain string early.
    // The first file claims one step, which needs nine bytes, but has four.
    for (const QByteArray &broken : {QByteArray("\x01\x00\x02\x00", 4), QByteArray("\x01", 1)}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(broken);
        // Closing writes the bytes out before the rewrite opens the same path.
        f.close();
        EXPECT_FALSE(MovementShapeFile::rewriteTrailer(path, 5, 0));
        EXPECT_EQ(MovementShapeFile::readFile(path).value(), broken);
    }
    EXPECT_EQ(MovementShapeFile::trailerOffset(QByteArray("\x01", 1)), std::nullopt);
}

TEST(ShapeTrailerTest, AFailedRewriteLeavesTheOldFileWhole)
{
    MovementShape shape;
    shape.steps.assign(60, ShapeStep{1, 2});
    const QByteArray old = MovementShapeFile::toBytes(shape);
    // Although only three bytes change, a failure at any point must leave all 245 old bytes (5 + 4
    // * 60) in place. The lambda passes the calls on so that the helper can make them fail.
    saveTrouble::checkEveryFailure({"MovementShapeFile::rewriteTrailer", QStringLiteral("arc.ASH"), old,
                                    [](const QString &path, QString *reason, const SafeFileWriter::Calls &calls) {
                                        return MovementShapeFile::rewriteTrailer(path, 9, 1, reason, calls);
                                    }});
}

} // namespace
