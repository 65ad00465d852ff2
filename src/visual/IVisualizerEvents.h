#pragma once
// What a 3D view tells its window when the operator picks or drags in it: the placement the fixture
// or object now has (x, y, z, rotations about x, y, z in degrees), then its number. Numbers of 500
// and above in fixtureMoved are not fixtures.
#include <cstdint>

class IVisualizerEvents
{
public:
    virtual ~IVisualizerEvents() = default;
    virtual void fixtureMoved(float x, float y, float z, float rx, float ry, float rz, int16_t f) = 0;
    virtual void objectMoved(float x, float y, float z, float rx, float ry, float rz, int16_t id) = 0;
};
