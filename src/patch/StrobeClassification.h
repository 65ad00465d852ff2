#pragma once
// The strobe settings the patch gives a channel by its function name and the value ranges of its
// type (kept, as the profile editor keeps them, one channel index up): strobe intensity, strobe rate
// and the rate's low and high values.
//
// A type's "dimmer" is strobe intensity on every fixture of the type whenever the type has a strobe
// channel ("strobe intensity", "strobe rate", or a "shutter" with a strobe range), wherever that
// channel stands: two identical heads strobe alike, also when the dimmer comes before the shutter.
#include <QString>
#include <vector>

class ClsFixture;

class StrobeClassification
{
public:
    struct Settings {
        bool intensity = false;
        bool rate = false;
        int low = 0, high = 0;
    };

    // True when the type (its channels' function names, channel 1 first) has a strobe channel.
    // profile: the type's ranges; none means no ranges.
    static bool typeStrobes(const std::vector<QString> &functions, const ClsFixture *profile);
    // The settings of channel c (from 1) of the type with the trimmed function name T.
    static Settings of(const QString &T, int c, const ClsFixture *profile, bool typeStrobes);

private:
    // The first range of channel c whose trimmed, lower-cased name is "strb", or "strobe" (exact) or
    // begins with it (prefix); 0 when none.
    static int strobeRange(const ClsFixture *profile, int c, bool prefix);
};
