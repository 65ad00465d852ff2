/*
 * Sets up strobe tests so that they can patch channels, choose fixtures and read back the output
 * without a show file. Construction runs in member order: the console comes first, then references
 * into its show model and selection, then the recorders and their hook registrations. A test
 * usually calls strobeChannel for its patch, then select, and reads the result through level,
 * edited and held.
 */
#pragma once
// A console with a hand-made patch of strobe channels, the playbacks' priorities and the scheduler
// answered by small recorders, and a chase timer that only records (tests tick the chase by hand).
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "engine/PlaybackHooks.h"
#include "live/StrobeChase.h"
#include "platform/Prompter.h"
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>

struct RecordingChaseTimer : StrobeChaseTimer {
    bool enabled = false;
    int interval = 0;
    void setChaseEnabled(bool on) override { enabled = on; }
    bool chaseEnabled() const override { return enabled; }
    void setChaseInterval(int milliseconds) override { interval = milliseconds; }
};

struct Priorities : PlaybackPriorityQueries {
    std::map<int, int> byPlayback;
    int reportPlayBackPriority(int playback) const override
    {
        const auto found = byPlayback.find(playback);
        // An unlisted playback answers 0, and find keeps the question from adding an entry to the
        // map.
        return found == byPlayback.end() ? 0 : found->second;
    }
};

struct RecordingScheduler : SchedulerHooks {
    bool recording = false;
    QStringList events;
    bool myRecordMode() override { return recording; }
    void recordEvent(const QString &detail, const QString &event) override { events << detail + QLatin1Char('|') + event; }
};

class StrobeRig : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    Console console{dir.path(), &prompter};
    ShowModel &show = console.showModel();
    FixtureSelection &selection = console.fixtureSelection();
    Priorities priorities;
    RecordingScheduler scheduler;
    // The registrations are declared after the recorders and the console, so they are destroyed
    // before either of them.
    HookRegistration priorityAnswer = console.hooks().install<PlaybackPriorityQueries>(priorities);
    HookRegistration schedulerAnswer = console.hooks().install<SchedulerHooks>(scheduler);
    RecordingChaseTimer timer;

    // The roles are bits: Both is Rate | Intensity, so one mask test per flag is enough in
    // strobeChannel.
    enum Role { Rate = 1, Intensity = 2, Both = 3 };

    // Channel ch becomes fixture `fixture`'s strobe channel of that role (a rate range low .. high).
    void strobeChannel(int32_t ch, int fixture, int role, int low = 0, int high = 255)
    {
        // The count never shrinks, so fixtures can be patched in any order: 3 and then 1 leaves it
        // at 3.
        show.fixtureCount = int16_t(std::max<int>(show.fixtureCount, fixture));
        selection.resizeIcons(show.fixtureCount);
        show.channelFixture[size_t(ch)] = int16_t(fixture);
        // The text can name one role only, so Both gets the rate text while both flags below are
        // set.
        show.channelFunction[size_t(ch)] = role == Intensity ? QStringLiteral("strobe intensity") : QStringLiteral("strobe rate");
        show.channelStrobeRate[size_t(ch)] = (role & Rate) != 0;
        show.channelStrobeIntensity[size_t(ch)] = (role & Intensity) != 0;
        show.strobeRateLow[size_t(ch)] = low;
        show.strobeRateHigh[size_t(ch)] = high;
    }
    void select(std::initializer_list<int> fixtures)
    {
        // Clearing first makes the list the whole selection, and an empty list deselects every
        // fixture.
        for (int f = 1; f <= show.fixtureCount; ++f)
            selection.setSelected(f, false);
        for (int f : fixtures)
            selection.setSelected(f, true);
    }
    int32_t level(int32_t ch) const { return show.channelValues[size_t(ch)]; }
    bool edited(int32_t ch) const { return show.channelEdited[size_t(ch)] != 0; }
    bool held(int32_t ch) const { return show.channelSpotlight[size_t(ch)] != 0; }
};
