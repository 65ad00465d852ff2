// A moving head's pan and tilt levels over the steps describe a movement: its centre (the shapes
// are centred on it) and a rescaling that fits it into the fixture's movement area.
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/Playback.h"
#include "engine/PlaybackMovement.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int Centre = 128;

struct AreaLimits {
    int panCentre = 0, panWidth = 0, tiltCentre = 0, tiltHeight = 0;
};

struct MovementBounds {
    int highestPan = 0, lowestPan = 0, highestTilt = 0, lowestTilt = 0;
    int panCentre = 0, tiltCentre = 0, panRange = 0, tiltRange = 0;
};

// The movement area kept with the show: 0 .. 255 both ways unless the operator narrowed it.
AreaLimits getFixtureAreaLimits(const ShowModel &s, int f)
{
    const int dp = s.fixtureAreaPanMax[size_t(f)] - s.fixtureAreaPanMin[size_t(f)];
    const int dt = s.fixtureAreaTiltMax[size_t(f)] - s.fixtureAreaTiltMin[size_t(f)];
    AreaLimits a;
    a.panCentre = s.fixtureAreaPanMin[size_t(f)] + int(roundHalfEven(dp / 2.0));
    a.panWidth = std::abs(dp);
    a.tiltCentre = s.fixtureAreaTiltMin[size_t(f)] + int(roundHalfEven(dt / 2.0));
    a.tiltHeight = std::abs(dt);
    return a;
}

// Highest and lowest level of a channel over steps 1 .. steps. A lowest that never dropped below
// 255 counts as 0. No channel (or one outside the show) gives 0 and 0.
void levelSpan(const Playback &p, int channel, int steps, int &highest, int &lowest)
{
    highest = 0;
    lowest = 255;
    if (channel >= 1 && channel < p.levelStride())
        for (int i = 1; i <= steps; ++i) {
            const int level = p.stepLevel(channel, i);
            highest = std::max(highest, level);
            lowest = std::min(lowest, level);
        }
    if (lowest == 255)
        lowest = 0;
}

MovementBounds getFixtureMovementBounds(const Playback &p, const ShowModel &s, int f)
{
    const int steps = std::min(p.stepCount, p.stepCapacity);
    MovementBounds b;
    levelSpan(p, s.fixturePanChannel[size_t(f)], steps, b.highestPan, b.lowestPan);
    levelSpan(p, s.fixtureTiltChannel[size_t(f)], steps, b.highestTilt, b.lowestTilt);
    b.panCentre = int(roundHalfEven((b.highestPan - b.lowestPan) / 2.0 + b.lowestPan));
    b.tiltCentre = int(roundHalfEven((b.highestTilt - b.lowestTilt) / 2.0 + b.lowestTilt));
    b.panRange = b.highestPan - b.lowestPan;
    b.tiltRange = b.highestTilt - b.lowestTilt;
    return b;
}

// A full-width area keeps the movement as it is; a narrower one shrinks it by both proportions.
float scaleFor(int range, int area)
{
    const float share = float(area) / 255.0f;
    return share > 0.99f ? 1.0f : float(range) / 255.0f * share;
}

int scaled(float scale, int level, int shift)
{
    return int(roundHalfEven(std::fabs(double(scale) * (level - Centre) + Centre) + shift));
}

} // namespace

void PlaybackMovement::returnCenter(int fixture, int &x, int &y)
{
    if (fixture < 1 || size_t(fixture) >= m_playback.m_show.fixturePanChannel.size())
        return;
    const MovementBounds b = getFixtureMovementBounds(m_playback, m_playback.m_show, fixture);
    x = b.panCentre;
    y = b.tiltCentre;
}

void PlaybackMovement::scaleSequence(int fixture)
{
    if (fixture < 1 || size_t(fixture) >= m_playback.m_show.fixturePanChannel.size())
        return;
    const int pan = m_playback.m_show.fixturePanChannel[size_t(fixture)];
    const int tilt = m_playback.m_show.fixtureTiltChannel[size_t(fixture)];
    if (pan < 1 || tilt < 1 || pan >= m_playback.levelStride() || tilt >= m_playback.levelStride())
        return;
    const AreaLimits a = getFixtureAreaLimits(m_playback.m_show, fixture);
    const MovementBounds b = getFixtureMovementBounds(m_playback, m_playback.m_show, fixture);
    const float panScale = scaleFor(b.panRange, a.panWidth);
    const float tiltScale = scaleFor(b.tiltRange, a.tiltHeight);
    const int dx = a.panCentre - Centre;
    const int dy = a.tiltCentre - Centre;
    for (int i = 1; i <= std::min(m_playback.stepCount, m_playback.stepCapacity); ++i) {
        const int newPan = scaled(panScale, m_playback.stepLevel(pan, i), dx);
        const int newTilt = scaled(tiltScale, m_playback.stepLevel(tilt, i), dy);
        // A step that would leave the level range keeps its old position.
        if (newPan < 0 || newPan > 255 || newTilt < 0 || newTilt > 255)
            continue;
        m_playback.stepLevel(tilt, i) = newTilt;
        m_playback.stepLevel(pan, i) = newPan;
    }
}
