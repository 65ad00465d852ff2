#pragma once
// The operations the visualiser window asks of a 3D view, and nothing more. Fixture f is the
// fixture number; object ids are positions in the show's object list (32000: the insert preview).
// Two views answer it: the scene model on its own (VisualiserSceneModel: tests, no OpenGL) and the
// OpenGL view (ThreeDView), which keeps the same model and draws it.
//
// Textures are numbered 1, 2, … in load order (a picture loaded twice counts twice); texture 0 is
// none. Room surfaces: 0 left wall, 1 right wall, 2 ceiling, 3 floor, 4 front wall, 5 back wall.
// Pan and tilt levels run 0..65025 over the fixture's pan and tilt range; colours are 0x00BBGGRR.
#include <QString>
#include <cstdint>

class IVisualizerControl
{
public:
    virtual ~IVisualizerControl() = default;

    virtual void resetCamera() = 0;
    virtual QString addFixture(float x, float &y, float z, float, float, int16_t &f, const QString &name,
                               int32_t panRange, int32_t tiltRange, float, float, float, bool, int modelCode) = 0;
    virtual void setFixtureScale(int16_t f, float sx, float sy, float sz) = 0;
    virtual void setPan(int16_t f, int32_t level) = 0;
    virtual void setTilt(int16_t f, int32_t level) = 0;
    virtual void setIntensity(int16_t f, int16_t level) = 0;
    virtual void setShutter(int16_t f, int16_t level) = 0;
    virtual void setBeamAngle(int16_t f, int16_t degrees) = 0;
    virtual QString queryFixture(int16_t f) = 0;
    virtual void setColor(int16_t f, int32_t colour) = 0;

    virtual float getFixtureX(int16_t f) const = 0;
    virtual float getFixtureY(int16_t f) const = 0;
    virtual float getFixtureZ(int16_t f) const = 0;
    virtual float getFixtureRotX(int16_t f) const = 0;
    virtual float getFixtureRotY(int16_t f) const = 0;
    virtual float getFixtureRotZ(int16_t f) const = 0;
    virtual void setFixtureX(int16_t f, float value) = 0;
    virtual void setFixtureY(int16_t f, float value) = 0;
    virtual void setFixtureZ(int16_t f, float value) = 0;
    virtual void setFixtureRotX(int16_t f, float degrees) = 0;
    virtual void setFixtureRotY(int16_t f, float degrees) = 0;
    virtual void setFixtureRotZ(int16_t f, float degrees) = 0;

    virtual void setViewAngleX(float degrees) = 0;
    virtual void setViewAngleY(float degrees) = 0;
    virtual void setViewAngleZ(float degrees) = 0;

    virtual void setRoomDepth(float value) = 0;
    virtual void setRoomWidth(float value) = 0;
    virtual void setRoomHeight(float value) = 0;
    virtual float roomDepth() const = 0;
    virtual float roomWidth() const = 0;
    virtual float roomHeight() const = 0;

    // "Success!" when the model was read and placed, else what went wrong.
    virtual QString addObject(float x, float y, float z, float rx, float ry, float rz, float sx, float sy, float sz,
                              float red, float green, float blue, const QString &filePath, const QString &alias,
                              int16_t &id, bool) = 0;
    // A missing id is passed over.
    virtual bool removeObject(int16_t id) = 0;
    virtual void setObjectPlacement(int16_t &id, float x, float y, float z, float rx, float ry, float rz) = 0;

    virtual void setGoboRotation(int16_t f, float degrees) = 0;
    // False when the picture could not be read; the number is taken all the same.
    virtual bool loadTexture(const QString &path) = 0;
    virtual void setGobo(int16_t f, int texture) = 0;
    virtual void setBeamQuality(int16_t f, int16_t detail) = 0;
    virtual bool setWallTexture(int surface, int texture) = 0;
    virtual void setShadows(int on) = 0;
    virtual void Refresh() = 0;

    virtual void setWidth(int pixels) = 0;
    virtual void setHeight(int pixels) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The space key: the orbiting "normal" view and the free-flying "virtual" view.
    virtual void toggleViewMode() = 0;
    virtual bool virtualView() const = 0;
};
