#pragma once
// A show named Lounge with the playbacks and their programming half: the playback manager, the
// collection of preset events being edited, the programming half on the playbacks and the preset
// library's engine objects of the playbacks, all children of the console as in the program.
#include "PresetRig.h"
#include "engine/Playback.h"
#include "engine/PlaybackHooks.h"
#include "engine/PlaybackManager.h"
#include "presets/PlaybackPresets.h"
#include "presets/PresetPalettePort.h"
#include "programming/MainEventCollection.h"
#include "programming/PlaybackProgramming.h"
#include "programming/PresetEventFile.h"
#include "engine/PlaybackLoader.h"

// The palette window as the preset library sees it: a tab shown, live mode, the shape events it got.
struct FakePalette : PresetPalettePort, PaletteWindowHooks {
    QString shown;
    bool live = false;
    std::vector<clsEvent> shapes;
    QStringList refreshed;
    QString getpaletteCurrentlyActive() override { return shown; }
    void loadShapeDataFromPreset(const clsEvent &e) override { shapes.push_back(e); }
    void refreshPresetTab(const QString &category) override { refreshed << category; }
    bool paletteLiveMode() override { return live; }
};

class PresetPlaybackRig : public PresetRig
{
protected:
    PlaybackManager *manager = nullptr;
    MainEventCollection *events = nullptr;
    PlaybackProgramming *programming = nullptr;
    PlaybackPresets *presets = nullptr;
    FakePalette fakePalette;
    HookRegistration editing, palettePort, paletteWindow;

    void SetUp() override
    {
        PresetRig::SetUp();
        manager = new PlaybackManager(show(), console->prompter(), console->hooks(), console.get(),
                                      &console->clock());
        events = new MainEventCollection(show(), console->prompter(), console.get());
        const PlaybackProgramming::Faces faces{
            manager->queries(), manager->commands(), *manager, console->clock(), show(), console->prompter()};
        programming = new PlaybackProgramming(faces, *events, dir.path(), console->hooks(), console.get());
        editing = console->hooks().install<PlaybackEditing>(*programming);
        presets = new PlaybackPresets(*console, console.get());
        palettePort = console->hooks().install<PresetPalettePort>(fakePalette);
        paletteWindow = console->hooks().install<PaletteWindowHooks>(fakePalette);
    }
    void TearDown() override
    {
        editing.reset();
        palettePort.reset();
        paletteWindow.reset();
        PresetRig::TearDown();
    }

    Playback &open(int number, int steps = 0)
    {
        manager->commands().clkAddPlaybackControl(number, false, false, false);
        Playback &p = *manager->registry().findPlayback(number);
        if (steps > 0)
            p.loader().setMaxSequenceSteps(steps);
        return p;
    }
    void selectOnly(std::initializer_list<int> fixtures)
    {
        selection().clearSelection();
        select(fixtures);
    }
    int level(int channel) const { return show().channelValues[size_t(channel)]; }
    int owner(int channel) const { return show().channelOwner[size_t(channel)]; }
    EventCollection eventsOf(int playback) const
    {
        const SharedEventCollection own = presets->getMyEventCollection(playback);
        return own ? *own : EventCollection();
    }
    // A preset file of the category folder, from records built by the file's tables.
    void writePreset(const QString &category, const QString &name, const QByteArray &records, int count,
                     const char *fixtureList)
    {
        library->makePalleteDirectories();
        writeAll(palette(category + QLatin1Char('/') + name + QStringLiteral(".USF")),
                 records + headerRecord(name.toLatin1().constData(), count, fixtureList,
                                        name.toLatin1().constData()));
    }
};
