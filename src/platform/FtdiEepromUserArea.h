#pragma once
// Where the chip's EEPROM keeps its user area, found in a raw EEPROM image the way the chip's own
// Windows driver places it: the free bytes after the last string descriptor, up to the checksum word.
// Interfaces programmed on another system must keep their universe, so the place must match byte for
// byte; and since the image also holds the vendor and product ids and the serial number, a write
// changes only the user-area words and the checksum, never the rest.
#include <QByteArray>
#include <cstdint>
#include <vector>

namespace FtdiEepromUserArea {

struct Location {
    int start = 0;  // byte offset in the image
    int length = 0; // bytes available
    bool valid() const { return length > 0; }
};

// The user area of an image of size bytes (a power of two, 64 .. 256). Invalid when the string
// pointers run past the checksum or the image is too small to hold the header.
Location locate(const QByteArray &image);

// The chip's checksum over every word but the last.
uint16_t checksum(const QByteArray &image);
bool checksumValid(const QByteArray &image);

// The image after writing data at the start of the user area, with the checksum renewed.
// Returns false (image unchanged) when the data does not fit or the old checksum was wrong.
bool patch(QByteArray &image, const QByteArray &data);

// The word addresses (byte offset / 2) that differ between two images of the same size.
std::vector<int> changedWords(const QByteArray &before, const QByteArray &after);

} // namespace FtdiEepromUserArea
