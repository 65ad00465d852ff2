/*
 * Decides from function names and value ranges which strobe settings a channel gets. typeStrobes()
 * looks at a whole type, and its answer is an input to of(), which settles one channel; both
 * search the ranges through strobeRange(). No state is kept between calls.
 */
#include "patch/StrobeClassification.h"
#include "core/ClsFixture.h"

int StrobeClassification::strobeRange(const ClsFixture *profile, int c, bool prefix)
{
    if (!profile)
        return 0;
    // Ranges count from 1, which leaves 0 free to mean "no match" and lets callers test the result
    // directly.
    for (int range = 1; range <= ClsFixture::MaxRanges; ++range) {
        const QString name = profile->properties(range, c + 1).trimmed().toLower();
        if (name == QLatin1String("strb") ||
            (prefix ? name.startsWith(QLatin1String("strobe")) : name == QLatin1String("strobe")))
            return range;
    }
    return 0;
}

bool StrobeClassification::typeStrobes(const std::vector<QString> &functions, const ClsFixture *profile)
{
    for (int c = 1; c <= int(functions.size()); ++c) {
        const QString T = functions[size_t(c - 1)].trimmed();
        if (T == QLatin1String("strobe intensity") || T == QLatin1String("strobe rate") ||
            (T == QLatin1String("shutter") && strobeRange(profile, c, true) > 0))
            return true;
    }
    return false;
}

StrobeClassification::Settings StrobeClassification::of(const QString &T, int c, const ClsFixture *profile,
                                                        bool typeStrobes)
{
    Settings s;
    bool exactSearch = false, prefixSearch = false;
    if (T == QLatin1String("strobe intensity")) {
        s.intensity = true;
        // Stands unless a named range is found below: a range from 10 to 200 gives low 10 and high
        // 200.
        s.high = 255;
        exactSearch = true;
    } else if (T == QLatin1String("strobe rate")) {
        s.rate = true;
        s.high = 255;
        prefixSearch = true;
    } else if (T == QLatin1String("shutter")) {
        prefixSearch = true;
    } else if (T == QLatin1String("dimmer") && typeStrobes) {
        s.intensity = true;
        // The exact search keeps a range such as "strobe fast" from giving a dimmer a rate, though
        // the same name would count for a shutter.
        exactSearch = true;
    }
    if (!exactSearch && !prefixSearch)
        return s;
    // A range named for the strobe gives the rate its values.
    if (const int range = strobeRange(profile, c, prefixSearch)) {
        s.rate = true;
        s.low = profile->from(range, c + 1);
        s.high = profile->too(range, c + 1);
    }
    return s;
}
