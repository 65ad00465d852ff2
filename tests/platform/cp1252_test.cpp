/*
 * Checks the conversion between Windows-1252 bytes and Unicode text in both directions, and the
 * padding or cutting of text to a fixed width.
 */
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = Cp1252::toUnicode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(Cp1252::fromUnicode(text), all);
    EXPECT_EQ(text.at(0x80), QChar(0x20AC));
    // Windows-1252 gives 0x8D no character, so it keeps its own number; otherwise the round trip
    // would lose it.
    EXPECT_EQ(text.at(0x8D), QChar(0x008D));
    EXPECT_EQ(text.at(0x9F), QChar(0x0178));
    EXPECT_EQ(text.at(0xE9), QChar(0x00E9));
}

TEST(Cp1252, UnknownCharactersAndFixedFields)
{
    // U+0080 has no byte, since 0x80 is the euro sign; the emoji's surrogate pair gives one
    // question mark, not two.
    EXPECT_EQ(Cp1252::fromUnicode(QStringLiteral(u"a\u0080b\u4e2dc\U0001F600")), QByteArray("a?b?c?"));
    EXPECT_EQ(Cp1252::fromUnicode(QStringLiteral(u"\u2122\u0152")), QByteArray("\x99\x8c"));
    EXPECT_EQ(Cp1252::fixedField(QStringLiteral("Spot"), 8), QByteArray("Spot    "));
    EXPECT_EQ(Cp1252::fixedField(QStringLiteral("Moving head"), 6, '\0'), QByteArray("Moving"));
    EXPECT_EQ(Cp1252::fixedField(QStringLiteral("ab"), 4, '\0'), QByteArray("ab\0\0", 4));
    EXPECT_EQ(Cp1252::toUnicode("abc", -1), QStringLiteral("abc"));
}
