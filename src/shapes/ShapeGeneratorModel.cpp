/*
 * Calculates movement paths and writes them into the steps of the current playback. drawCircle()
 * places a centre for each selected fixture, computes its pan and tilt points, fits the step count
 * to the turn and then writes the steps, along with the live levels of channels the playback holds
 * without any. The centre is shared state: the desk and the pad set it through the hook answers,
 * and placeCentre() overwrites it while drawing. Per-fixture centres are kept separately and stay
 * empty until they are captured.
 */
#include "shapes/ShapeGeneratorModel.h"
#include "attributes/AttributeHooks.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackCommandRouter.h"
#include "engine/PlaybackHooks.h"
#include "programming/MainDeskPorts.h"
#include "shapes/FixtureSpan.h"
#include <algorithm>
#include <cmath>

// What the playbacks, the main desk and the pad ask of the generator. The model's own members carry
// the names the windows use, so the answers live beside it.
class ShapeGeneratorModel::Answers : public ShapeGeneratorHooks, public DeskShapePort, public ShapeCenterHooks
{
public:
    // The model reference is bound before the hooks are installed, so a hook can be answered from
    // the moment it is registered.
    Answers(ShapeGeneratorModel &model, HookRegistry &hooks)
        : m_model(model), m_busy(hooks.install<ShapeGeneratorHooks>(*this)),
          m_desk(hooks.install<DeskShapePort>(*this)), m_center(hooks.install<ShapeCenterHooks>(*this))
    {
    }
    bool shapeGeneratorBusy() override { return m_model.shapeGeneratorBusy(); }
    void setStepRange(int stepStart, int stepEnd) override { m_model.setStepRange(stepStart, stepEnd); }
    void setCenter(int x, int y) override { m_model.setCenter(x, y); }
    void setMovingCenter(bool moving) override { m_model.movingCenter = moving; }
    bool movingCenter() const override { return m_model.movingCenter; }

private:
    ShapeGeneratorModel &m_model;
    HookRegistration m_busy, m_desk, m_center;
};

namespace {

// One entry for each selected fixture, kept until all paths are computed because the step count is
// settled only after that.
struct Path {
    int fixture = 0;
    std::vector<uint8_t> pan, tilt; // point k at k - 1
};

// A negative value is folded back, not cut off: centre 30 minus 64 gives -34 and is written as 34,
// so a path near 0 turns round there. At the top it is held at 255.
uint8_t pathLevel(double value)
{
    return uint8_t(std::clamp(roundHalfEven(std::fabs(value)), 0.0, 255.0));
}

} // namespace

ShapeGeneratorModel::ShapeGeneratorModel(Console &console, const PlaybackQueries &queries,
                                         PlaybackCommandRouter &commands, QObject *parent)
    : QObject(parent), m_show(console.showModel()), m_edits(LiveEdits::of(console.showModel())),
      m_queries(queries), m_commands(commands), m_selection(console.fixtureSelection()),
      m_answers(std::make_unique<Answers>(*this, console.hooks()))
{
}

// Defined here, where Answers is a complete type, because the unique pointer has to be able to
// delete it.
ShapeGeneratorModel::~ShapeGeneratorModel() = default;

void ShapeGeneratorModel::setCenter(int x, int y)
{
    shapeCenterX = x;
    shapeCenterY = y;
}

// Index 0 is unused so that fixture numbers index directly. Each capture replaces the earlier one
// completely, and a fixture that was not selected at the time reads 0 afterwards.
void ShapeGeneratorModel::setCenterForAllSelected()
{
    const int fixtures = std::max<int>(m_show.fixtureCount, 0);
    m_fixtureCenterX.assign(size_t(fixtures) + 1, 0);
    m_fixtureCenterY.assign(size_t(fixtures) + 1, 0);
    for (int f = 1; f <= fixtures; ++f) {
        if (!m_selection.isSelected(f))
            continue;
        int x = 0, y = 0;
        m_commands.returnXYCenter(m_show.currentPlayback, f, x, y);
        m_fixtureCenterX[size_t(f)] = x;
        m_fixtureCenterY[size_t(f)] = y;
    }
}

// Empty means that the fixture number lies outside the last capture, as every number does before
// the first one.
std::optional<int> ShapeGeneratorModel::getLocalX(int fixture) const
{
    if (fixture < 1 || size_t(fixture) >= m_fixtureCenterX.size())
        return std::nullopt;
    return m_fixtureCenterX[size_t(fixture)];
}

std::optional<int> ShapeGeneratorModel::getLocalY(int fixture) const
{
    if (fixture < 1 || size_t(fixture) >= m_fixtureCenterY.size())
        return std::nullopt;
    return m_fixtureCenterY[size_t(fixture)];
}

// The arc tangent of 1 is an eighth of a turn, 45 degrees, so dividing by 45 turns degrees into
// radians: 90 gives 1.
double ShapeGeneratorModel::Sine(double Degrees_Arg)
{
    return std::sin(std::atan(1.0) * Degrees_Arg / 45.0);
}

double ShapeGeneratorModel::Cosine(double Degrees_Arg)
{
    return std::cos(std::atan(1.0) * Degrees_Arg / 45.0);
}

void ShapeGeneratorModel::getChannelTotals(std::vector<int32_t> &theTotals)
{
    const int channels = m_show.channelCount;
    // Sized one above the channel count so that a channel number is its own index.
    theTotals.assign(size_t(channels) + 1, 0);
    for (int c = 1; c <= channels; ++c)
        theTotals[size_t(c)] = m_commands.getChaserValueTotal(c, m_show.currentPlayback, 1);
}

// Whole degrees between two points, at least 1 so that the angle always advances. 20 steps give
// 18; 100 steps give 3.6, rounded to 4; 1000 steps give 0.36, which rounds to 0 and is raised to
// 1.
int ShapeGeneratorModel::angleStep(int steps)
{
    const double twoDecimals = roundHalfEven(360.0 / double(steps) * 100.0) / 100.0;
    return std::max(int(roundHalfEven(twoDecimals)), 1);
}

int ShapeGeneratorModel::liveLevel(int channel) const
{
    return m_show.channelValues[size_t(channel)];
}

// Stopped, the fixture's live position becomes the centre. Running, the centre is read back from
// the playback, unless it is being moved by hand, in which case the value set through setCenter()
// stands. A centre of (0, 0) is taken as none and replaced by the default.
void ShapeGeneratorModel::placeCentre(int fixture, bool changeCenter)
{
    if (!changeCenter)
        setCenter(CentreLevel, CentreLevel);
    const int pan = m_show.fixturePanChannel[size_t(fixture)];
    const int tilt = m_show.fixtureTiltChannel[size_t(fixture)];
    // The upper bounds matter because liveLevel() indexes the channel array without a check.
    if (pan > 0 && tilt > 0 && pan <= m_show.channelCount && tilt <= m_show.channelCount) {
        if (!m_queries.getChaserFlag(m_show.currentPlayback))
            setCenter(liveLevel(pan), liveLevel(tilt));
        else if (!movingCenter)
            m_commands.returnXYCenter(m_show.currentPlayback, fixture, shapeCenterX, shapeCenterY);
    }
    if (shapeCenterX == 0 && shapeCenterY == 0)
        setCenter(CentreLevel, CentreLevel);
}

void ShapeGeneratorModel::drawCircle(int16_t sizeX, int16_t sizeY, int16_t mult, int16_t mult1, bool changeCenter)
{
    ShowModel &s = m_show;
    const int stepCount = m_queries.getMaxSteps(s.currentPlayback);
    const int n = stepCount == 0 ? DefaultSteps : stepCount;
    std::vector<int32_t> totals;
    // Taken before the first write: the steps written below would raise a channel's total above 0
    // and stop the later steps from keeping its level.
    getChannelTotals(totals);
    const int delta = angleStep(n);

    // The paths of the selected fixtures only: the angle step is at least 1, so a path has at most
    // 361 points whatever the step count.
    std::vector<Path> paths;
    int k = 0;
    for (int j = 1; j <= s.fixtureCount; ++j) {
        if (!m_selection.isSelected(j))
            continue;
        placeCentre(j, changeCenter);
        Path path{j, {}, {}};
        k = 0;
        for (int t = 0; t <= 360; t += delta) {
            ++k;
            // The multiplier sets how many waves fit into one turn: with 2 for pan and 1 for tilt,
            // pan swings twice while tilt swings once. With a multiplier of 0 the angle stays 0
            // and the axis does not move.
            const double angle = double(t) * mult;
            const double f = panUsesSine ? Sine(angle) : Cosine(angle);
            // With centre 127, size 64, both multipliers 1 and the cosine curve, the path starts
            // at pan 63, tilt 127 and reaches pan 127, tilt 63 after a quarter turn.
            path.pan.push_back(pathLevel(shapeCenterX - f * sizeX));
            path.tilt.push_back(pathLevel(shapeCenterY - Sine(double(t) * mult1) * sizeY));
            // Where the angle was rounded down, the turn has more points than the playback needs;
            // one beyond the step count is enough.
            if (k == n + 1)
                break;
        }
        paths.push_back(std::move(path));
    }

    // The end point at 360 degrees repeats the one at 0: a turn shorter than the playback drops it
    // and ends the playback there.
    const bool trimmed = k > 0 && k < m_queries.getMaxSteps(s.currentPlayback);
    if (trimmed)
        setStepCount(k - 1);
    const int steps = trimmed ? k - 1 : n;

    // The paths were added in rising fixture order, so one iterator can keep pace with the loop
    // over all fixtures.
    auto path = paths.cbegin();
    for (int l = 1; l <= s.fixtureCount; ++l) {
        if (path != paths.cend() && path->fixture == l) {
            const FixtureSpan span = FixtureSpan::of(s, l);
            const int pan = s.fixturePanChannel[size_t(l)];
            const int tilt = s.fixtureTiltChannel[size_t(l)];
            for (int step = 1; step <= steps; ++step) {
                const size_t point = size_t(step - 1);
                // A movement shape needs both axes, so a fixture with only pan or only tilt is
                // left without one.
                if (pan > 0 && tilt > 0 && m_edits.mayTake(pan)) {
                    m_commands.recieveChaserValueData(
                        pan, step, point < path->pan.size() ? path->pan[point] : 0, s.currentPlayback);
                    m_commands.recieveChaserValueData(
                        tilt, step, point < path->tilt.size() ? path->tilt[point] : 0, s.currentPlayback);
                }
                // The fixture's other channels keep what they show where the playback has nothing
                // on them yet.
                for (int c = span.first; c <= span.last; ++c) {
                    if (isMovementFunction(s.channelFunction[size_t(c)]) || !m_edits.mayTake(c))
                        continue;
                    // A channel qualifies only if it had no level in any step before the shape and
                    // belongs to this playback, so programmed levels are never overwritten.
                    const bool keep = totals[size_t(c)] == 0 && s.channelOwner[size_t(c)] == s.currentPlayback;
                    if (keep && liveLevel(c) > 0)
                        m_commands.recieveChaserValueData(c, step, liveLevel(c), s.currentPlayback);
                }
            }
            ++path;
        }
        fillInOtherActiveFixturesOnCurrentPlayback(l);
    }
}

void ShapeGeneratorModel::fillInOtherActiveFixturesOnCurrentPlayback(int fixture)
{
    // Selected fixtures have had their levels from the shape itself.
    if (m_selection.isSelected(fixture))
        return;
    ShowModel &s = m_show;
    const FixtureSpan span = FixtureSpan::of(s, fixture);
    for (int c = span.first; c <= span.last; ++c) {
        const int live = liveLevel(c);
        if (live <= 0 || s.channelOwner[size_t(c)] != s.currentPlayback || !m_edits.mayTake(c))
            continue;
        // A step whose levels from there to the end add up to 0 lies after the channel's last
        // non-zero step: every such step gets the live level, the steps before it stay.
        const int playback = s.currentPlayback;
        const int last = m_queries.getMaxSteps(playback);
        int lastLit = last;
        // With 10 steps and the last level on step 6, the search stops at 6 and steps 7 to 10 are
        // filled. A channel without any level runs down to 0 and is filled from step 1.
        while (lastLit >= 1 && m_commands.sendChaserValueFromPlayback(c, lastLit, playback) == 0)
            --lastLit;
        for (int step = lastLit + 1; step <= last; ++step)
            m_commands.recieveChaserValueData(c, step, live, playback);
    }
}

void ShapeGeneratorModel::setStepCount(int steps)
{
    const int playback = m_show.currentPlayback;
    m_commands.setMaxStepsValue(playback, steps);
    // The current step is checked after the new count is in place: a playback on step 15 that is
    // cut to 10 steps goes back to step 1 instead of standing beyond its end.
    if (m_queries.returnCurrentStep(playback) > m_queries.getMaxSteps(playback))
        m_commands.setCurrentStep(playback, 1);
}

void ShapeGeneratorModel::updateMyStepRange()
{
    emit stepRangeShown(stepStart, stepEnd);
}

// Stores both ends before announcing them, so listeners see the new pair together.
void ShapeGeneratorModel::setStepRange(int start, int end)
{
    stepStart = start;
    stepEnd = end;
    updateMyStepRange();
}
