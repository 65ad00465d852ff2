#pragma once
// The live picture of the output on the layout icons: each tick reads channelValues through the
// fixture types' function names and value ranges and shows shutter, colour, gobo and intensity on
// the icons, paints the cells of the matrix layer shown, and counts how long the mouse is held.
// Only channels whose level changed since the last tick are examined, and nothing is formatted or
// looked up on the disk unless what an icon shows changes. Levels and colours go straight into the
// layout's IconLiveState arrays; an icon object is reached only for a shutter or gobo change.
#include <QString>
#include <cstdint>
#include <vector>

class ClsFixture;
class IconLiveState;
class LayoutPlan;
class ShowModel;

class LayoutSimulation
{
public:
    explicit LayoutSimulation(LayoutPlan &layout) : m_layout(layout) {}

    // One tick. Returns the description of a failure that stopped it (empty when it completed).
    QString tick();
    // The cells of the matrix layer shown, painted now from the live colours (after the pixels
    // were renumbered or the layer changed).
    void paintMatrixLayer();
    // The fixture types were rebuilt or changed: what each channel shows is read from them again.
    void forgetProfiles();
    // The icons were built, placed or resized again: their shutter display is set afresh on the
    // next tick instead of trusting the copy kept of it.
    void forgetShownShutters();
    // The colour a mixer shows, stored one above its first colour channel (0 for a channel outside
    // the frame). The 3D view reads mixer colours the same way.
    static int32_t mixedColour(const ShowModel &show, int32_t channel);

private:
    LayoutPlan &m_layout;
    std::vector<QString> m_shownGobo; // per fixture: the gobo range whose picture the icon shows
    // Per fixture: the shutter state last given to its icon (UnknownShutter: give it again). Kept
    // here in one array because every fixture changes on every step at a large show, and asking
    // each icon object whether its state differs cost a cache miss per fixture.
    static constexpr int8_t UnknownShutter = 2;
    std::vector<int8_t> m_shownShutter;
    void showShutter(int fixture, int8_t state);
    // What each channel of a fixture type shows and its named ranges, read once per type (by its
    // slot) instead of comparing the function's name and reading the range texts on every changed
    // channel.
    enum class Kind : uint8_t { Other, Dimmer, Colour, Gobo };
    struct Range {
        int32_t from = 0, too = 0;
        bool isColour = false; // the name is a colour number
        int32_t colour = 0;
        QString name;
        // A gobo range's picture, looked up on the disk when the type's looks are read: where it is
        // asked for, and the file as it sits there (empty: missing).
        QString picture, pictureFile;
    };
    struct ChannelLook {
        Kind kind = Kind::Other;
        bool namesRanges = false;  // the type names ranges for this channel
        std::vector<Range> ranges; // up to the first unnamed one (dimmer, colour and gobo channels)
    };
    struct ProfileKinds {
        const ClsFixture *profile = nullptr;
        std::vector<ChannelLook> channels; // by the type's channel, 1 .. MaxChannels
    };
    std::vector<ProfileKinds> m_kinds;
    // What the channels of the type in this slot show, read again when another type took the slot.
    const std::vector<ChannelLook> &looksOf(int slot, const ClsFixture &profile);
    void readChannelLook(const ClsFixture &profile, int profileChannel, ChannelLook &look) const;

    void paintMatrixCell(int fixture, int32_t start, int32_t redChannel);
    // The icon's look changed: into the step's list (or the icon's own signal outside a step).
    void lookChanged(IconLiveState &live, int fixture);
    void simulateChannel(IconLiveState &live, int fixture, int32_t level, const ChannelLook &look, bool &rangeNameRead,
                         bool hasShutter, bool open);
    bool shutterVerdict(int fixture, bool &hasShutter);
};
