// Presets in the steps of a playback: a loaded sequence's embedded presets written into its steps as
// the embed mode asks, one preset into one step, and a sequence rebuilt from its events.
#include "PresetPlaybackRig.h"
#include "core/miscGlobalFunctions.h"
#include "engine/SequenceFile.h"
#include "engine/PlaybackLoader.h"

namespace
{

clsEvent presetEvent(const QString &type, const QString &name, const QString &fixtures, int step)
{
    clsEvent e;
    e.eventType = type;
    e.eventName = name;
    e.setEventFixtureNumbers(fixtures);
    e.eventStepNumber = step;
    return e;
}

class PresetChaser : public PresetPlaybackRig
{
protected:
    void SetUp() override
    {
        PresetPlaybackRig::SetUp();
        show().showName = QStringLiteral("Lounge");
    }
    // Spot 1 at channel 1, Spot 2 at 11: pan, tilt, color (Red, Blue), dimmer; the presets Left
    // (Position: both pans at their stored 77) and Blue (Color: both colours by range).
    void patchSpots()
    {
        addType(1,
                {{QStringLiteral("pan"), {}},
                 {QStringLiteral("tilt"), {}},
                 {QStringLiteral("color"), {{QStringLiteral("Red"), 0, 9}, {QStringLiteral("Blue"), 40, 49}}},
                 {QStringLiteral("dimmer"), {}}});
        patch(QStringLiteral("Spot 1"), 1, 1);
        patch(QStringLiteral("Spot 2"), 1, 11);
        writePreset(QStringLiteral("Position"), QStringLiteral("Left"),
                    eventRecord("Spot 1", 1, 77, 1, nullptr, "pan") +
                        eventRecord("Spot 2", 2, 77, 11, nullptr, "pan"),
                    2, "1,2,");
        writePreset(QStringLiteral("Color"), QStringLiteral("Blue"),
                    eventRecord("Spot 1", 1, 40, 3, "Blue", "color") +
                        eventRecord("Spot 2", 2, 40, 13, "Blue", "color"),
                    2, "1,2,");
    }
    // The playback holds every channel of both spots.
    Playback &owningPlayback(int number, int steps)
    {
        Playback &p = open(number, steps);
        for (int c : {1, 2, 3, 4, 11, 12, 13, 14}) {
            show().channelOwner[size_t(c)] = int16_t(number);
            p.myChannels[size_t(c)] = 1;
        }
        return p;
    }
    EventCollection threeKinds() const
    {
        clsEvent shape =
            presetEvent(QStringLiteral("m-fx"), QStringLiteral("Circle"), QStringLiteral("1,2,"), 1);
        shape.xCenter = 100;
        return {presetEvent(QStringLiteral("Position"), QStringLiteral("Left"), QStringLiteral("1,2,"), 1),
                presetEvent(QStringLiteral("Color"), QStringLiteral("Blue"), QStringLiteral("1,"), 2), shape};
    }
};

TEST_F(PresetChaser, TheEmbedModeChoosesWhichPresetsGoIntoTheSteps)
{
    patchSpots();
    const struct {
        int mode;
        int pan, colour;
    } cases[] = {{0, 77, 0}, {1, 77, 40}, {2, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        miscGlobalFunctions::setPresetEmbedMode(console->dataRoot().ruzIni(), c.mode);
        Playback &p = owningPlayback(c.mode + 1, 2);
        fakePalette.shapes.clear();
        clsPalettePreset &own = presets->presetsOf(c.mode + 1);
        own.myEventCollection = std::make_shared<EventCollection>(threeKinds());
        own.updatePresetIntoChaser(c.mode + 1);
        EXPECT_EQ(p.stepLevel(1, 1), c.pan);
        EXPECT_EQ(p.stepLevel(11, 1), c.pan);
        EXPECT_EQ(p.stepLevel(3, 2), c.colour);
        EXPECT_EQ(p.stepLevel(13, 2), 0); // Blue's event names Spot 1 only
        // The shape reaches the palette's shape controls whatever the mode.
        ASSERT_EQ(fakePalette.shapes.size(), 1u);
        EXPECT_EQ(fakePalette.shapes[0].xCenter, 100);
        EXPECT_EQ(own.myEventCls, nullptr);
    }
}

TEST_F(PresetChaser, OnlyChannelsThePlaybackOwnsTakeAnEmbeddedPreset)
{
    patchSpots();
    Playback &p = owningPlayback(1, 2);
    show().channelOwner[11] = 2; // another playback's
    open(2, 1);
    presets->presetsOf(1).loadPresetIntoChaser(QStringLiteral("Left.UQF"), QStringLiteral("1,2,"),
                                               QStringLiteral("Position"), 2, 1);
    EXPECT_EQ(p.stepLevel(1, 2), 77);
    EXPECT_EQ(p.stepLevel(11, 2), 0);
    show().channelOwner[1] = 0; // no one's
    p.stepLevel(1, 2) = 0;
    presets->presetsOf(1).loadPresetIntoChaser(QStringLiteral("Left"), QStringLiteral("1,"),
                                               QStringLiteral("Position"), 2, 1);
    EXPECT_EQ(p.stepLevel(1, 2), 0);
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

TEST_F(PresetChaser, ALoadedSequencesEventsBecomeThePlaybacksOwnAndGoIntoItsSteps)
{
    patchSpots();
    Playback &p = owningPlayback(1, 0);
    for (int c : {1, 3, 11, 13})
        show().channelValues[size_t(c)] = 5;
    programming->recordScene(p, true);
    programming->recordScene(p, true);
    events->eventCollection() = threeKinds();
    programming->saveSequence(p, true, 1, QStringLiteral("1"), 0, QStringLiteral("Look"), false);
    const QString sequence = p.theSequenceFilename;
    ASSERT_TRUE(QFileInfo::exists(PresetEventFile::companionPath(sequence)));

    // Loaded again (embed mode 0): the Position preset is in step 1, the colour as recorded.
    p.loader().loadSeqenceIntoMemory(sequence, 0);
    EXPECT_EQ(p.stepLevel(1, 1), 77);
    EXPECT_EQ(p.stepLevel(3, 2), 5);
    const SharedEventCollection own = presets->getMyEventCollection(1);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->size(), 3u);
    EXPECT_EQ(own, events->sharedEventCollection()); // one collection, read once
    EXPECT_EQ(fakePalette.shapes.size(), 1u);
}

TEST_F(PresetChaser, ASelectionFromAnEventListPassesByNumbersOfNoFixture)
{
    addType(1, {{QStringLiteral("dimmer"), {{QStringLiteral("Full"), 255, 255}}}});
    for (int f = 1; f <= 12; ++f)
        patch(QStringLiteral("Par %1").arg(f), 1, f);
    QByteArray records;
    for (int f : {3, 9, 12})
        records += eventRecord("Par", f, 255, f, "Full", "dimmer");
    writePreset(QStringLiteral("Beam"), QStringLiteral("Full"), records, 3, "3,9,12,");
    Playback &p = open(1, 2);
    show().currentPlayback = 1;
    select({5});

    library->executePresetOnChaser(QStringLiteral("Full.UQF"), QStringLiteral("3,40,x,9,"),
                                   QStringLiteral("Beam"), 2);
    for (int f = 1; f <= 12; ++f) {
        EXPECT_EQ(selection().isSelected(f), f == 3 || f == 9) << f;
        if (f == 3 || f == 9) {
            EXPECT_EQ(selection().nameColour(f), FixtureSelection::SelectedColour) << f;
        }
    }
    EXPECT_EQ(p.stepLevel(3, 2), 255);
    EXPECT_EQ(p.stepLevel(9, 2), 255);
    EXPECT_EQ(p.stepLevel(12, 2), 0);
    EXPECT_EQ(owner(3), 1);
    EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
}

TEST_F(PresetChaser, ASequenceIsRebuiltFromItsEvents)
{
    patchSpots();
    Playback &p = owningPlayback(3, 0);
    for (int c : {1, 3, 11, 13})
        show().channelValues[size_t(c)] = 5;
    programming->recordScene(p, true);
    programming->recordScene(p, true);
    events->eventCollection() = threeKinds();
    programming->saveSequence(p, true, 3, QStringLiteral("1"), 0, QStringLiteral("Look"), false);
    const QString sequence = p.theSequenceFilename;
    const QByteArray savedEvents = readAll(PresetEventFile::companionPath(sequence));
    p.cmdClear_Click();
    show().currentPlayback = 1;
    show().channelOwner[40] = 2; // something else on stage

    QString path = PresetEventFile::companionPath(sequence);
    ASSERT_TRUE(presets->alterSequenceFileUsingPresetData(path));
    EXPECT_EQ(show().currentPlayback, 3);
    EXPECT_EQ(owner(40), 0); // every owner was cleared for the rebuild
    // Every event's preset is in its step of the saved sequence; the events stay with it.
    SequenceFile file;
    QString error;
    ASSERT_TRUE(SequenceFile::read(sequence, file, &error)) << error.toStdString();
    ASSERT_EQ(file.stepCount, 2);
    const uint8_t *one = file.blocks[0].stepLevels(1), *two = file.blocks[0].stepLevels(2);
    EXPECT_EQ(one[0], 77);  // channel 1, Spot 1's pan: Left on step 1
    EXPECT_EQ(one[10], 77); // channel 11, Spot 2's pan
    EXPECT_EQ(two[2], 40);  // channel 3, Spot 1's colour: Blue on step 2
    EXPECT_EQ(two[12], 5);  // channel 13: Blue's event names Spot 1 only
    EXPECT_TRUE(readAll(PresetEventFile::companionPath(sequence)) == savedEvents);
    EXPECT_EQ(selection().isSelected(1), true); // the last event's fixtures stay selected
    for (const auto &s : prompter.shown)
        EXPECT_FALSE(s.text.startsWith(QStringLiteral("Error"))) << s.text.toStdString();

    // No such sequence: nothing rebuilt, nothing on stage touched.
    show().channelOwner[40] = 2;
    QString gone = dir.filePath(QStringLiteral("Sequences/Lounge/Gone.UQF"));
    EXPECT_FALSE(presets->alterSequenceFileUsingPresetData(gone));
    EXPECT_EQ(owner(40), 2);
}

} // namespace
