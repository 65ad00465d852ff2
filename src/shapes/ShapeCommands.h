#pragma once
// The ready-made movement shapes and level waves of the shape generator. Each sets the dialog's
// multipliers and load mode (ShapeDialogModel) and the generator's curve switch panUsesSine:
//  - the menu handlers (the generator window's "Pre Calculated Shapes" and "fxMenu") open the dialog
//    for the operator to size and confirm; some set the values before the dialog loads, some after,
//    so a dialog loaded by the latter carries the captions of the mode set before;
//  - the public make* methods (the palette's list of precalculated shapes) build the shape at once
//    through createShape, without showing the dialog; makeHorizontalLine and makeWiggle keep the
//    curve of the command before.
// Random multipliers come from the generator's own std::mt19937: the menu's "Random" reseeds it
// from the console's clock first, makeRandom draws on.
//
// The ten ready-made shapes and four waves: the public `make*` methods (build at once) and the menu
// handlers (open the dialog), random multipliers on `std::mt19937` seeded from the console's clock.
#include <QObject>
#include <cstdint>
#include <random>

class ConsoleClock;
class ShapeDialogModel;
class ShapeGeneratorModel;

class ShapeCommands : public QObject
{
    Q_OBJECT
public:
    static constexpr int RandomMultiplierMax = 24;

    ShapeCommands(ShapeGeneratorModel &generator, ShapeDialogModel &dialog, const ConsoleClock &clock,
                  QObject *parent = nullptr);

    // --- public methods: build at once --------------------------------------------------------------
    void makeCircle();
    void makeVerticalLine();
    void makeDiagonal();
    void makeRandom();
    void makeNone() {}
    void makefigureEight();
    void makeHorizontalLine();
    void makePingPong();
    void makeAtomic();
    void makeWiggle();
    void makeSine();

    // --- "Pre Calculated Shapes" ---------------------------------------------------------------------
    void circleShapeMake_Click();
    void figureEightClick_Click();
    void clkVerticalLine_Click();
    void lineClick_Click();
    void randomClick_Click();
    void randomTwoClick_Click();
    void sineClick_Click();
    void pingPongClick_Click();
    void diagonalClick_Click();
    void randomForRealClick_Click();
    // --- "fxMenu" ---------------------------------------------------------------------------------------
    void clkCosinewave_Click();
    void clkSineWave_Click();
    void clkWaveOne_Click();
    void clkWaveTwo_Click();

    // A fresh seed from the clock: the time of day and the seconds since midnight.
    void reseed();
    // One random multiplier: the whole part of r * 24 + 1, r uniform in [0, 1).
    int16_t randomMultiplier();

private:
    enum class Curve { Cosine, Sine, Unchanged };
    // S / 3 to the nearest whole number, S being the current playback's step count.
    int16_t pingPongMultiplier() const;
    void setValues(int16_t pan, int16_t tilt, int32_t mode);
    void setCurve(Curve curve);
    // A public method: the values, the curve, and the shape built.
    void build(int16_t pan, int16_t tilt, Curve curve);
    // A menu command that sets its values before the dialog loads.
    void openAfterSetting(int16_t pan, int16_t tilt, int32_t mode, Curve curve, bool clearEditing);
    // A menu command that loads and shows the dialog first; values() gives them once it is shown.
    template <class Values> void openBeforeSetting(Values values, Curve curve, bool clearEditing);

    ShapeGeneratorModel &m_generator;
    ShapeDialogModel &m_dialog;
    const ConsoleClock &m_clock;
    std::mt19937 m_random;
};
