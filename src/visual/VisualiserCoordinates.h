#pragma once
// The coordinate panel's rules: boxes 0..5 hold the picked fixture's or prop's position and rotation
// ("##0.00"; a fixture's x rotation shown 0.03 below the view's), box 6 says what is edited. Enter
// sends a box to the view (a fixture's x spread over the fixtures selected in the list), the up-down
// buttons step it, and every change goes back into the show and the plan.
#include <QString>
#include <array>
#include <cstdint>

class Console;
class IVisualizerControl;
class VisualiserScene;
struct VisualiserState;

class VisualiserCoordinates
{
public:
    static constexpr int16_t FirstNonFixture = 500;
    static inline const QString EnterError = QStringLiteral("Error in Coordinate Text Change: ");
    static inline const QString StepError = QStringLiteral("Error Setting Coordinates:");
    static constexpr float RotXOffset = 0.03f;

    VisualiserCoordinates(Console &console, VisualiserState &state, VisualiserScene &scene, int32_t screenWidthTwips);

    static QString format(float value);
    static float step(int index) { return index < 3 ? 0.5f : 5.0f; }

    void fixtureMoved(IVisualizerControl &control, float x, float y, float z, float rx, float ry, float rz, int16_t n);
    void objectMoved(const IVisualizerControl &control, float x, float y, float z, float rx, float ry, float rz,
                     int16_t id);
    // Enter in box index; false (and the message) when a text is not a number or the spread has no
    // selected icon.
    bool enter(IVisualizerControl &control, int index);
    bool upDown(IVisualizerControl &control, int index, bool up);
    // The drop-down's item k (fixture k).
    void pickFixture(IVisualizerControl &control, int32_t k);
    void ShowFixtureCoordinates(const IVisualizerControl &control, int32_t fixture);

    std::array<QString, 7> boxes;

private:
    bool enterFixture(IVisualizerControl &control, int index, float v, QString &error);
    void enterObject(IVisualizerControl &control, const std::array<float, 6> &values);
    void selectOnly(int32_t fixture, bool clearFirst);
    void writeBack(IVisualizerControl &control);

    Console &m_console;
    VisualiserState &m_state;
    VisualiserScene &m_scene;
    int32_t m_screenWidthTwips;
};
