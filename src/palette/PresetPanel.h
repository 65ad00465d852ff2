#pragma once
// The decisions of the palette's preset panel, as plain functions on twips, texts and numbers: which
// presets fit the selected fixtures, how a preset's button looks, where the buttons flow, what the
// level slider's label reads. The window only carries them out.
#include "palette/PaletteLayout.h"
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class FixtureSelection;
class ShowModel;

namespace PresetPanel
{
// The flow of buttons, in twips: 150 between buttons, rows 1050 apart starting at Left 200, and a
// new row when a Left would pass the window's width less 1050.
constexpr double ButtonGap = 150;
constexpr double RowStep = 1050;
constexpr double RowLeft = 200;
constexpr double RightMargin = 1050;
// How far out the frame stands from its label: 25 in the flow, 30 at a stored position.
constexpr double FlowFrameOffset = 25;
constexpr double StoredFrameOffset = 30;

// The fixtures a preset's header lists, marked 1 in a table of fixtureCount + 1 entries (0 unused).
// Fields are read in order up to the first that is no fixture of the show (0, negative, beyond
// fixtureCount), and no more fields than half the list's length.
std::vector<uint8_t> fixturesInList(const QString &list, int fixtureCount);

// The preset's name is a plain decimal colour number (red in the low byte) that is not black:
// "16711680" is, "0", "0255", "16777216" and "Red" are not.
bool isColourNumberName(const QString &presetName);

// Whether a preset fits the selection: it lists at least one selected fixture and misses none.
// A selected colour-mixing fixture takes any preset named by a colour number, whatever its list.
// The fixtures are weighed from the highest number down, so the lowest-numbered one has the last
// word. selected and colourMixer are indexed by fixture number (missing entries read as 0).
bool presetFits(const QString &presetName, const QString &fixtureList, int fixtureCount,
                const std::vector<uint8_t> &selected, const std::vector<uint8_t> &colourMixer);

// The look a preset's visual text gives its button.
enum class Look {
    Unchanged, // empty, or a colour that is no number the button can show
    Swatch,    // fourth character from the end (the first of a shorter text) a digit: a colour
    Picture,   // ends in ".bmp": a picture of the images folder
    Icon,      // ends in ".ico": the same, the label painted white on white first
    Text       // anything else: white text on black
};
struct VisualLook {
    Look look = Look::Unchanged;
    int32_t colour = 0; // of a swatch, red in the low byte
};
VisualLook visualLook(const QString &code);

// Where the next button of the flow goes: right of the one placed last (`last`, the create-new
// button's label when none was placed), on a new row when it would pass the right margin; the first
// preset of the Color tab starts the row under the create-new button.
struct Place {
    double left = 0, top = 0;
};
Place flowPlace(const PaletteLayout::Rect &last, bool firstOnColorTab, double windowWidth);

// A stored place read from presetPageSetting.ini: "x" holds the Top and "y" the Left. Only a place
// with both non-zero counts; then each coordinate above 0 replaces the flow's.
struct StoredPlace {
    bool found = false;
    double top = 0, left = 0;
};
StoredPlace storedPlace(double x, double y);

// The level slider's label: (value - min) / (max - min) as a whole percentage, halves to even,
// followed by "%". A range of one value reads "100%" rather than dividing by nothing.
QString levelPercentage(int value, int min, int max);

// The grid snap of a moved button: the nearest multiple of the grid cell (gridInches x 1440 twips)
// by the console's rule (a remainder of half a cell goes up).
double snapToGrid(double value, double gridInches);

// The caption of an attribute wheel: one line up to nine characters, else its first two words on
// two lines (further words are not printed).
QStringList wrappedCaptionLines(const QString &caption);
// White on a wheel that serves nothing (empty Tag), dark grey on one that does.
int wrappedCaptionColour(const QString &wheelTag);

// The live level of the first channel named channelName (blanks and case aside) of the first
// selected fixture, in fixture order, channels in profile order; nothing when none has one.
std::optional<int> liveLevelOfChannel(const ShowModel &show, const FixtureSelection &selection,
                                      const QString &channelName);

// The highest-numbered selected fixture, 0 when none is.
int lastSelectedFixture(const ShowModel &show, const FixtureSelection &selection);
} // namespace PresetPanel
