// DMX-input triggers: the table's evaluation against a recording executor, and the window on the
// fake USB driver.
#include "RecordingTargets.h"
#include "common/SaveTrouble.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "engine/FrameSender.h"
#include "engine/clsCarrowDongle.h"
#include "platform/FakeDmxUsbDriver.h"
#include "platform/Prompter.h"
#include "programming/DmxInputProfile.h"
#include "programming/DmxInputTriggers.h"
#include "programming/clsEventEngine.h"
#include "programming/ui/frmDmxInput.h"
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Row = DmxInputTriggers::Row;

// The cells are held by position: [0] type, [1] target, [2] and [3] the two middle numbers, [4]
// the last. What the numbers mean depends on the type: a shortcut or submaster row reads them as
// threshold, slot and playback, a "Patch 1 To 1" row as first slot, last slot and first output
// channel.
Row row(const char *type, const char *target, const char *a, const char *b, const char *n)
{
    return {QString::fromLatin1(type), QString::fromLatin1(target), QString::fromLatin1(a), QString::fromLatin1(b),
            QString::fromLatin1(n)};
}

class TriggerTableTest : public ::testing::Test
{
protected:
    // Swaps in the whole table, then calls rowsChanged() so that the triggers take note of it. A
    // test that assigns rows directly and then polls has to make the same call.
    void table(std::initializer_list<Row> rows)
    {
        triggers.rows = rows;
        triggers.rowsChanged();
    }
    // Sets slots and hands the frame in as a poll would.
    bool receive(std::initializer_list<std::pair<int, int>> levels)
    {
        // The slot number is used as the index as it stands, without subtracting 1. Levels stay in
        // inputFrame from one call to the next, so receive({}) hands in the previous frame
        // unchanged.
        for (const auto &[slot, level] : levels)
            triggers.inputFrame[size_t(slot)] = level;
        return triggers.frameReceived();
    }

    ShowModel show;
    RecordingTargets targets;
    // The engine is built on targets and the triggers on show and engine, so these members have to
    // stay in this order: members are constructed from top to bottom.
    clsEventEngine engine{targets};
    DmxInputTriggers triggers{show, engine};
};

TEST_F(TriggerTableTest, AShortcutRowPressesOnEveryChangeAboveItsThresholdAndStopsBelow)
{
    targets.shortcuts = {{4, QStringLiteral("Club\\Intro.ASQ")}};
    // The file is shortcut 4 and is running in playback 2, while the row itself names playback 1.
    // The stop expected at the end is "stop 2", so it goes to the playback that runs the file and
    // not to the one in the row's last cell.
    targets.running = {{QStringLiteral("Club\\Intro.ASQ"), 2}};
    table({row("Sequence Shortcut", "Club\\Intro.ASQ", "100", "7", "1")});
    EXPECT_FALSE(receive({})); // every slot still 0: nothing is evaluated, no stop is sent
    EXPECT_TRUE(targets.calls.isEmpty());

    // 150 is above the row's threshold of 100, so the shortcut holding the row's file is pressed.
    // Later 60 falls below it and turns the same row into a stop.
    EXPECT_TRUE(receive({{7, 150}}));
    EXPECT_EQ(targets.calls, QStringList{QStringLiteral("press 4")});
    EXPECT_FALSE(receive({})); // the same frame again
    EXPECT_TRUE(receive({{300, 5}}));   // another slot moves: the row fires again
    EXPECT_EQ(targets.calls.size(), 2);
    EXPECT_TRUE(receive({{7, 60}}));
    EXPECT_EQ(targets.calls.back(), QStringLiteral("stop 2"));
}

TEST_F(TriggerTableTest, SubmasterRowsFollowTheirSlotOnlyAboveTheThreshold)
{
    // Both rows have threshold 1, so level 0 is the one level that counts as below. The first row
    // drives playback 3 from slot 9, the second has no playback in its last cell.
    table({row("Submaster", "", "1", "9", "3"), row("Sub & Bump Go", "", "1", "10", "")});
    receive({{9, 255}});
    EXPECT_EQ(targets.faderValues[3], 100);
    // A fader driven this way does not return to zero with its slot: 0 is under the threshold of
    // 1, so the 100 from the frame before stays.
    receive({{9, 0}});
    EXPECT_EQ(targets.faderValues[3], 100); // below the threshold: no event
    targets.calls.clear();
    receive({{10, 255}}); // an empty playback cell counts as 1
    EXPECT_EQ(targets.calls, (QStringList{QStringLiteral("go 1 000"), QStringLiteral("mode 1 0 0"),
                                          QStringLiteral("fader 1 100")}));
    targets.calls.clear();
    receive({{10, 128}});
    // The slot was already above its threshold, so "go" and "mode" are not sent again and the
    // fader alone follows. Level 128 gives 50.4 and not the 50.2 of 128 / 255, so the scale is no
    // plain share of 255, although 255 gives exactly 100.
    EXPECT_EQ(targets.calls, QStringList{QStringLiteral("fader 1 50.4")});
}

TEST_F(TriggerTableTest, PatchRowsCopySlotsIntoTheOutputAndMarkTheSlots)
{
    // The first row stays inside the 512 channels. The second starts at output 10 with slot 500,
    // so it lands on 509 and would run over the end at slot 504.
    table({row("Patch 1 To 1", "", "21", "30", "201"), row("Patch 1 To 1", "", "500", "505", "10")});
    for (int k = 21; k <= 30; ++k)
        triggers.inputFrame[size_t(k)] = k;
    // Slots 500 .. 505 get levels 100 .. 105. Each level differs from its neighbours, so a copy
    // that is off by one channel shows up in the checks below.
    for (int k = 500; k <= 505; ++k)
        triggers.inputFrame[size_t(k)] = k - 400;
    ASSERT_TRUE(triggers.frameReceived());
    // Slot k goes to output channel input start + k - 1: slots 21 .. 30 land on 221 .. 230.
    for (int k = 21; k <= 30; ++k) {
        EXPECT_EQ(show.channelValues[size_t(k + 200)], k);
        // The edited mark goes to the index of the input slot and not to the output channel that
        // took the level. For slot 21 that is mark 21 set and mark 221 clear, although the level
        // itself went to 221.
        EXPECT_EQ(show.channelEdited[size_t(k)], 1);
        EXPECT_EQ(show.channelEdited[size_t(k + 200)], 0);
    }
    // 10 + k - 1 reaches 512 at slot 503 and passes it after: those slots go to their own channel.
    EXPECT_EQ(show.channelValues[512], 103);
    EXPECT_EQ(show.channelValues[504], 104);
    EXPECT_EQ(show.channelValues[505], 105);
}

TEST_F(TriggerTableTest, RowsThatAddressNothingAreKnownAndNumbersAreCheckedAsTyped)
{
    // Blank cells pass, so a row that is still being filled in is kept. Refused are numbers that
    // lead nowhere: slot 700, a patch from slot 0 or up to slot 513, and a patch onto a negative
    // output channel.
    EXPECT_TRUE(DmxInputTriggers::addressable(row("Sequence Shortcut", "x", "128", "512", "1")));
    EXPECT_TRUE(DmxInputTriggers::addressable(row("Sequence Shortcut", "x", "", "", "")));
    EXPECT_FALSE(DmxInputTriggers::addressable(row("Sequence Shortcut", "x", "128", "700", "1")));
    EXPECT_FALSE(DmxInputTriggers::addressable(row("Patch 1 To 1", "", "0", "10", "1")));
    EXPECT_FALSE(DmxInputTriggers::addressable(row("Patch 1 To 1", "", "1", "513", "1")));
    EXPECT_FALSE(DmxInputTriggers::addressable(row("Patch 1 To 1", "", "1", "10", "-3")));
    // The digits at the front decide, so "12abc" passes as 12. "abc" has no leading number, and 0,
    // -1, 513 and 600 lie outside 1 .. 512.
    for (const char *good : {"1", "512", "12abc"})
        EXPECT_TRUE(DmxInputTriggers::acceptsCellNumber(QString::fromLatin1(good))) << good;
    for (const char *bad : {"0", "513", "600", "abc", "-1"})
        EXPECT_FALSE(DmxInputTriggers::acceptsCellNumber(QString::fromLatin1(bad))) << bad;
}

// --- the window on the fake driver ------------------------------------------------------------------

class DmxInputWindowTest : public ::testing::Test
{
protected:
    // Records what the window asks of the frame clock and the status line.
    struct Recorded : frmDmxInput::Services {
        // The window shares ownership of this object, but the object only refers to the fixture
        // whose lists it fills. Windows are therefore locals of the test body, which are gone
        // before the fixture is.
        DmxInputWindowTest &test;
        explicit Recorded(DmxInputWindowTest &t) : test(t) {}
        void clockSwitch(bool on) override { test.clock << (on ? QStringLiteral("on") : QStringLiteral("off")); }
        void status(const QString &text) override { test.status << text; }
    };

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (int i = 0; i < 2; ++i)
            driver.addDevice(FakeDmxUsbDriver::Device{});
        auto a = std::make_shared<clsCarrowDongle>(driver);
        auto b = std::make_shared<clsCarrowDongle>(driver);
        // The port opened is also the index of the fake device: a reads device 0 and b device 1.
        // The serial and universe numbers are set by hand afterwards, so that the list texts can
        // be compared exactly.
        a->openPort(0), b->openPort(1);
        a->mySerialNumber = QStringLiteral("1203"), a->myUniverseNumber = 1;
        b->mySerialNumber = QStringLiteral("1204"), b->myUniverseNumber = 2;
        sender.setDmxDongleCollection({a, b});
    }
    // The dongles are built on driver, and sender is declared before driver and therefore
    // destroyed after it. Emptying the collection here drops the sender's hold on them while the
    // driver still exists.
    void TearDown() override { sender.setDmxDongleCollection({}); }

    std::unique_ptr<frmDmxInput> makeWindow(bool withInterfaces = true)
    {
        frmDmxInput::Links links{show, prompter, targets, dir.path()};
        // Without this link the window has no source of interfaces, which is the state that
        // makeWindow(false) is there to test.
        if (withInterfaces)
            links.sender = &sender;
        links.services = std::make_shared<Recorded>(*this);
        auto w = std::make_unique<frmDmxInput>(std::move(links));
        // Replaces the real wait: the time asked for is noted and the follow-up step kept in
        // pending until runPending() is called. There is room for one step, so a second wait would
        // overwrite one that has not been run.
        w->modeSwitch().setWait([this](int ms, std::function<void()> then) {
            waits.push_back(ms);
            pending = std::move(then);
        });
        return w;
    }
    // One frame from device index, levels by slot.
    void feed(int index, std::initializer_list<std::pair<int, int>> levels)
    {
        // The length has to be given because the third byte is zero: built from the literal alone,
        // the array would end after two bytes. The 512 levels follow these three bytes.
        QByteArray frame("\x01\x02\x00", 3);
        QByteArray data(512, '\0');
        // Here slot 1 is the first level byte, hence slot - 1, unlike inputFrame in the table
        // tests, where the slot is the index itself.
        for (const auto &[slot, level] : levels)
            data[slot - 1] = char(level);
        driver.deviceAt(index).input = frame + data;
    }
    void runPending()
    {
        // The step is taken out and pending cleared before it runs, so a step that asks for
        // another wait can store its follow-up without losing it. With no wait outstanding the
        // assertion fails instead of calling an empty function.
        auto step = std::move(pending);
        pending = nullptr;
        ASSERT_TRUE(step);
        step();
    }

    QTemporaryDir dir;
    ShowModel show;
    MainState state;
    FrameSender sender{show, state};
    FakeDmxUsbDriver driver;
    ScriptedPrompter prompter;
    RecordingTargets targets;
    QStringList clock, status;
    std::vector<int> waits;
    std::function<void()> pending;
};

TEST_F(DmxInputWindowTest, StartSwitchesTheSelectedInterfacesWithoutBlockingAndPollsThem)
{
    auto w = makeWindow();
    ASSERT_EQ(w->lstDmxDevices->count(), 2);
    EXPECT_EQ(w->lstDmxDevices->item(0)->text(), QStringLiteral("Serial Number: 1203      Universe1"));
    w->lstDmxDevices->item(1)->setSelected(true);
    // The click returns at once. The button already shows the running colour, but device 1 is not
    // in read mode and the poll timer stands still until the 2000 ms wait has been played out by
    // runPending().
    w->cmdActivate_Click();
    EXPECT_EQ(w->buttonColour(), frmDmxInput::RunningColour);
    EXPECT_EQ(waits, std::vector<int>{2000});
    EXPECT_EQ(clock, (QStringList{QStringLiteral("off"), QStringLiteral("on")})); // only around the reopen
    EXPECT_FALSE(w->tmrDmxInput().isActive());
    EXPECT_FALSE(driver.deviceAt(1).readMode);
    runPending();
    // Only the selected interface changes over; device 0 stays as it was. The clock list has grown
    // from two entries to four, as the second half of the switch adds two more.
    EXPECT_TRUE(driver.deviceAt(1).readMode);
    EXPECT_FALSE(driver.deviceAt(0).readMode);
    EXPECT_EQ(clock.size(), 4);
    EXPECT_EQ(w->lstDmxDevices->item(1)->text(),
              QStringLiteral("Serial Number:1204      Universe:2     In DMX Record Mode"));
    EXPECT_TRUE(w->tmrDmxInput().isActive());
    // 33 ms between polls is about 30 frames a second.
    EXPECT_EQ(w->tmrDmxInput().interval(), 33);

    w->triggers().rows = {row("Submaster", "", "1", "9", "3")};
    w->triggers().rowsChanged();
    // The frame has to go to device 1, the one switched to read mode. The poll is then called by
    // hand, so the test does not depend on the timer firing.
    feed(1, {{9, 255}});
    w->tmrDmxInput_Timer();
    EXPECT_EQ(targets.faderValues[3], 100);

    w->cmdActivate_Click();
    EXPECT_FALSE(w->tmrDmxInput().isActive());
    EXPECT_EQ(w->buttonColour(), frmDmxInput::StoppedColour);
    EXPECT_EQ(w->lstDmxDevices->item(1)->text(),
              QStringLiteral("Serial Number:1204       Universe:2     In DMX Output Mode"));
}

TEST_F(DmxInputWindowTest, WithoutInterfacesNothingIsListedAndStartHarmsNothing)
{
    auto w = makeWindow(false);
    EXPECT_EQ(w->lstDmxDevices->count(), 0);
    w->cmdActivate_Click();
    // With no interface to switch there is nothing to wait for, so no wait is requested and the
    // poll timer runs straight after the click. A poll then finds no input and triggers nothing,
    // and the second click stops the timer as usual.
    EXPECT_TRUE(waits.empty());
    EXPECT_TRUE(w->tmrDmxInput().isActive());
    w->tmrDmxInput_Timer();
    EXPECT_TRUE(targets.calls.isEmpty());
    w->cmdActivate_Click();
    EXPECT_FALSE(w->tmrDmxInput().isActive());
}

TEST_F(DmxInputWindowTest, CellEditorsCheckNumbersAndTheFirstRowStays)
{
    auto w = makeWindow();
    w->show();
    // The click handler counts grid rows from 1, so row 1 is rows[0], while its columns count from
    // 0 like the cells of a row. Column 2 is the first number.
    w->flxgrdScheduleGrid_Click(1, 2);
    for (const char *bad : {"0", "600"}) {
        // The check runs on each key. "0" is refused at once, whereas "6" and "60" pass and only
        // the third key makes 600. Each refusal empties the box and gives one message, hence two
        // messages in all.
        QTest::keyClicks(w->Text1, QString::fromLatin1(bad));
        EXPECT_TRUE(w->Text1->text().isEmpty()) << bad;
    }
    EXPECT_EQ(prompter.messages(), QStringList(2, frmDmxInput::NumberRefused));
    // The cell is written while typing; no Enter is needed. All stages, 5, 51 and 512, are in
    // range.
    QTest::keyClicks(w->Text1, QStringLiteral("512"));
    EXPECT_EQ(w->triggers().rows[0][2], QStringLiteral("512"));

    // The grid widget itself counts rows from 0, unlike the click handler, so this is the first
    // and only row. It is refused with a message and the table keeps one row.
    w->flxgrdScheduleGrid->setCurrentCell(0, 0);
    w->clkRemoveEvent();
    EXPECT_EQ(prompter.lastMessage(), frmDmxInput::FirstRowRefused);
    EXPECT_EQ(w->triggers().rows.size(), 1u);

    // Choosing a sequence for a shortcut row sets its threshold and playback.
    show.sequenceShortcutFiles[5] = QStringLiteral("Club\\Intro.ASQ");
    w->flxgrdScheduleGrid_Click(1, 0);
    w->Combo1_Click(QStringLiteral("Sequence Shortcut"));
    w->flxgrdScheduleGrid_Click(1, 1);
    ASSERT_EQ(w->Combo1->count(), 1);
    w->Combo1_Click(w->Combo1->itemText(0));
    // The 512 typed earlier gives way to the threshold 128, and the playback becomes 1. The slot
    // cell stays empty, since it has to be entered by hand.
    EXPECT_EQ(w->triggers().rows[0], row("Sequence Shortcut", "Club\\Intro.ASQ", "128", "", "1"));
}

TEST_F(DmxInputWindowTest, ProfilesSaveFixedRecordsAndLoadBackWithoutRowsThatAddressNothing)
{
    auto w = makeWindow();
    w->triggers().rows = {row("Sequence Shortcut", "Club\\Intro.ASQ", "128", "7", "1"),
                          row("Patch 1 To 1", "", "21", "30", "201"), row("Submaster", "", "1", "9", "3"),
                          row("Sub & Bump Go", "", "1", "700", "2")};
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Desk.ADI"));
    prompter.files.push_back(path);
    w->clkSaveDmxInputProfile();
    const QByteArray bytes = saveTrouble::bytesOf(path);
    // Four rows at 358 bytes each make 1432. The last two bytes of a record, at 356, hold the row
    // count with the low byte first, and every record repeats it.
    ASSERT_EQ(bytes.size(), 1432);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(bytes.mid(r * 358 + 356, 2), QByteArray("\x04\x00", 2)) << r;
    EXPECT_EQ(bytes.mid(0, 25), QByteArray("Sequence Shortcut").leftJustified(25, ' '));
    // The file does not keep the order of the cells: the playback, cell [4], comes at 331 and
    // before the channel, cell [3], at 346. Text is padded with spaces to its field's width, while
    // the unused fields hold zero bytes.
    EXPECT_EQ(bytes.mid(331, 15), QByteArray("1").leftJustified(15, ' '));    // playback
    EXPECT_EQ(bytes.mid(346, 10), QByteArray("7").leftJustified(10, ' '));    // channel
    EXPECT_EQ(bytes.mid(305, 26), QByteArray(26, '\0'));                      // unused fields
    EXPECT_EQ(show.currentFilePath, path);

    // A second window starts with a table of its own, so the rows checked next can only come from
    // the file.
    auto again = makeWindow();
    prompter.files.push_back(path);
    again->clkOpenDmxInputProfile();
    ASSERT_EQ(again->triggers().rows.size(), 3u); // the row on slot 700 is left out
    EXPECT_EQ(again->triggers().rows[1], row("Patch 1 To 1", "", "21", "30", "201"));
    EXPECT_EQ(again->flxgrdScheduleGrid->rowCount(), 3);
    EXPECT_EQ(status.size(), 1);

    // A cancelled dialog changes nothing and says nothing.
    prompter.shown.clear();
    // Both paths queued above have been used up, and with none left the prompter answers as a
    // cancelled dialog does.
    again->clkSaveDmxInputProfile();
    again->clkOpenDmxInputProfile();
    EXPECT_TRUE(prompter.messages().isEmpty());
    EXPECT_EQ(again->triggers().rows.size(), 3u);
}

TEST(DmxInputProfile, AFailedSaveKeepsTheOldFile)
{
    const std::vector<Row> rows = {row("Submaster", "", "1", "9", "3")};
    // The old file is one record long and filled with 'o', which no saved row resembles. The calls
    // handed to the lambda have to be passed on to save(), as they are the helper's way into the
    // writing.
    saveTrouble::checkEveryFailure({"dmx input profile", QStringLiteral("Desk.ADI"), QByteArray(358, 'o'),
                                    [&rows](const QString &path, QString *reason, const SafeFileWriter::Calls &calls) {
                                        return DmxInputProfile::save(path, rows, reason, calls);
                                    }});
}

TEST(DmxInputProfile, TheRowCountIsHeldToWhatTheFileHolds)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Short.ADI"));
    QByteArray record(358, ' ');
    // The count is 16 bits with the low byte first: 0x10, 0x00 reads as 16. The file's 358 bytes
    // hold a single record, so one row is loaded, and the load still succeeds. The record is all
    // spaces, and blank cells do not get a row left out.
    record[356] = char(0x10); // claims 16 rows, holds one
    record[357] = 0;
    saveTrouble::putOld(path, record);
    std::vector<Row> rows;
    ASSERT_TRUE(DmxInputProfile::load(path, rows));
    EXPECT_EQ(rows.size(), 1u);
    // With the high byte at 0x80 the count is 0x8010, which is -32752 as a signed 16-bit number.
    // rows still holds the row of the first load, so the check also shows that a load replaces the
    // list and does not add to it.
    record[357] = char(0x80); // a negative count: no rows
    saveTrouble::putOld(path, record);
    ASSERT_TRUE(DmxInputProfile::load(path, rows));
    EXPECT_TRUE(rows.empty());
}

} // namespace
