#pragma once
// The live picture of the output on the layout icons: each tick reads channelValues through the
// fixture types' function names and value ranges and shows shutter, colour, gobo and intensity on
// the icons, paints the cells of the matrix layer shown, and counts how long the mouse is held.
// Only channels whose level changed since the last tick are examined, and nothing is formatted or
// looked up on the disk unless what an icon shows changes.
#include <QString>
#include <cstdint>
#include <vector>

class FixtureLayout;

class LayoutSimulation
{
public:
    explicit LayoutSimulation(FixtureLayout &layout) : m_layout(layout) {}

    // One tick. Returns the description of a failure that stopped it (empty when it completed).
    QString tick();

private:
    FixtureLayout &m_layout;
    std::vector<QString> m_shownGobo; // per fixture: the gobo range whose picture the icon shows

    void paintMatrixCell(int fixture, int32_t start, int32_t redChannel);
    int32_t mixedColour(int32_t channel) const;
    void simulateChannel(int fixture, int32_t channel, int profileChannel, bool &rangeNameRead, bool hasShutter,
                         bool open);
    bool shutterVerdict(int fixture, bool &hasShutter);
};
