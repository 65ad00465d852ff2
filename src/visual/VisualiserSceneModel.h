#pragma once
// The 3D room as plain data: the room's size and surface pictures, the fixtures with their live
// beam, the props, the camera, and the pick and drag of the mouse as ray casts against it. It answers
// every operation of IVisualizerControl on its own, so the window, its scene build and its live levels
// run and are tested without OpenGL; the OpenGL view (ThreeDView) draws this same model.
//
// Room coordinates: x across (width), y up from the floor, z towards the front (depth). The room
// stands around the origin: x from -width/2 to width/2, z from -depth/2 to depth/2, so a prop put
// at (0, 0, 0) stands in the middle of the floor. Shows keep their positions in the frame they were
// always saved in (the room's back right corner at x = -8, z = -8, the room reaching to the left and
// to the front: where the scene build puts the plan's left half); fromStored and toStored move a
// position between the two at the room's size. A fixture hangs at its place and points down; tilt
// turns the head about its x axis and pan about the vertical, each over its range around the middle
// level. Its beam ends where it meets the room's surfaces.
//
// The room around the origin, fixtures, props, camera, the ray-cast pick and where each beam meets
// the room's surfaces, answering every operation without OpenGL; `fromStored`/`toStored` move a
// position between the room and the frame shows store positions in, the room's back right corner at
// x = -8, z = -8.
#include "visual/IVisualizerControl.h"
#include "visual/ThreeDMesh.h"
#include <QImage>
#include <QMatrix4x4>
#include <QPointF>
#include <QVector3D>
#include <array>
#include <map>
#include <memory>
#include <vector>

class IVisualizerEvents;

class VisualiserSceneModel : public IVisualizerControl
{
public:
    static constexpr float DefaultRoomSize = 20.0f;
    static constexpr int32_t MiddleLevel = 65025 / 2;

    struct Fixture {
        bool present = false;
        QString name;
        float x = 0, y = 0, z = 0, rx = 0, ry = 0, rz = 0;
        float scale = 0.5f;
        int32_t panRange = 0, tiltRange = 0;
        int model = 5;
        int32_t pan = MiddleLevel, tilt = MiddleLevel;
        int16_t intensity = 0;
        int16_t shutter = -1; // not given: open
        int16_t beamAngle = 16;
        int32_t colour = 0xFFFFFF;
        int gobo = 0;
        float goboRotation = 0;
        int16_t quality = 6;

        float panDegrees() const { return (float(pan) / 65025.0f - 0.5f) * float(panRange); }
        float tiltDegrees() const { return (float(tilt) / 65025.0f - 0.5f) * float(tiltRange); }
        bool shutterOpen() const { return shutter != 0; }
    };
    struct Object {
        float x = 0, y = 0, z = 0, rx = 0, ry = 0, rz = 0, sx = 1, sy = 1, sz = 1;
        float red = 1, green = 1, blue = 1;
        QString path, alias;
        std::shared_ptr<const ThreeDMesh> mesh;
    };
    struct Texture {
        QString path;
        QImage image; // never null: a picture that could not be read is a plain grey square
        bool loaded = false;
    };
    struct Hit {
        enum Kind { None, FixtureHit, ObjectHit } kind = None;
        int16_t number = 0;
        float distance = 0;
    };

    explicit VisualiserSceneModel(IVisualizerEvents *events = nullptr);

    // --- IVisualizerControl ------------------------------------------------------------------------
    void resetCamera() override;
    QString addFixture(float x, float &y, float z, float, float, int16_t &f, const QString &name, int32_t panRange,
                       int32_t tiltRange, float, float, float, bool, int modelCode) override;
    void setFixtureScale(int16_t f, float sx, float sy, float sz) override;
    void setPan(int16_t f, int32_t level) override;
    void setTilt(int16_t f, int32_t level) override;
    void setIntensity(int16_t f, int16_t level) override;
    void setShutter(int16_t f, int16_t level) override;
    void setBeamAngle(int16_t f, int16_t degrees) override;
    QString queryFixture(int16_t f) override;
    void setColor(int16_t f, int32_t colour) override;
    float getFixtureX(int16_t f) const override { return fixtureOr(f).x; }
    float getFixtureY(int16_t f) const override { return fixtureOr(f).y; }
    float getFixtureZ(int16_t f) const override { return fixtureOr(f).z; }
    float getFixtureRotX(int16_t f) const override { return fixtureOr(f).rx; }
    float getFixtureRotY(int16_t f) const override { return fixtureOr(f).ry; }
    float getFixtureRotZ(int16_t f) const override { return fixtureOr(f).rz; }
    void setFixtureX(int16_t f, float value) override;
    void setFixtureY(int16_t f, float value) override;
    void setFixtureZ(int16_t f, float value) override;
    void setFixtureRotX(int16_t f, float degrees) override;
    void setFixtureRotY(int16_t f, float degrees) override;
    void setFixtureRotZ(int16_t f, float degrees) override;
    void setViewAngleX(float degrees) override;
    void setViewAngleY(float degrees) override;
    void setViewAngleZ(float degrees) override;
    void setRoomDepth(float value) override;
    void setRoomWidth(float value) override;
    void setRoomHeight(float value) override;
    float roomDepth() const override { return m_room[2]; }
    float roomWidth() const override { return m_room[0]; }
    float roomHeight() const override { return m_room[1]; }
    QString addObject(float x, float y, float z, float rx, float ry, float rz, float sx, float sy, float sz, float red,
                      float green, float blue, const QString &filePath, const QString &alias, int16_t &id,
                      bool) override;
    bool removeObject(int16_t id) override;
    void setObjectPlacement(int16_t &id, float x, float y, float z, float rx, float ry, float rz) override;
    void setGoboRotation(int16_t f, float degrees) override;
    bool loadTexture(const QString &path) override;
    void setGobo(int16_t f, int texture) override;
    void setBeamQuality(int16_t f, int16_t detail) override;
    bool setWallTexture(int surface, int texture) override;
    void setShadows(int on) override;
    void Refresh() override { sceneChanged(); }
    void setWidth(int pixels) override { m_width = pixels > 0 ? pixels : 1; }
    void setHeight(int pixels) override { m_height = pixels > 0 ? pixels : 1; }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    void toggleViewMode() override;
    bool virtualView() const override { return m_virtual; }

    // --- what the view draws ------------------------------------------------------------------------
    const std::vector<Fixture> &fixtures() const { return m_fixtures; } // by fixture number
    const std::map<int16_t, Object> &objects() const { return m_objects; }
    const std::vector<Texture> &textures() const { return m_textures; } // texture n is entry n - 1
    const Texture *texture(int number) const;
    int wallTexture(int surface) const { return surface >= 0 && surface < 6 ? m_walls[size_t(surface)] : 0; }
    bool shadows() const { return m_shadows; }
    QVector3D viewAngles() const { return m_angles; }
    QVector3D roomCentre() const { return {0, m_room[1] / 2, 0}; }
    QVector3D roomLow() const { return {-m_room[0] / 2, 0, -m_room[2] / 2}; }
    QVector3D roomHigh() const { return {m_room[0] / 2, m_room[1], m_room[2] / 2}; }
    bool insideRoom(const QVector3D &point) const;

    // --- the stored frame -----------------------------------------------------------------------------
    // The back right corner of a room in the frame shows store positions in.
    static constexpr float StoredCorner = -8.0f;
    static QVector3D fromStored(const QVector3D &stored, float roomWidth, float roomDepth)
    {
        return stored + QVector3D(roomWidth / 2 - StoredCorner, 0, -StoredCorner - roomDepth / 2);
    }
    static QVector3D toStored(const QVector3D &room, float roomWidth, float roomDepth)
    {
        return room - QVector3D(roomWidth / 2 - StoredCorner, 0, -StoredCorner - roomDepth / 2);
    }

    // --- a fixture's head and beam --------------------------------------------------------------------
    static bool isMovingHead(int model) { return model != 3; }
    // The fixture's body (place, turn, size) and its moving part (the head after pan and tilt).
    static QMatrix4x4 placement(const Fixture &f);
    static QMatrix4x4 head(const Fixture &f);
    // How far below the head's centre (head units) the lens sits.
    static float lensDrop(const Fixture &f) { return isMovingHead(f.model) ? -0.73f : -0.71f; }
    static QVector3D lens(const Fixture &f);
    // The beam's axis, of length 1.
    static QVector3D beamDirection(const Fixture &f);
    // How far the beam's axis runs from the lens to the surface it meets (the first one, for a lens
    // outside the room); a beam that meets none runs 1.3 times the room's largest side.
    float beamReach(const Fixture &f) const { return beamReach(lens(f), beamDirection(f)); }
    float beamReach(const QVector3D &from, const QVector3D &direction) const;
    QVector3D beamEnd(const Fixture &f) const { return lens(f) + beamDirection(f) * beamReach(f); }
    // The length along its axis a cone of the beam's angle must have to reach the surfaces all round
    // its rim (the parts past them are cut off when drawn).
    float beamLength(const Fixture &f) const;
    // Where the camera stands.
    QVector3D eye() const { return viewMatrix().inverted().map(QVector3D()); }

    // --- camera ---------------------------------------------------------------------------------------
    QMatrix4x4 viewMatrix() const;
    QMatrix4x4 projectionMatrix() const;
    // The free-flying camera: forward along the view, to the side, and turned (degrees).
    void fly(float forward, float sideways, float turn);
    // Where a room point lands in the view, in pixels from the top left.
    QPointF toScreen(const QVector3D &point) const;

    // --- the mouse ------------------------------------------------------------------------------------
    Hit pickAt(QPointF pixel) const;
    // A press picks what lies under the pointer (told at once), a move drags it across the
    // horizontal plane it stands in (told at every move), the release ends the drag.
    Hit pressAt(QPointF pixel);
    void dragTo(QPointF pixel);
    void release() { m_dragging = Hit{}; }

protected:
    // The view redraws; the model alone has nothing to draw.
    virtual void sceneChanged() {}

private:
    Fixture *fixture(int16_t f);
    const Fixture &fixtureOr(int16_t f) const;
    template <class T> void change(int16_t f, T Fixture::*member, T value);
    void ray(QPointF pixel, QVector3D &origin, QVector3D &direction) const;
    void tellMoved(const Hit &hit);

    IVisualizerEvents *m_events;
    std::vector<Fixture> m_fixtures{1};
    std::map<int16_t, Object> m_objects;
    std::map<QString, std::shared_ptr<const ThreeDMesh>> m_meshes; // read once per file
    std::vector<Texture> m_textures;
    std::array<int, 6> m_walls{};
    std::array<float, 3> m_room{DefaultRoomSize, DefaultRoomSize, DefaultRoomSize}; // width, height, depth
    QVector3D m_angles;
    bool m_shadows = false;
    bool m_virtual = false;
    QVector3D m_eye;
    float m_eyeYaw = 0, m_eyePitch = 0;
    int m_width = 640, m_height = 480;
    Hit m_dragging;
    float m_dragHeight = 0;
};
