// Dragging a fixture's start box onto another box of the patch window: the fixture's channel
// settings move, the stored sequences follow and the show is saved; refused drops change nothing.
// The Shift-press frees one channel.
#include "PatchTestKit.h"
#include "engine/SequenceFile.h"
#include "patch/FixtureMove.h"
#include "patch/PatchWindowModel.h"
#include "patch/ui/ChannelGrid.h"
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

namespace {

class FixtureMoveTest : public PatchRig
{
protected:
    // Built on the rig's service; as a member of the derived class it is destroyed before the
    // rig's own members.
    std::unique_ptr<PatchWindowModel> window;
    QString sequence;
    QByteArray stored;

    // A two-universe show: a 3-channel fixture at 40 of universe 2 (absolute 552), a dimmer at 100
    // of universe 2, and one stored sequence of two steps over both universes.
    void SetUp() override
    {
        PatchRig::SetUp();
        universes(2);
        show().showName = QStringLiteral("Patch Test");
        show().fixtureProfiles.assign(26, nullptr);
        show().fixtureProfiles[1] = makeType(QStringLiteral("Spot"), {"dimmer", "pan", "tilt"});
        show().fixtureProfiles[2] = makeType(QStringLiteral("Dim"), {"dimmer"});
        // Box 40 of universe 2 is channel 512 + 40 = 552, and box 100 is 612.
        patchByHand(show(), 1, 552, 1, QStringLiteral("Spot 1"));
        patchByHand(show(), 2, 612, 2, QStringLiteral("Dim 1"));
        // The three settings sit on different channels of the fixture, so the test sees each one
        // move by the same distance and not just the start channel's.
        show().channelInvert[553] = 1;
        show().channelFades[552] = 1;
        show().strobeRateHigh[554] = 77;
        service->refreshLoadedFixtureTypes();

        SequenceFile seq = SequenceFile::blank(2, 2);
        for (int s = 1; s <= 2; ++s)
            for (int k = 0; k < 512; ++k) {
                // Levels differ by box and step, and the universes follow different patterns, so
                // data taken from the wrong place shows up: box 40 in step 1 holds 40 here and 118
                // in universe 2. The smallest level is 1 and the largest 201, so a 0 after the
                // move can only mean a cleared box.
                seq.blocks[0].stepLevels(s)[k] = uint8_t(k % 200 + s);
                seq.blocks[1].stepLevels(s)[k] = uint8_t((k * 3) % 200 + s);
            }
        stored = seq.toBytes();
        sequence = dir.filePath(QStringLiteral("Sequences/Patch Test/Page 1/Show.ASQ"));
        writeAll(sequence, stored);

        window = std::make_unique<PatchWindowModel>(*service, nullptr);
        window->fillUniverseList();
        window->myState = 1;
        // The list counts from 0, so index 1 is universe 2; from here on box 40 means channel 552.
        window->universeClick(1);
        window->displayChannelBoxes();
    }
};

TEST_F(FixtureMoveTest, DroppingTheStartBoxMovesSettingsAndStoredLevelsAndSavesTheShow)
{
    // Target first, then source. Box 60 is channel 572, so everything moves up by 20.
    window->channel_DragDrop(60, 40);

    ShowModel &s = show();
    EXPECT_EQ(s.fixtureStartChannel[1], 572);
    EXPECT_EQ(s.channelFixtureName[572], QStringLiteral("Spot 1"));
    EXPECT_EQ(s.channelFunction[573], QStringLiteral("pan"));
    EXPECT_EQ(s.channelInvert[573], 1);
    EXPECT_EQ(s.channelFades[572], 1);
    EXPECT_EQ(s.strobeRateHigh[574], 77);
    // The old range does not overlap the new one, so all three of its channels must end up free,
    // with no setting left behind.
    for (int c = 552; c <= 554; ++c) {
        EXPECT_EQ(s.channelFunction[size_t(c)], QStringLiteral("none"));
        EXPECT_TRUE(s.channelFixtureName[size_t(c)].isEmpty());
        EXPECT_EQ(s.channelInvert[size_t(c)] + s.channelFades[size_t(c)] + s.strobeRateHigh[size_t(c)], 0);
    }
    EXPECT_EQ(window->boxes[60].state, PatchWindowModel::BoxState::Start);
    EXPECT_EQ(window->boxes[40].state, PatchWindowModel::BoxState::Free);

    const QByteArray after = readAll(sequence);
    ASSERT_EQ(after.size(), stored.size());
    for (int r = 0; r < 3; ++r) { // universe 2: steps 1, 2 and the flag record (records 4 to 6)
        // Records are 608 bytes long and universe 2 begins after the first three, at byte 1824.
        // Box 60 is byte 59 of a record, so in the first one byte 1883 must equal the old byte
        // 1863.
        const qsizetype at = qsizetype(3 + r) * 608;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(after[at + 59 + k], stored[at + 39 + k]) << "record " << 4 + r;
            EXPECT_EQ(after[at + 39 + k], 0);
        }
    }
    // Blanks the 512 level bytes of universe 2's three records in both copies. Everything else
    // must match byte for byte, including the 96 bytes that end each of these records.
    QByteArray rest = after, restBefore = stored;
    for (qsizetype at = 3 * 608; at < 6 * 608; at += 608) {
        rest.replace(at, 512, QByteArray(512, 0));
        restBefore.replace(at, 512, QByteArray(512, 0));
    }
    EXPECT_EQ(rest, restBefore); // universe 1, timing records and trailer untouched
    EXPECT_TRUE(QFile::exists(savedShow()));
}

TEST_F(FixtureMoveTest, RefusedDropsChangeNothingAndTouchNoFile)
{
    // Its own channel and itself count as taken; a range past box 512 is told apart, as it is free.
    const struct {
        // The fixture needs three boxes from the target: 41 to 43 overlaps its own 41 and 42, 511
        // would reach 513, and 100 holds the dimmer.
        int target;
        const QString &message;
    } cases[] = {{41, FixtureMove::OccupiedMessage},
                 {40, FixtureMove::OccupiedMessage},
                 {511, FixtureMove::PastEndMessage},
                 {100, FixtureMove::OccupiedMessage}};
    for (const auto &c : cases) {
        const int target = c.target;
        // Cleared for each case, so the count below covers this drop alone.
        prompter.shown.clear();
        window->channel_DragDrop(target, 40);
        ASSERT_EQ(prompter.shown.size(), 1u) << target;
        EXPECT_EQ(prompter.shown[0].text, c.message) << target;
        EXPECT_EQ(show().fixtureStartChannel[1], 552);
        EXPECT_EQ(show().channelFunction[553], QStringLiteral("pan"));
        // A refused drop must also end the drag, or the next one would start with a fixture still
        // picked up.
        EXPECT_EQ(window->dragFixture, 0);
    }
    EXPECT_EQ(readAll(sequence), stored);
    EXPECT_FALSE(QFile::exists(savedShow()));
}

TEST_F(FixtureMoveTest, ABoxThatStartsNoFixtureActsAsAClick)
{
    window->myState = 0;
    // Box 41 is the fixture's second channel and not its start, so there is nothing to drag and
    // 200 just becomes the start text.
    window->channel_DragDrop(200, 41);
    EXPECT_EQ(window->startText, QStringLiteral("200"));
    EXPECT_EQ(show().fixtureStartChannel[1], 552);
    EXPECT_EQ(readAll(sequence), stored);
}

TEST_F(FixtureMoveTest, ShiftPressAnsweredYesFreesThatChannelOnly)
{
    prompter.answers = {Prompter::Answer::No};
    // The second argument is the Shift state, 1 for held. Answering No must leave the channel
    // alone.
    window->channel_MouseDown(41, 1);
    EXPECT_EQ(show().channelFunction[553], QStringLiteral("pan"));

    prompter.answers = {Prompter::Answer::Yes};
    // Box 41 is channel 553, the pan; dimmer and tilt on either side keep their functions.
    window->channel_MouseDown(41, 1);
    EXPECT_EQ(prompter.shown.back().text, FixtureMove::ResetQuestion);
    EXPECT_EQ(show().channelFunction[553], QStringLiteral("none"));
    EXPECT_EQ(show().channelFunction[552], QStringLiteral("dimmer"));
    EXPECT_EQ(show().channelFunction[554], QStringLiteral("tilt"));
    EXPECT_EQ(window->boxes[41].state, PatchWindowModel::BoxState::Free);

    window->channel_MouseDown(42, 0); // no Shift: no question
    EXPECT_EQ(show().channelFunction[554], QStringLiteral("tilt"));
}

// Sends an event straight to the widget. The buttons argument is what is held after the event, so
// a release passes NoButton there; the button that changed is worked out from the type, and a move
// has none.
void sendMouse(QWidget &w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, buttons, mods);
    QApplication::sendEvent(&w, &e);
}

TEST_F(FixtureMoveTest, TheGridTellsPressesClicksAndDropsApart)
{
    ChannelGrid grid(*window);
    // Gives the grid its full size without showing it, so that the box centres used below lie
    // inside the widget.
    grid.resize(grid.sizeHint());
    QSignalSpy pressed(&grid, &ChannelGrid::boxPressed), clicked(&grid, &ChannelGrid::boxClicked),
        dropped(&grid, &ChannelGrid::boxDropped);

    sendMouse(grid, QEvent::MouseButtonPress, grid.boxRect(40).center(), Qt::LeftButton);
    sendMouse(grid, QEvent::MouseMove, grid.boxRect(41).center(), Qt::LeftButton);
    EXPECT_EQ(grid.cursor().shape(), Qt::ForbiddenCursor); // a taken box
    sendMouse(grid, QEvent::MouseMove, grid.boxRect(60).center(), Qt::LeftButton);
    // Boxes 60 to 62 are free, so the three-channel fixture may land here.
    EXPECT_EQ(grid.cursor().shape(), Qt::SizeAllCursor);
    sendMouse(grid, QEvent::MouseButtonRelease, grid.boxRect(60).center(), Qt::NoButton);
    ASSERT_EQ(dropped.size(), 1);
    // The signal carries target and source in the same order as channel_DragDrop, and a release
    // over another box must not count as a click.
    EXPECT_EQ(dropped[0], (QVariantList{60, 40}));
    EXPECT_EQ(clicked.size(), 0);

    sendMouse(grid, QEvent::MouseButtonPress, grid.boxRect(7).center(), Qt::LeftButton, Qt::ShiftModifier);
    // Released on the box that was pressed, so this is a click; the drop count stays at 1 from
    // before.
    sendMouse(grid, QEvent::MouseButtonRelease, grid.boxRect(7).center(), Qt::NoButton);
    EXPECT_EQ(pressed.last(), (QVariantList{7, 1}));
    EXPECT_EQ(clicked.size(), 1);
    EXPECT_EQ(dropped.size(), 1);
}

} // namespace
