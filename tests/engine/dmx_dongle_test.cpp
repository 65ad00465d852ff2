/*
 * Checks the dongle class against a fake USB driver, from opening a port through sending and
 * receiving DMX frames to the timing record, the serial number and the universe kept in user
 * memory. The fake records calls, writes and purges and lets a test set queues, results and memory
 * contents, so both sides of an exchange can be compared. Fixture tests start with an opened
 * dongle and an emptied record; the timing and serial tests mostly need no device, because
 * encoding and decoding work on plain byte arrays. A dongle's port number doubles as its driver
 * handle, with 0 for a closed port.
 */
#include "DmxTestSupport.h"
#include "engine/DongleUniverseStore.h"
#include "engine/DongleWriter.h"
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class DongleTest : public ::testing::Test
{
protected:
    // The traffic of opening is wiped at the end, so a test can compare whole call lists and write
    // counts with only what it caused itself.
    void SetUp() override
    {
        driver.addDevice(deviceServing(2));
        dongle = openedDongle(driver, 0, 1);
        driver.deviceAt(0).writes.clear();
        driver.clearCalls();
    }
    FakeDmxUsbDriver::Device &device() { return driver.deviceAt(0); }

    // Declared before the dongle because members are destroyed in reverse order: the fixture lets
    // go of the dongle while the driver it was built on still exists.
    FakeDmxUsbDriver driver;
    std::shared_ptr<clsCarrowDongle> dongle;
};

// The whole call list is compared, so an added, missing or reordered driver call fails here. Ten
// one-byte writes go out between the timeouts and the purge.
TEST_F(DongleTest, OpeningPreparesTheDeviceInOrder)
{
    clsCarrowDongle fresh(driver);
    driver.addDevice();
    driver.clearCalls();
    EXPECT_EQ(fresh.openPort(1), 0);
    EXPECT_GT(fresh.myPortNumber(), 0);
    EXPECT_TRUE(fresh.dongleEnabled());
    QStringList expected{QStringLiteral("open 1"), QStringLiteral("setTimeouts 100 100")};
    for (int i = 0; i < 10; ++i)
        expected << QStringLiteral("write 1");
    expected << QStringLiteral("purge 3");
    EXPECT_EQ(driver.calls(), expected);
}

// The fake never runs out of input here, so opening has to bound its drain loop; without a limit
// this test would hang. The message must come exactly once.
TEST_F(DongleTest, AnEndlessDrainIsCutAndReported)
{
    QStringList reported;
    clsCarrowDongle fresh(driver);
    fresh.setReporter([&](const QString &text) { reported << text; });
    FakeDmxUsbDriver::Device babbling;
    babbling.endlessInput = true;
    driver.addDevice(babbling);
    fresh.openPort(1);
    EXPECT_EQ(reported, QStringList{QStringLiteral("Open Failed purging data, Please try again")});
}

// Three header bytes come before the 512 slots, which makes 515, so level n lands at frame[n + 2]:
// level 1 at frame[3], level 512 at frame[514]. Levels outside 0 to 255 go out as 0 and are
// neither wrapped nor clamped to full.
TEST_F(DongleTest, FrameIs515BytesWithTheLevelMapping)
{
    std::vector<int32_t> levels = levelsOf(7);
    levels[1] = 0;
    levels[2] = 256;
    levels[3] = -1;
    levels[4] = 255;
    levels[5] = 1;
    levels[512] = 128;
    dongle->sendDmxData(levels.data());
    ASSERT_EQ(driver.frames(0).size(), 1u);
    const QByteArray frame = driver.frames(0)[0];
    ASSERT_EQ(frame.size(), 515);
    EXPECT_EQ(frame.left(3), QByteArray("\x02\x00\x02", 3));
    EXPECT_EQ(uint8_t(frame[3]), 0);    // 0
    EXPECT_EQ(uint8_t(frame[4]), 0);    // 256
    EXPECT_EQ(uint8_t(frame[5]), 0);    // -1
    EXPECT_EQ(uint8_t(frame[6]), 255);  // 255
    EXPECT_EQ(uint8_t(frame[7]), 1);
    // Level 6 was not overridden above and keeps the fill value 7.
    EXPECT_EQ(uint8_t(frame[8]), 7);
    EXPECT_EQ(uint8_t(frame[514]), 128);
    EXPECT_EQ(driver.calls(), (QStringList{QStringLiteral("getStatus"), QStringLiteral("write 515")}));
}

// The limit is 512 bytes still waiting: at 512 the frame is dropped without a write, at 511 it
// goes out.
TEST_F(DongleTest, AFullTransmitQueueDropsTheFrame)
{
    const auto levels = levelsOf(9);
    device().txQueue = 512;
    EXPECT_EQ(dongle->sendDmxData(levels.data()), 0);
    EXPECT_TRUE(driver.frames(0).empty());
    device().txQueue = 511;
    dongle->sendDmxData(levels.data());
    EXPECT_EQ(driver.frames(0).size(), 1u);
}

TEST_F(DongleTest, AClosedInterfaceSendsNothing)
{
    dongle->closeUSB();
    EXPECT_EQ(dongle->myPortNumber(), 0);
    const auto levels = levelsOf(9);
    EXPECT_EQ(dongle->sendDmxData(levels.data()), 0);
    EXPECT_TRUE(driver.frames(0).empty());
}

// Twenty-five failing status queries are tolerated. The count is not reset when the reaction runs,
// so call 26 triggers it and call 27 does so again.
TEST_F(DongleTest, TheTwentySixthIoErrorCallsTheReactionAndEveryOneAfter)
{
    int reactions = 0;
    dongle->setIoErrorReaction([&] { ++reactions; });
    device().statusResult = DmxUsbDriver::IoError;
    const auto levels = levelsOf(0);
    for (int i = 0; i < 25; ++i)
        dongle->sendDmxData(levels.data());
    EXPECT_EQ(reactions, 0);
    dongle->sendDmxData(levels.data());
    EXPECT_EQ(reactions, 1);
    dongle->sendDmxData(levels.data());
    EXPECT_EQ(reactions, 2);
}

// Terminating closes the device but leaves the old port number in place, so a nonzero number alone
// does not prove an open port. Opening again must replace it with a new handle.
TEST_F(DongleTest, TerminateThenOpenReopensTheDevice)
{
    const int32_t before = dongle->myPortNumber();
    dongle->Class_Terminate();
    EXPECT_EQ(dongle->myPortNumber(), before);
    EXPECT_FALSE(device().isOpen);
    EXPECT_EQ(dongle->openPort(0), 0);
    EXPECT_TRUE(device().isOpen);
    EXPECT_NE(dongle->myPortNumber(), before);
}

TEST(DongleTiming, StandardValuesEncodeAsZerosAndDecodeBack)
{
    FakeDmxUsbDriver driver;
    clsCarrowDongle dongle(driver);
    dongle.myBreakToBreakTime = 1204;
    dongle.myBreakTime = 176;
    dongle.myMarkAfterBreak = 20;
    dongle.myInterByteDelay = 20;
    dongle.myRepeatDataTime = 3;
    // Bytes 1 to 8 hold the flag, the start code, two bytes of break-to-break, break, mark after
    // break, repeat and inter-byte delay. The first three times are stored as distances from 1204,
    // 176 and 20, hence the zeros; the last two are stored as they are (3 and 0x14 = 20).
    EXPECT_EQ(dongle.timingRecord(), QByteArray("\x09\x00\x00\x00\x00\x00\x00\x03\x14\x00\x20", 11));

    dongle.myMarkAfterBreak = 18;
    dongle.doNotUseConfigData = true;
    const QByteArray record = dongle.timingRecord();
    EXPECT_EQ(uint8_t(record[1]), 0xFF);
    // Distances count in steps of two and negative ones go down from 255: (18 - 20) / 2 = -1 gives
    // 254, and (254 - 255) * 2 + 20 gives 18 again.
    EXPECT_EQ(uint8_t(record[6]), 254);
    clsCarrowDongle back(driver);
    // A reply is the record without its first byte and its last two, so the middle eight bytes can
    // be fed straight back.
    ASSERT_TRUE(back.applyTimingReply(record.mid(1, 8)));
    EXPECT_TRUE(back.doNotUseConfigData);
    EXPECT_EQ(back.myMarkAfterBreak, 18);
    EXPECT_EQ(back.myBreakToBreakTime, 1204);
    EXPECT_EQ(back.myBreakTime, 176);
    EXPECT_EQ(back.myRepeatDataTime, 3);
    EXPECT_EQ(back.myInterByteDelay, 20);
}

TEST(DongleTiming, RepliesDecodeByte)
{
    FakeDmxUsbDriver driver;
    clsCarrowDongle dongle(driver);
    ASSERT_TRUE(dongle.applyTimingReply(QByteArray("\x01\x05\x01\x02\xc8\x81\x07\x28", 8)));
    EXPECT_TRUE(dongle.doNotUseConfigData);
    EXPECT_EQ(dongle.myStartCode, 5);
    // The two bytes are read high byte first: 0x01 0x02 is 258, which gives 258 * 2 + 1204 = 1720.
    EXPECT_EQ(dongle.myBreakToBreakTime, (258) * 2 + 1204);
    // Single bytes above 128 stand for negative distances: 200 gives -55 steps, so 176 - 110 = 66.
    EXPECT_EQ(dongle.myBreakTime, (200 - 255) * 2 + 176);
    EXPECT_EQ(dongle.myMarkAfterBreak, (129 - 255) * 2 + 20);
    EXPECT_EQ(dongle.myRepeatDataTime, 7);
    EXPECT_EQ(dongle.myInterByteDelay, 40);
    // A short answer changes nothing.
    EXPECT_FALSE(dongle.applyTimingReply(QByteArray("\x00\x09", 2)));
    EXPECT_EQ(dongle.myStartCode, 5);
}

// The first two rows lie outside the ranges and the third holds odd times. The upper limits follow
// from the encoding: 1204 + 65535 * 2 = 132274, 176 + 128 * 2 = 432 and 20 + 128 * 2 = 276.
TEST(DongleTiming, ValuesBeyondTheRecordAreHeldToWhatReadsBack)
{
    struct Case {
        int32_t breakToBreak, breakTime, mab, startCode, interByte;
    } cases[] = {{1000, 1000, 1000, 300, 999}, {200000, -5, -5, -1, -1}, {1205, 177, 21, 255, 255}};
    FakeDmxUsbDriver driver;
    for (const Case &c : cases) {
        clsCarrowDongle dongle(driver);
        dongle.myBreakToBreakTime = c.breakToBreak;
        dongle.myBreakTime = c.breakTime;
        dongle.myMarkAfterBreak = c.mab;
        dongle.myStartCode = c.startCode;
        dongle.myInterByteDelay = c.interByte;
        clsCarrowDongle back(driver);
        back.applyTimingReply(dongle.timingRecord().mid(1, 8));
        // Clearing the lowest bit mirrors the steps of two: 1205 cannot be stored and reads back
        // as 1204.
        EXPECT_EQ(back.myBreakToBreakTime, std::clamp(c.breakToBreak, 1204, 132274) & ~1) << c.breakToBreak;
        EXPECT_EQ(back.myBreakTime, std::clamp(c.breakTime, 0, 432) & ~1) << c.breakTime;
        EXPECT_EQ(back.myMarkAfterBreak, std::clamp(c.mab, 0, 276) & ~1) << c.mab;
        EXPECT_EQ(back.myStartCode, std::clamp(c.startCode, 0, 255));
        EXPECT_EQ(back.myInterByteDelay, std::clamp(c.interByte, 0, 255));
    }
}

TEST_F(DongleTest, TimingIsAskedAndSentOverTheDevice)
{
    dongle->myBreakTime = 200;
    dongle->myBreakToBreakTime = 1204;
    dongle->myMarkAfterBreak = 20;
    dongle->setMyConfigurationData(0);
    EXPECT_EQ(device().writes.back(), dongle->timingRecord());
    clsCarrowDongle reader(driver);
    // The reader borrows the open handle instead of opening the device a second time.
    reader.setMyPortNumber(dongle->myPortNumber());
    reader.getMyConfigurationSettings();
    EXPECT_EQ(reader.myBreakTime, 200);
    reader.setMyPortNumber(0); // the handle belongs to the other object
}

// Each byte is written in decimal without padding and the text is cut to ten characters: 12, 3 and
// 45 become 12345, while four times 255 would be twelve digits and loses the last two. Without
// padding, different bytes can give the same text.
TEST(DongleSerial, AnswerBytesBecomeDecimalText)
{
    EXPECT_EQ(clsCarrowDongle::serialText(QByteArray("\x0c\x03\x2d", 3)), QStringLiteral("12345"));
    EXPECT_EQ(clsCarrowDongle::serialText(QByteArray("\xff\xff\xff\xff", 4)), QStringLiteral("2552552552"));
    EXPECT_EQ(clsCarrowDongle::serialText(QByteArray()), QString());
}

TEST_F(DongleTest, SerialRequestFollowsTheProtocol)
{
    EXPECT_EQ(dongle->dmxReadSerialNumber(), QStringLiteral("12345"));
    EXPECT_EQ(dongle->mySerialNumber, QStringLiteral("12345"));
    ASSERT_EQ(device().writes.size(), 2u);
    EXPECT_EQ(device().writes[0], QByteArray(256, '\0'));
    EXPECT_EQ(device().writes[1], QByteArray("\x04"));
    EXPECT_EQ(device().purges.back(), 3u);
}

// Leading digits are read up to the first other byte, so 0002 followed by 0x01 gives 2. An erased
// area and a zero both mean universe 1, and a number too large for 32 bits is held at INT32_MAX.
TEST_F(DongleTest, UserAreaTextsGiveTheUniverse)
{
    struct Case {
        QByteArray area;
        int universe;
        QString result;
    } cases[] = {
        {QByteArray("0002") + QByteArray("\x01xyz", 4), 2, QStringLiteral("2")},
        {QByteArray(16, char(0xFF)), 1, QStringLiteral("1")},
        {QByteArray("0000"), 1, QStringLiteral("1")},
        {QByteArray("12"), 12, QStringLiteral("12")},
        {QByteArray("99999999999999"), INT32_MAX, QString::number(INT32_MAX)},
    };
    for (const Case &c : cases) {
        device().userArea = c.area;
        // Reset for each case, so a universe left over from the case before cannot pass the check.
        dongle->myUniverseNumber = 0;
        EXPECT_EQ(dongle->readUserMemory(), c.result) << c.area.constData();
        EXPECT_EQ(dongle->myUniverseNumber, c.universe);
    }
}

// The result is the number of characters written. A text longer than the area is refused whole:
// five characters into four bytes return 0 and leave the area untouched.
TEST_F(DongleTest, UserAreaWritesOnlyWhatFits)
{
    EXPECT_EQ(dongle->writeToUserMemory(QStringLiteral("0003")), 4);
    EXPECT_EQ(device().userArea.left(4), QByteArray("0003"));
    EXPECT_EQ(uint8_t(device().userArea[4]), 0xFF); // the rest keeps its contents
    EXPECT_EQ(dongle->writeToUserMemory(QStringLiteral("00000000000000007")), 0);
    device().userArea = QByteArray(4, char(0xFF));
    EXPECT_EQ(dongle->writeToUserMemory(QStringLiteral("00003")), 0);
    EXPECT_EQ(device().userArea, QByteArray(4, char(0xFF)));
}

// Without a store, a failed read answers -1 and keeps the universe already set, here 5. Once a
// store is attached, the same failing EEPROM reads and writes through it, and an empty text still
// writes nothing.
TEST_F(DongleTest, AFailingEepromFallsBackToTheSettings)
{
    device().eepromFails = true;
    dongle->myUniverseNumber = 5;
    EXPECT_EQ(dongle->readUserMemory(), QStringLiteral("-1"));
    EXPECT_EQ(dongle->myUniverseNumber, 5);
    EXPECT_EQ(dongle->writeToUserMemory(QStringLiteral("0002")), 0);

    QTemporaryDir dir;
    const DongleUniverseStore store(dir.filePath(QStringLiteral("ruz.ini")));
    dongle->setUniverseStore(&store);
    dongle->dmxReadSerialNumber();
    EXPECT_EQ(dongle->readUserMemory(), QStringLiteral("1")); // nothing kept yet: an erased area
    EXPECT_EQ(dongle->writeToUserMemory(QString()), 0);
    EXPECT_EQ(dongle->writeToUserMemory(QStringLiteral("0002")), 4);
    EXPECT_EQ(dongle->readUserMemory(), QStringLiteral("2"));
    EXPECT_EQ(dongle->myUniverseNumber, 2);
}

TEST_F(DongleTest, InputFramesFillTheArrayFromSlotOne)
{
    QByteArray frame("\x01\x02\x00", 3); // length 513: the skipped byte and 512 slots
    for (int k = 1; k <= 512; ++k)
        frame.append(char(k % 256));
    device().input = frame;
    // No input byte can produce -7, so a slot that still holds it was not written.
    std::vector<int32_t> levels(513, -7);
    EXPECT_EQ(dongle->readBuffer(levels), QString());
    EXPECT_EQ(levels[0], -7);
    EXPECT_EQ(levels[1], 1);
    EXPECT_EQ(levels[512], 0);
    // 300 % 256 is 44; slot 512 above wraps to 0 in the same way.
    EXPECT_EQ(levels[300], 300 % 256);
}

// The length comes low byte first, so 0x00 0x80 claims 32768. A frame with only 100 data bytes
// fills slots 1 to 100 and leaves the rest as they were.
TEST_F(DongleTest, ShortAndMalformedInputFrames)
{
    QByteArray shortFrame("\x01\x02\x00", 3);
    shortFrame.append(QByteArray(100, '\x11'));
    device().input = shortFrame;
    std::vector<int32_t> levels(513, -7);
    dongle->readBuffer(levels);
    EXPECT_EQ(levels[100], 0x11);
    EXPECT_EQ(levels[101], -7);

    // A length no frame has, and a frame longer than the array: the input is purged.
    device().input = QByteArray("\x00\x80", 2) + QByteArray(600, '\x01');
    device().rxQueue = 600;
    dongle->readBuffer(levels);
    EXPECT_EQ(device().purges.back(), 1u);
    device().purges.clear();
    // Eleven entries leave room for slots 1 to 10 only. These are still filled before the
    // remaining input is purged.
    std::vector<int32_t> small(11, 0);
    device().input = QByteArray("\x01\x02\x00", 3) + QByteArray(600, '\x01');
    device().rxQueue = 600;
    dongle->readBuffer(small);
    EXPECT_EQ(small[10], 1);
    EXPECT_EQ(device().purges, std::vector<uint32_t>{1u});
}

TEST_F(DongleTest, ReadModeIsSwitchedByItsCommand)
{
    dongle->switchToReadMode();
    EXPECT_TRUE(dongle->myReadMode);
    EXPECT_TRUE(device().readMode);
    // A frame the writer still holds from before the switch never reaches the device after it.
    {
        DongleWriter writer(dongle);
        writer.post(levelsOf(9).data());
        // Waits until the posted frame has been dealt with; otherwise the empty frame list below
        // could merely mean that the writer had not got to it yet.
        writer.flush();
    }
    EXPECT_TRUE(driver.frames(0).empty());
    device().writeResult = DmxUsbDriver::IoError;
    dongle->switchToReadMode();
    // Read mode was on from the first switch, so a failed command turns the flag off rather than
    // leaving it as it was.
    EXPECT_FALSE(dongle->myReadMode);
}

// The timing dialog's interface was pulled and another one moved up to its index: opening the index
// again takes the other device and lets go of the pulled one, which opens again once it is back.
TEST(DongleOpening, ReopeningAnIndexThatNowNamesAnotherDeviceLetsGoOfTheOldHandle)
{
    FakeDmxUsbDriver driver;
    driver.addDevice(deviceServing(1));
    driver.addDevice(deviceServing(2));
    auto dongle = openedDongle(driver, 0, 1);
    ASSERT_TRUE(driver.deviceAt(0).isOpen);

    // With the first device absent, index 0 names the second one for the driver, while deviceAt
    // still counts in the order of adding.
    driver.deviceAt(0).present = false;
    EXPECT_EQ(dongle->openPort(0), DmxUsbDriver::Ok);
    EXPECT_TRUE(driver.deviceAt(1).isOpen);
    EXPECT_EQ(driver.deviceAt(0).closes, 1);
    EXPECT_FALSE(driver.deviceAt(0).isOpen);

    driver.deviceAt(0).present = true;
    clsCarrowDongle again(driver);
    // Index 0 is the first device again, and a fresh dongle can open it because the earlier
    // reopening gave up its handle.
    EXPECT_EQ(again.openPort(0), DmxUsbDriver::Ok);
}

} // namespace
