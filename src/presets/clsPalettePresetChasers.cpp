// Presets in the steps of a playback: the embedded presets of a loaded sequence written into its
// steps, one preset into one step, and a sequence rebuilt from its events.
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "core/libParsePath.h"
#include "core/miscGlobalFunctions.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackCommands.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "presets/PresetNames.h"
#include "presets/PresetPalettePort.h"
#include "presets/clsPalettePreset.h"
#include "programming/PresetEventFile.h"
#include <QFileInfo>
#include <algorithm>

namespace
{
const QString ChaserError = QStringLiteral("Error loading Preset Fixture Data. Function Aborted ");
const QString Position = QStringLiteral("Position");
// What updatePresetIntoChaser passes on: the name with this added, which the base name drops again,
// so a name holding a full stop ("Red 1.5") keeps it.
const QString EventExtension = QStringLiteral(".UQF");

bool isShapeEvent(const clsEvent &e)
{
    return e.eventType == QLatin1String("m-fx") || e.eventType == QLatin1String("shapes");
}
} // namespace

void clsPalettePreset::reportChaserFailure(const QString &reason) const
{
    if (PlaybackCommands *manager = PlaybackCommands::of(m_console))
        manager->reportFailure(ChaserError + reason);
    else
        m_console.prompter().message(ChaserError + reason);
}

void clsPalettePreset::updatePresetIntoChaser(int theplayback)
{
    if (!myEventCollection || myEventCollection->empty())
        return;
    // Read only when there is a preset to put in: this runs at every fade's end.
    const int32_t mode = miscGlobalFunctions::getPresetEmbedMode(m_console.dataRoot().ruzIni());
    PresetPalettePort &palette = m_console.hooks().get<PresetPalettePort>();
    // A copy: the shape controls may be handed events while the collection changes.
    const EventCollection events = *myEventCollection;
    for (const clsEvent &e : events) {
        myEventCls = std::make_shared<clsEvent>(e);
        if (mode == 1 || (mode == 0 && e.eventType == Position))
            loadPresetIntoChaser(e.eventName.trimmed() + EventExtension, e.eventFixtureNumbers(),
                                 e.eventType.trimmed(), e.eventStepNumber, theplayback);
        if (isShapeEvent(e))
            palette.loadShapeDataFromPreset(*myEventCls);
    }
    myEventCls.reset();
}

void clsPalettePreset::loadPresetIntoChaser(const QString &theFilename, const QString &theFixtureList,
                                            const QString &setCurrentType, int theStepNumber, int theplayback)
{
    if (theplayback >= 1)
        presetIntoStep(theFilename, setCurrentType, theStepNumber, theplayback, theFixtureList);
}

void clsPalettePreset::executePresetOnChaser(const QString &theFilename, const QString &theFixtureList,
                                             const QString &setCurrentType, int theStepNumber)
{
    FixtureSelection &selection = m_console.fixtureSelection();
    selection.clearSelection();
    // Event lists outlive the removal of fixtures: a number of no patched fixture selects nothing.
    for (const QString &item : theFixtureList.split(QLatin1Char(','))) {
        bool ok = false;
        const int fixture = item.trimmed().toInt(&ok);
        if (!ok || !isPatched(fixture))
            continue;
        selection.setSelected(fixture, true);
        selection.setBackcolor(fixture, FixtureSelection::SelectedColour);
    }
    presetIntoStep(theFilename, setCurrentType, theStepNumber, 0, {});
}

void clsPalettePreset::presetIntoStep(const QString &theFilename, const QString &setCurrentType,
                                      int theStepNumber, int onlyOwnedBy, const QString &theFixtureList)
{
    PlaybackCommands *manager = PlaybackCommands::of(m_console);
    const QString path =
        presetPath(setFilenameToLoadPresets(setCurrentType), PresetNames::baseName(theFilename));
    if (!manager || path.isEmpty() || !ShowModel::FileExists(path))
        return;
    PresetFileContents contents;
    QString error;
    if (!PresetFile::read(path, contents, &error)) {
        reportChaserFailure(error);
        return;
    }
    QString listed = theFixtureList + QLatin1Char(',');
    for (const PresetFileEvent &e : contents.events) {
        const int fixture = e.fixtureNumber;
        if (!isPatched(fixture))
            continue;
        if (onlyOwnedBy > 0 ? !listContainsItem(listed, QString::number(fixture)) : !isSelected(fixture))
            continue;
        if (channelPosition(fixture, e.channelName) == 0)
            continue; // the fixture's type has no channel of that name
        returnAValueForAPropertyName(fixture, e.propertyName.value_or(QString()), e.channelName);
        const int32_t channel = lookupChannel;
        if (channel < 1 || channel > m_show.channelCount)
            continue;
        // Only channels the playback holds already take a preset embedded in its sequence.
        if (onlyOwnedBy > 0 && m_show.channelOwner[size_t(channel)] != onlyOwnedBy)
            continue;
        const bool fromRange = lookupValue >= 0;
        const int32_t level = std::clamp(fromRange ? lookupValue : e.value, 0, 255);
        auto target = [&] { return onlyOwnedBy > 0 ? onlyOwnedBy : int(m_show.currentPlayback); };
        // Asked for (the check may switch the current playback); the playback whose steps take
        // the level holds the channel, nothing told or marked (the steps are written directly).
        const int owner = onlyOwnedBy > 0 ? onlyOwnedBy : LiveEdit::CurrentPlayback;
        auto take = [&] {
            m_edits.touch(channel, {.owner = owner, .tell = false, .mark = LiveEdit::Mark::Kept});
        };
        if (fromRange || onlyOwnedBy == 0) {
            manager->recieveChaserValueData(channel, theStepNumber, level, target());
            take();
        } else {
            take();
            manager->recieveChaserValueData(channel, theStepNumber, level, target());
        }
        if (fromRange) {
            lookupValue = 0;
            lookupChannel = 0;
        }
    }
}

bool clsPalettePreset::alterSequenceFileUsingPresetData(QString &filename)
{
    QString events = PresetEventFile::companionPath(filename);
    loadEventsIntoCollection(events);
    filename = libParsePath::parsePath(events, 7) + QStringLiteral(".ASQ");
    PlaybackCommands *manager = PlaybackCommands::of(m_console);
    const QString sequence = Paths::resolve(filename);
    const int playback =
        QFileInfo(sequence).isFile() ? miscGlobalFunctions::readSequencePlaybackNumber(sequence) : 0;
    if (!manager || playback < 1) {
        myEventCls.reset();
        return false; // no sequence: nothing to rebuild, and nothing on stage is touched
    }
    m_show.setCurrentPlayback(int16_t(playback));
    // Nothing on stage is the rebuilt playback's until its steps say so.
    constexpr LiveEdit::How unowned{
        .ask = LiveEdit::Ask::Nobody, .owner = 0, .tell = false, .mark = LiveEdit::Mark::Kept};
    for (int c = 1; c <= m_show.channelCount; ++c)
        m_edits.touch(c, unowned);
    int doc = playback;
    manager->loadSequenceInDoc(doc, sequence, true, false, 0);
    const EventCollection toApply = myEventCollection ? *myEventCollection : EventCollection();
    for (const clsEvent &e : toApply)
        executePresetOnChaser(e.eventName.trimmed() + EventExtension, e.eventFixtureNumbers(),
                              e.eventType.trimmed(), e.eventStepNumber);
    // The rebuilt sequence replaces its file without the replace question: the operator asked for
    // the regeneration of every assigned sequence.
    manager->updateSequence(playback);
    myEventCls.reset();
    return true;
}
