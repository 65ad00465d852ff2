#pragma once
// A console with the playbacks, their programming half, the control palette and its faders, and a
// show built by hand: fixture types with named channels, patched fixtures, a selection. The faders'
// press-and-hold runs on the console's clock, on manual time.
#include "platform/ConsoleClock.h"
#include "attributes/ui/ChannelFaderPanel.h"
#include "attributes/ui/AttributesInstall.h"
#include "attributes/ui/Wheel.h"
#include "core/ClsFixture.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "core/ui/Main.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "engine/ui/EngineInstall.h"
#include "palette/ui/PaletteInstall.h"
#include "palette/ui/frmPalettes.h"
#include "patch/ChannelAnalysis.h"
#include "platform/Prompter.h"
#include "programming/ui/ProgrammingInstall.h"
#include "engine/PlaybackLoader.h"
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class PaletteRig : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<Console> console;
    std::unique_ptr<Main> main;
    frmPalettes *window = nullptr;
    ChannelFaderPanel *faders = nullptr;
    PlaybackManager *manager = nullptr;
    // The console's clock on manual time: the faders' hold timing reads it.
    ConsoleClock &clock() { return console->clock(); }

    void SetUp() override
    {
        console = std::make_unique<Console>(dir.path(), &prompter);
        main = std::make_unique<Main>(*console);
        installEngine(*console, *main);
        installProgramming(*console, *main);
        installPalette(*console, *main);
        installAttributes(*console, *main);
        window = main->findChild<frmPalettes *>();
        ASSERT_NE(window, nullptr);
        faders = window->findChild<ChannelFaderPanel *>();
        ASSERT_NE(faders, nullptr);
        manager = console->find<PlaybackManager>();
        clock().useManualTime(QDateTime(QDate(2026, 1, 5), QTime(12, 0)), 100000);
        window->Form_Load();
        window->setSizeTwips(9000, 7000);
        window->show();
        for (int n = 1; n <= 2; ++n)
            manager->commands().clkAddPlaybackControl(n, false, false, false);
        show().currentPlayback = 1; // adding playbacks moved it on
    }
    void TearDown() override
    {
        main.reset();
        console.reset();
    }

    ShowModel &show() const { return console->showModel(); }
    FixtureSelection &selection() const { return console->fixtureSelection(); }

    // A fixture type in the next free slot with these channel functions; its slot.
    int addType(const QString &name, const QStringList &functions)
    {
        int slot = 1;
        while (show().fixtureProfiles[size_t(slot)])
            ++slot;
        auto type = std::make_shared<ClsFixture>();
        type->taken = true;
        type->Name = name;
        type->ChannelsUsed = int16_t(functions.size());
        for (int j = 1; j <= functions.size() && j <= ClsFixture::MaxChannels; ++j)
            type->setChannel_prop(j, functions[j - 1]);
        show().fixtureProfiles[size_t(slot)] = type;
        return slot;
    }
    ClsFixture &type(int slot) const { return *show().fixtureProfiles[size_t(slot)]; }

    // A fixture of that type patched from start; its number.
    int addFixture(int slot, int start)
    {
        ShowModel &s = show();
        const int f = ++s.fixtureCount;
        s.fixtureProfileIndex[size_t(f)] = int16_t(slot);
        s.fixtureStartChannel[size_t(f)] = int16_t(start);
        for (int j = 1; j <= type(slot).ChannelsUsed; ++j) {
            s.channelFunction[size_t(start + j - 1)] = type(slot).Channel_prop(j);
            s.channelFixture[size_t(start + j - 1)] = int16_t(f);
        }
        selection().resizeIcons(s.fixtureCount);
        return f;
    }
    void select(std::initializer_list<int> fixtures)
    {
        for (int f : fixtures)
            selection().setSelected(f, true);
    }
    // The Faders tab opened for the present selection.
    void openFaders() { window->cmdUser_Click(); }
    Wheel &fader(int i) const { return *faders->fader(i); }
    int level(int channel) const { return show().channelValues[size_t(channel)]; }
    Playback &playback(int n) const { return *manager->registry().findPlayback(n); }

    // The role channels of every fixture (pan, tilt, dimmer, shutter, colour mixing), as the patch
    // finds them.
    void analyse()
    {
        ChannelAnalysis analysis(show(), prompter);
        analysis.getFixtureDimmersandFoggers();
        for (int f = 1; f <= show().fixtureCount; ++f) {
            analysis.findPanandTilt(f);
            analysis.findIfBeamHasShutter(f);
            analysis.findifcolormixer(f);
        }
    }
    // Playback n (made when missing) holding `steps` steps, running or not.
    Playback &stepsIn(int n, int steps, bool running)
    {
        if (!manager->registry().findPlayback(n))
            manager->commands().clkAddPlaybackControl(n, false, false, false);
        Playback &p = playback(n);
        p.loader().setMaxSequenceSteps(steps);
        p.timerStatus = running;
        return p;
    }
};
