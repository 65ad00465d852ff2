/*
 * Keeps one clsPalettePreset per playback number and feeds preset events into it two ways: a
 * sequence load fills the collection and writes it into the playback's steps, and receiveEvent
 * changes it one event at a time. Both go through presetsOf, which makes the object on first use.
 * The console's MainEventCollection is the link to editing: a load takes its events from there
 * when it has them, and receiveEvent hands it the playback's collection. Rewriting a sequence file
 * goes through m_main and touches no playback's entry.
 */
#include "presets/PlaybackPresets.h"
#include "core/Console.h"
#include "core/NumberText.h"
#include "engine/Playback.h"
#include "engine/PlaybackQueries.h"
#include "presets/PresetPalettePort.h"
#include "programming/MainEventCollection.h"
#include "programming/PresetEventSteps.h"
#include <algorithm>

PlaybackPresets::PlaybackPresets(Console &console, QObject *parent)
    : QObject(parent), m_console(console), m_main(std::make_unique<clsPalettePreset>(console))
{
    setObjectName(QStringLiteral("PlaybackPresets"));
    m_library = console.hooks().install<PresetLibraryHooks>(*this);
    m_rewriter = console.hooks().install<PresetSequenceRewriter>(*this);
    m_desk = console.hooks().install<DeskPresetPort>(*this);
    // A playback closed and made again starts without the old one's events.
    if (const PlaybackQueries *playbacks = PlaybackQueries::of(console))
        playbacks->onTick(PlaybackQueries::Tick::PlaybacksCleared, this, [this] { m_playbacks.clear(); });
}

PlaybackPresets::~PlaybackPresets() = default;

clsPalettePreset &PlaybackPresets::presetsOf(int playback)
{
    // A new number gets an empty slot here, filled below. The reference returned stays good while
    // other playbacks are added, but not past the clearing of m_playbacks.
    std::unique_ptr<clsPalettePreset> &slot = m_playbacks[playback];
    if (!slot) {
        slot = std::make_unique<clsPalettePreset>(m_console);
        slot->myPlayback = playback;
        slot->myEventCollection = std::make_shared<EventCollection>();
    }
    return *slot;
}

SharedEventCollection PlaybackPresets::getMyEventCollection(int playback)
{
    // Asked first so that a number without a playback gets no entry: presetsOf makes one for
    // whatever number it is given.
    const PlaybackQueries *manager = PlaybackQueries::of(m_console);
    if (!manager || !manager->getMyEventCollection(playback))
        return nullptr;
    return presetsOf(playback).myEventCollection;
}

void PlaybackPresets::receiveEvent(Playback &p, clsEvent event)
{
    clsPalettePreset &presets = presetsOf(p.myPlaybackNumber);
    EventCollection &events = *presets.myEventCollection;
    const bool running = p.getTimerStatus();
    const QString type = event.eventType.trimmed();
    const QString fixtures = event.eventFixtureNumbers();
    // A running playback holds one look for a fixture list: the event stands for every step.
    std::erase_if(events, [&](const clsEvent &e) {
        return e.eventType.trimmed() == type && e.eventFixtureNumbers() == fixtures &&
               (running || e.eventStepNumber == event.eventStepNumber);
    });
    // The matches are gone from every step by now, so an event sent for step 4 of a running
    // playback is stored on step 1 alone.
    if (running)
        event.eventStepNumber = 1;
    // An empty fixture text names nothing: such an event still removes its matches above but is
    // not stored.
    const bool namesFixtures = NumberText::leadingNumber(fixtures) > 0 || fixtures.size() > 1;
    if (!event.justDelete && namesFixtures) {
        events.push_back(std::move(event));
        if (auto *edited = m_console.find<MainEventCollection>())
            edited->setEventCollection(presets.myEventCollection);
    }
    // Sent for an event that only removed something too.
    emit eventReceived(p.myPlaybackNumber);
}

void PlaybackPresets::loadPresetEvents(Playback &playback, const QString &uqfPath)
{
    clsPalettePreset &presets = presetsOf(playback.myPlaybackNumber);
    const MainEventCollection *edited = m_console.find<MainEventCollection>();
    if (SharedEventCollection loaded = edited ? edited->loadedEvents(uqfPath) : nullptr) {
        presets.myEventCollection = std::move(loaded);
    } else {
        // No programming half read the file for this load: the library reads it itself.
        QString path = uqfPath;
        presets.loadEventsIntoCollection(path);
    }
    presets.updatePresetIntoChaser(playback.myPlaybackNumber);
}

bool PlaybackPresets::alterSequenceFileUsingPresetData(const QString &uqfPath)
{
    QString path = uqfPath;
    return m_main->alterSequenceFileUsingPresetData(path);
}

void PlaybackPresets::removeEventIfInCurrentStep(int step, bool all)
{
    auto *edited = m_console.find<MainEventCollection>();
    if (!edited)
        return;
    const QString shown = m_console.hooks().get<PresetPalettePort>().getpaletteCurrentlyActive().trimmed();
    // No tab shown is no category: events without a type are not "of the category shown".
    if (!all && shown.isEmpty())
        return;
    PresetEventSteps::removeEventIfInCurrentStep(edited->eventCollection(), step, all, shown);
}
