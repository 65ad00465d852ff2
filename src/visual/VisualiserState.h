#pragma once
// What the visualiser window remembers while its window comes and goes: closing the window destroys
// the view and its scene, never this. The scene build sizes the arrays; the levels tick reads them.
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

struct VisualiserState {
    // The textures given to the view in load order: texture n is entry n - 1.
    QStringList myTextureCollection;
    // The texture numbers of the six room surfaces as they were loaded (by surface 0..5: left,
    // right, ceiling, floor, front, back), so that a picture that failed to load shifts nothing.
    std::array<int, 6> wallTextureNumbers{};
    // The fixtures the scene build gave the view, in fixture order; only these are read back.
    std::vector<int16_t> sceneFixtures;

    std::vector<int32_t> lastSentLevel;  // by absolute channel, 0 .. channelCount
    std::vector<int32_t> lastMixerColor; // by absolute channel, 0 .. channelCount
    std::vector<float> fixtureGoboAngle; // by fixture, 0 .. fixtureCount
    // By fixture: a fixture without a dimmer channel was given its full intensity since the scene
    // was built or the fog changed.
    std::vector<uint8_t> dimmerlessLit;
    bool gobosShown = true;
    float fogDensity = 0.45f;
    bool shadowsOn = false;
    bool autoRotateOn = false;
    float autoRotateAngle = 0.0f;
    // The object picked in the view (0: none): the delete command removes it.
    int16_t selectedObjectId = 0;
    // The fixture last picked in the view or the drop-down, and which of the two Enter edits.
    int32_t selectedFixture = 0;
    bool editingFixture = false;
    bool editingObject = false;
};
