#pragma once
// The absolute channels a patched fixture's type spans (fixtureStartChannel over the type's
// ChannelsUsed), held to the show's channels, so a generator can walk them without checking each.
//
// The channels a fixture's type spans.
#include <QString>

class ShowModel;

struct FixtureSpan {
    int first = 1;
    int last = 0; // below first: the fixture has no type or no channels

    static FixtureSpan of(const ShowModel &show, int fixture);
    // The first channel of the span whose function is exactly `function`; 0 for none.
    int firstWithFunction(const ShowModel &show, const QString &function) const;
};

// The functions a movement generator leaves alone on a fixture's other channels ("pan", "panfine",
// "tilt", "tiltfine" and anything else that begins so).
bool isMovementFunction(const QString &function);
