#pragma once
// The colour chase builder: a list of colours becomes, step by step, the levels of the colour
// channels of the selected colour-mixing fixtures in the current playback. Each fixture keeps its
// other channels (FillInData), the fixtures the playback already drives keep their look, every step
// takes the main desk's times, the colour functions are shifted across the fixtures in groups, the
// playback gets exactly the chase's steps and GO.
//
// Who takes part: a selected fixture whose type has a white, white1 or amber channel, or whose patch
// says its colour comes from mixing. A type with red, green, blue, white or amber is written as RGB
// (and its red1 .. blue3 cells one, two and three steps ahead when it has them); a type with only
// cyan, magenta and yellow as CMY (255 minus each colour).
//
// The six level tables hold at least every colour and the three cells' look-ahead: length
// max(2n, colours + 3), the colours repeated to the end, read round the end. So a long colour list
// or a short chase still writes every step. The build runs in one pass on the user-interface thread;
// its cost is selected fixtures x steps x colour channels.
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class Console;
class FixtureSelection;
class PlaybackCommandRouter;
class Prompter;
class ShapeGeneratorModel;
class ShowModel;
class StepFillIn;
class StepShift;
class clsPalettePreset;

class ColourChaseBuilder : public QObject
{
    Q_OBJECT
public:
    // Index 1 .. length; element 0 unused.
    struct LevelTables {
        std::vector<int16_t> chaseRed, chaseGreen, chaseBlue, chaseWhite, chaseWhite1, chaseAmber;
        int length() const { return int(chaseRed.size()) - 1; }
        // Position i read round the end of the tables (i from 1).
        int at(const std::vector<int16_t> &table, int i) const
        {
            return table[size_t((i - 1) % length() + 1)];
        }
    };
    // What a build wrote: each flag set when at least one fixture of that kind received its steps.
    struct Written {
        bool rgb = false, multi = false, cmy = false;
        bool any() const { return rgb || multi || cmy; }
    };

    ColourChaseBuilder(Console &console, ShapeGeneratorModel &generator, StepShift &shift,
                       QObject *parent = nullptr);
    ~ColourChaseBuilder() override;

    // The tables for a build of `steps` steps (none for fewer than 1 step).
    static LevelTables levelTables(const std::vector<int32_t> &colours, int steps);
    // The last build's tables.
    const LevelTables &tables() const { return m_tables; }

    // Builds the chase and presses GO on `playback`. The shift reads its amounts from the two value
    // texts; one that is no number shifts nothing and says so. Nothing is built for fewer than 1 step.
    // When no selected fixture takes a colour chase the operator is told (NoColourFixture) and the
    // playback is neither resized nor started.
    static constexpr const char *NoColourFixture =
        "Create Chase: none of the selected fixtures mixes colours; select the colour fixtures first";
    Written createRGBChase(int playback, const std::vector<int32_t> &colours, int steps,
                           const QString &phaseText, const QString &fixtureOffsetText);
    // Shifts one colour function over steps 1 .. steps of the current playback across the selected
    // fixtures: groups of the fixture offset share a shift, each group p steps further.
    void rgbShiftShape(const QString &channelName, int steps, const QString &phaseText,
                       const QString &fixtureOffsetText);

private:
    enum class Kind { None, Rgb, Cmy };
    Kind kindOf(int fixture) const;
    void write(const char *name, int fixture, int step, int level);
    void writeRgbStep(int fixture, int step, bool multi);
    void writeCmyStep(int fixture, int step);

    ShowModel &m_show;
    PlaybackCommandRouter &m_commands;
    FixtureSelection &m_selection;
    Prompter &m_prompter;
    ShapeGeneratorModel &m_generator;
    StepShift &m_shift;
    std::unique_ptr<StepFillIn> m_fill;
    std::unique_ptr<clsPalettePreset> m_presets;
    LevelTables m_tables;
};
