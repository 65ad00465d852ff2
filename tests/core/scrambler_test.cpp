/*
 * Holds profile scrambling to its promises: one call both scrambles and restores, blanks keep
 * their places, and only the exact version name switches it on. Bytes and texts go through twice
 * and are compared with what went in. Fixed expected bytes then catch a changed key, which a round
 * trip alone would let pass.
 */
#include "core/ProfileScrambler.h"

#include "platform/Cp1252.h"

#include <gtest/gtest.h>

using miscGlobalFunctions::scrambleProfileBytes;
using miscGlobalFunctions::scrambleProfileText;

namespace {

const QString v2 = QStringLiteral("Version2");

// Every byte value, blanks sprinkled in, repeated to the wanted length.
QByteArray sample(int length)
{
    QByteArray bytes;
    // 37 is odd, so i * 37 + 11 runs through all 256 byte values before repeating; a value lost to
    // a blank at one place returns 256 places on, where i % 7 differs.
    for (int i = 0; i < length; ++i)
        bytes.append(i % 7 == 3 ? ' ' : char((i * 37 + 11) & 0xFF));
    return bytes;
}

} // namespace

TEST(ProfileScrambler, TwiceGivesBackEveryInputAndBlanksStay)
{
    // 127, 128 and 129 lie around the point where the key starts over.
    for (int length : {0, 1, 2, 127, 128, 129, 256, 300, 1000}) {
        SCOPED_TRACE(length);
        const QByteArray clear = sample(length);
        const QByteArray scrambled = scrambleProfileBytes(clear, v2);
        ASSERT_EQ(clear.size(), scrambled.size());
        if (length > 8) {
            EXPECT_NE(clear, scrambled);
        }
        // A byte that scrambled into a blank would be left alone by the second pass and lost, so
        // blanks may stand only where they stood before.
        for (int i = 0; i < length; ++i)
            EXPECT_EQ(clear[i] == ' ', scrambled[i] == ' ') << "at " << i;
        EXPECT_EQ(clear, scrambleProfileBytes(scrambled, v2));
    }
}

TEST(ProfileScrambler, TextsRoundTripThroughTheCodePage)
{
    const QString texts[] = {QString(), QStringLiteral("    "), QStringLiteral("red"),
                             QStringLiteral("Open  gobo \u00e9t\u00e9 \u20ac5 \u00ff"),
                             QString(300, QChar(0x00e4)),
                             Cp1252::toUnicode(sample(256))};
    for (const QString &text : texts) {
        const QString scrambled = scrambleProfileText(text, v2);
        EXPECT_EQ(text.size(), scrambled.size());
        EXPECT_EQ(text, scrambleProfileText(scrambled, v2));
    }
    EXPECT_EQ(QStringLiteral("    "), scrambleProfileText(QStringLiteral("    "), v2));
}

TEST(ProfileScrambler, OtherVersionsLeaveTheTextAlone)
{
    const QString name = QStringLiteral("gobo rotation");
    for (const QString &version : {QString(), QStringLiteral("Version1"), QStringLiteral("version2"),
                                   QStringLiteral(" Version2")})
        EXPECT_EQ(name, scrambleProfileText(name, version));
    EXPECT_NE(name, scrambleProfileText(name, v2));
}

// Profiles written by earlier runs must stay readable: the key and its step may never change.
TEST(ProfileScrambler, KeyAndStepAreThoseEveryStoredProfileWasWrittenWith)
{
    EXPECT_EQ(scrambleProfileBytes("dimmer", v2).toHex(), "4b2224133b0c");
    // Characters 129 and 130 meet the first two key entries a second time, each moved on by the step.
    EXPECT_EQ(scrambleProfileBytes(QByteArray(130, 'a'), v2).mid(128).toHex(), "19f5");
}
