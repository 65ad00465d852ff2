/*
 * Shifts the steps of selected fixtures against each other within the step range of the current
 * playback. Levels are first copied into a doubled buffer, then written back, with a Walk giving
 * each fixture its offset and indexFor turning offset and step into a buffer position.
 * newShiftShape spreads one fixture's pattern over all the selected ones, while shiftPanTiltSteps
 * shifts each fixture's own movement. In both, the typed amounts are checked and the source levels
 * read before the first write, because the writes go to the same channels.
 */
#include "shapes/StepShift.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "engine/PlaybackCommandRouter.h"
#include "platform/Prompter.h"
#include "shapes/FixtureSpan.h"
#include "shapes/ShapeGeneratorModel.h"
#include <algorithm>
#include <cstdlib>

// The shift is checked first, so when both texts are bad the reason names the shift.
std::optional<StepShift::Amounts> StepShift::readAmounts(const QString &shiftTxt, const QString &offsetTxt,
                                                         QString &reason)
{
    const std::optional<double> shift = NumberText::wholeNumber(shiftTxt);
    const std::optional<double> group = NumberText::wholeNumber(offsetTxt);
    if (!shift) {
        reason = QStringLiteral(" Step Shift \"%1\" is not a number: nothing was shifted.").arg(shiftTxt);
        return std::nullopt;
    }
    if (!group) {
        reason = QStringLiteral(" Fixture Offset \"%1\" is not a number: nothing was shifted.").arg(offsetTxt);
        return std::nullopt;
    }
    return Amounts{*shift, *group};
}

StepShift::StepShift(Console &console, ShapeGeneratorModel &generator, QObject *parent)
    : QObject(parent), m_show(console.showModel()), m_queries(generator.queries()),
      m_commands(generator.commands()), m_prompter(console.prompter()), m_generator(generator)
{
}

// Positions run from 1 to 2n; element 0 is unused. With levels a b c d and a range of 2, copies
// start at 1, 3 and 5 and later ones cover earlier ones, giving a b a b a b c d. Positions that
// the last copy doesn't reach stay 0.
std::vector<int> StepShift::layBuffer(const std::vector<int> &levels, int rangeLength)
{
    const int n = int(levels.size());
    const int r = std::max(rangeLength, 1);
    std::vector<int> buffer(size_t(2 * n + 1), 0);
    // Position x holds the copy that starts last at or before it (p = 1 + kR, p <= n + 1), when that
    // copy still reaches x; computed per position, so a short range costs no more than a long one.
    for (int x = 1; x <= 2 * n; ++x) {
        const int p = 1 + (std::min(x, n + 1) - 1) / r * r;
        if (p >= x - n + 1)
            buffer[size_t(x)] = levels[size_t(x - p)];
    }
    return buffer;
}

// With the offset within -end to end and the step within 1 to end, the result lies in 1 to 2 *
// end, inside the buffer as long as end is not above its n. For end 20 and offset 5, step 10 reads
// position 35, which in a full range holds step 15's level; step 18 reads position 3.
int StepShift::indexFor(int offset, int step, int end)
{
    if (std::abs(offset + step) <= end)
        return std::abs(offset + end + step);
    return std::abs(offset + step - end);
}

// Must run before each use of the offset, since indexFor relies on its bounds. With end 20, an
// offset of -45 becomes -5, and one above 20 becomes 1. The remainder needs an end above 0, which
// the callers ensure by leaving on an empty range.
void StepShift::Walk::check()
{
    if (m_offset > m_end)
        m_offset = 1;
    else if (m_offset < -m_end)
        m_offset = -((-m_offset) % m_end);
}

void StepShift::Walk::counted()
{
    ++m_member;
    // Counting restarts at 1, so a group size of 2 moves the offset on after two fixtures; sizes
    // of 1 and below move it after every fixture.
    if (!(m_amounts.groupSize < m_member))
        return;
    // With end 20 and shift 5 the offset goes from 15 to 20 and then to 5; with shift -5 it goes
    // from 5 to 0 and then to 15.
    const double s = m_amounts.shift;
    const int o = m_offset, e = m_end;
    double next;
    if (o > 0)
        next = o < e ? s + o : s - e + o;
    else
        next = o >= -e ? s + e + o : s + o;
    // Whatever the shift, the walk stays near the range: check() wraps it before it is used.
    m_offset = int(std::clamp(roundHalfEven(next), -1e9, 1e9));
    m_member = 1;
}

// Clips the generator's range to the steps that exist; a playback without steps gives an end below
// the start.
StepShift::Range StepShift::range(int stepCount) const
{
    return {std::max(m_generator.stepStart, 1), std::min(m_generator.stepEnd, stepCount)};
}

// Channel 0 stands for no channel and gives all zeros. Element s - 1 holds step s.
std::vector<int> StepShift::levelsOf(int channel, int steps) const
{
    std::vector<int> levels(size_t(steps), 0);
    if (channel > 0)
        for (int s = 1; s <= steps; ++s)
            levels[size_t(s - 1)] =
                m_commands.sendChaserValueFromPlayback(channel, s, m_show.currentPlayback);
    return levels;
}

int StepShift::firstChannelOf(int fixture, const QString &function) const
{
    const FixtureSpan span = FixtureSpan::of(m_show, fixture);
    for (int c = span.first; c <= span.last; ++c)
        if (m_show.channelFunction[size_t(c)].trimmed() == function)
            return c;
    return 0;
}

bool StepShift::newShiftShape(const QString &channelName, const QString &shiftTxt, const QString &offsetTxt)
{
    QString reason;
    const std::optional<Amounts> amounts = readAmounts(shiftTxt, offsetTxt, reason);
    if (!amounts) {
        m_prompter.message(QStringLiteral("General error") + reason);
        return false;
    }
    const int n = m_queries.getMaxSteps(m_show.currentPlayback);
    const Range r = range(n);
    shiftFunction(channelName, *amounts, n, r.start, r.end);
    return true;
}

// Clips the range again, so start and end may be passed in unclipped.
void StepShift::shiftFunction(const QString &channelName, const Amounts &amounts, int n, int start, int end)
{
    const Range r{std::max(start, 1), std::min(end, n)};
    if (r.empty())
        return;
    const QString function = channelName.trimmed();
    FixtureSelection &selection = m_generator.selection();
    std::vector<std::pair<int, int>> fixtures; // fixture, its first channel of the function (0: none)
    int patternChannel = 0;
    for (int f = 1; f <= m_show.fixtureCount; ++f) {
        if (!selection.isSelected(f))
            continue;
        const int c = firstChannelOf(f, function);
        fixtures.emplace_back(f, c);
        // Overwritten on each find, so the pattern comes from the highest-numbered selected
        // fixture that has the function.
        if (c > 0)
            patternChannel = c;
    }
    const std::vector<int> buffer = layBuffer(levelsOf(patternChannel, n), r.end - r.start + 1);
    Walk walk(amounts, r.end);
    for (const auto &[fixture, channel] : fixtures) {
        walk.check();
        if (channel > 0)
            for (int j = r.start; j <= r.end; ++j)
                m_commands.recieveChaserValueData(
                    channel, j, buffer[size_t(indexFor(walk.offset(), j, r.end))], m_show.currentPlayback);
        // Fixtures without the function are counted as well, so they use up a place in their
        // group.
        walk.counted();
    }
}

bool StepShift::shiftPanTiltSteps(bool pan, bool tilt, bool both, const QString &shiftTxt, const QString &offsetTxt)
{
    QString reason;
    const std::optional<Amounts> amounts = readAmounts(shiftTxt, offsetTxt, reason);
    if (!amounts) {
        m_prompter.message(QStringLiteral("Not all fixtures have pan and tilt channels ") + reason.trimmed());
        return false;
    }
    const int n = m_queries.getMaxSteps(m_show.currentPlayback);
    const Range r = range(n);
    if (n < 1 || r.empty())
        return true;
    struct Moving {
        int panChannel, tiltChannel;
        std::vector<int> panBuffer, tiltBuffer;
    };
    std::vector<Moving> moving;
    FixtureSelection &selection = m_generator.selection();
    for (int f = 1; f <= m_show.fixtureCount; ++f) {
        // Both channels are required even when only one is to be shifted. Fixtures left out here
        // never reach the walk, so unlike in shiftFunction they take no place in a group.
        const int p = m_show.fixturePanChannel[size_t(f)], t = m_show.fixtureTiltChannel[size_t(f)];
        if (!selection.isSelected(f) || p == 0 || t == 0)
            continue;
        const int length = r.end - r.start + 1;
        moving.push_back({p, t, layBuffer(levelsOf(p, n), length), layBuffer(levelsOf(t, n), length)});
    }
    Walk walk(*amounts, r.end);
    for (const Moving &m : moving) {
        walk.check();
        for (int i = r.start; i <= r.end; ++i) {
            const size_t at = size_t(indexFor(walk.offset(), i, r.end));
            if (pan || both)
                m_commands.recieveChaserValueData(m.panChannel, i, m.panBuffer[at], m_show.currentPlayback);
            if (tilt || both)
                m_commands.recieveChaserValueData(m.tiltChannel, i, m.tiltBuffer[at], m_show.currentPlayback);
        }
        walk.counted();
    }
    // Sent once after all steps are written, even when no fixture qualified; the early return for
    // an empty range skips it.
    m_commands.SendMefadeTimeFromMain(m_show.currentPlayback, true);
    return true;
}
