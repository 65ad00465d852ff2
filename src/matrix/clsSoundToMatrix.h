#pragma once
// The sound-to-matrix effect of one playback: while active, each sound spectrum becomes one smoothed
// level per column of a named pixel matrix, drawn in one of eight display modes straight into the
// live levels (channelValues) of the matrix fixtures' red, green and blue channels. It records
// nothing into steps and owns no channels. Stopping it clears every channel no playback owns (pan
// and tilt keep their levels).
//
// The pixels (fixtures carrying the matrix name, "YesMatrix" or not) and their channels are found
// when the name is set or the patch changes, so that a spectrum walks a ready list and allocates
// nothing. A pixel outside the matrix's columns or of a type without a red role is left out: its
// channels would be another fixture's.
//
// One playback's effect: per spectrum the column levels (the divisor from the sound window's
// Sensitivity slider, the low columns, the bands t = round(255 / W) apart) and one of eight
// drawings into the live levels (through `LiveEdits::Run`); the palette colour every 17 spectra (`std::mt19937` seeded from
// the console's clock); the stop clears every unowned channel (pan and tilt keep their level). Its
// pixels (by matrix name, "YesMatrix" or not; none outside the columns or without a red role) are
// found when the name is set or the patch changes: a spectrum allocates nothing.
// `SoundToMatrixEffects` keeps one per playback number and answers the engine's
// `SoundToMatrixPort`; starting one asks the sound window to open the sound input.
#include "engine/LiveEdits.h"
#include "engine/SoundFrame.h"
#include <QString>
#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

class BeatDetector;
class ConsoleClock;
class ShowModel;

class clsSoundToMatrix
{
public:
    // The display modes, numbered as the step commands that start them.
    enum Mode : int32_t {
        MultiColorEQ = 9,
        NormalEQ = 10,
        UpsideDownEQ = 11,
        RandomFrequency = 12,
        ColorFrequency = 13,
        ColorFlash = 14,
        RandomColorFlash = 15,
        LevelMeter = 16
    };
    // The palette colour changes on every 17th spectrum of modes 12 and 15.
    static constexpr int32_t paletteChangeAfter = 15;

    // sensitivity: the sound window's Sensitivity slider (position and maximum); clock: the seed of
    // the random numbers.
    clsSoundToMatrix(ShowModel &show, const BeatDetector &sensitivity, ConsoleClock &clock);

    void setMyPlayback(int32_t thePlayback) { m_myPlayback = thePlayback; }
    int32_t myPlayback() const { return m_myPlayback; }
    void setMode(int32_t theMode) { m_displayMode = theMode; }
    int32_t getMode() const { return m_displayMode; }
    // One spectrum: the column levels move and the matrix is drawn (nothing while inactive).
    void recieveAudioData(AudioSpectrumView theAudioData);

    // The matrix drawn on: its extent is found and the column levels start again at 0 (a name no
    // fixture carries keeps the old levels and draws nothing).
    void setMyMatixName(const QString &name);
    const QString &myMatixName() const { return m_name; }
    // Ignored in modes 12 and 15, whose front colour comes from the palette.
    void setFrontColor(int32_t colour);
    int32_t frontColor() const { return m_frontColor; }
    void setBackColor(int32_t colour);
    int32_t BackColor() const { return m_backColor; }
    // Setting false while active clears the unowned channels, then stops.
    void setIsActive(bool active);
    bool isActive() const { return m_isActive; }

    // The patch changed: the extent and the pixels are found again; the levels stay while the
    // matrix keeps its width.
    void patchChanged();

    int32_t columnCount() const { return m_columnCount; }
    int32_t rowCount() const { return m_rowCount; }
    // Column c (1 .. columnCount) at index c - 1; the levels carry from one spectrum to the next.
    std::span<int32_t> columnLevels() { return {m_levels.data(), size_t(m_columnCount)}; }
    // The pixels drawn (fixture numbers, in ascending order).
    std::vector<int32_t> pixelFixtures() const;

    // d: the divisor of the levels from the slider's distance to its maximum (0: no division).
    static int32_t sensitivityDivisor(int32_t position, int32_t maximum);
    // t: the spectrum bins between two columns of a matrix w columns wide.
    static int32_t bandStep(int32_t columns);

private:
    struct Pixel {
        int32_t fixture = 0;
        int32_t column = 0, row = 0;
        int32_t height = 0;             // from the bottom row (1)
        int32_t red = 0, green = 0, blue = 0; // absolute channels; 0: none
    };
    struct Rgb {
        int32_t r = 0, g = 0, b = 0;
    };

    void findExtent();
    void findPixels();
    void updateLevels(AudioSpectrumView s);
    void draw();
    void drawEqualiser(LiveEdits::Run &out, bool multiColour);
    void drawUpsideDownEQ(LiveEdits::Run &out);
    void drawRandomFrequency(LiveEdits::Run &out);
    void drawColorFlash(LiveEdits::Run &out);
    void drawLevelMeter(LiveEdits::Run &out);
    void changePaletteColour();
    void applyFrontColor(int32_t colour);
    void setPixel(LiveEdits::Run &out, const Pixel &p, Rgb colour);
    double meanLevel() const;
    int32_t level(const Pixel &p) const { return m_levels[size_t(p.column - 1)]; }
    void clearUnownedChannels();

    ShowModel &m_show;
    LiveEdits &m_edits; // the show's writer: the drawn levels go out through it
    const BeatDetector &m_sensitivity;
    ConsoleClock &m_clock;
    QString m_name;
    int32_t m_columnCount = 0, m_rowCount = 0;
    std::vector<int32_t> m_levels;
    std::vector<Pixel> m_pixels;
    int32_t m_myPlayback = 0;
    bool m_isActive = false;
    int32_t m_displayMode = 0;
    int32_t m_frontColor = 0, m_backColor = 0;
    Rgb m_front, m_back;
    int32_t m_paletteChangeCount = 0;
    std::array<int32_t, 9> m_effectPalette{}; // 1 .. 8
    std::mt19937 m_random;
};
