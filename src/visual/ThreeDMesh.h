#pragma once
// A prop's model as the 3D view draws it: triangles with a normal per corner, centred on its
// bounding box and scaled so that its largest side is 1.
#include <cstdint>
#include <vector>

struct ThreeDMesh {
    std::vector<float> positions; // x, y, z per corner
    std::vector<float> normals;   // x, y, z per corner
    std::vector<uint32_t> indices; // three per triangle
    float radius = 0.0f;          // of the bounding sphere, after the scaling

    bool empty() const { return indices.empty(); }
};
