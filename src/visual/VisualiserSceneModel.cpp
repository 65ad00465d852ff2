/*
 * Holds a room, its fixtures and props in plain containers and works out from them where beams
 * end, what the camera sees and what the mouse picks. Setters write into these containers and call
 * sceneChanged(), the hook a drawing subclass overrides. Beam geometry runs from placement()
 * through head() to the lens and axis, then to beamReach(), which cuts a ray against the room's
 * box. Picking goes the other way: ray() inverts the same camera matrices that toScreen() applies,
 * and the nearest sphere hit wins. pressAt() must come before dragTo(), since it stores the hit
 * and the height of the plane to drag on.
 */
#include "visual/VisualiserSceneModel.h"
#include "core/PictureFile.h"
#include "platform/EngineLock.h"
#include "visual/IVisualizerEvents.h"
#include "visual/ThreeDModelFile.h"
#include <QVector4D>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {
constexpr int MaxTextureSide = 512;

// A wall picture within the console's bounds whatever the file declares, decoded no larger than a
// texture is kept (scaled down while decoding where the format allows).
QImage readPicture(const QString &path, bool &ok)
{
    QImage image = PictureFile::fitted(path, QSize(MaxTextureSide, MaxTextureSide));
    ok = !image.isNull();
    // An unreadable file still yields a small opaque grey image, so the texture entry has pixels;
    // the caller learns of the failure through ok alone.
    if (!ok) {
        image = QImage(4, 4, QImage::Format_RGB32);
        image.fill(QColor(128, 128, 128));
    }
    return image.convertToFormat(QImage::Format_RGBA8888);
}

// Grows with the fixture but keeps a floor of 0.3, so a tiny one can still be clicked. The default
// scale of 0.5 gives 0.3 + 0.6 · 0.5 = 0.6.
float pickRadius(const VisualiserSceneModel::Fixture &f)
{
    return 0.3f + 0.6f * f.scale;
}

// The nearest distance along the ray (direction of length 1) to a sphere, or a negative number.
float hitSphere(const QVector3D &origin, const QVector3D &direction, const QVector3D &centre, float radius)
{
    // Projects the centre onto the ray: along is the distance to the closest point, miss2 the
    // squared gap there. A centre 10 straight ahead with radius 0.6 gives 10 − 0.6 = 9.4. A ray
    // starting inside the sphere, short of its centre, also gives a negative result, which
    // pickAt() takes as a miss.
    const QVector3D toCentre = centre - origin;
    const float along = QVector3D::dotProduct(toCentre, direction);
    const float miss2 = toCentre.lengthSquared() - along * along;
    if (along < 0 || miss2 > radius * radius)
        return -1;
    return along - std::sqrt(radius * radius - miss2);
}
} // namespace

VisualiserSceneModel::VisualiserSceneModel(IVisualizerEvents *events) : m_events(events)
{
    // During construction sceneChanged() resolves to this class's empty version, so a derived view
    // is not asked to redraw before it exists.
    resetCamera();
}

// The surfaces count as inside, so a lens exactly on the ceiling is treated as a beam leaving the
// room, not one entering it.
bool VisualiserSceneModel::insideRoom(const QVector3D &point) const
{
    const QVector3D low = roomLow(), high = roomHigh();
    for (int k = 0; k < 3; ++k)
        if (point[k] < low[k] || point[k] > high[k])
            return false;
    return true;
}

// Each call multiplies on the right, so a point meets them from last to first: scaled, turned
// about z, y, then x, and moved into place last. Moving the translation down would turn or scale
// the position itself. The default scale of 0.5 gives a factor of 1.
QMatrix4x4 VisualiserSceneModel::placement(const Fixture &f)
{
    QMatrix4x4 m;
    m.translate(f.x, f.y, f.z);
    m.rotate(f.rx, 1, 0, 0);
    m.rotate(f.ry, 0, 1, 0);
    m.rotate(f.rz, 0, 0, 1);
    m.scale(f.scale * 2);
    return m;
}

// The moving part: a head turns with pan about the vertical and tilt about its x axis.
QMatrix4x4 VisualiserSceneModel::head(const Fixture &f)
{
    // The pivot offset is in the body's scaled units. Pan comes before tilt so that the tilt axis
    // is carried round by the pan. With a pan range of 540, level 65025 gives +270 degrees and
    // level 0 gives −270.
    QMatrix4x4 m = placement(f);
    if (isMovingHead(f.model)) {
        m.translate(0, -0.2f, 0);
        m.rotate(f.panDegrees(), 0, 1, 0);
        m.rotate(f.tiltDegrees(), 1, 0, 0);
    }
    return m;
}

QVector3D VisualiserSceneModel::lens(const Fixture &f)
{
    return head(f).map(QVector3D(0, lensDrop(f), 0));
}

// mapVector() leaves out the translation, and normalising removes the fixture's scale, so
// distances along the axis come out in room units. An unturned fixture at middle levels points
// practically straight down.
QVector3D VisualiserSceneModel::beamDirection(const Fixture &f)
{
    return head(f).mapVector(QVector3D(0, -1, 0)).normalized();
}

// The ray against the room's box (slabs): from inside, where it leaves; from outside, where it
// first comes in.
float VisualiserSceneModel::beamReach(const QVector3D &from, const QVector3D &direction) const
{
    const QVector3D low = roomLow(), high = roomHigh();
    float enter = 0, leave = std::numeric_limits<float>::max();
    for (int k = 0; k < 3; ++k) {
        const float d = direction[k];
        if (std::abs(d) < 1e-6f) {
            if (from[k] < low[k] || from[k] > high[k])
                enter = leave + 1; // beside the room and parallel to it: no meeting
            continue;
        }
        float a = (low[k] - from[k]) / d, b = (high[k] - from[k]) / d;
        if (a > b)
            std::swap(a, b);
        // enter can only rise and leave only fall, so once they have crossed, no later axis can
        // undo the miss. Starting enter at 0 ignores whatever lies behind the lens. From (0, 10,
        // 0) straight down in a room of 20, the y slab gives −10 and 10, so the beam leaves after
        // 10.
        enter = std::max(enter, a);
        leave = std::min(leave, b);
    }
    // Used when the ray misses the room or the room lies behind it; a room with a largest side of
    // 20 gives 26.
    const float fallback = 1.3f * std::max({m_room[0], m_room[1], m_room[2]});
    if (enter > leave || leave <= 0)
        return fallback;
    return insideRoom(from) ? leave : enter;
}

// A lens outside the room gets the plain axis length, without the widening for the rim.
float VisualiserSceneModel::beamLength(const Fixture &f) const
{
    const QVector3D from = lens(f), axis = beamDirection(f);
    float length = beamReach(from, axis);
    if (!insideRoom(from))
        return length;
    // Eight rays round the rim: each meets a surface at some distance; the cone reaches as far along
    // its axis as the farthest of them (a little more, for the rim between them).
    const float half = qDegreesToRadians(std::clamp(float(f.beamAngle), 1.0f, 170.0f)) / 2;
    // The cross product with the vertical shrinks to nothing when the axis is itself near
    // vertical, as for a fixture hanging straight down, so the x axis serves there instead.
    const QVector3D side = std::abs(axis.y()) < 0.9f ? QVector3D::crossProduct(axis, QVector3D(0, 1, 0)).normalized()
                                                    : QVector3D::crossProduct(axis, QVector3D(1, 0, 0)).normalized();
    const QVector3D other = QVector3D::crossProduct(axis, side);
    const float c = std::cos(half), s = std::sin(half);
    for (int k = 0; k < 8; ++k) {
        const float turn = float(k) * std::numbers::pi_v<float> / 4;
        const QVector3D rim = axis * c + (side * std::cos(turn) + other * std::sin(turn)) * s;
        // Multiplying by c turns a distance along the slanted rim into one along the axis. With
        // the lens 10 above the floor, pointing down at 16 degrees, the rim ray is 10 / cos 8°
        // long, which comes back to 10 and then 10.5 with the margin.
        length = std::max(length, beamReach(from, rim) * c * 1.05f);
    }
    return length;
}

// Null for zero, negative, too large or never added numbers. The pointer lasts until addFixture()
// grows the vector, so don't keep it.
VisualiserSceneModel::Fixture *VisualiserSceneModel::fixture(int16_t f)
{
    return f > 0 && size_t(f) < m_fixtures.size() && m_fixtures[size_t(f)].present ? &m_fixtures[size_t(f)] : nullptr;
}

// Getters need a value even for an unknown number, so they read a shared default fixture: position
// and rotations 0.
const VisualiserSceneModel::Fixture &VisualiserSceneModel::fixtureOr(int16_t f) const
{
    static const Fixture none;
    return f > 0 && size_t(f) < m_fixtures.size() ? m_fixtures[size_t(f)] : none;
}

// Unknown fixtures are ignored, and a value equal to the stored one causes no redraw, so levels
// sent again and again cost little.
template <class T> void VisualiserSceneModel::change(int16_t f, T Fixture::*member, T value)
{
    Fixture *target = fixture(f);
    if (!target || target->*member == value)
        return;
    target->*member = value;
    sceneChanged();
}

void VisualiserSceneModel::resetCamera()
{
    m_angles = QVector3D();
    // Adding to the room's centre cancels the half height, leaving the eye 1.7 above the floor and
    // 1 in front of the front wall: (0, 1.7, 9) in a room of 20. Resizing the room later does not
    // move the eye.
    m_eye = roomCentre() + QVector3D(0, 1.7f - m_room[1] / 2, m_room[2] / 2 - 1);
    m_eyeYaw = m_eyePitch = 0;
    sceneChanged();
}

QString VisualiserSceneModel::addFixture(float x, float &y, float z, float, float, int16_t &f, const QString &name,
                                         int32_t panRange, int32_t tiltRange, float, float, float, bool, int modelCode)
{
    if (f <= 0)
        return QStringLiteral("Fixture numbers start at 1.");
    // Numbers index the vector directly, so adding 5 to a fresh model makes six entries, with 1 to
    // 4 left not present and entry 0 unused.
    if (size_t(f) >= m_fixtures.size())
        m_fixtures.resize(size_t(f) + 1);
    Fixture &fixture = m_fixtures[size_t(f)];
    // Adding a number again starts from defaults, so scale, levels, rotations and gobo have to be
    // set after this call, not before.
    fixture = Fixture{};
    fixture.present = true;
    fixture.name = name;
    fixture.x = x;
    fixture.y = y;
    fixture.z = z;
    fixture.panRange = panRange;
    fixture.tiltRange = tiltRange;
    fixture.model = modelCode;
    sceneChanged();
    return name;
}

// The scale is uniform: sx is kept and the other two are ignored.
void VisualiserSceneModel::setFixtureScale(int16_t f, float sx, float, float) { change(f, &Fixture::scale, sx); }
void VisualiserSceneModel::setPan(int16_t f, int32_t level) { change(f, &Fixture::pan, level); }
void VisualiserSceneModel::setTilt(int16_t f, int32_t level) { change(f, &Fixture::tilt, level); }
void VisualiserSceneModel::setIntensity(int16_t f, int16_t level) { change(f, &Fixture::intensity, level); }
void VisualiserSceneModel::setShutter(int16_t f, int16_t level) { change(f, &Fixture::shutter, level); }
void VisualiserSceneModel::setBeamAngle(int16_t f, int16_t degrees) { change(f, &Fixture::beamAngle, degrees); }
void VisualiserSceneModel::setColor(int16_t f, int32_t colour) { change(f, &Fixture::colour, colour); }
void VisualiserSceneModel::setFixtureX(int16_t f, float value) { change(f, &Fixture::x, value); }
void VisualiserSceneModel::setFixtureY(int16_t f, float value) { change(f, &Fixture::y, value); }
void VisualiserSceneModel::setFixtureZ(int16_t f, float value) { change(f, &Fixture::z, value); }
void VisualiserSceneModel::setFixtureRotX(int16_t f, float degrees) { change(f, &Fixture::rx, degrees); }
void VisualiserSceneModel::setFixtureRotY(int16_t f, float degrees) { change(f, &Fixture::ry, degrees); }
void VisualiserSceneModel::setFixtureRotZ(int16_t f, float degrees) { change(f, &Fixture::rz, degrees); }
void VisualiserSceneModel::setGoboRotation(int16_t f, float degrees) { change(f, &Fixture::goboRotation, degrees); }
void VisualiserSceneModel::setGobo(int16_t f, int texture) { change(f, &Fixture::gobo, texture); }
void VisualiserSceneModel::setBeamQuality(int16_t f, int16_t detail) { change(f, &Fixture::quality, detail); }

QString VisualiserSceneModel::queryFixture(int16_t f)
{
    const Fixture *known = fixture(f);
    return known ? known->name : QString();
}

void VisualiserSceneModel::setViewAngleX(float degrees)
{
    m_angles.setX(degrees);
    sceneChanged();
}
void VisualiserSceneModel::setViewAngleY(float degrees)
{
    m_angles.setY(degrees);
    sceneChanged();
}
void VisualiserSceneModel::setViewAngleZ(float degrees)
{
    m_angles.setZ(degrees);
    sceneChanged();
}

// Resizing moves the walls, while fixtures and props keep their room coordinates. Their
// stored-frame values therefore depend on the size used: going from width 20 to 30 shifts the
// offset from 18 to 23, so an unmoved item converts to a stored x 5 lower.
void VisualiserSceneModel::setRoomDepth(float value)
{
    m_room[2] = value;
    sceneChanged();
}
void VisualiserSceneModel::setRoomWidth(float value)
{
    m_room[0] = value;
    sceneChanged();
}
void VisualiserSceneModel::setRoomHeight(float value)
{
    m_room[1] = value;
    sceneChanged();
}

QString VisualiserSceneModel::addObject(float x, float y, float z, float rx, float ry, float rz, float sx, float sy,
                                        float sz, float red, float green, float blue, const QString &filePath,
                                        const QString &alias, int16_t &id, bool)
{
    std::shared_ptr<const ThreeDMesh> &mesh = m_meshes[filePath];
    if (!mesh) {
        QString error;
        ThreeDMesh read = ThreeDModelFile::read(filePath, error);
        if (read.empty()) {
            // The lookup above already made an empty entry for this path; dropping it lets a later
            // call try the file again. The mesh reference is dead from here on.
            m_meshes.erase(filePath);
            return error;
        }
        mesh = std::make_shared<const ThreeDMesh>(std::move(read));
    }
    // An id already in use is replaced whole. Props from the same path share one mesh, which stays
    // cached after they are removed.
    m_objects[id] = Object{x, y, z, rx, ry, rz, sx, sy, sz, red, green, blue, filePath, alias, mesh};
    sceneChanged();
    return QStringLiteral("Success!");
}

bool VisualiserSceneModel::removeObject(int16_t id)
{
    if (m_objects.erase(id) == 0)
        return false;
    sceneChanged();
    return true;
}

// Scale, colour and mesh stay as they were. Like the other setters, this does not report to the
// events object, so a handler may call it without setting off another report.
void VisualiserSceneModel::setObjectPlacement(int16_t &id, float x, float y, float z, float rx, float ry, float rz)
{
    auto it = m_objects.find(id);
    if (it == m_objects.end())
        return;
    Object &o = it->second;
    o.x = x, o.y = y, o.z = z, o.rx = rx, o.ry = ry, o.rz = rz;
    sceneChanged();
}

bool VisualiserSceneModel::loadTexture(const QString &path)
{
    bool ok = false;
    QImage image;
    {
        // A wall's picture is decoded with the engine let go: the room reads nothing of the engine.
        const EngineLock::SlowWork reading;
        image = readPicture(path, ok);
    }
    // A failed picture takes a number too, so the numbers of the pictures loaded after it stay in
    // step with the order of the calls.
    m_textures.push_back(Texture{path, std::move(image), ok});
    return ok;
}

const VisualiserSceneModel::Texture *VisualiserSceneModel::texture(int number) const
{
    return number >= 1 && size_t(number) <= m_textures.size() ? &m_textures[size_t(number) - 1] : nullptr;
}

bool VisualiserSceneModel::setWallTexture(int surface, int texture)
{
    if (surface < 0 || surface >= 6)
        return false;
    // The number is stored even when no such texture exists; the answer tells the caller whether
    // it does. A grey placeholder counts as existing.
    m_walls[size_t(surface)] = texture;
    sceneChanged();
    return this->texture(texture) != nullptr;
}

void VisualiserSceneModel::setShadows(int on)
{
    m_shadows = on != 0;
    sceneChanged();
}

void VisualiserSceneModel::toggleViewMode()
{
    m_virtual = !m_virtual;
    sceneChanged();
}

QMatrix4x4 VisualiserSceneModel::viewMatrix() const
{
    QMatrix4x4 view;
    if (m_virtual) {
        view.rotate(-m_eyePitch, 1, 0, 0);
        view.rotate(-m_eyeYaw, 0, 1, 0);
        view.translate(-m_eye);
        return view;
    }
    // The orbit view, read from the bottom up: the room's centre goes to the origin, is turned
    // about y, x and z, then is pushed away by 1.6 times the largest side, 32 for a side of 20.
    const float distance = 1.6f * std::max({m_room[0], m_room[1], m_room[2]});
    view.translate(0, 0, -distance);
    view.rotate(m_angles.z(), 0, 0, 1);
    view.rotate(m_angles.x(), 1, 0, 0);
    view.rotate(m_angles.y(), 0, 1, 0);
    view.translate(-roomCentre());
    return view;
}

QMatrix4x4 VisualiserSceneModel::projectionMatrix() const
{
    QMatrix4x4 projection;
    // The setters keep both sizes at 1 or more, so the aspect ratio never divides by zero.
    projection.perspective(45.0f, float(m_width) / float(m_height), 0.1f, 2000.0f);
    return projection;
}

void VisualiserSceneModel::fly(float forward, float sideways, float turn)
{
    // The turn is applied first, so the step follows the new heading. From yaw 0 (towards −z), a
    // turn of 90 with forward 2 moves the eye 2 towards −x. Height stays the same and walls do not
    // stop it.
    m_eyeYaw += turn;
    const float yaw = qDegreesToRadians(m_eyeYaw);
    const QVector3D ahead(-std::sin(yaw), 0, -std::cos(yaw));
    const QVector3D side(std::cos(yaw), 0, -std::sin(yaw));
    m_eye += ahead * forward + side * sideways;
    sceneChanged();
}

QPointF VisualiserSceneModel::toScreen(const QVector3D &point) const
{
    const QVector4D clip = projectionMatrix() * viewMatrix() * QVector4D(point, 1);
    // A point behind the camera would divide into a mirrored position that looks valid, so it gets
    // (−1, −1).
    if (clip.w() <= 0)
        return QPointF(-1, -1);
    return QPointF((clip.x() / clip.w() + 1) / 2 * m_width, (1 - clip.y() / clip.w()) / 2 * m_height);
}

void VisualiserSceneModel::ray(QPointF pixel, QVector3D &origin, QVector3D &direction) const
{
    const QMatrix4x4 inverse = (projectionMatrix() * viewMatrix()).inverted();
    // Pixels become −1 to 1 with y flipped, as toScreen() does in reverse: the top left pixel is
    // (−1, 1). The ray starts on the near plane, so hit distances count from there.
    const float nx = float(2 * pixel.x() / m_width - 1), ny = float(1 - 2 * pixel.y() / m_height);
    const QVector3D nearPoint = inverse.map(QVector3D(nx, ny, -1));
    const QVector3D farPoint = inverse.map(QVector3D(nx, ny, 1));
    origin = nearPoint;
    direction = (farPoint - nearPoint).normalized();
}

VisualiserSceneModel::Hit VisualiserSceneModel::pickAt(QPointF pixel) const
{
    QVector3D origin, direction;
    ray(pixel, origin, direction);
    Hit best;
    auto consider = [&best](Hit::Kind kind, int16_t number, float distance) {
        // The strict comparison keeps the earlier candidate on a tie: fixtures before props, lower
        // numbers first.
        if (distance >= 0 && (best.kind == Hit::None || distance < best.distance))
            best = Hit{kind, number, distance};
    };
    for (size_t f = 1; f < m_fixtures.size(); ++f)
        if (const Fixture &fx = m_fixtures[f]; fx.present)
            consider(Hit::FixtureHit, int16_t(f),
                     hitSphere(origin, direction, QVector3D(fx.x, fx.y, fx.z), pickRadius(fx)));
    for (const auto &[id, o] : m_objects)
        consider(Hit::ObjectHit, id,
                 hitSphere(origin, direction, QVector3D(o.x, o.y, o.z),
                           (o.mesh ? o.mesh->radius : 0.5f) * std::max({o.sx, o.sy, o.sz}) / 10.0f));
    return best;
}

VisualiserSceneModel::Hit VisualiserSceneModel::pressAt(QPointF pixel)
{
    // A press on empty space stores None, which also ends an earlier drag.
    m_dragging = pickAt(pixel);
    if (m_dragging.kind == Hit::FixtureHit)
        m_dragHeight = m_fixtures[size_t(m_dragging.number)].y;
    else if (m_dragging.kind == Hit::ObjectHit)
        m_dragHeight = m_objects[m_dragging.number].y;
    tellMoved(m_dragging);
    return m_dragging;
}

void VisualiserSceneModel::dragTo(QPointF pixel)
{
    if (m_dragging.kind == Hit::None)
        return;
    QVector3D origin, direction;
    ray(pixel, origin, direction);
    if (std::abs(direction.y()) < 1e-6f)
        return; // looking along the plane: no place on it
    // Where the ray crosses the plane at the height stored by the press. From y = 10 with a slope
    // of −0.5 to height 2, t = (2 − 10) / −0.5 = 16. A t of 0 or less means the plane is behind
    // the viewer.
    const float t = (m_dragHeight - origin.y()) / direction.y();
    if (t <= 0)
        return;
    const QVector3D at = origin + direction * t;
    if (m_dragging.kind == Hit::FixtureHit) {
        Fixture &fx = m_fixtures[size_t(m_dragging.number)];
        fx.x = at.x();
        fx.z = at.z();
    } else {
        Object &o = m_objects[m_dragging.number];
        o.x = at.x();
        o.z = at.z();
    }
    // Both coordinates are written directly so that one redraw covers them, and the report follows
    // once the new place is stored.
    sceneChanged();
    tellMoved(m_dragging);
}

void VisualiserSceneModel::tellMoved(const Hit &hit)
{
    // Positions are reported in room coordinates, not in the stored frame. A model built without
    // an events object simply reports nothing.
    if (!m_events || hit.kind == Hit::None)
        return;
    if (hit.kind == Hit::FixtureHit) {
        const Fixture &f = m_fixtures[size_t(hit.number)];
        m_events->fixtureMoved(f.x, f.y, f.z, f.rx, f.ry, f.rz, hit.number);
    } else {
        const Object &o = m_objects[hit.number];
        m_events->objectMoved(o.x, o.y, o.z, o.rx, o.ry, o.rz, hit.number);
    }
}
