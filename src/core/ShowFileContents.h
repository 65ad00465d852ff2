#pragma once
// Everything a show file (.ACF) holds, decoded but not yet applied: the reader fills one of these
// and the live show is touched only once the whole file has been read without a fault; the writer
// takes one captured from the live show. Tables indexed by channel or fixture run from 1 to
// channelCount (element 0 unused), as in the show model.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// One fixture type as the show file keeps it: 32 channels of 50 ranges each.
struct StoredFixtureType {
    static constexpr int Channels = 32;
    static constexpr int Ranges = 50;
    static int rangeIndex(int range, int channel) { return (range - 1) * Channels + (channel - 1); }

    bool taken = false;
    QString Name;
    uint8_t ChannelsUsed = 0;
    QString iconpath;
    std::array<QString, Channels> channelProp;                                 // channel c at c - 1
    std::vector<QString> properties = std::vector<QString>(Ranges * Channels); // rangeIndex()
    std::vector<uint8_t> from = std::vector<uint8_t>(Ranges * Channels);
    std::vector<uint8_t> too = std::vector<uint8_t>(Ranges * Channels);
    // Kept for the first 25 types only; the extension record has no room for them.
    int16_t panRange = 0;
    int16_t tiltRange = 0;
    int16_t beamAngle = 0;
    QString fixtureType;
};

struct StoredThreeDObject {
    QString objectAlias;  // as stored, trailing blanks included
    QString fileNamePath; // trimmed
    int32_t ObjectColor = 0;
    float x = 0, Y = 0, z = 0;
    float xRotation = 0, yRotation = 0, zRotation = 0;
    float ScaleX = 0, ScaleY = 0, Scalez = 0;
};

// The six wall texture names, file name and extension only, trimmed.
struct StoredWallTextures {
    QString ceiling, leftWall, rightWall, backWall, frontWall, floor;
};

struct ShowFileContents {
    static constexpr int FirstTypes = 25;
    static constexpr int ReservedLongs = 768;
    static constexpr int Groups = 256;
    static constexpr int Labels = 8;

    int32_t channelCount = 512;

    // per channel (or per fixture), 1 .. channelCount
    std::vector<uint8_t> channelFades, channelInvert, channelSynced, channelPilotAuto;
    std::vector<uint8_t> channelStrobeIntensity, channelStrobeRate;
    std::vector<QString> channelFunction, channelFixtureName, channelProfileName;
    std::vector<int16_t> channelSyncSource, channelPilotMin, channelPilotMax, channelPilotStep;
    std::vector<int32_t> strobeRateHigh, strobeRateLow;
    std::vector<int32_t> fixturePositionX, fixturePositionY;
    std::vector<QString> dmxPilotShortcutFiles, sequenceShortcutFiles, fixtureName;
    std::vector<QString> reservedTexts; // texts nothing assigns; kept and written back
    std::vector<int16_t> fixtureAreaPanMax, fixtureAreaTiltMax, fixtureAreaPanMin, fixtureAreaTiltMin;
    std::vector<int32_t> fixtureRotationX, fixtureRotationY, fixtureRotationZ, fixturePositionZ;
    std::vector<QString> fixtureLayer, layerNames, fixtureMatrixFlag, fixtureMatrixName;
    std::vector<int32_t> fixtureMatrixColumn, fixtureMatrixRow;

    std::array<int32_t, ReservedLongs> reservedLongs{}; // three tables nothing assigns

    int16_t fixtureCount = 0;
    int32_t fixtureProfileCount = 0;
    int16_t strobeRateMinimum = 0;
    int16_t strobeIntensityMinimum = 0;

    std::vector<StoredFixtureType> fixtureTypes =
        std::vector<StoredFixtureType>(FirstTypes); // type t at t - 1

    std::array<QString, Groups + 1> fixtureGroupMembers;
    std::array<QString, Groups + 1> fixtureGroupNames;
    std::array<QString, Labels + 1> playbackLabels;
    std::array<QString, Groups + 1> scheduleShortcutFiles;
    std::array<QString, Groups + 1> multiChaseNames;

    std::array<float, 3> roomDimensions{};
    std::vector<StoredThreeDObject> objects;
    StoredWallTextures walls;

    // Sizes every per-channel table to 1 .. n with the start values of an empty show.
    void resizeChannels(int32_t n);
};

// The blocks the show file keeps that nothing in the console assigns: read with a show and written
// back with it unchanged.
struct ShowFileReserved {
    std::vector<QString> texts; // 1 .. channelCount; missing elements are written empty
    std::array<int32_t, ShowFileContents::ReservedLongs> longs{};
};
