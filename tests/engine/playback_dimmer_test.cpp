// The dimmer and the grand master applied at once, and the colours of the colour display.
#include "RunTestSupport.h"
#include "engine/PlaybackDimmer.h"

namespace {
// A colour the display never stores: what it left alone keeps it.
constexpr int32_t Unwritten = -1;

// Drives a playback's dimmer by hand, with no tick running. The owner helper gives a playback its
// channels and stored levels. The tests then move the slider or the grand master, and read the
// output straight from the show. The grand master position comes from an int in the fixture, so a
// test sets it by plain assignment, and the engine sees the change at its next query through the
// hook.
class DimmerTest : public RunTest
{
protected:
    // Each listed channel starts with an output of 77, which is not its level times any factor
    // used here, so a channel that still reads 77 was not written. Step 1 is made current because
    // the slider writes no output at step 0.
    Playback &owner(int number, std::initializer_list<std::pair<int, float>> levels)
    {
        Playback &p = open(number);
        p.currentStep = 1;
        for (const auto &[c, level] : levels) {
            show.channelOwner[size_t(c)] = int16_t(number);
            p.myChannelLevels[size_t(c)] = level;
            show.channelValues[size_t(c)] = 77;
        }
        return p;
    }
    int grandMaster = 100;
    void SetUp() override
    {
        RunTest::SetUp();
        grandMasterRegistration = hooks.install<GrandMasterHooks>(grandMasterFader);
    }
    struct Fader : GrandMasterHooks {
        int &position;
        explicit Fader(int &p) : position(p) {}
        int grandMasterPosition() override { return position; }
    } grandMasterFader{grandMaster};
    // Declared after grandMasterFader, so it is destroyed first, while the fader it was installed
    // with still exists.
    HookRegistration grandMasterRegistration;
};

TEST_F(DimmerTest, GrandMasterRescalesOwnedBrightnessChannels)
{
    fixtureType(1, {"dimmer", "red", "green", "blue"});       // dimmer and colour
    fixtureType(2, {"red", "green", "blue"});                  // colour only
    fixtureType(3, {"red1", "green1", "blue1", "white"});     // one cell
    fixtureType(4, {"white"});                                 // RGB mixing without a red channel
    fixture(1, 1, 1, 1);
    fixture(2, 2, 5);
    fixture(3, 3, 8);
    fixture(4, 4, 13);
    fixture(5, 1, 20, 20); // its dimmer belongs to another playback
    // Channel 12 belongs to this playback but lies just before fixture 4, which has no red
    // channel. A missing role taken as offset 0 would land there, at 13 - 1, and overwrite the 77.
    Playback &p = owner(1, {{1, 255}, {2, 255}, {5, 201}, {6, 100}, {7, 0}, {8, 255}, {9, 9}, {10, 10}, {12, 200}});
    show.channelOwner[20] = 2;
    show.channelValues[20] = 66;
    grandMaster = 50;
    manager->commands().adjustGranmaster();
    // Expected output is the stored level times 0.5, with halves going to the even number: 255
    // gives 127.5 and so 128, while 201 gives 100.5 and so 100.
    const std::pair<int, int> expected[] = {
        {1, 128}, {2, 77},                     // only the dimmer of a fixture that has one
        {5, 100}, {6, 50}, {7, 0},             // 100.5 goes to the even 100
        {8, 128}, {9, 4}, {10, 5},             // 4.5 -> 4, 5
        {12, 77},                              // the channel before a fixture is not its role 0
        {20, 66},
    };
    for (const auto &[c, v] : expected)
        EXPECT_EQ(value(c), v) << "channel " << c;
    EXPECT_DOUBLE_EQ(p.dimmer().getSliderValue(), 0.5);
}

// At step 0 the slider only stores its value and factor. Neither the channel nor the video layers
// hear of it until there is a current step.
TEST_F(DimmerTest, SliderValueWritesOnlyWithACurrentStep)
{
    fixtureType(1, {"dimmer"});
    fixture(1, 1, 1, 1);
    Playback &p = owner(1, {{1, 200}});
    int media = -1;
    struct Layers : VideoLayerHooks {
        int &media;
        explicit Layers(int &m) : media(m) {}
        void updateTransperancy(const QString &, int v) override { media = v; }
    } layers{media};
    const HookRegistration layersRegistration = hooks.install<VideoLayerHooks>(layers);
    p.currentStep = 0;
    p.dimmer().setTheSliderValue(40, false);
    EXPECT_EQ(p.dimmer().getDimmerValue(), 40);
    EXPECT_FLOAT_EQ(p.dimmerFactor, 0.4f);
    EXPECT_EQ(value(1), 77);
    EXPECT_EQ(media, -1);
    // The grand master path writes even at step 0. It uses the factor stored above: 200 x 0.4 =
    // 80.
    p.dimmer().changeGrandMaster();
    EXPECT_EQ(value(1), 80);
    p.currentStep = 1;
    p.dimmer().setTheSliderValue(0, true);
    EXPECT_EQ(value(1), 0);
    EXPECT_EQ(media, 0);
    EXPECT_TRUE(p.proportionalLevel);
    grandMaster = 100;
    p.dimmer().setTheSliderValue(75, false);
    EXPECT_DOUBLE_EQ(manager->queries().getSliderValue(1), 0.75);
}

TEST_F(DimmerTest, ColoursLandOneAboveEachColourChannel)
{
    fixtureType(1, {"red", "green", "blue"});
    fixtureType(2, {"cyan", "magenta", "yellow"});
    fixtureType(3, {"red1", "green1", "blue1", "green2", "blue2"});
    // A colour is packed as red + 256 x green + 65536 x blue, after the dimmer has scaled and
    // rounded each part. At half, 255 and 128 become 128 and 64, so 128 + 64 x 256 = 16512. Cyan
    // at 255 takes away all red and leaves green and blue full, which gives 16776960. The indexes
    // are the channel numbers plus one, so channel 512 needs an entry at 513.
    const struct {
        const char *name;
        int slot, start;
        int levels[5];
        int dimmer;
        bool owned;
        int colour;
        std::vector<int> indexes;
    } cases[] = {
        {"rgb", 1, 10, {255, 128, 0}, 100, true, 33023, {11, 12, 13}},
        {"rgb at half", 1, 10, {255, 128, 0}, 50, true, 16512, {11, 12, 13}},
        {"cmy", 2, 10, {255, 0, 0}, 100, true, 16776960, {11, 12, 13}},
        {"nobody owns red", 1, 10, {0, 0, 0}, 100, false, 0, {11, 12, 13}},
        {"cells without red are skipped", 3, 10, {1, 2, 3, 4, 5}, 100, true, 197121, {11, 12, 13}},
        {"on the last channel", 1, 510, {1, 2, 3}, 100, true, 197121, {511, 512, 513}},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // The cases share one show, so playbacks, owners, colours and the fixture count are all
        // reset here. Otherwise an earlier case's colour could pass for this one's.
        manager->registry().reDimAllPlaybackControls();
        show.channelOwner.assign(show.channelOwner.size(), 0);
        show.channelMixedColour.assign(show.channelMixedColour.size(), Unwritten);
        show.fixtureCount = 0;
        fixture(1, k.slot, k.start);
        fixture(2, 1, 1); // a later fixture still gets its colour
        Playback &p = open(1);
        p.dimmer().changeDimmerValue(k.dimmer);
        for (int r = 0; r < 5 && k.start + r <= show.channelCount; ++r) {
            show.channelValues[size_t(k.start + r)] = k.levels[r];
            if (k.owned)
                show.channelOwner[size_t(k.start + r)] = 1;
        }
        show.channelOwner[1] = 1;
        p.dimmer().updateColorMixers();
        for (int i : k.indexes)
            EXPECT_EQ(show.channelMixedColour[size_t(i)], k.colour) << "index " << i;
        if (k.slot == 3) {
            // Index 14 belongs to channel 13, the green2 of a second cell that has no red.
            EXPECT_EQ(show.channelMixedColour[14], Unwritten);
        }
        EXPECT_EQ(show.channelMixedColour[2], 0);
    }
}

// A red channel owned by another playback keeps its stored colour, unlike one that nobody owns,
// which is written as 0.
TEST_F(DimmerTest, ColoursOfAnotherPlaybackAreLeftAlone)
{
    fixtureType(1, {"red", "green", "blue"});
    fixture(1, 1, 10);
    for (int c = 10; c <= 12; ++c)
        show.channelOwner[size_t(c)] = 2, show.channelValues[size_t(c)] = 200;
    open(2);
    Playback &p = open(1);
    p.dimmer().changeDimmerValue(100);
    show.channelMixedColour[11] = Unwritten;
    p.dimmer().updateColorMixers();
    EXPECT_EQ(show.channelMixedColour[11], Unwritten);
}

} // namespace
