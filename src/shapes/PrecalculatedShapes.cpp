/*
 * Ties each ready-made shape's caption to its wing number and to the ShapeCommands method that
 * makes it. listNames and WingNumbers are parallel: one position means the same shape in both, so
 * a shape added, removed or moved in one must be changed alike in the other. makerFor looks up by
 * caption and does not depend on that order.
 */
#include "shapes/PrecalculatedShapes.h"
#include "shapes/ShapeCommands.h"
#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace PrecalculatedShapes {

namespace {
// Wing numbers in list order: "Ballyhoo" came last to the wing and took number 7.
constexpr std::array<int, Count> WingNumbers = {1, 2, 7, 3, 4, 5, 6, 8, 9, 10};
} // namespace

const QStringList &listNames()
{
    static const QStringList names = {
        QStringLiteral("Circle"),          QStringLiteral("Figure Eight"), QStringLiteral("Ballyhoo"),
        QStringLiteral("Verticle Line"),   QStringLiteral("Horizontal Line"), QStringLiteral("Atomic"),
        QStringLiteral("Wiggle"),          QStringLiteral("PingPong"),     QStringLiteral("Diagonal"),
        QStringLiteral("Random")};
    return names;
}

QString shapeNameByNumber(int &number)
{
    // The clamp also guarantees that the search succeeds, because WingNumbers holds 1 to 10 once
    // each. Number 7 is found at position 2 and gives "Ballyhoo"; 42 is written back as 10 and
    // gives "Random".
    number = std::clamp(number, 1, Count);
    const auto at = std::find(WingNumbers.begin(), WingNumbers.end(), number);
    return listNames().at(qsizetype(at - WingNumbers.begin()));
}

int wingNumberOf(const QString &name)
{
    const qsizetype at = listNames().indexOf(name);
    // A missing name has index -1, which must be caught before it is used as an array position.
    return at < 0 ? 0 : WingNumbers[size_t(at)];
}

Maker makerFor(const QString &caption)
{
    static const std::array<std::pair<QString, Maker>, 11> makers = {{
        {QStringLiteral("Circle"), &ShapeCommands::makeCircle},
        {QStringLiteral("Figure Eight"), &ShapeCommands::makefigureEight},
        {QStringLiteral("Verticle Line"), &ShapeCommands::makeVerticalLine},
        {QStringLiteral("Horizontal Line"), &ShapeCommands::makeHorizontalLine},
        {QStringLiteral("Atomic"), &ShapeCommands::makeAtomic},
        {QStringLiteral("Wiggle"), &ShapeCommands::makeWiggle},
        {QStringLiteral("Ballyhoo"), &ShapeCommands::makeSine},
        {QStringLiteral("PingPong"), &ShapeCommands::makePingPong},
        {QStringLiteral("Diagonal"), &ShapeCommands::makeDiagonal},
        {QStringLiteral("Random"), &ShapeCommands::makeRandom},
        {QStringLiteral("None"), &ShapeCommands::makeNone},
    }};
    for (const auto &[name, maker] : makers)
        if (name == caption)
            return maker;
    return nullptr;
}

Point dotPlace(int pan, int tilt, double width, double height)
{
    // Both axes run backwards: on a display 530 wide, pan 255 gives left 0 and pan 0 gives 2 * 255
    // = 510.
    return {width / 265 * std::abs(pan - 255), height / 265 * std::abs(tilt - 255)};
}

} // namespace PrecalculatedShapes
