#pragma once
// The preset engine objects of the playbacks, one per playback number (a Playback holds none), and
// the main window's own (Main.myPresetCls). A playback's object keeps the preset events of its loaded
// sequence: taken over from the sequence load of the programming half (which read the events file
// once), written into the steps as the embed mode asks, and added to as presets are applied.
//
// It answers the earlier subsystems' questions to the preset library: the events of a loaded
// sequence (PresetLibraryHooks), rebuilding a sequence from its events (PresetSequenceRewriter) and
// the events of a step stored again by the main desk (DeskPresetPort).
#include "core/HookRegistry.h"
#include "core/SequenceRegenerationHooks.h"
#include "engine/PlaybackHooks.h"
#include "presets/clsPalettePreset.h"
#include "programming/MainDeskPorts.h"
#include <QObject>
#include <map>
#include <memory>

class Console;
class Playback;

class PlaybackPresets : public QObject,
                        public PresetLibraryHooks,
                        public PresetSequenceRewriter,
                        public DeskPresetPort
{
    Q_OBJECT
public:
    explicit PlaybackPresets(Console &console, QObject *parent = nullptr);
    ~PlaybackPresets() override;

    // The engine object of playback n, made on first use with an empty collection.
    clsPalettePreset &presetsOf(int playback);
    // The playback's own preset events; nothing when no playback carries the number.
    SharedEventCollection getMyEventCollection(int playback);

    // A preset event handed to playback p (PlaybackCommands::sendEventToPlayback). While p runs, its
    // events of the same type and fixtures go from every step and the new one goes on step 1;
    // otherwise only those on the event's step go. Unless it only removes, and when it names
    // fixtures, the event is added and p's collection becomes the one being edited.
    void receiveEvent(Playback &p, clsEvent event);

    // PresetLibraryHooks: the sequence's events, as the load read them, become the playback's own and
    // are written into its steps.
    void loadPresetEvents(Playback &playback, const QString &uqfPath) override;
    // PresetSequenceRewriter.
    bool alterSequenceFileUsingPresetData(const QString &uqfPath) override;
    // DeskPresetPort: the events of the step of the palette's category shown (all with `all`).
    void removeEventIfInCurrentStep(int step, bool all) override;

signals:
    // A playback took an event (the viewer refreshes when it is shown).
    void eventReceived(int playback);

private:
    Console &m_console;
    std::unique_ptr<clsPalettePreset> m_main;
    std::map<int, std::unique_ptr<clsPalettePreset>> m_playbacks;
    HookRegistration m_library, m_rewriter, m_desk;
};
