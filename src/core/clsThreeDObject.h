#pragma once
// One object placed in the visualiser's room. The show file keeps every field but the transparency,
// which the visualiser sets while it draws.
#include <QString>
#include <cstdint>

class clsThreeDObject
{
public:
    QString objectAlias;
    QString fileNamePath;     // the object's 3D file
    int32_t ObjectColor = 0;  // red + 256 * green + 65536 * blue
    float x = 0.0f;
    float Y = 0.0f;
    float z = 0.0f;
    float xRotation = 0.0f;
    float yRotation = 0.0f;
    float zRotation = 0.0f;
    float ScaleX = 0.0f;
    float ScaleY = 0.0f;
    float Scalez = 0.0f;
    float Transperency = 0.0f; // not stored with the show

    bool operator==(const clsThreeDObject &) const = default;
};
