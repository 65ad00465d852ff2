#pragma once
// A 128-byte interface EEPROM image as the chip's programmer leaves it: header, three string
// descriptors from 0x14 (pointers carry the top bit), the universe "0002" in the free space, checksum.
#include "platform/FtdiEepromUserArea.h"
#include <QByteArray>
#include <cstdint>

inline QByteArray programmedImage()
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
    string(0x0E, 0x14, "Maker");   // 12 bytes: 0x14 .. 0x1F
    string(0x10, 0x20, "USB DMX"); // 16 bytes: 0x20 .. 0x2F
    string(0x12, 0x30, "A1B2C3D"); // 16 bytes: 0x30 .. 0x3F
    image.replace(0x40, 4, "0002");
    const uint16_t sum = FtdiEepromUserArea::checksum(image);
    image[126] = char(sum & 0xFF);
    image[127] = char(sum >> 8);
    return image;
}
