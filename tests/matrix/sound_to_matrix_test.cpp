// The sound-to-matrix effect on a matrix "Bar" 6 columns wide and 4 rows high, fed synthetic
// spectra: the column levels, the eight display modes, the palette change, the pixels left out, and
// the stop that clears the unowned channels.
#include "MatrixEditorRig.h"
#include "automation/BeatDetector.h"
#include "automation/BeatOutputs.h"
#include "matrix/clsSoundToMatrix.h"
#include <limits>

namespace
{
class NoBeats : public BeatOutputs
{
public:
    void setFadeTime(int) override {}
    void beat() override {}
};

constexpr int Width = 6, Height = 4;
constexpr int Red = 0x0000FF, Blue = 0xFF0000;

class SoundToMatrix : public MatrixEditorRig
{
protected:
    NoBeats outputs;
    BeatDetector detector{console.clock(), outputs};
    AudioSpectrum spectrum{};
    std::unique_ptr<clsSoundToMatrix> effect;

    void SetUp() override
    {
        MatrixEditorRig::SetUp();
        console.clock().useManualTime(QDateTime(QDate(2026, 5, 6), QTime(21, 0)));
        // Fixture (row - 1) * 6 + column, one row after the other from the top.
        for (int n = 0; n < Width * Height; ++n)
            addFixture(QStringLiteral("Bar"), n % Width + 1, n / Width + 1);
        // 50 below the maximum: d = 1, the levels neither grow nor decay on a silent spectrum.
        detector.sensitivity = BeatDetector::sensitivityMax - 50;
        effect = std::make_unique<clsSoundToMatrix>(show, detector, console.clock());
    }

    void start(int mode, int front = Red, int back = Blue)
    {
        effect->setMyMatixName(QStringLiteral("Bar"));
        effect->setMode(mode);
        effect->setFrontColor(front);
        effect->setBackColor(back);
        effect->setIsActive(true);
    }
    void setLevels(std::initializer_list<int32_t> levels)
    {
        std::copy(levels.begin(), levels.end(), effect->columnLevels().begin());
    }
    void silence() { effect->recieveAudioData(AudioSpectrumView(spectrum)); }
    int fixture(int column, int row) const { return (row - 1) * Width + column; }
    // The fixture's red, green and blue levels as "r,g,b".
    std::string rgb(int f) const
    {
        const size_t s = size_t(startOf(f));
        return std::to_string(show.channelValues[s]) + "," + std::to_string(show.channelValues[s + 1]) + "," +
               std::to_string(show.channelValues[s + 2]);
    }
    // Which rows of a column are lit in the front colour red, from the top ("-" for the back colour).
    std::string column(int c) const
    {
        std::string rows;
        for (int r = 1; r <= Height; ++r)
            rows += rgb(fixture(c, r)) == "255,0,0" ? 'X' : rgb(fixture(c, r)) == "0,0,255" ? '-' : '?';
        return rows;
    }
};
} // namespace

TEST_F(SoundToMatrix, TheBandStepAndTheDivisorFollowTheWidthAndTheSlider)
{
    EXPECT_EQ(clsSoundToMatrix::bandStep(Width), 42); // 42.5 rounds to the even 42
    struct Case {
        int belowMaximum, divisor;
    };
    for (const Case c : {Case{80, 2}, Case{132, 3}, Case{26, 0}, Case{0, 0}, Case{27, 1}, Case{999, 19}})
        EXPECT_EQ(clsSoundToMatrix::sensitivityDivisor(1000 - c.belowMaximum, 1000), c.divisor) << c.belowMaximum;
}

TEST_F(SoundToMatrix, ASpectrumRaisesTheLowColumnFromTheLowBinsAndTheOthersFromTheirBands)
{
    start(clsSoundToMatrix::NormalEQ);
    spectrum[2] = 1900 * 16;      // the low column (one of six) takes bins 2, 4 .. 20 / 1900
    spectrum[2 * 15] = 40 * 9;    // column 2: bins 15 and 57
    spectrum[2 * 57] = 40 * 16;   // ... and column 3, whose band starts at 57
    spectrum[2 * 225] = -40 * 25; // column 6: 183 and 225, the value taken without its sign
    silence();
    const auto levels = effect->columnLevels();
    EXPECT_EQ(std::vector<int32_t>(levels.begin(), levels.end()), (std::vector<int32_t>{4, 7, 4, 0, 0, 5}));
    // A divisor of 2 halves what the next spectrum leaves (halves rounded to even).
    detector.sensitivity = 1000 - 80;
    spectrum.fill(0);
    silence();
    EXPECT_EQ(std::vector<int32_t>(levels.begin(), levels.end()), (std::vector<int32_t>{2, 4, 2, 0, 0, 2}));
}

// A slider within 26 steps of its maximum divides by nothing: the levels only add up, and stay
// whole 32-bit numbers however loud the sound.
TEST_F(SoundToMatrix, NearTheSlidersMaximumTheLevelsAccumulateWithinRange)
{
    detector.sensitivity = BeatDetector::sensitivityMax - 10;
    start(clsSoundToMatrix::NormalEQ);
    spectrum[2 * 15] = 40 * 4;
    silence();
    silence();
    EXPECT_EQ(effect->columnLevels()[1], 4);
    spectrum.fill(std::numeric_limits<float>::max());
    for (int i = 0; i < 3; ++i)
        silence();
    for (int32_t level : effect->columnLevels())
        EXPECT_EQ(level, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(column(2), "XXXX");
}

TEST_F(SoundToMatrix, TheEqualisersLightLevelMinusOneRows)
{
    start(clsSoundToMatrix::NormalEQ);
    setLevels({3, 0, 1, 2, 5, 4});
    silence();
    EXPECT_EQ(column(1), "--XX"); // level 3: the two lowest rows
    EXPECT_EQ(column(2), "----");
    EXPECT_EQ(column(3), "----");
    EXPECT_EQ(column(4), "---X");
    EXPECT_EQ(column(5), "XXXX");
    EXPECT_EQ(column(6), "-XXX");

    effect->setMode(clsSoundToMatrix::UpsideDownEQ);
    setLevels({3, 0, 1, 2, 5, 4});
    silence();
    EXPECT_EQ(column(1), "XX--"); // hanging from the top row
    EXPECT_EQ(column(6), "XXX-");

    // Green in the lowest third, yellow up to two thirds, red above.
    effect->setMode(clsSoundToMatrix::MultiColorEQ);
    setLevels({5, 0, 0, 0, 0, 0});
    silence();
    EXPECT_EQ(rgb(fixture(1, 4)), "0,255,0");   // height 1 of 4: up to 1.32
    EXPECT_EQ(rgb(fixture(1, 3)), "255,255,0"); // height 2: up to 2.64
    EXPECT_EQ(rgb(fixture(1, 2)), "255,0,0");
    EXPECT_EQ(rgb(fixture(1, 1)), "255,0,0");
}

TEST_F(SoundToMatrix, TheLevelMeterShowsTwiceTheMeanInEveryColumn)
{
    start(clsSoundToMatrix::LevelMeter);
    silence();
    for (int c = 1; c <= Width; ++c)
        EXPECT_EQ(column(c), "----") << c;
    setLevels({1, 1, 1, 1, 1, -1}); // A = 2, the levels counted without their signs
    silence();
    for (int c = 1; c <= Width; ++c)
        EXPECT_EQ(column(c), "---X") << c;
}

TEST_F(SoundToMatrix, TheColourFlashScalesTheFrontColourByTheMeanLevel)
{
    start(clsSoundToMatrix::ColorFlash, 0x204080);
    for (int c = 1; c <= startOf(Width * Height) + 2; ++c)
        show.channelValues[size_t(c)] = 77;
    setLevels({1, 1, 1, 1, 1, 1});
    silence();
    EXPECT_EQ(rgb(fixture(3, 2)), "77,77,77"); // a mean of 1 writes nothing
    setLevels({10, 10, 10, 10, 10, 10});
    silence();
    EXPECT_EQ(rgb(fixture(3, 2)), "128,64,32"); // a mean of 10: the front colour itself
    setLevels({30, 30, 30, 30, 30, 30});
    silence();
    EXPECT_EQ(rgb(fixture(3, 2)), "255,192,96"); // three times as bright, kept to 255
}

TEST_F(SoundToMatrix, TheRandomModesChangeThePaletteColourOnThe17thSpectrum)
{
    start(clsSoundToMatrix::NormalEQ, 0x123456);
    effect->setMode(clsSoundToMatrix::RandomFrequency);
    effect->setFrontColor(Red); // the palette chooses the front colour now
    EXPECT_EQ(effect->frontColor(), 0x123456);
    for (int i = 1; i <= 16; ++i)
        silence();
    EXPECT_EQ(effect->frontColor(), 0x123456);
    silence();
    const std::vector<int32_t> palette{0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0xFFFFFF, 0x00FFFF};
    EXPECT_NE(std::find(palette.begin(), palette.end(), effect->frontColor()), palette.end());
    // Mode 13 draws its rows at random as well, without the palette.
    effect->setMode(clsSoundToMatrix::ColorFrequency);
    effect->setFrontColor(Red);
    setLevels({100, 0, 0, 0, 0, 0}); // level / 2 is above any row number
    for (int i = 1; i <= 20; ++i)
        silence();
    EXPECT_EQ(effect->frontColor(), Red);
    EXPECT_EQ(column(1), "XXXX");
    EXPECT_EQ(column(2), "----");
}

// A pixel not placed in a column, or of a type without a red role, is left out: its channels
// would otherwise be the fixture's before it.
TEST_F(SoundToMatrix, PixelsOutsideTheColumnsAndTypesWithoutRedAreSkipped)
{
    const int unplaced = addFixture(QStringLiteral("Bar"), 0, 2);
    const int dimmer = addFixture(QStringLiteral("Bar"), 2, 1, true, 2);
    for (int c = startOf(unplaced) - 1; c <= startOf(dimmer) + 9; ++c)
        show.channelValues[size_t(c)] = 99;
    start(clsSoundToMatrix::NormalEQ);
    setLevels({9, 9, 9, 9, 9, 9});
    silence();
    const std::vector<int32_t> pixels = effect->pixelFixtures();
    EXPECT_EQ(pixels.size(), size_t(Width * Height));
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), unplaced) + std::count(pixels.begin(), pixels.end(), dimmer), 0);
    for (int c = startOf(unplaced) - 1; c <= startOf(dimmer) + 9; ++c)
        EXPECT_EQ(show.channelValues[size_t(c)], 99) << c;
    EXPECT_EQ(column(2), "XXXX");
}

TEST_F(SoundToMatrix, WhileInactiveSpectraChangeNothing)
{
    start(clsSoundToMatrix::NormalEQ);
    effect->setIsActive(false);
    show.channelValues[size_t(startOf(1))] = 42;
    spectrum.fill(100000);
    silence();
    for (int32_t level : effect->columnLevels())
        EXPECT_EQ(level, 0);
    EXPECT_EQ(show.channelValues[size_t(startOf(1))], 42);
    // A name no fixture carries: nothing is drawn.
    effect->setMyMatixName(QStringLiteral("Nowhere"));
    effect->setIsActive(true);
    silence();
    EXPECT_EQ(effect->columnCount(), 0);
    EXPECT_EQ(show.channelValues[size_t(startOf(1))], 42);
}

TEST_F(SoundToMatrix, StoppingClearsEveryUnownedChannelButKeepsPanAndTiltLevels)
{
    for (int c = 1; c <= show.channelCount; ++c) {
        show.channelValues[size_t(c)] = 50;
        show.channelMixedColour[size_t(c)] = 7;
    }
    show.channelOwner[300] = 2;
    show.channelFunction[301] = QStringLiteral("pan");
    show.channelFunction[302] = QStringLiteral("tilt");
    start(clsSoundToMatrix::MultiColorEQ);
    effect->setIsActive(false);
    EXPECT_FALSE(effect->isActive());
    EXPECT_EQ(show.channelValues[300], 50);
    EXPECT_EQ(show.channelMixedColour[300], 7);
    EXPECT_EQ(show.channelValues[301], 50);
    EXPECT_EQ(show.channelValues[302], 50);
    EXPECT_EQ(show.channelMixedColour[301], 0);
    for (int c : {1, 299, 303, show.channelCount}) {
        EXPECT_EQ(show.channelValues[size_t(c)], 0) << c;
        EXPECT_EQ(show.channelMixedColour[size_t(c)], 0) << c;
    }
    // Stopping again while stopped clears nothing.
    show.channelValues[1] = 9;
    effect->setIsActive(false);
    EXPECT_EQ(show.channelValues[1], 9);
}

TEST_F(SoundToMatrix, NamingTheMatrixAgainResetsTheLevelsAndThePatchIsFollowed)
{
    start(clsSoundToMatrix::NormalEQ);
    setLevels({1, 2, 3, 4, 5, 6});
    effect->setMyMatixName(QStringLiteral("Bar"));
    for (int32_t level : effect->columnLevels())
        EXPECT_EQ(level, 0);
    // A seventh column patched later is drawn once the effect hears of it.
    addFixture(QStringLiteral("Bar"), 7, 4);
    effect->patchChanged();
    EXPECT_EQ(effect->columnCount(), 7);
    EXPECT_EQ(effect->pixelFixtures().size(), size_t(Width * Height + 1));
}
