// The matrix editor's title casing and its text-to-number and check-box converters.
#include "matrix/MatrixValueText.h"
#include <QLocale>
#include <gtest/gtest.h>

using namespace MatrixValueText;

TEST(MatrixValueText, TitleCasing)
{
    // Each word takes one of three forms: a listed numeral goes to capitals ("xii" to "XII"), a
    // short word to small letters, and the others get one capital with the rest lowered ("HOLA" to
    // "Hola").
    const struct {
        const char *text, *title;
    } cases[] = {
        {"capitulo xii", "Capitulo XII"},
        {"  el señor de los anillos  ", "el Señor de los Anillos"},
        {"luis xiv", "Luis Xiv"},           // XIV is not in the list
        {"sopa  de   ajo", "Sopa de ajo"},  // "ajo" ends "bajo"; blanks collapse
        {"", ""},
        {"   ", ""},
        {"HOLA", "Hola"},
        {"a la mar", "a la Mar"},           // a leading short word stays small
        {"v", "V"},
    };
    // The texts are read as UTF-8 because the "ñ" of "señor" takes two bytes.
    for (const auto &c : cases)
        EXPECT_EQ(Titulo(QString::fromUtf8(c.text)), QString::fromUtf8(c.title)) << c.text;
}

TEST(MatrixValueText, WordTestsMatchTheEndsOfTheirEntries)
{
    // An empty or blank word needs its own refusal, since an empty text is the end of every entry.
    const struct {
        const char *word;
        bool roman, shortWord;
    } cases[] = {
        {"v", true, false},   {"L", false, true}, /* the end of "del" */ {"xii", true, false}, {"XIV", false, false}, {" ix ", true, false},
        {"Por", false, true}, {"e", false, true},  {"ajo", false, true}, {"", false, false},     {"  ", false, false},
        {"i", true, false}, // the end of "II"
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsRomanic(QString::fromLatin1(c.word)), c.roman) << c.word;
        EXPECT_EQ(IsPreposition(QString::fromLatin1(c.word), false), c.shortWord) << c.word;
    }
}

TEST(MatrixValueText, ValuesOfBoxesWhereACommaGroupsThousands)
{
    // The default locale belongs to the whole process, so it is kept here and put back after the
    // loop; otherwise later tests would inherit the US separators.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        const char *text;
        double number;
    } cases[] = {{"2,400", 2400}, {"1,250", 1250}, {"7.5", 7.5}, {"12.5", 12.5}, {"x", 0}, {"abc", 0},
                 {"", 0},         {"-3", -3},      {" 42 ", 42}, {"0", 0}};
    // EXPECT rather than ASSERT matters here: a failed ASSERT would return before the locale is
    // restored.
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(value(QString::fromLatin1(c.text)), c.number) << c.text;
    QLocale::setDefault(before);
}

TEST(MatrixValueText, CheckBoxes)
{
    EXPECT_EQ(Bool2Chk(true), 1);
    EXPECT_EQ(Bool2Chk(false), 0);
    // Only state 1 counts as checked; 0, 2 and an absent state all give false.
    EXPECT_TRUE(Chk2Bool(1));
    EXPECT_FALSE(Chk2Bool(0));
    EXPECT_FALSE(Chk2Bool(2)); // grey
    EXPECT_FALSE(Chk2Bool(std::nullopt)); // no box
}
