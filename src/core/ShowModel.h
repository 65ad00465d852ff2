#pragma once
// The current show: per-channel tables, per-fixture tables, the fixed tables and the fixture types.
// Every subsystem reads single elements directly. Tables are plain contiguous arrays indexed from 1
// (element 0 is unused, except channelSpotlight which uses 0 .. channelCount), so the frame tick
// touches nothing but arrays.
//
// What others must hear of goes through the mutators below, which say what changed by signals: the
// patch of a fixture, fixtures added or removed, a group, the universe count. A show load or a new
// show replaces everything at once and says so once (showReplaced), not once per item.
#include "core/HookRegistry.h"
#include "platform/LiveArray.h"
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>
#include <string_view>

class ClsFixture;

// What the show model needs to ask of the playback manager (built later), which installs itself on
// the console's hooks. The default answers as an empty manager would: every playback at priority 0
// and no sequence loaded.
class PlaybackPriorityQueries
{
public:
    static constexpr std::string_view answeredBy = "engine";
    virtual ~PlaybackPriorityQueries() = default;
    virtual int reportPlayBackPriority(int /*playback*/) const { return 0; }
    virtual QString getCurrentSequence(int /*playback*/) const { return {}; }
};

class ShowModel : public QObject
{
    Q_OBJECT
public:
    static constexpr int UniverseSize = 512;
    static constexpr int StartFixtureTypeSlots = 25;
    static constexpr int GroupCount = 256;
    static constexpr int LabelledPlaybacks = 8;
    static constexpr int MaxUniverses = 63;

    // hooks: the console's, where the playback manager answers the priority questions; without one
    // (a model on its own) they are answered as by an empty manager.
    explicit ShowModel(QObject *parent = nullptr, HookRegistry *hooks = nullptr);
    ~ShowModel() override;

    // --- counters and single values -------------------------------------------------------------
    int32_t channelCount = UniverseSize;
    int16_t fixtureCount = 0;
    int32_t fixtureProfileCount = 0;
    std::vector<std::shared_ptr<ClsFixture>> fixtureProfiles; // 1 .. T, null = empty slot
    std::shared_ptr<ClsFixture> currentProfile;
    int16_t currentPlayback = 1;
    QString showFilePath;
    QString showName;
    QString currentFilePath;
    bool showChanged = false;
    bool sequenceChanged = false;
    int16_t strobeRateMinimum = 0;
    int16_t strobeIntensityMinimum = 0;
    std::array<float, 3> roomDimensions{}; // width, height, length
    bool showLoadSucceeded = false;
    int32_t fixtureLayoutCount = 0;

    int universeCount() const { return channelCount / UniverseSize; }

    // --- what other folders set, through these (check-layers refuses a plain write from outside core) ---
    // The playback the desk, the wheels and the live edits act on. The frame clock's thread reads it
    // under the engine lock, so it is set on the user-interface thread holding that lock, as every
    // handler does.
    void setCurrentPlayback(int playback) { currentPlayback = int16_t(playback); }
    // The show differs from its file (the exit and a show load offer to save it), or matches it again.
    void setShowChanged(bool changed) { showChanged = changed; }
    // The sequence in the editing playback differs from its file, or matches it again.
    void setSequenceChanged(bool changed) { sequenceChanged = changed; }
    // The file a file dialog last chose or wrote: the next dialog opens in its folder.
    void setCurrentFilePath(const QString &path) { currentFilePath = path; }

    // --- per-channel tables (1 .. channelCount) --------------------------------------------------
    // The live ones (LiveArray) are written by the frame clock's thread in its frame: reached only
    // holding the engine lock, which a debug build checks. The rest are written by the user-interface
    // thread alone (EngineLock.h says when it may read them let go).
    LiveArray<int32_t> channelValues{"ShowModel::channelValues"};
    LiveArray<int32_t> previousChannelValues{"ShowModel::previousChannelValues"};
    LiveArray<int32_t> blindChannelValues{"ShowModel::blindChannelValues"};
    LiveArray<int16_t> channelOwner{"ShowModel::channelOwner"};
    LiveArray<uint8_t> channelEdited{"ShowModel::channelEdited"};
    std::vector<uint8_t> channelSpotlight; // 0 .. channelCount
    std::vector<uint8_t> channelBlackout;
    std::vector<int16_t> channelFixture;
    std::vector<QString> channelFunction;
    std::vector<QString> channelFixtureName;
    std::vector<QString> channelProfileName;
    LiveArray<int32_t> channelMixedColour{"ShowModel::channelMixedColour"}; // 1 .. channelCount + 1: a mixer's colour, one above its first colour channel
    std::vector<uint8_t> channelFades;
    std::vector<uint8_t> channelFadeOut;
    std::vector<uint8_t> channelInvert;
    std::vector<uint8_t> channelSynced;
    std::vector<int16_t> channelSyncSource;
    std::vector<uint8_t> channelSyncMaster; // some synced channel follows this one (derived)
    std::vector<uint8_t> channelPilotAuto;
    std::vector<int16_t> channelPilotMin;
    std::vector<int16_t> channelPilotMax;
    std::vector<int16_t> channelPilotStep;
    std::vector<uint8_t> channelStrobeIntensity;
    std::vector<uint8_t> channelStrobeRate;
    std::vector<int32_t> strobeRateHigh;
    std::vector<int32_t> strobeRateLow;
    std::vector<uint8_t> channelStrobing;
    std::vector<int32_t> strobeSavedValues;
    std::vector<int32_t> strobeSavedPanTilt;
    std::vector<float> channelLevelF;
    LiveArray<int32_t> channelAux{"ShowModel::channelAux"};
    std::vector<int32_t> sceneClipboard;
    std::vector<int32_t> simulationLastValues;
    // channel 1 .. channelCount by playback 1 .. 8, stored row by row: [channel * 9 + playback]
    std::vector<float> channelFadeSlope;
    std::vector<float> channelFadeSlopeNegated;
    float &fadeSlope(int channel, int playback) { return channelFadeSlope[size_t(channel) * 9 + playback]; }

    // --- per-fixture tables (1 .. channelCount) --------------------------------------------------
    std::vector<QString> fixtureName;
    std::vector<int16_t> fixtureProfileIndex;
    std::vector<int16_t> fixtureStartChannel;
    std::vector<int32_t> fixturePositionX, fixturePositionY, fixturePositionZ;
    std::vector<int32_t> fixtureRotationX, fixtureRotationY, fixtureRotationZ;
    std::vector<int16_t> fixtureAreaPanMax, fixtureAreaTiltMax, fixtureAreaPanMin, fixtureAreaTiltMin;
    std::vector<int32_t> fixtureOriginalPan, fixtureOriginalTilt;
    std::vector<QString> fixtureMatrixFlag;
    std::vector<QString> fixtureMatrixName;
    std::vector<int32_t> fixtureMatrixColumn, fixtureMatrixRow;
    std::vector<int16_t> fixturePanChannel, fixturePanFineChannel, fixtureTiltChannel, fixtureTiltFineChannel;
    std::vector<int16_t> fixtureDimmerChannel, fixtureFogChannel, fixtureFanChannel;
    std::vector<int32_t> fixtureShutterChannel, fixtureGoboRotationChannel;
    std::vector<uint8_t> fixtureColourFromMixer;
    std::vector<QString> fixtureLayer;
    std::vector<uint8_t> fixtureIconMoving;

    // --- other tables sized like the channels (1 .. channelCount) --------------------------------
    std::vector<QString> sequenceShortcutFiles;
    std::vector<QString> dmxPilotShortcutFiles;
    std::vector<QString> layerNames;

    // --- fixed tables ------------------------------------------------------------------------------
    std::array<QString, GroupCount + 1> fixtureGroupMembers;    // 1 .. 256
    std::array<QString, GroupCount + 1> fixtureGroupNames;      // 1 .. 256
    std::array<QString, LabelledPlaybacks + 1> playbackLabels;  // 1 .. 8
    std::array<QString, GroupCount + 1> scheduleShortcutFiles;  // 1 .. 256
    std::array<QString, GroupCount + 1> multiChaseNames;        // 1 .. 256

    // The main window's private spotlight table, re-created empty on every resize.
    std::vector<uint8_t> spotlightChannels;

    // --- shared operations -------------------------------------------------------------------------
    // Resizes every per-channel and per-fixture table to 1 .. n (n a positive multiple of 512),
    // keeps what remains (fixtureCount comes down to n), sets channelCount to n, gives every new
    // channel and the last 512 the function "none" (so a resize to 512 resets them all), re-creates
    // spotlightChannels empty and tells the playback manager and the fog window through
    // channelsResized().
    // Throws std::invalid_argument, changing nothing, for n below 512, not a multiple of 512 or
    // above MaxUniverses universes.
    void redimForMoreUniverses(int32_t n);
    // True when the current playback may write theChannel (its priority is at least the owner's);
    // may switch currentPlayback to the owner. A channel outside 1 .. channelCount is not writable.
    bool checkPriorities(int32_t theChannel);
    // True for an existing file, empty or not (names resolved without regard to case or "\");
    // false for a folder, a missing file or any failure. Never reports.
    static bool FileExists(const QString &filename);
    void setOriginalPostionForAllFixtures();
    void resetAreaLimitsForFixture(int fixture);
    // A channel's pilot step of 0 would never move its level: start-up and a new show give every
    // such channel (1 .. channelCount) a step of 1.
    void giveUnsetPilotStepsOne();


    // --- changes that others hear of ---------------------------------------------------------------
    // The fixture's type slot and first channel; false (nothing changed, nothing said) for a fixture
    // outside 1 .. fixtureCount or the patch it already has.
    bool setFixturePatch(int fixture, int16_t profileIndex, int16_t startChannel);
    // A fixture after the last one, with its name, type slot and first channel; its number, or 0
    // when the fixture tables are full.
    int addFixture(const QString &name, int16_t profileIndex, int16_t startChannel);
    // Takes the fixture out; the ones after it move down by one. False outside 1 .. fixtureCount.
    bool removeFixture(int fixture);
    // A matrix pixel's column and row in its matrix; false (nothing said) for a fixture outside
    // 1 .. fixtureCount or the place it already has.
    bool setFixtureMatrixPlace(int fixture, int32_t column, int32_t row);
    // The fixture's place on the layout plan (twips); false outside or when unchanged.
    bool setFixturePlanPosition(int fixture, int32_t x, int32_t y);
    // Group 1 .. GroupCount: its name and member list; false outside or when both are unchanged.
    bool setGroup(int group, const QString &name, const QString &members);
    // Whoever replaced the whole show (a load, a new show) says so once.
    void announceShowReplaced() { emit showReplaced(); }

    // A change of the patch tables (the fixture count, the fixtures' types, start channels, names and
    // channel classes, the channels' fixture, function and names) made outside the model in several
    // writes: open one for the change and write through tables(). When the outermost scope ends the
    // model says fixturePatchChanged once: for the fixture every scope named, else for 0 (any
    // fixture). Whoever caches the patch listens to that signal and to showReplaced, nothing else.
    // Functions that write the tables for a caller take the caller's scope as their argument.
    class PatchEdit
    {
    public:
        explicit PatchEdit(ShowModel &show, int fixture = 0);
        ~PatchEdit();
        PatchEdit(const PatchEdit &) = delete;
        PatchEdit &operator=(const PatchEdit &) = delete;
        ShowModel &tables() const { return m_show; }

    private:
        ShowModel &m_show;
    };

signals:
    // After a resize: playback windows unload, per-channel tables elsewhere follow.
    void channelsResized(int32_t channelCount);
    // The number of universes changed (with the resize).
    void universeCountChanged(int universes);
    // A fixture's patch changed; 0: any fixture's may have (a patch edit over several fixtures).
    void fixturePatchChanged(int fixture);
    void fixtureAdded(int fixture);
    void fixtureRemoved(int fixture);
    // Its place in its matrix or on the layout plan.
    void fixturePlaceChanged(int fixture);
    void groupChanged(int group);
    // Everything may have changed: fixtures, patch, groups, names.
    void showReplaced();

private:
    void resizeTables(int32_t n);

    HookSlot<PlaybackPriorityQueries> m_playbacks; // unbound without a registry
    int m_openPatchEdits = 0;
    int m_patchEditFixture = -1; // the one fixture the open scopes name; 0 several, -1 none yet
};
