#pragma once
// The ready-made movement shapes the palette's shape drop-down offers: their names in list order,
// the numbers the control wing gives them, the maker each caption runs, and where a fixture's dot
// stands on the palette's small shape display.
//
// The palette's ten ready-made shapes: list order, wing numbers (`shapeNameByNumber`, held to
// 1–10), the maker of a caption, the dot on the shape display (÷ 265).
#include <QString>
#include <QStringList>

class ShapeCommands;

namespace PrecalculatedShapes {

constexpr int Count = 10;
// The drop-down's design caption, before any shape was picked.
inline const QString NoShapeCaption = QStringLiteral("Select Shapes");
// A caption naming a shape file: the prefix, then the file's base name.
constexpr QChar FilePrefix = QLatin1Char('@');

// "Circle", "Figure Eight", "Ballyhoo", ... in the drop-down's order.
const QStringList &listNames();
// The name of wing number `number`, the number first held to 1 .. 10 (and written back).
QString shapeNameByNumber(int &number);
// The wing number of a listed name; 0 for any other caption.
int wingNumberOf(const QString &name);

using Maker = void (ShapeCommands::*)();
// The maker a caption runs (exact, case-sensitive; "Ballyhoo" is the sine maker, "None" is known
// though not listed); nullptr for any other caption.
Maker makerFor(const QString &caption);

// The dot of a fixture at (pan, tilt) on a display of width x height: pan 255 at the left, tilt 255
// at the top, the divisor 265 keeping the dot inside.
struct Point {
    double left = 0, top = 0;
};
Point dotPlace(int pan, int tilt, double width, double height);

} // namespace PrecalculatedShapes
