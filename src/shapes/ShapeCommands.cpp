/*
 * Turns each shape command into a pan multiplier, a tilt multiplier, a load mode and a curve,
 * stored in the dialog and generator models. The make methods pass these to build, which creates
 * the shape at once without showing the dialog. The click handlers open the dialog instead, either
 * after the values are set or before, depending on the command. Both random commands draw from one
 * shared generator, which is seeded at construction and again by the menu's random command.
 */
#include "shapes/ShapeCommands.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/PlaybackQueries.h"
#include "platform/ConsoleClock.h"
#include "shapes/ShapeDialogModel.h"
#include "shapes/ShapeGeneratorModel.h"
#include <algorithm>
#include <utility>

ShapeCommands::ShapeCommands(ShapeGeneratorModel &generator, ShapeDialogModel &dialog, const ConsoleClock &clock,
                             QObject *parent)
    : QObject(parent), m_generator(generator), m_dialog(dialog), m_clock(clock)
{
    reseed();
}

void ShapeCommands::reseed()
{
    const QDateTime now = m_clock.now();
    // Three clock readings are mixed by exclusive or. The shift moves the seconds into the upper
    // half of the seed, and being unsigned it simply drops bits beyond the 32nd.
    m_random.seed(uint32_t(now.time().msecsSinceStartOfDay()) ^ (uint32_t(m_clock.secondsSinceMidnight()) << 16) ^
                  uint32_t(now.date().toJulianDay()));
}

int16_t ShapeCommands::randomMultiplier()
{
    const double r = std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
    // Adding 1 before rounding down makes the range start at 1: a draw of 0.0 gives 1. The min
    // covers a draw that rounding brings up to 1.0, which would otherwise give one more than
    // RandomMultiplierMax.
    return int16_t(std::min(int(floorWhole(r * RandomMultiplierMax + 1)), int(RandomMultiplierMax)));
}

int16_t ShapeCommands::pingPongMultiplier() const
{
    const int steps = m_generator.queries().getMaxSteps(m_generator.show().currentPlayback);
    // A third of the current playback's steps, rounded to the nearest whole: 24 steps give 8, 10
    // give 3, and a single step gives 0.
    return int16_t(roundHalfEven(double(steps) / 3.0));
}

void ShapeCommands::setValues(int16_t pan, int16_t tilt, int32_t mode)
{
    m_dialog.multiplyer = pan;
    m_dialog.multplyer1 = tilt;
    m_dialog.myLoadMode = mode;
}

void ShapeCommands::setCurve(Curve curve)
{
    // With Unchanged the flag stays as the last command left it, so makeWiggle uses the cosine
    // after makeCircle but the sine after makeAtomic.
    if (curve != Curve::Unchanged)
        m_generator.panUsesSine = curve == Curve::Sine;
}

// Mode 0 is written each time, so a mode left by an earlier menu command does not carry over into
// a direct build.
void ShapeCommands::build(int16_t pan, int16_t tilt, Curve curve)
{
    setValues(pan, tilt, 0);
    setCurve(curve);
    m_dialog.createShape(QString());
}

// Here show() comes last, so the dialog already finds the new multipliers, mode and curve when it
// opens.
void ShapeCommands::openAfterSetting(int16_t pan, int16_t tilt, int32_t mode, Curve curve, bool clearEditing)
{
    setValues(pan, tilt, mode);
    setCurve(curve);
    m_dialog.makeTopMost();
    if (clearEditing)
        m_generator.editingText = false;
    m_dialog.show();
}

// Takes a callable rather than two numbers so that the multipliers are worked out only after
// show() has returned. Setting them afterwards also means that they replace anything show() may
// have put in those fields.
template <class Values> void ShapeCommands::openBeforeSetting(Values values, Curve curve, bool clearEditing)
{
    m_dialog.show();
    const auto [pan, tilt] = values();
    setValues(pan, tilt, 0);
    setCurve(curve);
    m_dialog.makeTopMost();
    if (clearEditing)
        m_generator.editingText = false;
}

namespace {
auto fixed(int16_t pan, int16_t tilt)
{
    // Captures by value, because the lambda is called after fixed has returned and its parameters
    // are gone.
    return [pan, tilt] { return std::pair{pan, tilt}; };
}
} // namespace

// --- public methods --------------------------------------------------------------------------------

void ShapeCommands::makeCircle() { build(1, 1, Curve::Cosine); }
void ShapeCommands::makeVerticalLine() { build(0, 1, Curve::Sine); }
void ShapeCommands::makeDiagonal() { build(4, 4, Curve::Sine); }
void ShapeCommands::makefigureEight() { build(2, 1, Curve::Sine); }
void ShapeCommands::makeHorizontalLine() { build(1, 0, Curve::Unchanged); }
void ShapeCommands::makeAtomic() { build(3, 2, Curve::Sine); }
void ShapeCommands::makeWiggle() { build(3, 1, Curve::Unchanged); }
void ShapeCommands::makeSine() { build(1, 2, Curve::Sine); }

void ShapeCommands::makePingPong()
{
    // The step count is read for each multiplier.
    const int16_t pan = pingPongMultiplier();
    const int16_t tilt = pingPongMultiplier();
    build(pan, tilt, Curve::Sine);
}

void ShapeCommands::makeRandom()
{
    // Two statements fix the order of the draws, pan first; as arguments of one call their order
    // would be unspecified. There is no reseed here, so the draws continue the sequence already
    // running.
    const int16_t pan = randomMultiplier();
    const int16_t tilt = randomMultiplier();
    build(pan, tilt, Curve::Sine);
}

// --- menu commands ---------------------------------------------------------------------------------

void ShapeCommands::circleShapeMake_Click() { openAfterSetting(1, 1, 0, Curve::Cosine, true); }
void ShapeCommands::clkVerticalLine_Click() { openAfterSetting(0, 1, 0, Curve::Sine, false); }
// This and the next three commands are the ones that pass mode 1; the other commands all set 0.
void ShapeCommands::clkCosinewave_Click() { openAfterSetting(1, 1, 1, Curve::Cosine, false); }
void ShapeCommands::clkSineWave_Click() { openAfterSetting(1, 1, 1, Curve::Sine, false); }
void ShapeCommands::clkWaveOne_Click() { openAfterSetting(2, 1, 1, Curve::Unchanged, false); }
void ShapeCommands::clkWaveTwo_Click() { openAfterSetting(3, 1, 1, Curve::Unchanged, false); }

void ShapeCommands::figureEightClick_Click() { openBeforeSetting(fixed(2, 1), Curve::Sine, false); }
void ShapeCommands::lineClick_Click() { openBeforeSetting(fixed(1, 0), Curve::Sine, false); }
// Despite the name nothing is drawn: it sets the same multipliers and curve as makeAtomic, and
// randomTwoClick_Click is fixed in the same way.
void ShapeCommands::randomClick_Click() { openBeforeSetting(fixed(3, 2), Curve::Sine, false); }
void ShapeCommands::randomTwoClick_Click() { openBeforeSetting(fixed(3, 1), Curve::Cosine, false); }
void ShapeCommands::sineClick_Click() { openBeforeSetting(fixed(1, 2), Curve::Sine, true); }
void ShapeCommands::diagonalClick_Click() { openBeforeSetting(fixed(4, 4), Curve::Sine, true); }

void ShapeCommands::pingPongClick_Click()
{
    openBeforeSetting(
        [this] {
            // Read inside the lambda, so the step count is the one that holds once the dialog is
            // shown.
            const int16_t pan = pingPongMultiplier();
            return std::pair{pan, pingPongMultiplier()};
        },
        Curve::Sine, true);
}

void ShapeCommands::randomForRealClick_Click()
{
    openBeforeSetting(
        [this] {
            // Seeding right before the draws ties the result to the time of the click and not to
            // how many numbers were drawn earlier.
            reseed();
            const int16_t pan = randomMultiplier();
            return std::pair{pan, randomMultiplier()};
        },
        Curve::Cosine, false);
}
