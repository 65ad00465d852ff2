#pragma once
// What every running playback needs to know about the show on a tick, worked out once per frame
// instead of once per playback: which channels each playback number owns, which fixtures mix
// colour and whose they are, which fixtures have fine pan and tilt channels. It also keeps the
// channel classes (patched, pan/tilt) as plain flags, refreshed whenever a playback starts a
// transition, so that the tick itself never looks at a function name; a refresh works out again only
// the channels whose function is no longer the very text the flags came from.
//
// Inside a frame (between beginFrame and endFrame) each table is built at most once, on first use,
// unless invalidate() says ownership or the patch may have changed. Outside a frame every request
// builds the table afresh. The owned channels are only worked out again when the ownership differs
// from the copy kept of it, and the colour groups only when the owners, the patch or a type's colour
// channels differ from what they were built from, so a frame that changed none costs comparisons.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class ShowModel;

class PlaybackFrameIndex
{
public:
    enum class ColourKind { Rgb, Cell, Cmy };
    struct ColourGroup {
        ColourKind kind;
        std::array<int32_t, 3> channel;    // absolute red, green, blue (cyan, magenta, yellow); 0 = none
        std::array<int32_t, 3> colourIndex; // where the colour number goes; 0 = none
        bool anyoneTakes;                  // an RGB fixture whose red channel nobody owns
    };
    struct FineFixture {
        int32_t pan, panFine, tilt, tiltFine; // absolute channels, 0 = none
    };

    explicit PlaybackFrameIndex(ShowModel &show) : m_show(show) {}

    void beginFrame();
    // Every running playback has ticked: the colours that any playback stores are stored once.
    void playbacksTicked();
    void endFrame();
    // Ownership, fixtures or the patch may have changed (a step command ran, a playback emptied).
    void invalidate();
    // The patch changed (the show model said so): the channel classes are worked out again too.
    void patchChanged();

    void refreshChannelClasses();
    const uint8_t *patched();   // [channel]: the channel's function is not "none"
    const uint8_t *panOrTilt(); // [channel]: the function begins with "pan" or "tilt"

    // Channels owned by the playback number, ascending.
    const std::vector<int32_t> &ownedBy(int number);
    // Counts the times the owned channels came out different: while it stands, every ownedBy()
    // list is what it was.
    uint64_t ownersGeneration() const { return m_ownersGeneration; }
    const std::vector<ColourGroup> &colourGroups();
    // Indexes into colourGroups() that the playback takes: those with one of its channels, then
    // those that anyone takes.
    const std::vector<int32_t> &colourGroupsOf(int number);
    const std::vector<int32_t> &colourGroupsForAnyone();
    const std::vector<FineFixture> &fineFixtures();

    // Stores the colour of one group, its levels scaled by factor.
    void drawColour(const ColourGroup &group, double factor);
    // The colours of the groups that every playback takes: stored at once outside a frame; inside
    // one only the last playback's would survive, so they are stored once after all have ticked.
    void drawColoursForAnyone(double factor);
private:
    bool classesFresh() const;
    void buildOwners();
    void buildColours();
    void addColourGroup(ColourKind kind, int start, int r, int g, int b);
    // The colour groups of the last build still stand: same owners, patch and role channels.
    bool coloursStillStand();
    // The fixtures that can have fine channels (1 .. this), as the fine table counts them.
    int fineFixtureCount() const;
    // The fine table of the last build still stands: the same fixtures, channels and fine channels,
    // and the same coarse channels for the fixtures it holds.
    bool fineStillStands() const;
    void buildFine();
    std::vector<int32_t> &bucket(std::vector<std::vector<int32_t>> &buckets, std::vector<int32_t> &used, int number);
    static void clearBuckets(std::vector<std::vector<int32_t>> &buckets, std::vector<int32_t> &used);

    void storeColour(const std::array<int32_t, 3> &colourIndex, int colour);

    ShowModel &m_show;
    bool m_inFrame = false;
    bool m_anyonePending = false;
    double m_anyoneFactor = 0;
    uint64_t m_frame = 0;
    uint64_t m_classesFrame = UINT64_MAX;
    bool m_ownersValid = false, m_coloursValid = false, m_fineValid = false;

    std::vector<uint8_t> m_patched, m_panOrTilt;
    // Each channel's function as the classes were worked out from it (a shared copy, not a compare).
    std::vector<QString> m_functionsSeen;
    const QString m_unseen{QChar(0)}; // shared by no function: a channel not yet seen
    std::vector<std::vector<int32_t>> m_owned;
    std::vector<int32_t> m_ownedUsed;
    // The ownership the lists were made from: the same ownership on the next frame keeps them.
    std::vector<int16_t> m_ownerSeen;
    int m_ownedCount = -1;
    uint64_t m_ownersGeneration = 0;
    std::vector<ColourGroup> m_groups;
    std::vector<std::vector<int32_t>> m_groupsByOwner;
    std::vector<int32_t> m_groupsUsed;
    std::vector<int32_t> m_groupsForAnyone;
    // What the colour groups were built from, compared on each frame instead of building them again
    // (2,048 fixtures at 16 universes): the owners' generation, the patch and each type's colour
    // role channels. Any difference, by whatever edit, builds them afresh.
    struct ColourRoles {
        const void *type = nullptr;
        std::array<int32_t, 15> channels{};
        std::array<bool, 3> kinds{};
        bool operator==(const ColourRoles &) const = default;
    };
    bool m_groupsBuilt = false;
    uint64_t m_groupsOwners = 0;
    int m_groupsChannels = -1, m_groupsColours = -1, m_groupsFixtures = -1;
    // The start channels and type slots of fixtures 1 .. m_groupsFixtures (from [0]): the tables are
    // sized like the channels, the groups read only the fixtures.
    std::vector<int16_t> m_groupsStart, m_groupsType;
    std::vector<ColourRoles> m_groupsRoles, m_rolesNow;
    std::vector<FineFixture> m_fine;
    // What the fine table was built from, compared on each frame: the news of a patch edit builds it
    // again at once, and a fine channel written without news still shows on the next frame.
    bool m_fineBuilt = false;
    int m_fineChannels = -1, m_fineFixtures = -1;
    std::vector<int16_t> m_finePanSeen, m_fineTiltSeen; // fixtures 1 .. m_fineFixtures, from [0]
    std::vector<int32_t> m_fineOf;                      // the fixture of each entry of m_fine
    const std::vector<int32_t> m_none;
};
