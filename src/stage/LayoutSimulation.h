#pragma once
// The live picture of the output on the layout icons: each tick reads channelValues through the
// fixture types' function names and value ranges and shows shutter, colour, gobo and intensity on
// the icons, paints the cells of the matrix layer shown, and counts how long the mouse is held.
// Only channels whose level changed since the last tick are examined.
#include <QString>
#include <cstdint>

class FixtureLayout;

class LayoutSimulation
{
public:
    explicit LayoutSimulation(FixtureLayout &layout) : m_layout(layout) {}

    // One tick. Returns the description of a failure that stopped it (empty when it completed).
    QString tick();
    // The cells of the matrix layer shown, painted now from the live colours (after the pixels
    // were renumbered or the layer changed).
    void paintMatrixLayer();

private:
    FixtureLayout &m_layout;

    void paintMatrixCell(int fixture, int32_t start, int32_t redChannel);
    int32_t mixedColour(int32_t channel) const;
    void simulateChannel(int fixture, int32_t channel, int profileChannel, bool &rangeNameRead);
    bool shutterVerdict(int fixture, bool &hasShutter);
};
