// The arrows beside a number box: a press steps the number the box shows, rounded, and keeps it to
// the range (an angle runs round); at an end without wrap nothing changes and nothing is told.
#include "matrix/ui/MatrixUpDown.h"
#include <QLineEdit>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(MatrixUpDown, ThePressStepsTheBoxesNumberWithinItsRange)
{
    struct Case {
        const char *typed;
        bool wrap;
        int direction;
        const char *shown;
        bool told;
    };
    const Case cases[] = {
        {"89", true, 1, "90", true},     {"359", true, 1, "0", true},  {"0", true, -1, "359", true},
        {"-45", true, 1, "316", true},   {"725", true, -1, "4", true}, {"0.4", false, 1, "1", true},
        {"2.5 px", false, 1, "3", true}, {"abc", false, 1, "1", true}, {"0", false, -1, "0", false},
        {"359", false, 1, "359", false}, {"900", false, -1, "358", true},
    };
    for (const Case &k : cases) {
        QWidget parent;
        QLineEdit box(QString::fromLatin1(k.typed), &parent);
        MatrixUpDown arrows(QStringLiteral("upDown"), &box, 0, 359, k.wrap, &parent);
        QSignalSpy told(&arrows, &MatrixUpDown::valueChanged);
        arrows.step(k.direction);
        EXPECT_EQ(box.text(), QString::fromLatin1(k.shown)) << k.typed;
        EXPECT_EQ(told.count(), k.told ? 1 : 0) << k.typed;
    }
}
