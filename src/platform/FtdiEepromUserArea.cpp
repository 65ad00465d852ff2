/*
 * Works on EEPROM images in memory and never touches the chip. The string pointers in the header
 * give the end of the used bytes, and what lies between there and the checksum word is the user
 * area. A patch checks the old checksum, writes into that area and renews the checksum; comparing
 * the images then tells which words to write.
 */
#include "platform/FtdiEepromUserArea.h"
#include <algorithm>

namespace FtdiEepromUserArea {

namespace {
// Each string descriptor is named by a byte pair in the header: its offset (with the top bit set)
// and its length in bytes. Manufacturer, product, serial.
constexpr int StringPointers[] = {0x0E, 0x10, 0x12};
constexpr int HeaderBytes = 0x14;

uint16_t wordAt(const QByteArray &image, int word)
{
    return uint16_t(uint8_t(image[word * 2])) | uint16_t(uint8_t(image[word * 2 + 1]) << 8);
}
} // namespace

Location locate(const QByteArray &image)
{
    const int size = int(image.size());
    if (size < 64 || size > 256 || (size & (size - 1)) != 0)
        return {};
    int end = HeaderBytes;
    for (int pointer : StringPointers) {
        const int offset = uint8_t(image[pointer]) & (size - 1);
        const int length = uint8_t(image[pointer + 1]);
        if (length == 0)
            continue;
        end = std::max(end, offset + length);
    }
    // Rounded up to a whole word: in a 128-byte image whose last string ends at 91, the area
    // starts at 92 and has 126 - 92 = 34 bytes.
    end = (end + 1) & ~1;
    const int checksumAt = size - 2;
    if (end >= checksumAt)
        return {};
    return {end, checksumAt - end};
}

uint16_t checksum(const QByteArray &image)
{
    uint16_t sum = 0xAAAA;
    const int words = int(image.size() / 2);
    for (int i = 0; i < words - 1; ++i) {
        sum ^= wordAt(image, i);
        // Rotates left by one bit after each word, so the order of the words counts too.
        sum = uint16_t((sum << 1) | (sum >> 15));
    }
    return sum;
}

bool checksumValid(const QByteArray &image)
{
    if (image.size() < 4)
        return false;
    return checksum(image) == wordAt(image, int(image.size() / 2) - 1);
}

bool patch(QByteArray &image, const QByteArray &data)
{
    const Location where = locate(image);
    if (!where.valid() || data.size() > where.length || !checksumValid(image))
        return false;
    // Works on a copy, and bytes of the area past the data keep their old content.
    QByteArray result = image;
    std::copy(data.begin(), data.end(), result.begin() + where.start);
    const uint16_t sum = checksum(result);
    result[result.size() - 2] = char(sum & 0xFF);
    result[result.size() - 1] = char(sum >> 8);
    image = result;
    return true;
}

std::vector<int> changedWords(const QByteArray &before, const QByteArray &after)
{
    std::vector<int> words;
    const int count = int(std::min(before.size(), after.size()) / 2);
    for (int w = 0; w < count; ++w) {
        if (wordAt(before, w) != wordAt(after, w))
            words.push_back(w);
    }
    return words;
}

} // namespace FtdiEepromUserArea
