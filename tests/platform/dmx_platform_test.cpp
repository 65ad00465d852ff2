#include "platform/FtdiEepromUserArea.h"
#include "platform/UsbHotplugMonitor.h"
#include <gtest/gtest.h>

namespace {

// A 128-byte image as the chip's programmer leaves it: header, three string descriptors from 0x14
// (pointers carry the top bit), free space, checksum.
QByteArray programmedImage()
{
    QByteArray image(128, '\0');
    image[0x02] = char(0x03); // vendor 0x0403
    image[0x03] = char(0x04);
    auto string = [&](int pointer, int offset, const QByteArray &text) {
        const int length = 2 + 2 * int(text.size());
        image[pointer] = char(0x80 | offset);
        image[pointer + 1] = char(length);
        image[offset] = char(length);
        image[offset + 1] = 0x03;
        for (int i = 0; i < text.size(); ++i)
            image[offset + 2 + 2 * i] = text[i];
    };
    string(0x0E, 0x14, "Maker");        // 12 bytes: 0x14 .. 0x1F
    string(0x10, 0x20, "USB DMX");      // 16 bytes: 0x20 .. 0x2F
    string(0x12, 0x30, "A1B2C3D");      // 16 bytes: 0x30 .. 0x3F
    image.replace(0x40, 4, "0002");
    const uint16_t sum = FtdiEepromUserArea::checksum(image);
    image[126] = char(sum & 0xFF);
    image[127] = char(sum >> 8);
    return image;
}

TEST(FtdiEepromUserArea, LiesAfterTheLastStringUpToTheChecksum)
{
    const QByteArray image = programmedImage();
    ASSERT_TRUE(FtdiEepromUserArea::checksumValid(image));
    const auto where = FtdiEepromUserArea::locate(image);
    EXPECT_EQ(where.start, 0x40);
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
    for (int word : FtdiEepromUserArea::changedWords(before, after))
        EXPECT_TRUE(word == 0x21 || word == 63) << word; // bytes 0x42..0x43, the checksum

    // Too long for the area, a broken image, an image with no room: nothing changes.
    QByteArray unchanged = before;
    EXPECT_FALSE(FtdiEepromUserArea::patch(unchanged, QByteArray(63, '1')));
    QByteArray broken = before;
    broken[0x50] = 'x';
    EXPECT_FALSE(FtdiEepromUserArea::patch(broken, "0001"));
    EXPECT_EQ(unchanged, before);
    QByteArray full = before;
    full[0x13] = char(120);
    EXPECT_FALSE(FtdiEepromUserArea::locate(full).valid());
    EXPECT_FALSE(FtdiEepromUserArea::locate(QByteArray(100, '\0')).valid());
}

TEST(UsbHotplugMonitor, OnlyAWholeDeviceOfTheVendorArriving)
{
    auto message = [](const char *action, const char *devtype, const char *product) {
        QByteArray m = QByteArray(action) + "@/devices/pci0000:00/usb1/1-1";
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
