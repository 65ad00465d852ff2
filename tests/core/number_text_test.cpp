// The console's one reading of numbers in texts and its range-checked whole numbers. The rows hold
// what the earlier readers of sequence texts, profile boxes, colour-mixer values, the sequence
// file's playback field and the interfaces' user areas answered; where two of them differed (the
// colour reader stopped at an exponent, the playback field took "1.2.3" for no number) the rule
// of the sequence and profile readers holds.
#include "core/NumberText.h"
#include <QString>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace
{

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

TEST(NumberText, LeadingNumber)
{
    struct Row {
        QString text;
        double expected;
    };
    const Row rows[] = {
        // blanks and texts without a number
        {QString(), 0}, {QStringLiteral("   "), 0}, {QStringLiteral("abc"), 0}, {QStringLiteral("  12"), 12},
        {QStringLiteral("\t12"), 12}, {QStringLiteral("1 2"), 1}, {QStringLiteral("x12"), 0},
        // signs
        {QStringLiteral("+7"), 7}, {QStringLiteral("-2.5"), -2.5}, {QStringLiteral("-"), 0}, {QStringLiteral("+-1"), 0},
        {QStringLiteral(" - 1"), 0},
        // decimals: a point, never a comma; one point only
        {QStringLiteral("2.5 s"), 2.5}, {QStringLiteral("2,5"), 2}, {QStringLiteral(".5"), 0.5},
        {QStringLiteral("5."), 5}, {QStringLiteral("."), 0}, {QStringLiteral("-.25"), -0.25},
        {QStringLiteral("1.2.3"), 1.2},
        // exponents, and an "e" that starts no exponent
        {QStringLiteral("1e3"), 1000}, {QStringLiteral("1E-2"), 0.01}, {QStringLiteral("2e+2x"), 200},
        {QStringLiteral("1e"), 1}, {QStringLiteral("1e+"), 1}, {QStringLiteral("3 e2"), 3},
        // no hexadecimal forms, no words for numbers, ASCII digits only
        {QStringLiteral("&H10"), 0}, {QStringLiteral("&h1F"), 0}, {QStringLiteral("0x10"), 0},
        {QStringLiteral("inf"), 0}, {QStringLiteral("nan"), 0}, {QString(QChar(0x0663)), 0},
        // overflow is no number
        {QStringLiteral("1e999"), 0}, {QStringLiteral("-1e999"), 0}, {QString(400, QLatin1Char('9')), 0},
        // what the stores hold: colour numbers, zero-padded fields
        {QStringLiteral("65280"), 65280}, {QStringLiteral(" 255abc"), 255},
        {QStringLiteral("3") + QString(29, QChar(0)), 3}, {QString(30, QChar(0)), 0},
    };
    for (const Row &row : rows)
        EXPECT_EQ(NumberText::leadingNumber(row.text), row.expected) << row.text.toStdString();
}

TEST(NumberText, WholeNumber)
{
    struct Row {
        QString text;
        std::optional<double> expected;
    };
    const Row rows[] = {
        {QString(), std::nullopt}, {QStringLiteral("  "), std::nullopt}, {QStringLiteral(" 12 "), 12.0},
        {QStringLiteral("\t3\r\n"), 3.0}, {QStringLiteral("-0.5"), -0.5}, {QStringLiteral("+4"), 4.0},
        {QStringLiteral("1e3"), 1000.0}, {QStringLiteral("5."), 5.0}, {QStringLiteral(".5"), 0.5},
        {QStringLiteral("12abc"), std::nullopt}, {QStringLiteral("1 2"), std::nullopt},
        {QStringLiteral("2,5"), std::nullopt}, {QStringLiteral("1,000"), std::nullopt},
        {QStringLiteral("1e"), std::nullopt}, {QStringLiteral("."), std::nullopt},
        {QStringLiteral("&H10"), std::nullopt}, {QStringLiteral("nan"), std::nullopt},
        {QStringLiteral("inf"), std::nullopt}, {QStringLiteral("1e999"), std::nullopt},
    };
    for (const Row &row : rows)
        EXPECT_EQ(NumberText::wholeNumber(row.text), row.expected) << row.text.toStdString();
}

TEST(NumberText, RoundedWholeNumbersAreRangeChecked)
{
    EXPECT_EQ(roundToInt<int16_t>(2.5), std::optional<int16_t>(2));
    EXPECT_EQ(roundToInt<int16_t>(3.5), std::optional<int16_t>(4));
    EXPECT_EQ(roundToInt<int16_t>(32767.4), std::optional<int16_t>(32767));
    EXPECT_EQ(roundToInt<int16_t>(32767.5), std::nullopt); // rounds to 32768
    EXPECT_EQ(roundToInt<int16_t>(-32768.5), std::optional<int16_t>(-32768));
    EXPECT_EQ(roundToInt<int16_t>(-32769), std::nullopt);
    EXPECT_EQ(roundToInt<uint8_t>(255.4), std::optional<uint8_t>(255));
    EXPECT_EQ(roundToInt<uint8_t>(-0.5), std::optional<uint8_t>(0));
    EXPECT_EQ(roundToInt<uint8_t>(-0.6), std::nullopt);
    EXPECT_EQ(roundToInt<int32_t>(1e20), std::nullopt);
    EXPECT_EQ(roundToInt<int32_t>(NaN), std::nullopt);
    EXPECT_EQ(roundToInt<int32_t>(-Inf), std::nullopt);

    EXPECT_EQ(roundToIntClamped<int16_t>(1e9), 32767);
    EXPECT_EQ(roundToIntClamped<int16_t>(-1e9), -32768);
    EXPECT_EQ(roundToIntClamped<int16_t>(-2.5), -2);
    EXPECT_EQ(roundToIntClamped<int16_t>(NaN), 0);
    EXPECT_EQ(roundToIntClamped<int32_t>(Inf), std::numeric_limits<int32_t>::max());

    EXPECT_EQ(truncateToInt<int32_t>(-2.7), std::optional<int32_t>(-2));
    EXPECT_EQ(truncateToInt<int32_t>(2147483647.9), std::optional<int32_t>(2147483647));
    EXPECT_EQ(truncateToInt<int32_t>(3e9), std::nullopt);
    EXPECT_EQ(truncateToInt<int32_t>(NaN), std::nullopt);

    EXPECT_EQ(NumberText::wholeNumberRounded<int16_t>(QStringLiteral(" 2.5 ")), std::optional<int16_t>(2));
    EXPECT_EQ(NumberText::wholeNumberRounded<int16_t>(QStringLiteral("40000")), std::nullopt);
    EXPECT_EQ(NumberText::wholeNumberRounded<int16_t>(QStringLiteral("7 s")), std::nullopt);

    EXPECT_TRUE(fitsInt<int16_t>(32767));
    EXPECT_FALSE(fitsInt<int16_t>(32768));
    EXPECT_TRUE(fitsInt<int16_t>(-32768));
    EXPECT_FALSE(fitsInt<int16_t>(-32769));
}

TEST(NumberText, TheThreeRoundings)
{
    EXPECT_EQ(roundHalfEven(2.5), 2);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(floorWhole(-2.5), -3);
    EXPECT_EQ(truncateWhole(-2.5), -2);
    EXPECT_EQ(floorWhole(2.7), 2);
    EXPECT_EQ(truncateWhole(2.7), 2);
}

} // namespace
