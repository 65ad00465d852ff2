#pragma once
// What the channel faders of the palette's Faders tab need to know of the show: which fixture
// types the selection holds, the same channel on another fixture, the named range a level falls in,
// and where the next fader goes. Plain functions over the show model and the selection.
#include <QString>
#include <optional>
#include <vector>

class ClsFixture;
class FixtureSelection;
class ShowModel;

namespace FaderChannels {

// Colours of a fader's area (0x00BBGGRR).
constexpr int PressedColour = 0xC0C0C0;
constexpr int EditedColour = 0x0040C0;
constexpr int IdleColour = 0x808080;
int activeColour(bool pressed, bool edited);

// The fixture type at index among the show's types; nullptr for an index outside them or an empty
// slot (which then counts as a type with no channels and no ranges).
const ClsFixture *typeAt(const ShowModel &show, int index);

// One entry per distinct type name among the selected fixtures, in the order of first selection,
// each with its lowest-numbered selected fixture. A fixture without a type is passed over.
struct TypeEntry {
    int profile = 0;
    int fixture = 0;
};
std::vector<TypeEntry> distinctSelectedTypes(const ShowModel &show, const FixtureSelection &selection);

// The fixture's first channel (absolute, at most channelCount) whose function name is name, blanks
// trimmed on both sides; 0 when it has none.
int firstChannelWithFunction(const ShowModel &show, int fixture, const QString &name);

// The name of the first of the type's 50 ranges on its channel channelInType that holds level.
// Nothing when no range holds it; an error text when the channel lies beyond the type's range
// table (a type of more than 36 channels) so the caller can say so once.
struct RangeLookup {
    std::optional<QString> name;
    QString error;
};
RangeLookup rangeHolding(const ShowModel &show, int typeIndex, int channelInType, int level);

// The fifteen colour-mixing channel names, exact and case-sensitive.
bool isColourMixName(const QString &name);

// Fader placement in twips: a fader follows the one before it in its row while the window still
// has 1000 twips beyond it, else it opens a row one fader height plus 250 lower, at Left 100.
constexpr double FirstRowTop = 1000;
constexpr double RowStartLeft = 100;
constexpr double RightMargin = 1000;
constexpr double RowGap = 250;
struct Place {
    double left = 0, top = 0;
};
// n from 1; prev is fader n - 1 (the template for n = 1); rowTop is the row's top, moved when a
// new row opens.
Place placeFader(int n, Place prev, double width, double height, double windowWidth, double &rowTop);

} // namespace FaderChannels

namespace FaderChannels {
// The picture a property name stands for in the images folder (name matched without regard to
// case), or an empty text when there is no such file.
QString propertyPicturePath(const QString &imagesFolder, const QString &name);
} // namespace FaderChannels
