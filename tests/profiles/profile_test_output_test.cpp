// Trying a profile on a fixture: the opening levels at switch-on, the clear at switch-off and at
// closing, the sweep of the selected channel or range, a typed level, and the output frame's edges.
#include "ProfileTestKit.h"
#include "core/MainState.h"
#include "engine/FrameSender.h"
#include "engine/clsCarrowDongle.h"
#include "platform/FakeDmxUsbDriver.h"
#include "profiles/ProfileTestOutput.h"
#include "profiles/RangeEditorModel.h"

namespace {

struct Range {
    const char *name;
    int from, to;
};

// A profile held in the editor's current profile object, as the loaders leave it.
void holdProfile(ProfileEditorModel &editor, const std::vector<std::pair<QString, std::vector<Range>>> &channels)
{
    ClsFixture &p = editor.currentProfile();
    p.ChannelsUsed = int16_t(channels.size());
    for (int k = 1; k <= int(channels.size()); ++k) {
        p.setChannel_prop(k, channels[size_t(k - 1)].first);
        const auto &ranges = channels[size_t(k - 1)].second;
        for (int r = 1; r <= int(ranges.size()); ++r) {
            p.setProperties(r, k + 1, QLatin1String(ranges[size_t(r - 1)].name));
            p.setFrom(r, k + 1, int16_t(ranges[size_t(r - 1)].from));
            p.setToo(r, k + 1, int16_t(ranges[size_t(r - 1)].to));
        }
        editor.LoadLightGrid[size_t(k - 1)].function = channels[size_t(k - 1)].first;
    }
}

class TestOutput : public ::testing::Test
{
protected:
    ProfileTestKit kit;
    ProfileTestOutput &output = kit.editor.testOutput();

    void SetUp() override { output.tmrOutput().stop(); } // ticks come by hand
    int32_t level(int channel) const { return kit.show.channelValues[size_t(channel)]; }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            output.tmrOutput_Timer();
    }
};

} // namespace

TEST_F(TestOutput, SwitchingOnPutsTheOpeningLevelsInTheNextFrameAndOffOrClosingTakesThemBack)
{
    MainState state;
    state.DMXDongle = true;
    state.copyLength = 2048;
    FakeDmxUsbDriver driver;
    driver.addDevice().userArea = QByteArray("0001") + QByteArray(12, char(0xFF));
    auto dongle = std::make_shared<clsCarrowDongle>(driver);
    dongle->openPort(0);
    dongle->myUniverseNumber = 1;
    FrameSender sender(kit.show, state);
    sender.setDmxDongleCollection({dongle});
    const auto sentSlots = [&] {
        sender.sendFrameToInterfaces();
        sender.flushWriters();
        const QByteArray frame = driver.frames(0).back();
        std::vector<int> sent;
        for (int c = 33; c <= 36; ++c)
            sent.push_back(uint8_t(frame[2 + c]));
        return sent;
    };

    holdProfile(kit.editor, {{"pan", {}},
                             {"tilt", {}},
                             {"shutter", {{"closed", 0, 15}, {"open", 16, 31}}},
                             {"dimmer", {{"fade", 0, 239}, {"full on", 240, 255}}}});
    kit.editor.txtStartChannel = QStringLiteral("33");
    kit.editor.testChannel = 3;
    output.cmdTestProfile_Click();
    EXPECT_TRUE(kit.editor.testOutputOn);
    EXPECT_EQ(kit.editor.testChannel, 0);
    EXPECT_TRUE(kit.editor.txtEnterDmxValueVisible);
    EXPECT_EQ(output.cmdTestProfileColor, 65280u);
    EXPECT_EQ(sentSlots(), (std::vector<int>{128, 128, 16, 240}));

    output.cmdTestProfile_Click();
    EXPECT_FALSE(kit.editor.testOutputOn);
    EXPECT_FALSE(kit.editor.txtEnterDmxValueVisible);
    EXPECT_EQ(output.cmdTestProfileColor, 255u);
    EXPECT_EQ(sentSlots(), (std::vector<int>{0, 0, 0, 0}));

    // Closing the editor clears the channels at the present start, whether the test runs or not.
    output.cmdTestProfile_Click();
    kit.editor.Form_Unload();
    EXPECT_FALSE(kit.editor.testOutputOn);
    EXPECT_EQ(sentSlots(), (std::vector<int>{0, 0, 0, 0}));
    kit.show.channelValues[34] = 99;
    kit.editor.Form_Unload();
    EXPECT_EQ(level(34), 0);
    sender.setDmxDongleCollection({});
}

TEST_F(TestOutput, OpeningLevelsFollowTheNamedRangesAndInitRangesWin)
{
    std::vector<Range> lateInit(37, Range{"gap", 1, 1});
    lateInit.back() = {"init", 77, 77}; // range 37: beyond the ranges looked at
    const struct {
        const char *what;
        QString function;
        std::vector<Range> ranges;
        int expected; // -1: untouched
    } cases[] = {
        {"shutter without an open range", "shutter", {{"strobe", 20, 30}}, 255},
        {"open starting at 0", "shutter", {{"open", 0, 10}}, 255},
        {"open shutter", "shutter", {{"closed", 0, 7}, {"open shutter", 8, 15}, {"open", 30, 40}}, 8},
        {"names are exact", "shutter", {{"Open", 12, 20}}, 255},
        {"dimmer without full on", "dimmer", {}, 255},
        {"two init ranges", "focus", {{"init", 10, 10}, {"INIT", 60, 60}}, 60},
        {"allon", "gobo", {{"AllOn", 33, 40}}, 33},
        {"init over the first pass", "dimmer", {{"full on", 240, 255}, {"init", 50, 50}}, 50},
        {"init after range 36", "focus", lateInit, -1},
        {"unknown function", "Dimmer", {{"full on", 240, 255}}, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ProfileTestKit kit;
        kit.show.channelValues[10] = 7;
        holdProfile(kit.editor, {{c.function, c.ranges}});
        kit.editor.txtStartChannel = QStringLiteral("10");
        kit.editor.testOutput().cmdTestProfile_Click();
        EXPECT_EQ(kit.show.channelValues[10], c.expected < 0 ? 7 : c.expected);
        kit.editor.testOutput().tmrOutput().stop();
    }
}

TEST_F(TestOutput, TheSelectedChannelClimbsOneLevelPerTickAndWraps)
{
    holdProfile(kit.editor, {{"pan", {}}, {"color", {{"red", 100, 120}}}});
    kit.editor.txtStartChannel = QStringLiteral("5");
    output.cmdTestProfile_Click();
    ticks(3); // nothing selected: nothing swept
    EXPECT_EQ(level(5), 128);
    EXPECT_EQ(level(6), 0);

    kit.editor.testChannel = 2; // channel 1 (pan) on output channel 5
    ticks(1);
    EXPECT_EQ(level(5), int(kit.editor.testLevel));
    const int first = kit.editor.testLevel;
    ticks(256);
    EXPECT_EQ(level(5), first);
    EXPECT_EQ(kit.editor.txtEnterDmxValue, QString::number(first));
    ticks(255 - first);
    EXPECT_EQ(level(5), 255);
    ticks(1);
    EXPECT_EQ(level(5), 0);

    // The range editor on the colour channel's range 100 .. 120 sweeps that range.
    kit.editor.LoadLightGrid_Click(1);
    EXPECT_EQ(level(6), 120);
    std::vector<int> seen;
    for (int i = 0; i < 42; ++i) {
        ticks(1);
        seen.push_back(level(6));
    }
    EXPECT_EQ(seen.front(), 100);
    EXPECT_EQ(seen[20], 120);
    EXPECT_EQ(seen[21], 100);
    EXPECT_EQ(*std::min_element(seen.begin(), seen.end()), 100);
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), 120);
}

TEST_F(TestOutput, ATypedLevelHoldsAndConfirmingItWithEnterKeepsItWhileZeroSweepsAgain)
{
    using Box = ProfileEditorModel::NumericBox;
    holdProfile(kit.editor, {{"pan", {}}, {"focus", {}}});
    output.cmdTestProfile_Click();
    kit.editor.testChannel = 3;
    ticks(10);
    // The release of the last digit, then of Enter: both leave the typed level held.
    for (const int key : {int('0'), int(ProfileEditorModel::KeyEnter)}) {
        SCOPED_TRACE(key);
        kit.editor.txtEnterDmxValue = QStringLiteral("200");
        kit.editor.numericKeyUp(Box::EnterDmxValue, key);
        ticks(5);
        EXPECT_EQ(level(2), 200);
        EXPECT_EQ(kit.editor.txtEnterDmxValue, QStringLiteral("200")); // the tick leaves a typed box alone
    }
    // Any other key still empties the box, which reads as 0.
    kit.editor.numericKeyUp(Box::EnterDmxValue, 8);
    EXPECT_TRUE(kit.editor.txtEnterDmxValue.isEmpty());
    // 0 is no upper bound: the full sweep starts again from the present level.
    kit.editor.txtEnterDmxValue = QStringLiteral("0");
    kit.editor.numericKeyUp(Box::EnterDmxValue, '0');
    ticks(5);
    EXPECT_EQ(level(2), 5);
    EXPECT_EQ(kit.editor.testHigh, 255);
    // A click on a box holding 90 from a higher level: it drops to 90 at the next tick and stays.
    kit.editor.testLevel = 150;
    kit.editor.txtEnterDmxValue = QStringLiteral("90");
    kit.editor.txtEnterDmxValue_Click();
    ticks(3);
    EXPECT_EQ(level(2), 90);
}

TEST_F(TestOutput, TheSweepStopsAtHighStartsAndTheLastRowWhileWritesStayInTheFrame)
{
    holdProfile(kit.editor, {{"pan", {}}, {"tilt", {}}});
    kit.editor.txtStartChannel = QStringLiteral("479");
    output.cmdTestProfile_Click();
    EXPECT_EQ(level(479), 128);
    kit.editor.testChannel = 2;
    ticks(5);
    EXPECT_EQ(level(479), 128);
    EXPECT_EQ(kit.editor.testLevel, 0);
    output.cmdTestProfile_Click();
    EXPECT_EQ(level(479), 0);
    EXPECT_EQ(level(480), 0);

    kit.editor.txtStartChannel = QStringLiteral("1");
    output.cmdTestProfile_Click();
    kit.editor.testChannel = 33; // channel 32, the grid's last row
    ticks(5);
    EXPECT_EQ(level(32), 0);
    output.cmdTestProfile_Click();

    // Channels outside the frame are never written, whatever the start.
    const size_t frame = kit.show.channelValues.size();
    for (const char *start : {"511", "-1", "0"}) {
        SCOPED_TRACE(start);
        kit.editor.txtStartChannel = QLatin1String(start);
        output.cmdTestProfile_Click();
        output.cmdTestProfile_Click();
    }
    kit.editor.txtStartChannel = QStringLiteral("511");
    output.cmdTestProfile_Click();
    EXPECT_EQ(level(511), 128);
    EXPECT_EQ(level(512), 128);
    EXPECT_EQ(kit.show.channelValues.size(), frame);
}
