// Applying a preset to the live output: the preset's records on the selected fixtures, a colour
// mixed from a preset named by a colour number, and the application recorded as an event on the
// current playback's recording step.
#include "core/Console.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "engine/LiveEdits.h"
#include "engine/Playback.h"
#include "engine/PlaybackCommands.h"
#include "engine/PlaybackQueries.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "presets/PlaybackPresets.h"
#include "presets/PresetNames.h"
#include "presets/clsPalettePreset.h"
#include <algorithm>
#include <cstdlib>

namespace
{
const QString ExecuteError = QStringLiteral("Error in Execute Preset:");
} // namespace

// Fixture numbers count from 1, so 0, negative numbers and numbers above the show's fixture count
// are all refused. Code that takes a number from a file asks this before using it as an index.
bool clsPalettePreset::isPatched(int fixture) const
{
    return fixture >= 1 && fixture <= m_show.fixtureCount;
}

// Gives an empty string when the category has no folder, the name is blank or the path would leave
// the folder; callers test for empty before they look for the file.
QString clsPalettePreset::presetPath(const QString &folderText, const QString &name) const
{
    const QString folder = folderText.isEmpty() ? QString() : categoryFolder(folderText);
    if (folder.isEmpty() || PresetNames::blankTrimmed(name).isEmpty())
        return {};
    // A name read from a sequence's events may hold anything: it never leads out of its folder.
    const QString path = Paths::resolveIn(folder, name + PresetFile::Extension);
    return Paths::isInside(folder, path) ? path : QString();
}

// The channel's position within the fixture's type, where 0 means there is none. The profile is
// checked first, so the type index is read only for a fixture that has one.
int clsPalettePreset::channelPosition(int fixture, const QString &theChannelType) const
{
    return profileOfFixture(fixture)
               ? returnAChannelForAPropertyName(theChannelType, m_show.fixtureProfileIndex[size_t(fixture)])
               : 0;
}

// Works in two passes over the selected fixtures: first the records of the preset's file, if there
// is one, then colour mixing for fixtures whose colour no named range has set. The event is
// recorded even when no file exists, but a file that fails to read ends the call before any mixing
// or recording.
void clsPalettePreset::executePreset(const QString &theFilename, int32_t overRideValue, bool addWhiteAmber)
{
    const int fixtures = m_show.fixtureCount;
    // One flag per fixture, indexed by its number from 1, hence the extra element.
    std::vector<uint8_t> colourSet(size_t(std::max(fixtures, 0)) + 1, 0);
    QString fixtureList;
    QString lastChannelName;
    const QString presetName = PresetNames::safeName(PresetNames::baseName(theFilename));

    const QString path = presetPath(folderTextOf(currentTypeName), presetName);
    if (!path.isEmpty() && ShowModel::FileExists(path)) {
        PresetFileContents contents;
        QString error;
        if (!PresetFile::read(path, contents, &error)) {
            m_console.prompter().message(ExecuteError + error);
            return;
        }
        for (const PresetFileEvent &e : contents.events) {
            lastChannelName = e.channelName;
            const int fixture = e.fixtureNumber;
            if (!isPatched(fixture) || !isSelected(fixture))
                continue;
            // A preset may hold several records for one fixture, which this pass lists once. It is
            // listed before its channel is checked, so a selected fixture counts even if the
            // record sets nothing on it.
            if (!listContainsItem(fixtureList, QString::number(fixture)))
                fixtureList += QString::number(fixture) + QLatin1Char(',');
            // A channel the fixture's type lacks is no channel of this fixture: the lookup would
            // name its neighbour's (or channel 0), so nothing is asked of it.
            if (channelPosition(fixture, e.channelName) == 0)
                continue;
            // The lookup leaves its answer in lookupChannel and lookupValue, which are copied
            // before the edit is made. A negative lookupValue means no range matched, and the
            // record's stored value is used instead.
            returnAValueForAPropertyName(fixture, e.propertyName.value_or(QString()), e.channelName);
            const int32_t channel = lookupChannel;
            const bool fromRange = lookupValue >= 0;
            const int32_t own = fromRange ? lookupValue : e.value;
            // The whole rule (the check may hand the editing to the playback that holds the
            // channel); the playback's steps take the preset's own level, never the override.
            if (!m_edits.set(channel, overRideValue >= 0 ? overRideValue : own, {.playbackLevel = own}))
                continue;
            if (fromRange) {
                lookupValue = 0;
                lookupChannel = 0;
                if (isColorChannelName(PresetNames::blankTrimmed(e.channelName)))
                    colourSet[size_t(fixture)] = 1;
            }
        }
    }

    // A name that is not a number gives no colour: the fixtures below are still listed for the
    // event, but nothing is mixed on them.
    const std::optional<int32_t> colour = NumberText::wholeNumberRounded<int32_t>(presetName);
    for (int i = 1; i <= fixtures; ++i) {
        const ClsFixture *type = profileOfFixture(i);
        if (!type || colourSet[size_t(i)] || !isSelected(i))
            continue;
        const bool fromMixer =
            size_t(i) < m_show.fixtureColourFromMixer.size() && m_show.fixtureColourFromMixer[size_t(i)];
        if (!fromMixer && !type->hasWhiteOrAmber)
            continue;
        fixtureList += QString::number(i) + QLatin1Char(',');
        // A negative number is no colour (colortorgb has none for it).
        if (colour && *colour >= 0)
            mixColour(i, *colour, addWhiteAmber);
    }
    recordPresetEvent(presetName, fixtureList, lastChannelName, overRideValue);
}

// The fixture must have a profile, as the caller has checked. White is the part shared by all
// three colours: 200, 120, 80 gives white 80, while amber follows red at 200.
void clsPalettePreset::mixColour(int fixture, int32_t colour, bool addWhiteAmber)
{
    const QStringList rgb = colortorgb(colour).split(QLatin1Char(','));
    const int32_t red = rgb.value(0).toInt(), green = rgb.value(1).toInt(), blue = rgb.value(2).toInt();
    const int32_t white = std::min({255, red, green, blue});
    const ClsFixture &type = *profileOfFixture(fixture);
    const int32_t start = m_show.fixtureStartChannel[size_t(fixture)];
    // A role is a position counted from 1 within the fixture, and 0 means the type lacks it. With
    // start channel 101, role 3 writes channel 103.
    auto put = [&](int32_t role, int32_t level) {
        if (role > 0)
            writeColour(start + role - 1, level);
    };
    // A colour wheel (or no mixing at all) leaves only subtractive mixing.
    if (type.colorChannel != 0 || !type.rgbFixture) {
        if (!type.cmyFixture)
            return;
        // Subtractive levels are the complement of the additive ones: red 200 becomes cyan 55.
        put(type.cyanChannel, std::abs(255 - red));
        put(type.YellowChannel, std::abs(255 - blue));
        put(type.magentaChannel, std::abs(255 - green));
        return;
    }
    put(type.redChannel, red);
    put(type.greenChannel, green);
    put(type.blueChannel, blue);
    if (addWhiteAmber) {
        put(type.whiteChannel, white);
        put(type.white1Channel, white);
        put(type.amberChannel, red);
    }
    if (!type.rgbMulti)
        return;
    const int32_t cells[3][3] = {{type.redChannel1, type.greenChannel1, type.blueChannel1},
                                 {type.redChannel2, type.greenChannel2, type.blueChannel2},
                                 {type.redChannel3, type.greenChannel3, type.blueChannel3}};
    for (const auto &cell : cells) {
        // A cell without a red channel is skipped whole, its green and blue included.
        if (cell[0] == 0)
            continue;
        put(cell[0], red);
        put(cell[1], green);
        put(cell[2], blue);
    }
}

void clsPalettePreset::writeColour(int32_t channel, int32_t level)
{
    m_edits.set(channel, level, {.mark = LiveEdit::Mark::Kept});
}

// Normally the current step. It is the next one when the playback has no steps, or when it stands
// on its last step with record-plus-last on: step 4 of 4 gives 5, step 2 of 4 stays 2. Without a
// manager the result is 1.
int clsPalettePreset::recordingStep() const
{
    const PlaybackQueries *manager = PlaybackQueries::of(m_console);
    const int playback = m_show.currentPlayback;
    const int maxSteps = manager ? manager->getMaxSteps(playback) : 0;
    const int current = manager ? manager->thecurrentStep(playback) : 0;
    const bool plusLast = manager && manager->getRecordPlusLast(playback);
    const int step = maxSteps == 0 || (maxSteps == current && plusLast) ? current + 1 : current;
    return std::max(step, 1);
}

void clsPalettePreset::recordPresetEvent(const QString &presetName, const QString &fixtureList,
                                         const QString &channelName, int32_t overRideValue)
{
    PlaybackCommands *manager = PlaybackCommands::of(m_console);
    if (manager)
        manager->updatePlaybacksColorMixers(m_show.currentPlayback);
    clsEvent event;
    event.setEventFixtureNumbers(fixtureList);
    event.eventType = currentTypeName;
    event.eventName = presetName;
    event.eventChannelName = channelName;
    event.eventStepNumber = recordingStep();
    m_edits.endGesture();
    if (overRideValue > 0)
        event.justDelete = true;
    // The event reaches the playback only if both the manager and the presets object exist; the
    // edit gesture has been ended either way.
    PlaybackPresets *presets = m_console.find<PlaybackPresets>();
    if (manager && presets)
        manager->sendEventToPlayback(m_show.currentPlayback,
                                     [&](Playback &p) { presets->receiveEvent(p, event); });
}
