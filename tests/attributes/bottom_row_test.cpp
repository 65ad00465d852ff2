// The palette's bottom row: Init's lights on (shutter, dimmer, "init" ranges, pan and tilt centred
// where free), the release with either button, the undo button and its count, the lamps; and the
// ownership test that keeps a locked playback's channels.
#include "PaletteRig.h"
#include "attributes/SelectionLights.h"
#include "attributes/ui/PaletteBottomRow.h"
#include "core/ui/ButtonPlus.h"
#include "palette/PaletteLayout.h"

namespace
{

class BottomRowTest : public PaletteRig
{
protected:
    PaletteBottomRow &row() const { return *window->findChild<PaletteBottomRow *>(); }
    ButtonPlus &button(PaletteLayout::BottomButton b) const { return *row().button(b); }
    QString undoCaption() const { return button(PaletteLayout::ReleaseToInit).text(); }

    // A range of the type's channel j (kept one column up).
    void range(int slot, int j, int r, const QString &name, int from, int to)
    {
        type(slot).setProperties(r, j + 1, name);
        type(slot).setFrom(r, j + 1, int16_t(from));
        type(slot).setToo(r, j + 1, int16_t(to));
    }
    // Shutter, dimmer, pan, tilt, gobo.
    int spot(const QString &name)
    {
        return addType(name, {"shutter", "dimmer", "pan", "tilt", "gobo"});
    }
};

TEST_F(BottomRowTest, TheButtonsCarryTheirCaptionsAndToolTips)
{
    EXPECT_EQ(button(PaletteLayout::Init).text(), QStringLiteral("Initialize All Selected Fixtures"));
    EXPECT_EQ(button(PaletteLayout::Init).toolTip(),
              QStringLiteral("This will open shutters, Turn Up Dimmers Etc, to start using a fixture."));
    EXPECT_EQ(button(PaletteLayout::Release).text(), QStringLiteral("Release Fixture"));
    EXPECT_EQ(undoCaption(), QStringLiteral("UNDO"));
    EXPECT_EQ(button(PaletteLayout::ReleaseToInit).toolTip(),
              QStringLiteral("This will undo actions that were applied from the palette window only."));
    EXPECT_EQ(button(PaletteLayout::LampOn).text(), QStringLiteral("Lamp On"));
    EXPECT_EQ(button(PaletteLayout::LampOff).text(), QStringLiteral("Lamp Off"));

    // Held, a button shows white; let go, its colour comes back.
    ButtonPlus &init = button(PaletteLayout::Init);
    const int idle = init.faceColor();
    emit init.MouseDown(1, 0, 1, 1);
    EXPECT_EQ(init.faceColor(), ButtonPlus::White);
    emit init.MouseUp(1, 0, 1, 1);
    EXPECT_EQ(init.faceColor(), idle);
}

TEST_F(BottomRowTest, UndoShowsHowManyUndoPointsAreLeft)
{
    emit button(PaletteLayout::ReleaseToInit).Click();
    EXPECT_EQ(undoCaption(), QStringLiteral("UNDO:0")) << "nothing to undo";

    Playback &one = stepsIn(1, 2, false);
    show().currentPlayback = 1;
    one.stepLevel(5, 1) = 10;
    row().Init_Click();
    EXPECT_EQ(undoCaption(), QStringLiteral("UNDO:1"));
    one.stepLevel(5, 1) = 99;
    emit button(PaletteLayout::ReleaseToInit).Click();
    EXPECT_EQ(undoCaption(), QStringLiteral("UNDO:0"));
    EXPECT_EQ(one.stepLevel(5, 1), 10) << "the snapshot came back";
}

TEST_F(BottomRowTest, InitOpensShuttersAndDimmersAppliesInitRangesAndCentresFreeHeads)
{
    const int a = spot(QStringLiteral("A")), b = spot(QStringLiteral("B")), c = spot(QStringLiteral("C"));
    range(a, 1, 3, QStringLiteral("Open Shutter"), 8, 15);
    range(a, 2, 1, QStringLiteral("full on"), 200, 250);
    range(a, 5, 2, QStringLiteral("INIT"), 40, 50);
    range(b, 1, 1, QStringLiteral("Open Shutter"), 0, 0);
    range(b, 1, 2, QStringLiteral("Open"), 20, 31);
    range(b, 2, 1, QStringLiteral("100%"), 240, 241); // no "full on": full
    range(b, 5, 44, QStringLiteral("allon"), 90, 99); // beyond the first 36 ranges: not looked at
    addFixture(a, 1);
    addFixture(b, 6);
    addFixture(c, 11);
    analyse();
    select({1, 2, 3});
    stepsIn(1, 2, false);
    show().currentPlayback = 1;
    show().channelOwner[13] = 2; // fixture 3's pan belongs to playback 2
    window->state().liveMode = true;

    row().Init_Click();
    const int current = show().currentPlayback;
    EXPECT_TRUE(playback(current).iAmLivePlayback);
    EXPECT_EQ(playback(current).livePlaybackName, QStringLiteral("Init"));
    EXPECT_EQ(level(1), 15) << "the end of \"Open Shutter\"";
    EXPECT_EQ(level(2), 250);
    EXPECT_EQ(level(5), 40) << "\"init\" whatever its case, its first level";
    EXPECT_EQ(level(6), 31) << "an \"Open Shutter\" of 0 falls back to \"Open\"";
    EXPECT_EQ(level(7), 255);
    EXPECT_EQ(level(10), 0);
    EXPECT_EQ(level(11), 255) << "no range: open";
    EXPECT_EQ(level(12), 255);
    EXPECT_EQ(level(3), 128);
    EXPECT_EQ(level(4), 128);
    EXPECT_EQ(level(13), 0) << "a head with an owned pan keeps its place";
    EXPECT_EQ(level(14), 0);
    EXPECT_EQ(show().channelOwner[1], current);
    EXPECT_EQ(show().channelOwner[3], current);
}

// Lights on as the sequence wizard's lights-on step runs it: the fallbacks of ranges that give 0, and
// the value-range table's first column, which describes no channel of the fixture.
TEST_F(BottomRowTest, LightsOnFallsBackFromEmptyRangesAndSkipsTheTablesFirstColumn)
{
    struct Case {
        const char *what;
        void (*setUp)(ClsFixture &type); // ranges of channel j are kept in column j + 1
        int channel, expected;
    };
    const Case cases[] = {
        {"\"Open Shutter\" and \"Open\" both 0-0: open", [](ClsFixture &type) {
             type.setProperties(1, 2, QStringLiteral("Open Shutter"));
             type.setProperties(2, 2, QStringLiteral("Open"));
         }, 1, 255},
        {"no \"full on\": full, whatever \"100%\" says", [](ClsFixture &type) {
             type.setProperties(1, 3, QStringLiteral("100%"));
             type.setFrom(1, 3, 100);
         }, 2, 255},
        {"an \"init\" range in column 1 names no channel", [](ClsFixture &type) {
             type.setProperties(1, 1, QStringLiteral("init"));
             type.setFrom(1, 1, 77);
         }, 1, 255}, // the shutter keeps its open level, not the range's 77
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const int slot = spot(QStringLiteral("A"));
        c.setUp(type(slot));
        addFixture(slot, 1); // at channel 1: column 1 would be channel 0
        analyse();
        select({1});
        stepsIn(1, 1, false);
        show().currentPlayback = 1;
        SelectionLights::turnOnLights(*console, false);
        EXPECT_EQ(level(c.channel), c.expected);
        EXPECT_EQ(level(0), 0);
        EXPECT_TRUE(prompter.shown.empty()) << prompter.lastMessage().toStdString();
    }
}

TEST_F(BottomRowTest, ARightPressOnReleaseTakesOneUndoPointAndCentresEveryHeadButALockedPlaybacks)
{
    const int a = spot(QStringLiteral("A"));
    addFixture(a, 1);
    addFixture(a, 6);
    analyse();
    select({1, 2});
    Playback &one = stepsIn(1, 2, true);
    stepsIn(2, 1, true);
    show().currentPlayback = 1;
    manager->commands().setPlaybackPriority(2, 10, 0);
    for (int ch : {1, 2, 3, 4, 5})
        show().channelValues[size_t(ch)] = show().channelValues[size_t(ch + 5)] = 200;
    show().channelOwner[8] = show().channelOwner[9] = 2; // fixture 2's pan and tilt: locked playback 2
    const int before = manager->commands().addUndo(1);

    emit button(PaletteLayout::Release).MouseDown(2, 0, 1, 1);
    EXPECT_EQ(undoCaption(), QStringLiteral("UNDO:") + QString::number(before + 1));
    EXPECT_EQ(level(3), 128);
    EXPECT_EQ(level(4), 128);
    EXPECT_EQ(one.stepLevel(3, 1), 128) << "forced: into the playback too";
    EXPECT_EQ(level(5), 0) << "the release cleared the gobo";
    EXPECT_EQ(level(1), 255) << "and lights on opened the shutter";
    // The release took playback 2's channels (it owns none after it), so they are centred as well.
    EXPECT_EQ(level(8), 128);

    // With its channels held again, the locked playback keeps them.
    show().channelOwner[8] = show().channelOwner[9] = 2;
    show().channelValues[8] = show().channelValues[9] = 200;
    SelectionLights::turnOnLights(*console, true);
    EXPECT_EQ(level(8), 200);
    EXPECT_EQ(level(9), 200);
    EXPECT_TRUE(prompter.shown.empty());

    // The left button: the release alone.
    emit button(PaletteLayout::Release).MouseDown(1, 0, 1, 1);
    EXPECT_EQ(level(3), 128);
    EXPECT_EQ(level(1), 0);
}

TEST_F(BottomRowTest, LampOnWritesTheRangeOfThatNameAmongAllFiftyAndLeavesAnotherPlaybacksChannel)
{
    const int lamp = addType(QStringLiteral("Lamp"), {"dimmer", "lamp"});
    range(lamp, 2, 40, QStringLiteral("LAMP on"), 230, 239);
    range(lamp, 2, 41, QStringLiteral("lamp off"), 10, 19);
    type(lamp).setProperties(1, 1, QStringLiteral("lamp on")); // column 1 describes no channel
    type(lamp).setFrom(1, 1, 77);
    addFixture(lamp, 10);
    addFixture(lamp, 20);
    select({1, 2});
    show().channelOwner[21] = 2;
    show().channelValues[21] = 5;

    emit button(PaletteLayout::LampOn).Click();
    EXPECT_EQ(level(11), 230);
    EXPECT_EQ(show().channelOwner[11], 1);
    EXPECT_EQ(level(21), 5) << "owned by another playback";
    EXPECT_EQ(level(9), 0) << "the channel before the fixture is not its own";
    EXPECT_EQ(level(10), 0);

    prompter.answers.push_back(Prompter::Answer::No);
    emit button(PaletteLayout::LampOff).Click();
    EXPECT_EQ(prompter.lastMessage(), PaletteBottomRow::LampOffQuestion);
    EXPECT_EQ(prompter.shown.back().buttons, Prompter::Buttons::YesNo);
    EXPECT_EQ(level(11), 230) << "No changes nothing";
    prompter.answers.push_back(Prompter::Answer::Yes);
    emit button(PaletteLayout::LampOff).Click();
    EXPECT_EQ(level(11), 10);
}

} // namespace
