/*
 * Writes level patterns into the steps of the current playback, for one channel function across
 * several fixtures. The wave computes one list of levels and gives it to every matching channel of
 * the selected fixtures. The chase works on the fixture list's rows instead: it makes room for one
 * step per fixture, blanks the channel, writes the same pattern for each fixture, and only then
 * lets the step shift spread it and starts the playback. Both paths write through writeLevel,
 * which holds levels to the DMX range.
 */
#include "shapes/ChaseFx.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackCommandRouter.h"
#include "platform/Prompter.h"
#include "shapes/ChannelChaseLists.h"
#include "shapes/FixtureSpan.h"
#include "shapes/ShapeGeneratorModel.h"
#include "shapes/StepFillIn.h"
#include "shapes/StepShift.h"
#include <algorithm>
#include <cmath>
#include <optional>

ChaseFx::ChaseFx(Console &console, ShapeGeneratorModel &generator, StepShift &shift, QObject *parent)
    : QObject(parent), m_show(console.showModel()), m_edits(LiveEdits::of(console.showModel())),
      m_queries(generator.queries()), m_commands(generator.commands()), m_prompter(console.prompter()),
      m_generator(generator), m_shift(shift),
      m_lists(
          std::make_unique<ChannelChaseLists>(console.showModel(), generator.selection(), console.hooks())),
      m_fill(std::make_unique<StepFillIn>(console.showModel(), generator.queries(), generator.commands()))
{
}

// Defined here because the unique_ptr members need the complete ChannelChaseLists and StepFillIn
// types to delete them, and the header only declares those.
ChaseFx::~ChaseFx() = default;

std::vector<int> ChaseFx::levels(int n, int high, int low, int mult, bool sine)
{
    if (n <= 0)
        n = ShapeGeneratorModel::DefaultSteps;
    // The step is a whole number of degrees, so the list can come out shorter than n. For n = 100,
    // 3.6 rounds to 4 and t runs 0, 4 .. 360, which gives only 91 levels.
    const int delta = int(roundHalfEven(360.0 / double(n)));
    std::vector<int> out;
    for (int t = 0; t <= 360; t += delta) {
        const double angle = double(t) * mult;
        const double f = sine ? ShapeGeneratorModel::Sine(angle) : ShapeGeneratorModel::Cosine(angle);
        // The absolute value folds the negative half of the curve upwards, so one turn has two
        // peaks. With n = 4, high 200, low 50, mult 1 and sine, the levels are 50, 200, 50, 200.
        out.push_back(low + int(roundHalfEven(std::fabs(f * double(high - low)))));
        // An angle step of 0 (more than 720 steps) puts every level at t = 0.
        if (int(out.size()) == n)
            break;
    }
    return out;
}

// Only informs the operator: both effects ignore the result and carry on.
bool ChaseFx::warnUnlessRunning()
{
    const bool running = m_queries.getChaserFlag(m_show.currentPlayback);
    if (!running)
        m_prompter.message(BestResults);
    return running;
}

void ChaseFx::writeLevel(int channel, int step, int level)
{
    m_commands.recieveChaserValueData(channel, step, std::clamp(level, 0, 255), m_show.currentPlayback);
}

// Either colour entry takes all six colours, so "RGB" also matches a cyan channel. Any other name
// must equal the trimmed function, case included.
bool ChaseFx::isWaveChannel(const QString &function, const QString &name) const
{
    static const QString colours[] = {QStringLiteral("red"),  QStringLiteral("green"),   QStringLiteral("blue"),
                                      QStringLiteral("cyan"), QStringLiteral("magenta"), QStringLiteral("yellow")};
    if (name == QLatin1String("RGB") || name == QLatin1String("CMY"))
        if (std::find(std::begin(colours), std::end(colours), function) != std::end(colours))
            return true;
    return function.trimmed() == name;
}

void ChaseFx::createFX(int16_t sizeX, int16_t sizeY, int16_t mult, int16_t, const QString &channelName)
{
    const int stepCount = m_queries.getMaxSteps(m_show.currentPlayback);
    const int n = stepCount == 0 ? ShapeGeneratorModel::DefaultSteps : stepCount;
    warnUnlessRunning();
    const std::vector<int> wave = levels(n, sizeX, sizeY, mult, m_generator.panUsesSine);
    const int last = int(wave.size());
    // As the path generator does: a wave shorter than the playback ends it before its end point.
    const bool trimmed = last > 0 && last < m_queries.getMaxSteps(m_show.currentPlayback);
    // With 100 steps the wave has 91 levels, so the playback is cut to 90 and the level at 360
    // degrees, which would repeat the one at 0, is not written. This comes before the writing so
    // that the loop below stays within the new length.
    if (trimmed)
        m_generator.setStepCount(last - 1);
    const int steps = trimmed ? last - 1 : n;

    const QString name = channelName.trimmed();
    FixtureSelection &selection = m_generator.selection();
    for (int j = 1; j <= m_show.fixtureCount; ++j) {
        if (selection.isSelected(j)) {
            const FixtureSpan span = FixtureSpan::of(m_show, j);
            // The same level goes to every matching channel at a given step, so the fixtures move
            // together. Channels that mayTake refuses keep what they hold.
            for (int h = 1; h <= steps; ++h)
                for (int c = span.first; c <= span.last; ++c)
                    if (isWaveChannel(m_show.channelFunction[size_t(c)], name) && m_edits.mayTake(c))
                        writeLevel(c, h, h <= last ? wave[size_t(h - 1)] : 0);
        }
        // Runs for every fixture, selected or not, and after the fixture's own levels have been
        // written.
        m_generator.fillInOtherActiveFixturesOnCurrentPlayback(j);
    }
    m_commands.SendMefadeTimeFromMain(m_show.currentPlayback, true);
}

// Uses the same channel match as createFX but does not ask mayTake, so it tells whether a match
// exists, not whether the priority lets it be written.
bool ChaseFx::waveReachesSelection(const QString &channelName) const
{
    const QString name = channelName.trimmed();
    FixtureSelection &selection = m_generator.selection();
    for (int j = 1; j <= m_show.fixtureCount; ++j) {
        if (!selection.isSelected(j))
            continue;
        const FixtureSpan span = FixtureSpan::of(m_show, j);
        for (int c = span.first; c <= span.last; ++c)
            if (isWaveChannel(m_show.channelFunction[size_t(c)], name))
                return true;
    }
    return false;
}

int ChaseFx::fxChannel(int fixture, const QString &function) const
{
    const int p = m_lists->findProfileChannel(function, fixture);
    if (p == 0)
        return 0;
    // Profile channel 1 sits on the start channel itself: start 101 and profile channel 3 give
    // 103. A result outside the show's channels becomes 0, which callers skip.
    const int c = m_show.fixtureStartChannel[size_t(fixture)] + p - 1;
    return c >= 1 && c <= m_show.channelCount ? c : 0;
}

int ChaseFx::chaseValue(int fixture, const ChaseValue &value, const QString &function) const
{
    if (value.enabled)
        return m_lists->findRangeStartValue(fixture, value.text, function);
    // Clamped while still a double, so a huge typed number cannot overflow the conversion to int.
    // Halves round to the even side: 126.5 gives 126 and 300 gives 255.
    return int(std::clamp(roundHalfEven(NumberText::leadingNumber(value.text)), 0.0, 255.0));
}

bool ChaseFx::cmdCreateChase(const QString &function, const ChaseValue &value1, const ChaseValue &value2,
                             const QString &shiftTxt, const QString &offsetTxt)
{
    QString reason;
    // Checked first, so a box without a number ends the call before any step or step count has
    // changed.
    if (!StepShift::readAmounts(shiftTxt, offsetTxt, reason)) {
        m_prompter.message(QStringLiteral("General error") + reason);
        return false;
    }
    const std::vector<int> fixtures = m_lists->listSelectedFixtures();
    const int n = int(fixtures.size());
    m_generator.selectedFixtureCount = n;
    warnUnlessRunning();
    int count = m_queries.getMaxSteps(m_show.currentPlayback);
    // The playback only ever grows here; one that already has more steps than fixtures keeps its
    // length and the pattern repeats over it. The count is read again afterwards because the later
    // loops depend on what the playback really has.
    if (count < n) {
        m_generator.setStepCount(n);
        count = m_queries.getMaxSteps(m_show.currentPlayback);
        m_generator.stepEnd = count;
        m_generator.updateMyStepRange();
        m_commands.SendMefadeTimeFromMain(m_show.currentPlayback, true);
    }
    // The fixtures keep their look in every step; the chase's channel starts empty.
    for (int a : fixtures) {
        const int c = fxChannel(a, function);
        if (c == 0)
            continue;
        for (int d = 1; d <= count; ++d)
            m_fill->FillInData(a, d);
        // Blanking follows the fill-in, so the channel ends at 0 whatever the fill-in put there.
        // The steps after the second rely on this, as the pattern writes no zeros of its own.
        for (int d = 1; d <= count; ++d)
            writeLevel(c, d, 0);
    }
    for (int a : fixtures) {
        const int c = fxChannel(a, function);
        if (c == 0)
            continue;
        writeLevel(c, 1, chaseValue(a, value1, function));
        if (count >= 2)
            writeLevel(c, 2, chaseValue(a, value2, function));
        // The first n steps again over the rest of the playback.
        for (int v = n + 1; v <= count; ++v)
            writeLevel(c, v,
                       m_commands.sendChaserValueFromPlayback(c, (v - 1) % n + 1, m_show.currentPlayback));
        m_generator.fillInOtherActiveFixturesOnCurrentPlayback(a);
    }
    // Up to here every fixture has its values on the same steps. The shift needs the finished
    // pattern over the full length, and playing starts after it.
    m_shift.newShiftShape(function, shiftTxt, offsetTxt);
    m_commands.playLoadedSequence(m_show.currentPlayback, true, true, false);
    return true;
}
