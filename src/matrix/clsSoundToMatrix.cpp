#include "matrix/clsSoundToMatrix.h"
#include "automation/BeatDetector.h"
#include "core/ClsFixture.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include "matrix/MatrixLookup.h"
#include "platform/ConsoleClock.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double SensitivityScale = 0.019;
constexpr double LowColumnShare = 0.1;
constexpr int32_t LowBands = 10, LowBandDivisor = 1900, BandDivisor = 40, FirstBand = 15;
constexpr int32_t Black = 0x000000, Blue = 0xFF0000, Cyan = 0xFFFF00, Green = 0x00FF00, Magenta = 0xFF00FF,
                  Red = 0x0000FF, White = 0xFFFFFF, Yellow = 0x00FFFF;

// A level is a whole number within 32 bits: with the slider close to its maximum nothing divides
// the levels and they would otherwise grow past any bound.
int32_t wholeLevel(double value)
{
    constexpr double low = std::numeric_limits<int32_t>::min(), high = std::numeric_limits<int32_t>::max();
    if (std::isnan(value))
        return 0;
    return int32_t(std::clamp(roundHalfEven(value), low, high));
}

int32_t dmxLevel(double value)
{
    return int32_t(std::clamp(roundHalfEven(value), 0.0, 255.0));
}

// What one spectrum bin adds to a level: the root of the rounded bin divided (cut toward zero).
double bandAmount(AudioSpectrumView s, int64_t index, int32_t divisor)
{
    if (index < 0 || index >= int64_t(s.size()) || !std::isfinite(s[size_t(index)]))
        return 0;
    return std::sqrt(std::fabs(truncateWhole(roundHalfEven(double(s[size_t(index)])) / divisor)));
}

int32_t divided(int32_t level, int32_t d)
{
    return d == 0 ? level : wholeLevel(double(level) / d);
}

// A role the type lacks gives no channel (start + 0 - 1 is the fixture before), nor does one past
// the rig's last channel.
int32_t roleChannel(const ShowModel &show, int32_t start, int32_t role)
{
    const int32_t channel = role > 0 && start > 0 ? start + role - 1 : 0;
    return channel <= show.channelCount && size_t(channel) < show.channelValues.size() ? channel : 0;
}
} // namespace

clsSoundToMatrix::clsSoundToMatrix(ShowModel &show, const BeatDetector &sensitivity, ConsoleClock &clock)
    : m_show(show), m_edits(LiveEdits::of(show)), m_sensitivity(sensitivity),
      m_clock(clock), m_effectPalette{0, Black, Blue, Cyan, Green, Magenta, Red, White, Yellow},
      m_random(uint32_t(clock.monotonicMs()))
{
}

int32_t clsSoundToMatrix::sensitivityDivisor(int32_t position, int32_t maximum)
{
    return wholeLevel(std::fabs(double(maximum) - position) * SensitivityScale);
}

int32_t clsSoundToMatrix::bandStep(int32_t columns)
{
    return columns > 0 ? wholeLevel(255.0 / columns) : 0;
}

// --- the matrix ------------------------------------------------------------------------------------

void clsSoundToMatrix::setMyMatixName(const QString &name)
{
    m_name = name;
    findExtent();
    if (m_columnCount > 0)
        m_levels.assign(size_t(m_columnCount), 0);
    findPixels();
}

void clsSoundToMatrix::patchChanged()
{
    findExtent();
    if (m_columnCount > 0 && m_levels.size() != size_t(m_columnCount))
        m_levels.assign(size_t(m_columnCount), 0);
    findPixels();
}

void clsSoundToMatrix::findExtent()
{
    const auto [columns, rows] = MatrixLookup(m_show, m_name, MatrixLookup::Mark::Ignored).extent();
    m_columnCount = columns;
    m_rowCount = rows;
}

void clsSoundToMatrix::findPixels()
{
    m_pixels.clear();
    if (m_name.isEmpty() || m_columnCount <= 0)
        return;
    const MatrixLookup lookup(m_show, m_name, MatrixLookup::Mark::Ignored);
    for (int f = 1; f <= m_show.fixtureCount; ++f) {
        if (!lookup.contains(f))
            continue;
        Pixel p;
        p.fixture = f;
        p.column = lookup.column(f);
        p.row = lookup.row(f);
        p.height = m_rowCount + 1 - p.row;
        if (p.column < 1 || p.column > m_columnCount)
            continue;
        const size_t i = size_t(f);
        const int type = i < m_show.fixtureProfileIndex.size() ? m_show.fixtureProfileIndex[i] : -1;
        const ClsFixture *profile = type >= 0 && size_t(type) < m_show.fixtureProfiles.size()
                                        ? m_show.fixtureProfiles[size_t(type)].get()
                                        : nullptr;
        if (!profile)
            continue;
        const int32_t start = i < m_show.fixtureStartChannel.size() ? m_show.fixtureStartChannel[i] : 0;
        p.red = roleChannel(m_show, start, profile->redChannel);
        p.green = roleChannel(m_show, start, profile->greenChannel);
        p.blue = roleChannel(m_show, start, profile->blueChannel);
        if (p.red > 0)
            m_pixels.push_back(p);
    }
}

std::vector<int32_t> clsSoundToMatrix::pixelFixtures() const
{
    std::vector<int32_t> fixtures;
    for (const Pixel &p : m_pixels)
        fixtures.push_back(p.fixture);
    return fixtures;
}

// --- colours and the running state --------------------------------------------------------------------

void clsSoundToMatrix::setFrontColor(int32_t colour)
{
    if (m_displayMode != RandomFrequency && m_displayMode != RandomColorFlash)
        applyFrontColor(colour);
}

void clsSoundToMatrix::applyFrontColor(int32_t colour)
{
    m_frontColor = colour;
    m_front = {colour & 255, (colour / 256) & 255, (colour / 65536) & 255};
}

void clsSoundToMatrix::setBackColor(int32_t colour)
{
    m_backColor = colour;
    m_back = {colour & 255, (colour / 256) & 255, (colour / 65536) & 255};
}

void clsSoundToMatrix::setIsActive(bool active)
{
    if (!active && m_isActive)
        clearUnownedChannels();
    m_isActive = active;
}

// Every channel of the rig that no playback holds goes dark, except that pan and tilt stay where
// they are; each one's mixed colour becomes 0.
void clsSoundToMatrix::clearUnownedChannels()
{
    const auto lastIndex = [](const auto &table) { return table.empty() ? size_t(0) : table.size() - 1; };
    const size_t last = std::min({size_t(std::max(m_show.channelCount, 0)), lastIndex(m_show.channelOwner),
                                  lastIndex(m_show.channelValues), lastIndex(m_show.channelMixedColour),
                                  lastIndex(m_show.channelFunction)});
    for (size_t c = 1; c <= last; ++c) {
        if (m_show.channelOwner[c] != 0)
            continue;
        m_show.channelMixedColour[c] = 0;
        const QString &function = m_show.channelFunction[c];
        if (function != QLatin1String("pan") && function != QLatin1String("tilt"))
            m_edits.set(int(c), 0, LiveEdit::levelOnly());
    }
}

// --- one spectrum ----------------------------------------------------------------------------------

void clsSoundToMatrix::recieveAudioData(AudioSpectrumView theAudioData)
{
    if (!m_isActive || m_columnCount <= 0)
        return;
    updateLevels(theAudioData);
    draw();
}

// The lowest tenth of the columns all take the same ten low bins; each other column a band of bins
// t apart, the bands moving up the spectrum column by column. Every level is then divided by d.
void clsSoundToMatrix::updateLevels(AudioSpectrumView s)
{
    const int32_t d = sensitivityDivisor(m_sensitivity.sensitivity, BeatDetector::sensitivityMax);
    const int32_t w = m_columnCount;
    const int32_t low = std::min(wholeLevel(w * LowColumnShare), w);
    const int32_t t = bandStep(w);
    for (int32_t c = 1; c <= low; ++c) {
        int32_t &level = m_levels[size_t(c - 1)];
        for (int32_t b = 1; b <= LowBands; ++b)
            level = wholeLevel(level + bandAmount(s, 2 * b, LowBandDivisor));
        level = divided(level, d);
    }
    int64_t start = FirstBand;
    for (int32_t c = low + 1; c <= w; ++c) {
        int32_t &level = m_levels[size_t(c - 1)];
        for (int64_t b = start; t > 0 && b <= int64_t(c) * t; b += t)
            level = wholeLevel(level + bandAmount(s, 2 * b, BandDivisor));
        level = divided(level, d);
        start += t;
    }
}

void clsSoundToMatrix::draw()
{
    // The drawn levels alone: the playback that runs the effect holds its channels already.
    LiveEdits::Run out = m_edits.run();
    switch (m_displayMode) {
    case MultiColorEQ:
        drawEqualiser(out, true);
        break;
    case NormalEQ:
        drawEqualiser(out, false);
        break;
    case UpsideDownEQ:
        drawUpsideDownEQ(out);
        break;
    case RandomFrequency:
        changePaletteColour();
        drawRandomFrequency(out);
        break;
    case ColorFrequency:
        drawRandomFrequency(out);
        break;
    case ColorFlash:
        drawColorFlash(out);
        break;
    case RandomColorFlash:
        changePaletteColour();
        drawColorFlash(out);
        break;
    case LevelMeter:
        drawLevelMeter(out);
        break;
    default:
        break;
    }
}

void clsSoundToMatrix::changePaletteColour()
{
    if (m_paletteChangeCount <= paletteChangeAfter) {
        ++m_paletteChangeCount;
        return;
    }
    m_random.seed(uint32_t(m_clock.monotonicMs()));
    const double q = std::generate_canonical<double, 32>(m_random);
    // Rounded halves to even: the first and last colours come half as often as the others.
    const int32_t i = std::clamp(wholeLevel(q * 7 + 1), 1, 8);
    applyFrontColor(m_effectPalette[size_t(i)]);
    m_paletteChangeCount = 0;
}

void clsSoundToMatrix::setPixel(LiveEdits::Run &out, const Pixel &p, Rgb colour)
{
    out.set(p.red, colour.r);
    if (p.green > 0)
        out.set(p.green, colour.g);
    if (p.blue > 0)
        out.set(p.blue, colour.b);
}

double clsSoundToMatrix::meanLevel() const
{
    double sum = 0;
    for (int32_t c = 0; c < m_columnCount; ++c)
        sum += std::fabs(double(m_levels[size_t(c)]));
    return sum / m_columnCount;
}

// Bars rise from the bottom: a level L lights the L - 1 lowest rows.
void clsSoundToMatrix::drawEqualiser(LiveEdits::Run &out, bool multiColour)
{
    if (m_rowCount <= 0)
        return;
    for (const Pixel &p : m_pixels) {
        if (level(p) <= p.height)
            setPixel(out, p, m_back);
        else if (!multiColour)
            setPixel(out, p, m_front);
        else if (p.height <= 0.33 * m_rowCount)
            setPixel(out, p, {0, 255, 0});
        else if (p.height <= 0.66 * m_rowCount)
            setPixel(out, p, {255, 255, 0});
        else
            setPixel(out, p, {255, 0, 0});
    }
}

// Bars hang from the top row; a pixel not placed in a row is left as it is.
void clsSoundToMatrix::drawUpsideDownEQ(LiveEdits::Run &out)
{
    if (m_rowCount <= 0)
        return;
    for (const Pixel &p : m_pixels)
        if (p.row != 0)
            setPixel(out, p, level(p) > p.row ? m_front : m_back);
}

void clsSoundToMatrix::drawRandomFrequency(LiveEdits::Run &out)
{
    if (m_rowCount <= 0)
        return;
    for (const Pixel &p : m_pixels) {
        const double q = std::generate_canonical<double, 32>(m_random);
        const double r = roundHalfEven(q * (m_rowCount - 1) + 1);
        setPixel(out, p, level(p) / 2.0 > r ? m_front : m_back);
    }
}

// The whole matrix flashes the front colour, brighter the louder; a quiet spectrum leaves it alone.
void clsSoundToMatrix::drawColorFlash(LiveEdits::Run &out)
{
    if (m_rowCount <= 0)
        return;
    const double m = roundHalfEven(meanLevel());
    if (m <= 1)
        return;
    const Rgb colour{dmxLevel(m / 10 * m_front.r), dmxLevel(m / 10 * m_front.g), dmxLevel(m / 10 * m_front.b)};
    for (const Pixel &p : m_pixels)
        setPixel(out, p, colour);
}

// Every column shows the same bar, twice the mean level high.
void clsSoundToMatrix::drawLevelMeter(LiveEdits::Run &out)
{
    if (m_rowCount <= 0)
        return;
    const double a = roundHalfEven(2 * meanLevel());
    for (const Pixel &p : m_pixels)
        setPixel(out, p, p.height < a ? m_front : m_back);
}
