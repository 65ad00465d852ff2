// Preset files of one category folder: writing one from the fixture types' named ranges or from the
// live output, and reading back what the palette window and the add-preset dialog need of one.
#include "core/ShowModel.h"
#include "platform/Paths.h"
#include "presets/PresetNames.h"
#include "presets/clsPalettePreset.h"
#include <QFile>
#include <QFileInfo>
#include <map>

namespace
{
using PresetFile::Extension;
// The header's name of a preset whose name leaves nothing for a file name.
const QString UnnamedPreset = QStringLiteral("renameScene");
} // namespace

clsPalettePreset::Write clsPalettePreset::makeCustomPresetFile(QString &theFilename,
                                                               const QString &presetVisualDescription,
                                                               const QStringList &theChannelCollection,
                                                               bool forceSelection, bool overRide,
                                                               int32_t /*theOverridenValue*/)
{
    QString presetName = PresetNames::safeName(PresetNames::baseName(theFilename));
    if (presetName.isEmpty())
        presetName = UnnamedPreset;
    const QString folder = categoryFolder(currentTypeName);
    theFilename = folder.isEmpty() ? QString() : Paths::resolveIn(folder, presetName + Extension);
    lookupFixtureList.clear();
    if (folder.isEmpty() || !Paths::isInside(showPaletteFolder(), folder) || !QFileInfo(folder).isDir())
        return {Write::MissingFolder, PathNotFound, 0};

    QString selectedList;
    PresetFileContents contents;
    contents.events = presetRecords(presetName, theChannelCollection, overRide, forceSelection, selectedList);
    // A preset with nothing to set is no preset: none is left empty. A generated one follows the
    // profiles, so its older file goes; one taken from the live look is the operator's, and stays.
    if (contents.events.empty()) {
        if (overRide)
            QFile::remove(theFilename);
        return {Write::NothingToWrite, {}, 0};
    }
    contents.header.presetName = presetName;
    contents.header.fixtureList = overRide ? lookupFixtureList : selectedList;
    contents.header.visualDescription = PresetNames::nameAndExtension(presetVisualDescription);
    QString reason;
    if (!PresetFile::write(theFilename, contents, &reason))
        return {Write::Failed, reason, 0};
    return {Write::Written, {}, int(contents.events.size())};
}

std::vector<PresetFileEvent> clsPalettePreset::presetRecords(const QString &presetName, const QStringList &channels,
                                                             bool overRide, bool forceSelection, QString &selectedList)
{
    // What each wanted channel gives depends on the fixture type only: worked out once per type.
    const RangeQuery query(presetName, RangeRule::BaseNameOrSafe);
    std::map<int, std::vector<PlannedChannel>> plans;
    std::vector<PresetFileEvent> records;
    for (int k = 1; k <= m_show.fixtureCount; ++k) {
        if (forceSelection || isSelected(k))
            selectedList += QString::number(k) + QLatin1Char(',');
        const ClsFixture *type = profileOfFixture(k);
        if (!type)
            continue;
        const int typeIndex = m_show.fixtureProfileIndex[size_t(k)];
        auto plan = plans.find(typeIndex);
        if (plan == plans.end())
            plan = plans.emplace(typeIndex, planChannels(typeIndex, channels, overRide ? &query : nullptr)).first;
        for (const PlannedChannel &planned : plan->second) {
            PresetFileEvent e;
            e.fixtureName = fixtureNameOf(k);
            e.fixtureNumber = k;
            e.channel = m_show.fixtureStartChannel[size_t(k)] + planned.position - 1;
            e.channelName = type->Channel_prop(planned.position);
            if (overRide && !takeRange(planned, e))
                continue;
            if (!overRide)
                e.value = liveLevel(e.channel);
            records.push_back(std::move(e));
        }
    }
    return records;
}

bool clsPalettePreset::takeRange(const PlannedChannel &planned, PresetFileEvent &e)
{
    // The lookup's results, as a value lookup for this fixture leaves them.
    lookupChannel = e.channel;
    lookupValue = planned.range.found ? planned.range.from : NotFound;
    if (!planned.range.found)
        return false;
    lookupFixtureList += QString::number(e.fixtureNumber) + QLatin1Char(',');
    e.value = planned.range.from;
    e.propertyName = planned.propertyName;
    return true;
}

int32_t clsPalettePreset::liveLevel(int32_t channel) const
{
    const bool live = channel >= 1 && channel <= m_show.channelCount && size_t(channel) < m_show.channelValues.size();
    return live ? m_show.channelValues[size_t(channel)] : 0;
}

std::vector<clsPalettePreset::PlannedChannel> clsPalettePreset::planChannels(int typeIndex, const QStringList &channels,
                                                                            const RangeQuery *range) const
{
    const ClsFixture &type = profileAt(typeIndex);
    std::vector<PlannedChannel> plan;
    for (const QString &wanted : channels) {
        PlannedChannel planned;
        planned.position = returnAChannelForAPropertyName(wanted, typeIndex);
        if (planned.position == 0)
            continue; // the type has no channel of that name: nothing for it
        if (range) {
            const int column = planned.position + 1;
            planned.range = findRange(type, column, *range);
            // The range the level came from: looked up by its level, a profile whose ranges are not
            // in ascending order (or overlap) would name another one, and the preset would set that.
            if (planned.range.found)
                planned.propertyName = planned.range.name;
        }
        plan.push_back(std::move(planned));
    }
    return plan;
}

std::optional<clsMinMax> clsPalettePreset::mouseWheelProperties(QString &theFilename, QString *error)
{
    theFilename = PresetNames::safeName(PresetNames::baseName(theFilename));
    const QString folder = categoryFolder(currentTypeName);
    const QString path = folder.isEmpty() ? QString() : Paths::resolveIn(folder, theFilename + Extension);
    if (theFilename.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    PresetFileContents contents;
    if (!PresetFile::read(path, contents, error))
        return std::nullopt;
    clsMinMax range;
    bool found = false;
    for (const PresetFileEvent &e : contents.events) {
        if (e.fixtureNumber < 1 || e.fixtureNumber > m_show.fixtureCount || !isSelected(e.fixtureNumber))
            continue;
        returnMaxandMinValuesForAPropertyName(e.fixtureNumber, PresetNames::blankTrimmed(e.propertyName.value_or(QString())),
                                              e.channelName, range);
        found = true;
    }
    return found ? std::optional<clsMinMax>(range) : std::nullopt;
}

QString clsPalettePreset::storedVisualDescription(const QString &theFilename) const
{
    const QString name = PresetNames::baseName(theFilename).replace(QLatin1Char('/'), QLatin1Char('+'));
    const QString folder = categoryFolder(currentTypeName);
    PresetFileFace face;
    if (name.isEmpty() || folder.isEmpty() ||
        !PresetFile::readFace(Paths::resolveIn(folder, name + Extension), face))
        return {};
    return face.header.visualDescription.trimmed();
}

bool clsPalettePreset::returnCheckBoxCollection(QString &theFilename, QStringList &theCheckCollection, QString *error)
{
    theFilename = PresetNames::baseName(theFilename).replace(QLatin1Char('/'), QLatin1Char('+'));
    const QString folder = categoryFolder(currentTypeName);
    const QString path = folder.isEmpty() ? QString() : Paths::resolveIn(folder, theFilename + Extension);
    if (theFilename.isEmpty() || !QFileInfo(path).isFile())
        return true;
    PresetFileContents contents;
    if (!PresetFile::read(path, contents, error))
        return false;
    for (const PresetFileEvent &e : contents.events)
        theCheckCollection << e.channelName;
    return true;
}
