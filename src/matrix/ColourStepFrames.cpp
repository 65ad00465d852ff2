#include "matrix/ColourStepFrames.h"
#include "core/NumberText.h"
#include "core/Rounding.h"
#include <algorithm>
#include <limits>

ColourStepFrames buildColourStepFrames(const std::vector<int32_t> &colours, int step, const QString &dotText,
                                       int width, int height)
{
    ColourStepFrames result;
    result.animation = std::make_shared<ClsMatrix>();
    const int64_t pixels = int64_t(width) * height;
    if (pixels < 0 || pixels > std::numeric_limits<int16_t>::max())
        return result; // the pixel count overflows: no frames
    const auto p = int32_t(pixels);
    result.pixelCount = p;
    const auto c = int32_t(colours.size());
    if (c > 2 * p)
        return result; // the colour table holds twice the pixels; more colours make nothing

    // The table numbers colours from 1 and reads 0 past the last one.
    std::vector<int32_t> table(size_t(2 * p) + 1, 0);
    std::copy(colours.begin(), colours.end(), table.begin() + 1);
    int32_t n = 0, counter = 0;
    const auto advance = [&] { n = n < c - 1 ? n + 1 : 1; };
    // A step of 0 or less would read the table before its first colour; it works as one colour per frame.
    const int s = std::max(step, 1);
    const double dot = NumberText::leadingNumber(dotText);
    // A spacing that rounds to 0 would never move on; it works as every pixel.
    const int64_t spacing = dot > 0 ? std::max<int64_t>(1, int64_t(std::min(roundHalfEven(dot), 65536.0))) : 0;

    for (int32_t k = 0; k <= p; ++k) {
        if (s == 1)
            advance();
        auto frame = std::make_shared<ClsColours>();
        for (int32_t j = 0; j <= p; ++j) {
            if (s != 1) {
                if (s > counter) {
                    ++counter;
                    advance();
                } else {
                    counter = 1;
                }
            }
            frame->SetColor(j, table[size_t(n)]);
        }
        if (spacing > 0)
            for (int64_t j = 0; j <= p; j += spacing)
                frame->SetColor(int32_t(j), table[size_t(n)]);
        result.animation->SetFrame(k, frame);
    }
    return result;
}
