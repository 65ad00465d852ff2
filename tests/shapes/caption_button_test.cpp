// How a shape control's button draws its caption in the room it has: whole at its own font when it
// fits, smaller or broken at a space when it does not, cut only below the smallest font.
#include "shapes/ui/CaptionButton.h"
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

QFont baseFont()
{
    QFont font;
    font.setPointSizeF(9);
    return font;
}

QSize oneLine(const QString &text, double points)
{
    QFont font = baseFont();
    font.setPointSizeF(points);
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}

TEST(CaptionButton, ACaptionThatFitsKeepsItsFont)
{
    const CaptionFit f = CaptionFit::fit(QStringLiteral("Circle"), baseFont(), oneLine(QStringLiteral("Circle"), 9));
    EXPECT_EQ(f.lines, QStringList{QStringLiteral("Circle")});
    EXPECT_EQ(f.font.pointSizeF(), 9);
}

TEST(CaptionButton, ANarrowRoomShrinksTheFontOrBreaksAtASpace)
{
    const QString name = QStringLiteral("Horizontal Line");
    // Room for the name on one line at 7 pt only.
    CaptionFit f = CaptionFit::fit(name, baseFont(), oneLine(name, 7));
    EXPECT_EQ(f.lines, QStringList{name});
    EXPECT_LE(f.font.pointSizeF(), 7);
    EXPECT_GE(f.font.pointSizeF(), 6.5);
    // As wide as "Horizontal" at 9 pt and two lines tall: broken, at full size.
    const QSize word = oneLine(QStringLiteral("Horizontal"), 9);
    f = CaptionFit::fit(name, baseFont(), QSize(word.width(), 2 * word.height()));
    EXPECT_EQ(f.lines, (QStringList{QStringLiteral("Horizontal"), QStringLiteral("Line")}));
    EXPECT_EQ(f.font.pointSizeF(), 9);
}

TEST(CaptionButton, BelowTheSmallestFontTheLineIsCutVisibly)
{
    const QString name = QStringLiteral("Horizontal Line");
    const QSize room(oneLine(name, 6.5).width() / 2, oneLine(name, 9).height());
    const CaptionFit f = CaptionFit::fit(name, baseFont(), room);
    ASSERT_EQ(f.lines.size(), 1);
    EXPECT_NE(f.lines[0], name);
    EXPECT_TRUE(f.lines[0].endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetrics(f.font).horizontalAdvance(f.lines[0]), room.width());
}

} // namespace
