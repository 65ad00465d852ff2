/*
 * Turns a list of colours into a running chase. createRGBChase makes level tables from the
 * colours, kindOf decides for each selected fixture whether the RGB or the CMY writer handles it,
 * and both writers send their levels through write, which finds the channel by its name. The
 * writers read m_tables, so it has to be set before a step is written. Once at least one fixture
 * has taken its steps, the other fixtures are filled in, then come fade times, the shift by
 * channel name, the step count and GO. Without such a fixture the build ends with a message.
 */
#include "shapes/ColourChaseBuilder.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "engine/PlaybackCommandRouter.h"
#include "platform/Prompter.h"
#include "presets/clsPalettePreset.h"
#include "shapes/ShapeGeneratorModel.h"
#include "shapes/StepFillIn.h"
#include "shapes/StepShift.h"
#include <QStringList>
#include <algorithm>
#include <cstdlib>

namespace
{

// The names to shift after a build. They match what writeRgbStep writes; a channel added there but
// not here would keep its levels unshifted.
const char *const RgbNames[] = {"red", "green", "blue", "white", "white1", "amber"};
const char *const MultiNames[] = {"red1",  "green1", "blue1",  "red2", "green2",
                                  "blue2", "red3",   "green3", "blue3"};
const char *const CmyNames[] = {"cyan", "magenta", "yellow"};

// Red, green and blue of a colour value as the preset library spells them ("255,128,0").
void splitColour(int32_t colour, int &r, int &g, int &b)
{
    const QStringList fields = clsPalettePreset::colortorgb(colour).split(QLatin1Char(','));
    // A field the text lacks counts as 0 and the rest are held to 0 .. 255, which the CMY writer
    // relies on when it takes levels from 255.
    const auto field = [&fields](int i) {
        return i < fields.size() ? std::clamp(int(NumberText::leadingNumber(fields[i])), 0, 255) : 0;
    };
    r = field(0);
    g = field(1);
    b = field(2);
}

} // namespace

ColourChaseBuilder::ColourChaseBuilder(Console &console, ShapeGeneratorModel &generator, StepShift &shift,
                                       QObject *parent)
    : QObject(parent), m_show(console.showModel()), m_commands(generator.commands()),
      m_selection(console.fixtureSelection()), m_prompter(console.prompter()), m_generator(generator),
      m_shift(shift),
      m_fill(std::make_unique<StepFillIn>(console.showModel(), generator.queries(), generator.commands())),
      m_presets(std::make_unique<clsPalettePreset>(console))
{
}

// Defined here, where StepFillIn and clsPalettePreset are complete types; the header only declares
// them, and unique_ptr needs the full type to delete its object.
ColourChaseBuilder::~ColourChaseBuilder() = default;

ColourChaseBuilder::LevelTables ColourChaseBuilder::levelTables(const std::vector<int32_t> &colours,
                                                                int steps)
{
    LevelTables t;
    if (steps < 1)
        return t;
    const int count = int(colours.size());
    // Four steps and three colours give max(8, 6) = 8 positions, holding colours 1 2 3 1 2 3 1 2.
    // The colours + 3 part also keeps the loop over the colours inside the tables when the list is
    // longer than the chase.
    const int length = std::max(2 * steps, count + 3);
    for (auto *table :
         {&t.chaseRed, &t.chaseGreen, &t.chaseBlue, &t.chaseWhite, &t.chaseWhite1, &t.chaseAmber})
        table->assign(size_t(length + 1), 0);
    for (int j = 1; j <= count; ++j) {
        int r = 0, g = 0, b = 0;
        splitColour(colours[size_t(j - 1)], r, g, b);
        // White is the part the three colours share: 255,128,64 gives white 64. Red, green and
        // blue are not lowered in return, and amber follows red.
        const auto white = int16_t(std::min({255, r, g, b}));
        t.chaseRed[size_t(j)] = int16_t(r);
        t.chaseGreen[size_t(j)] = int16_t(g);
        t.chaseBlue[size_t(j)] = int16_t(b);
        t.chaseWhite[size_t(j)] = white;
        t.chaseWhite1[size_t(j)] = white;
        t.chaseAmber[size_t(j)] = int16_t(r);
    }
    // Runs upwards, so position j - count is already filled when it is copied, on later repeats
    // too. An empty list leaves the tables at 0, which RGB fixtures get as 0 and CMY fixtures as
    // 255.
    if (count > 0)
        for (int j = count + 1; j <= length; ++j)
            for (auto *table :
                 {&t.chaseRed, &t.chaseGreen, &t.chaseBlue, &t.chaseWhite, &t.chaseWhite1, &t.chaseAmber})
                (*table)[size_t(j)] = (*table)[size_t(j - count)];
    return t;
}

// Checks the lookup as well as choosing the kind: a result other than None means the fixture has a
// valid type index and a profile, which createRGBChase then uses without testing again. A profile
// marked both RGB and CMY counts as RGB, since that test comes first.
ColourChaseBuilder::Kind ColourChaseBuilder::kindOf(int fixture) const
{
    const ShowModel &s = m_show;
    if (size_t(fixture) >= s.fixtureProfileIndex.size())
        return Kind::None;
    const int type = s.fixtureProfileIndex[size_t(fixture)];
    if (type < 1 || size_t(type) >= s.fixtureProfiles.size() || !s.fixtureProfiles[size_t(type)])
        return Kind::None;
    const ClsFixture &profile = *s.fixtureProfiles[size_t(type)];
    // A fixture number beyond the mixer table counts as not mixing; hasWhiteOrAmber alone can
    // still let it in.
    const bool mixer =
        size_t(fixture) < s.fixtureColourFromMixer.size() && s.fixtureColourFromMixer[size_t(fixture)];
    if (!mixer && !profile.hasWhiteOrAmber)
        return Kind::None;
    if (profile.rgbFixture)
        return Kind::Rgb;
    return profile.cmyFixture ? Kind::Cmy : Kind::None;
}

void ColourChaseBuilder::write(const char *name, int fixture, int step, int level)
{
    const int channel = m_presets->returnAChannelNumberForAChannelName(QLatin1String(name), fixture);
    // A number outside 1 .. channelCount is dropped without a message, so the writers can try
    // their full list of names without first asking which channels the fixture has.
    if (channel > 0 && channel <= m_show.channelCount)
        m_commands.recieveChaserValueData(channel, step, level, m_show.currentPlayback);
}

void ColourChaseBuilder::writeRgbStep(int fixture, int j, bool multi)
{
    const LevelTables &t = m_tables;
    write("red", fixture, j, t.at(t.chaseRed, j));
    write("blue", fixture, j, t.at(t.chaseBlue, j));
    write("green", fixture, j, t.at(t.chaseGreen, j));
    write("white", fixture, j, t.at(t.chaseWhite, j));
    write("white1", fixture, j, t.at(t.chaseWhite1, j));
    write("amber", fixture, j, t.at(t.chaseAmber, j));
    if (!multi)
        return;
    // The cells show the colours one, two and three steps ahead of the main cell.
    for (int ahead = 1; ahead <= 3; ++ahead) {
        // With colours A, B, C, step 1 puts A on the main cell and B, C, A on cells 1 to 3. The
        // look-ahead can pass the end of the tables, which at() handles: one colour and two steps
        // give length 4, and position 5 reads position 1.
        const QByteArray n = QByteArray::number(ahead);
        write(("red" + n).constData(), fixture, j, t.at(t.chaseRed, j + ahead));
        write(("blue" + n).constData(), fixture, j, t.at(t.chaseBlue, j + ahead));
        write(("green" + n).constData(), fixture, j, t.at(t.chaseGreen, j + ahead));
    }
}

void ColourChaseBuilder::writeCmyStep(int fixture, int j)
{
    const LevelTables &t = m_tables;
    // 255,128,0 becomes cyan 0, magenta 127, yellow 255. The white and amber tables play no part
    // here.
    write("cyan", fixture, j, std::abs(255 - t.at(t.chaseRed, j)));
    write("magenta", fixture, j, std::abs(255 - t.at(t.chaseGreen, j)));
    write("yellow", fixture, j, std::abs(255 - t.at(t.chaseBlue, j)));
}

ColourChaseBuilder::Written ColourChaseBuilder::createRGBChase(int playback,
                                                               const std::vector<int32_t> &colours, int steps,
                                                               const QString &phaseText,
                                                               const QString &fixtureOffsetText)
{
    Written written;
    if (steps < 1)
        return written;
    // Replaced even if no fixture turns out to take part, so tables() then shows this attempt; a
    // call with fewer than 1 step leaves the previous tables.
    m_tables = levelTables(colours, steps);
    for (int i = 1; i <= m_show.fixtureCount; ++i) {
        if (!m_selection.isSelected(i))
            continue;
        const Kind kind = kindOf(i);
        if (kind == Kind::None)
            continue;
        // Indexed without checks because kindOf has just validated both the index and the profile.
        const ClsFixture &type = *m_show.fixtureProfiles[size_t(m_show.fixtureProfileIndex[size_t(i)])];
        for (int j = 1; j <= steps; ++j) {
            // Comes before the colour writes, so that the chase's own levels are the last ones
            // written to the step.
            m_fill->FillInData(i, j);
            if (kind == Kind::Rgb)
                writeRgbStep(i, j, type.rgbMulti);
            else
                writeCmyStep(i, j);
        }
        // One fixture is enough to set a flag. A fixture with cells sets both rgb and multi, so
        // both name lists get shifted.
        written.rgb |= kind == Kind::Rgb;
        written.multi |= kind == Kind::Rgb && type.rgbMulti;
        written.cmy |= kind == Kind::Cmy;
    }
    // Resized and started with nothing of the chase in it, the playback would only play the looks
    // of its first steps away (the new steps hold nothing for the selected fixtures).
    if (!written.any()) {
        m_prompter.message(QString::fromLatin1(NoColourFixture));
        return written;
    }
    for (int i = 1; i <= m_show.fixtureCount; ++i)
        m_generator.fillInOtherActiveFixturesOnCurrentPlayback(i);
    m_commands.SendMefadeTimeFromMain(m_show.currentPlayback, true);
    // The name arrays differ in length, so each is taken by reference as auto; as a plain pointer
    // it would lose the length the range loop needs.
    const auto shiftAll = [&](auto &names, bool wanted) {
        if (wanted)
            for (const char *name : names)
                rgbShiftShape(QLatin1String(name), steps, phaseText, fixtureOffsetText);
    };
    shiftAll(RgbNames, written.rgb);
    shiftAll(MultiNames, written.multi);
    shiftAll(CmyNames, written.cmy);
    // The levels, times and shift above went to the show's current playback; the parameter
    // `playback` is used only for the GO below.
    m_generator.setStepCount(steps);
    m_commands.playLoadedSequence(playback, false, true, false);
    return written;
}

void ColourChaseBuilder::rgbShiftShape(const QString &channelName, int steps, const QString &phaseText,
                                       const QString &fixtureOffsetText)
{
    QString reason;
    const std::optional<StepShift::Amounts> amounts =
        StepShift::readAmounts(phaseText, fixtureOffsetText, reason);
    // The caller gets no result: after a refusal a build still sets the step count and presses GO,
    // with the chase unshifted.
    if (!amounts) {
        m_prompter.message(QStringLiteral("rgbShiftShape:") + reason);
        return;
    }
    m_shift.shiftFunction(channelName, *amounts, steps, 1, steps);
}
