/*
 * Changes the pan and tilt levels already stored in the current playback for the selected
 * fixtures. rotateShape checks its texts, works out an angle per group of fixtures and leaves the
 * turning to rotateFixture; resizeShape scales levels about a centre through resized. Both read
 * levels from the command router and write the results back to the same steps, so repeated calls
 * build on each other, and what was clipped at 0 or 255 does not come back.
 */
#include "shapes/MovementTransforms.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "core/miscGlobalFunctions.h"
#include "engine/PlaybackCommandRouter.h"
#include "platform/Prompter.h"
#include "shapes/FixtureSpan.h"
#include "shapes/ShapeGeneratorModel.h"
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

MovementTransforms::MovementTransforms(Console &console, ShapeGeneratorModel &generator, QObject *parent)
    : QObject(parent), m_show(console.showModel()), m_queries(generator.queries()),
      m_commands(generator.commands()), m_prompter(console.prompter()), m_generator(generator)
{
}

bool MovementTransforms::rotateShape(const QString &rotateTxt, const QString &rotateYTxt, const QString &offsetTxt)
{
    // The group size must be a number throughout, while the angles below take just the number
    // their text begins with.
    const std::optional<double> groupSize = NumberText::wholeNumber(offsetTxt);
    if (!groupSize) {
        m_prompter.message(QStringLiteral("Fixture Offset \"%1\" is not a number: nothing was rotated.").arg(offsetTxt));
        return false;
    }
    const float a = float(NumberText::leadingNumber(rotateTxt));
    const float b = float(NumberText::leadingNumber(rotateYTxt));
    // The angle grows with the fixture's number: one beyond single precision would turn every level
    // of the fixture into no number (a run of digits in the box, say).
    const float lastFixture = float(std::max<int>(m_show.fixtureCount, 1));
    for (const auto &[step, text] : {std::pair{a, rotateTxt}, std::pair{b, rotateYTxt}}) {
        // Uses the same formula as the loop below with the highest fixture number, so if this is
        // finite, the smaller angles are too. Both texts are tested before the first write, so a
        // refusal leaves the playback as it was.
        if (!std::isfinite(lastFixture * (step / 180.0f * Pi))) {
            m_prompter.message(QStringLiteral("Rotation \"%1\" is too large an angle: nothing was rotated.").arg(text));
            return false;
        }
    }
    float panAngle = 0, tiltAngle = 0;
    int counter = 0;
    FixtureSelection &selection = m_generator.selection();
    for (int f = 1; f <= m_show.fixtureCount; ++f) {
        if (!selection.isSelected(f))
            continue;
        // The angle changes only when a group is full, so the first group keeps angle 0. With
        // group size 2, 10 degrees and fixtures 1 to 5 selected, 1 and 2 stay, 3 and 4 turn by 30
        // and 5 by 50: the fixture number counts, not the group's. Size 0 matches just once, at
        // the first selected fixture, whose angle then serves them all.
        if (*groupSize == counter) {
            panAngle = float(f) * (a / 180.0f * Pi);
            tiltAngle = float(f) * (b / 180.0f * Pi);
            counter = 0;
        }
        rotateFixture(f, panAngle, tiltAngle);
        ++counter;
    }
    return true;
}

void MovementTransforms::rotateFixture(int fixture, float panAngle, float tiltAngle)
{
    const int pan = m_show.fixturePanChannel[size_t(fixture)];
    const int tilt = m_show.fixtureTiltChannel[size_t(fixture)];
    // Turning mixes both axes, so a fixture lacking either channel is left out.
    if (pan == 0 || tilt == 0)
        return;
    const int n = m_queries.getMaxSteps(m_show.currentPlayback);
    // Every step is read before any is written.
    std::vector<std::pair<int, int>> turned(size_t(std::max(n, 0)));
    for (int j = 1; j <= n; ++j) {
        const int p = m_commands.sendChaserValueFromPlayback(pan, j, m_show.currentPlayback);
        const int t = m_commands.sendChaserValueFromPlayback(tilt, j, m_show.currentPlayback);
        // Both results come from the old p and t. Pan takes one angle and tilt the other, so
        // unequal angles distort the path instead of purely turning it.
        turned[size_t(j - 1)] = {
            std::clamp(miscGlobalFunctions::rotatePointX(p, t, RotationCentre, panAngle), 0, 255),
            std::clamp(miscGlobalFunctions::rotatePointY(p, t, RotationCentre, tiltAngle), 0, 255)};
    }
    for (int j = 1; j <= n; ++j) {
        m_commands.recieveChaserValueData(pan, j, turned[size_t(j - 1)].first, m_show.currentPlayback);
        m_commands.recieveChaserValueData(tilt, j, turned[size_t(j - 1)].second, m_show.currentPlayback);
    }
}

int MovementTransforms::resized(int level, int percent)
{
    // Scales the distance from SizeCentre: at 50 percent a level 40 above it ends 20 above. 100
    // keeps a level, 0 brings it to the centre and a negative percentage mirrors it.
    const double x = roundHalfEven(double(percent) / 100.0 * double(level - SizeCentre) + SizeCentre);
    // Clamped while still a double, because a huge percentage could give a value that does not fit
    // an int.
    return int(std::clamp(x, 0.0, 255.0));
}

void MovementTransforms::resizeShape(bool pan, bool tilt, int percent)
{
    const int n = m_queries.getMaxSteps(m_show.currentPlayback);
    FixtureSelection &selection = m_generator.selection();
    for (int i = 1; i <= n; ++i) {
        for (int f = 1; f <= m_show.fixtureCount; ++f) {
            if (!selection.isSelected(f))
                continue;
            const FixtureSpan span = FixtureSpan::of(m_show, f);
            // Walks the whole span instead of using the fixture's one pan and one tilt channel, so
            // a type with several channels of that function has each resized. A fixture without a
            // type has an empty span and is passed over.
            for (int c = span.first; c <= span.last; ++c) {
                const QString &function = m_show.channelFunction[size_t(c)];
                // Compares the full name, so fine channels such as "panfine" keep their levels.
                const bool wanted = (pan && function == QLatin1String("pan")) || (tilt && function == QLatin1String("tilt"));
                if (!wanted)
                    continue;
                const int v = m_commands.sendChaserValueFromPlayback(c, i, m_show.currentPlayback);
                // Can be written at once, unlike in rotateFixture: the new level depends only on
                // the old level of the same channel and step.
                m_commands.recieveChaserValueData(c, i, resized(v, percent), m_show.currentPlayback);
            }
        }
    }
}
