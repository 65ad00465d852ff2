// Applying a preset to the live output: the records on the selected fixtures, the colour mixed from
// a preset named by a colour number, and the event recorded on the current playback.
#include "PresetPlaybackRig.h"

namespace
{

Channel plain(const char *function)
{
    return {QLatin1String(function), {}};
}

class PresetExecution : public PresetPlaybackRig
{
protected:
    // Par 1 at channel 1 (a dimmer only); Spot 2 at 10 and Spot 3 at 20: pan, tilt, color, dimmer.
    void patchRecordShow()
    {
        addType(1, {plain("dimmer")}, QStringLiteral("Dimmer"));
        addType(2,
                {plain("pan"),
                 plain("tilt"),
                 {QStringLiteral("color"), {{QStringLiteral("Red"), 0, 9}, {QStringLiteral("Blue"), 40, 49}}},
                 plain("dimmer")});
        patch(QStringLiteral("Par 1"), 1, 1);
        patch(QStringLiteral("Spot 2"), 2, 10);
        patch(QStringLiteral("Spot 3"), 2, 20);
        // Blue: both spots' colour by range, Spot 2's dimmer by a range its type lacks (the stored 200).
        writePreset(QStringLiteral("Color"), QStringLiteral("Blue"),
                    eventRecord("Spot 2", 2, 40, 12, "Blue", "color") +
                        eventRecord("Spot 2", 2, 200, 13, "Full", "dimmer") +
                        eventRecord("Spot 3", 3, 40, 22, "Blue", "color"),
                    3, "2,3,");
        library->currentTypeName = QStringLiteral("Color");
    }
};

TEST_F(PresetExecution, AColourNumberMixesRgbWhiteAmberAndCmyIntoTheSelectedFixtures)
{
    addType(1, {plain("red"), plain("green"), plain("blue"), plain("white"), plain("amber")},
            QStringLiteral("LED"));
    addType(2, {plain("cyan"), plain("magenta"), plain("yellow"), plain("color"), plain("white")});
    addType(3, {plain("red"), plain("green"), plain("blue"), plain("color"), plain("white")});
    patch(QStringLiteral("Led 1"), 1, 1);
    patch(QStringLiteral("Cmy 2"), 2, 11);
    patch(QStringLiteral("Wheel 3"), 3, 21);
    select({1, 2, 3});
    open(2);
    show().currentPlayback = 2;
    library->currentTypeName = QStringLiteral("Color");
    for (int c : {4, 5, 21, 22, 23, 25})
        show().channelValues[size_t(c)] = 7;

    // 4227327: red 255, green 128, blue 64 (red in the low byte); no preset file of that name.
    library->executePreset(QStringLiteral("4227327"), -1, true);
    const int led[] = {255, 128, 64, 64, 255};
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(level(c), led[c - 1]) << c;
        EXPECT_EQ(owner(c), 2) << c;
    }
    // A colour wheel leaves subtractive mixing only: cyan, magenta, yellow; the wheel and white stay.
    EXPECT_EQ(level(11), 0);
    EXPECT_EQ(level(12), 127);
    EXPECT_EQ(level(13), 191);
    EXPECT_EQ(level(14), 0);
    EXPECT_EQ(level(15), 0);
    // RGB with a colour wheel and no CMY: nothing.
    for (int c = 21; c <= 25; ++c)
        EXPECT_EQ(level(c), c == 24 ? 0 : 7) << c;
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
    // Every fixture that passed the mixing test is listed, mixed or not.
    const EventCollection recorded = eventsOf(2);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].eventFixtureNumbers(), QStringLiteral("1,2,3,"));
    EXPECT_EQ(recorded[0].eventName, QStringLiteral("4227327"));
    EXPECT_EQ(recorded[0].eventType, QStringLiteral("Color"));

    // Without addWhiteAmber white and amber stay as they were.
    for (int c = 1; c <= 5; ++c)
        show().channelValues[size_t(c)] = 7;
    library->executePreset(QStringLiteral("4227327"), -1, false);
    const int rgbOnly[] = {255, 128, 64, 7, 7};
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(level(c), rgbOnly[c - 1]) << c;
}

TEST_F(PresetExecution, RecordsWriteTheirRangeOrTheirOwnLevelAndAChannelTheTypeLacksWritesNothing)
{
    patchRecordShow();
    Playback &one = open(1, 2);
    one.theSequenceFilename = QStringLiteral("Club/Loaded.ASQ"); // the editor would follow a channel's owner
    Playback &three = open(3, 1);
    three.setPriority(9);
    show().channelOwner[9] = 3;
    show().channelOwner[22] = 3;
    show().channelValues[22] = 77;
    show().currentPlayback = 1;

    // Star names channels Par 1 and Spot 2 lack: nothing is written, asked or switched. (The
    // lookup would name channel 0 for Par 1 and channel 9, playback 3's, for Spot 2.)
    writePreset(QStringLiteral("Gobo"), QStringLiteral("Star"),
                eventRecord("Par 1", 1, 30, 1, "Star", "gobo") +
                    eventRecord("Spot 2", 2, 30, 10, "Star", "gobo"),
                2, "1,2,");
    select({1, 2});
    library->currentTypeName = QStringLiteral("Gobo");
    library->executePreset(QStringLiteral("Star"), -1, false);
    EXPECT_EQ(show().currentPlayback, 1);
    EXPECT_EQ(owner(9), 3);
    EXPECT_EQ(level(1), 0);
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();

    selectOnly({2});
    library->currentTypeName = QStringLiteral("Color");
    library->executePreset(QStringLiteral("Blue"), -1, false);
    EXPECT_EQ(level(12), 40);
    EXPECT_EQ(owner(12), 1);
    EXPECT_EQ(level(13), 200); // the type has no "Full": the record's own level
    EXPECT_EQ(owner(13), 1);
    EXPECT_EQ(level(22), 77); // Spot 3 is not selected

    // A channel a higher-priority playback owns takes nothing (and the editor follows that owner).
    selectOnly({3});
    library->executePreset(QStringLiteral("Blue"), -1, false);
    EXPECT_EQ(level(22), 77);
    EXPECT_EQ(owner(22), 3);
}

TEST_F(PresetExecution, AnOverrideGoesLiveWhileTheStepsKeepThePresetAndAboveZeroOnlyRemoves)
{
    patchRecordShow();
    Playback &one = open(1, 3);
    one.timerStatus = true; // running
    show().currentPlayback = 1;
    selectOnly({2});

    library->executePreset(QStringLiteral("Blue"), 0, false);
    EXPECT_EQ(level(12), 0);
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(one.stepLevel(12, s), 40) << s;
    // Live mode off on a running playback: the hand-made change is kept from the playback.
    EXPECT_EQ(show().channelEdited[12], 1);
    EXPECT_EQ(show().channelEdited[13], 1);
    ASSERT_EQ(eventsOf(1).size(), 1u);
    EXPECT_EQ(eventsOf(1)[0].eventStepNumber, 1); // a running playback keeps it on step 1
    EXPECT_EQ(eventsOf(1)[0].eventFixtureNumbers(), QStringLiteral("2,"));
    EXPECT_EQ(eventsOf(1)[0].eventChannelName.trimmed(), QStringLiteral("color")); // the last record read

    // Live mode on: nothing marked.
    show().channelEdited[12] = show().channelEdited[13] = 0;
    fakePalette.live = true;
    library->executePreset(QStringLiteral("Blue"), -1, false);
    EXPECT_EQ(level(12), 40);
    EXPECT_EQ(show().channelEdited[12], 0);
    ASSERT_EQ(eventsOf(1).size(), 1u); // the same type and fixtures: replaced

    // An override above 0 is written and the event only removes its like.
    library->executePreset(QStringLiteral("Blue"), 20, false);
    EXPECT_EQ(level(12), 20);
    EXPECT_EQ(one.stepLevel(12, 2), 40);
    EXPECT_TRUE(eventsOf(1).empty());
}

TEST_F(PresetExecution, TheEventGoesOnTheRecordingStep)
{
    const struct {
        const char *what;
        int steps, current;
        bool plusLast;
        int step;
    } cases[] = {
        {"no playback window", -1, 0, false, 1}, {"an empty playback", 0, 0, false, 1},
        {"step 2 of 5", 5, 2, false, 2},         {"step 5 of 5, record plus last", 5, 5, true, 6},
        {"step 5 of 5", 5, 5, false, 5},
    };
    int number = 1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        show().currentPlayback = int16_t(++number);
        if (c.steps >= 0) {
            Playback &p = open(number, c.steps);
            p.currentStep = c.current;
            p.setRecordPlusLast(c.plusLast);
        }
        EXPECT_EQ(library->recordingStep(), c.step);
    }
    // The event of a stopped playback lands there.
    addType(1, {plain("dimmer"), plain("white")});
    patch(QStringLiteral("Par 1"), 1, 1);
    select({1});
    library->currentTypeName = QStringLiteral("Color");
    library->executePreset(QStringLiteral("Warm"), -1, false);
    ASSERT_EQ(eventsOf(number).size(), 1u);
    EXPECT_EQ(eventsOf(number)[0].eventStepNumber, 5);
    EXPECT_EQ(eventsOf(number)[0].eventFixtureNumbers(), QStringLiteral("1,"));
    // ... and it is the collection being edited now.
    EXPECT_EQ(events->sharedEventCollection(), presets->getMyEventCollection(number));
}

TEST_F(PresetExecution, ADamagedPresetIsToldAndChangesNothing)
{
    patchRecordShow();
    open(1, 1);
    show().currentPlayback = 1;
    selectOnly({2});
    writeAll(palette(QStringLiteral("Color/Blue.USF")), QByteArray(100, 'x'));
    library->executePreset(QStringLiteral("Blue"), -1, false);
    EXPECT_TRUE(prompter.lastMessage().startsWith(QStringLiteral("Error in Execute Preset:")));
    EXPECT_EQ(level(12), 0);
    EXPECT_TRUE(eventsOf(1).empty());
}

} // namespace
