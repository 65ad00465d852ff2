/*
 * Checks two pieces of USB interface support: finding and rewriting the free space of an EEPROM
 * image, and recognising the arrival of a device from a hotplug message. The EEPROM tests start
 * from one well-formed image and damage copies of it; the hotplug test builds its messages by
 * hand. No hardware is needed.
 */
#include "EepromImage.h"
#include "platform/FtdiEepromUserArea.h"
#include "platform/UsbHotplugMonitor.h"
#include <gtest/gtest.h>

namespace {

TEST(FtdiEepromUserArea, LiesAfterTheLastStringUpToTheChecksum)
{
    const QByteArray image = programmedImage();
    ASSERT_TRUE(FtdiEepromUserArea::checksumValid(image));
    const auto where = FtdiEepromUserArea::locate(image);
    EXPECT_EQ(where.start, 0x40);
    // The last string starts at 0x30 and takes 16 bytes, so the area begins at 0x40; the checksum
    // holds bytes 126 and 127, which leaves 62.
    EXPECT_EQ(where.length, 126 - 0x40);
    EXPECT_EQ(image.mid(where.start, 4), QByteArray("0002"));
}

TEST(FtdiEepromUserArea, AWriteTouchesOnlyTheUserAreaAndTheChecksum)
{
    const QByteArray before = programmedImage();
    QByteArray after = before;
    ASSERT_TRUE(FtdiEepromUserArea::patch(after, "0013"));
    EXPECT_TRUE(FtdiEepromUserArea::checksumValid(after));
    EXPECT_EQ(after.mid(0x40, 4), QByteArray("0013"));
    // Words are two bytes: "0002" and "0013" share their first two characters, so word 0x20 stays
    // and only 0x21 differs.
    for (int word : FtdiEepromUserArea::changedWords(before, after))
        EXPECT_TRUE(word == 0x21 || word == 63) << word; // bytes 0x42..0x43, the checksum

    // Too long for the area, a broken image, an image with no room: nothing changes.
    QByteArray unchanged = before;
    // One byte more than the 62 the area holds.
    EXPECT_FALSE(FtdiEepromUserArea::patch(unchanged, QByteArray(63, '1')));
    QByteArray broken = before;
    // The byte changes without its checksum, so the image no longer adds up.
    broken[0x50] = 'x';
    EXPECT_FALSE(FtdiEepromUserArea::patch(broken, "0001"));
    EXPECT_EQ(unchanged, before);
    QByteArray full = before;
    // This is the third string's length: 0x30 + 120 is 168, past the end of the image.
    full[0x13] = char(120);
    EXPECT_FALSE(FtdiEepromUserArea::locate(full).valid());
    EXPECT_FALSE(FtdiEepromUserArea::locate(QByteArray(100, '\0')).valid());
}

TEST(UsbHotplugMonitor, OnlyAWholeDeviceOfTheVendorArriving)
{
    auto message = [](const char *action, const char *devtype, const char *product) {
        QByteArray m = QByteArray(action) + "@/devices/pci0000:00/usb1/1-1";
        // A header, then KEY=value fields, each ended by a zero byte that has to be appended as a
        // character, because a C string stops at it.
        m += '\0';
        m += QByteArray("ACTION=") + action + '\0' + "SUBSYSTEM=usb" + '\0' + "DEVTYPE=" + devtype + '\0' +
             "PRODUCT=" + product + '\0';
        return m;
    };
    EXPECT_TRUE(UsbHotplugMonitor::isArrival(message("add", "usb_device", "403/6001/600"), 0x0403));
    EXPECT_FALSE(UsbHotplugMonitor::isArrival(message("add", "usb_device", "781/5567/100"), 0x0403)); // a stick
    EXPECT_FALSE(UsbHotplugMonitor::isArrival(message("remove", "usb_device", "403/6001/600"), 0x0403));
    EXPECT_FALSE(UsbHotplugMonitor::isArrival(message("add", "usb_interface", "403/6001/600"), 0x0403));
    EXPECT_FALSE(UsbHotplugMonitor::isArrival("garbage", 0x0403));
}

} // namespace
