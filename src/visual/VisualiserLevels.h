#pragma once
// The visualiser's live levels: on the frame clock's frames while its window is open (at most once per
// display frame), the output frame's pan, tilt, intensity (times the fog factor), shutter, colour (mixer
// text, colour wheel ranges, a dimmer's colour range), gobo picture and gobo rotation of each scene
// fixture go to the 3D view and the frame is remembered; the automatic turn steps one degree a tick
// of its own timer. Only a level that changed since the
// last tick is sent (the gobo rotation is sent while its level is above 0, and a fixture without a
// dimmer gets its full intensity once per scene build or fog choice).
//
// prepare() reads the fixture types into plain tables once per scene build, so a tick compares
// integers only: it allocates nothing, formats nothing and looks nothing up by name. A channel
// number outside the frame is passed over.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class IVisualizerControl;
class ShowModel;
struct VisualiserState;

class VisualiserLevels
{
public:
    static constexpr int32_t Grey = 8421504;
    static constexpr int MaxRanges = 50;

    VisualiserLevels(const ShowModel &show, VisualiserState &state) : m_show(show), m_state(state) {}

    // After each scene build (and after the textures were loaded).
    void prepare(const QString &dataRoot);
    // The levels that changed, then a degree of the automatic turn while it is on.
    void HiResTimer1_Timer(IVisualizerControl &control);
    // The levels that changed, alone.
    void readLevels(IVisualizerControl &control);

private:
    struct Range {
        bool named = false;
        bool numeric = false; // the name reads as a 32-bit number
        int16_t from = 0, too = 0;
        int32_t value = 0;    // that number, or the gobo's texture number (0: not loaded)
    };
    struct Profile {
        int16_t colorChannel = 0, goboChannel = 0;
        std::array<Range, MaxRanges> colour{}, gobo{};
        Range dimmerColour;
        std::vector<int16_t> mixerChannels; // profile channels named red, green, blue, cyan, magenta, yellow
    };
    struct Fixture {
        int16_t number = 0;
        int32_t start = 0, pan = 0, tilt = 0, dimmer = 0, shutter = 0, goboRotation = 0;
        bool mixer = false;
        const Profile *profile = nullptr;
    };

    bool inFrame(int32_t channel) const;
    void panTilt(IVisualizerControl &control, const Fixture &f);
    void intensity(IVisualizerControl &control, const Fixture &f);
    void updateFixtureColorAndGobo(IVisualizerControl &control, const Fixture &f);
    void goboRotation(IVisualizerControl &control, const Fixture &f);
    void autoRotate(IVisualizerControl &control);

    const ShowModel &m_show;
    VisualiserState &m_state;
    std::vector<Profile> m_profiles; // by fixture type slot
    std::vector<Fixture> m_fixtures;
};
