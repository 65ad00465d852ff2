/*
 * Builds the 3D scene from the show and carries changes made in the view back into it. load() runs
 * the build in a fixed order: textures, fixtures with the room size, props, walls, then fog and
 * shadows. Along the way it fills the shared state that VisualiserLevels works from: the list of
 * scene fixtures, the texture list and the remembered levels. writeBack() reverses the conversions
 * of addFixturesToScene(), so a change to a factor or offset in one has to be made in the other.
 */
#include "visual/VisualiserScene.h"
#include "core/ClsFixture.h"
#include "core/MainState.h"
#include "core/NumberText.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "platform/Paths.h"
#include "visual/IVisualizerControl.h"
#include "visual/VisualiserSceneModel.h"
#include "visual/VisualiserState.h"
#include "platform/EngineLock.h"
#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {
// A fixture with this flag is left out of the scene, and so out of the live levels and
// writeBack().
const QString MatrixFlag = QStringLiteral("YesMatrix");
const QString WallFolder = QStringLiteral("3dObjects/Wall Textures/");
const QString GenericWall = QStringLiteral("Generic.bmp");

// Held to the stored range: a place typed far outside the room must not turn round to the other
// end of it (or be undefined) in the show.
int32_t roundedInt(double value)
{
    return roundToIntClamped<int32_t>(value);
}

// suffixLength must be the length of each suffix given, as exactly that many characters are
// compared. Case does not matter: "Star.BMP" with length 3 is compared as "bmp".
bool isPicture(const QString &name, int suffixLength, const QStringList &suffixes)
{
    const QString tail = name.right(suffixLength).toLower();
    return std::any_of(suffixes.begin(), suffixes.end(), [&tail](const QString &s) { return tail == s; });
}

// The stored scale of a prop as the view takes it; a scale of 0 is taken as 100.
float objectScale(float stored)
{
    return 33.3f / (stored == 0.0f ? 100.0f : stored) * 100.0f;
}
} // namespace

VisualiserScene::VisualiserScene(ShowModel &show, MainState &main, VisualiserState &state, QString dataRoot)
    : m_show(show), m_main(main), m_state(state), m_dataRoot(std::move(dataRoot))
{
}

QString VisualiserScene::load(IVisualizerControl &control, int32_t screenWidthTwips)
{
    // Channels count from 1, so one extra slot lets the number serve as the index.
    const auto channels = size_t(std::max(m_show.channelCount, 0)) + 1;
    m_state.lastSentLevel.resize(channels, 0);
    m_state.lastMixerColor.resize(channels, 0);
    m_state.gobosShown = true;
    // The order matters. Textures come first because the walls use their numbers; fixtures come
    // before props because they set the room size by which props are placed. The fog step needs
    // both the fixture list and the sized level table.
    const QString failure = loadTextures(control);
    addFixturesToScene(control, screenWidthTwips);
    addObjectsToScene(control);
    applyWallTextures(control);
    applyFogDensity(FogLow);
    setShadows(control, false);
    // Takes 255 as the last colour sent on every channel, so the next tick sends a mixed colour
    // that differs from it.
    std::fill(m_state.lastMixerColor.begin(), m_state.lastMixerColor.end(), 255);
    return failure;
}

QString VisualiserScene::texturePath(const QString &imageName) const
{
    return m_dataRoot + QStringLiteral("/images/") + imageName;
}

// Stored names may be written with "\" and in any case, or name a folder of another machine: the
// picture is looked for as written, then by its file name in the fallback folder.
QString VisualiserScene::loadablePicture(const QString &path, const QString &fallbackFolder) const
{
    const QString asWritten = path.startsWith(m_dataRoot) ? Paths::resolveIn(m_dataRoot, path.mid(m_dataRoot.size()))
                                                           : Paths::resolve(path);
    // Without a fallback folder, as for gobos, a missing path is returned as it is and left to
    // loadTexture() to answer for.
    if (QFileInfo::exists(asWritten) || fallbackFolder.isEmpty())
        return asWritten;
    const QString name = QFileInfo(Paths::normalise(path)).fileName();
    return Paths::resolveIn(m_dataRoot, fallbackFolder + name);
}

QString VisualiserScene::loadTextures(IVisualizerControl &control)
{
    QString failure;
    m_state.myTextureCollection.clear();
    // The path is recorded as it was asked for, not as resolved, because
    // VisualiserLevels::prepare() searches for that spelling. It is recorded even when loading
    // fails, so the number returned counts every call. Only the first failure is kept for the
    // message.
    auto load = [&](const QString &path, const QString &fallbackFolder) {
        if (!control.loadTexture(loadablePicture(path, fallbackFolder)) && failure.isEmpty())
            failure = QStringLiteral("Picture not found: ") + path;
        m_state.myTextureCollection.append(path);
        return int(m_state.myTextureCollection.size());
    };
    // Loaded first so that it is number 1, the gobo that addFixturesToScene() and setBeamQuality()
    // give to a fixture.
    load(texturePath(QStringLiteral("circle.bmp")), {});
    const QStringList goboSuffixes{QStringLiteral("ico"), QStringLiteral("bmp")};
    for (int k = 1; k <= m_show.fixtureProfileCount && size_t(k) < m_show.fixtureProfiles.size(); ++k) {
        const ClsFixture *p = m_show.fixtureProfiles[size_t(k)].get();
        if (!p)
            continue;
        for (int c = 1; c <= std::min<int>(p->ChannelsUsed, ClsFixture::MaxChannels); ++c) {
            if (p->Channel_prop(c).trimmed() != QLatin1String("gobo"))
                continue;
            for (int r = 1; r <= ClsFixture::MaxRanges; ++r)
                if (const QString t = p->properties(r, c + 1); isPicture(t, 3, goboSuffixes))
                    load(texturePath(t), {});
        }
    }
    const clsWallTextures &walls = m_main.myClsWallImages;
    const QString generic = m_dataRoot + QLatin1Char('/') + WallFolder + GenericWall;
    auto surface = [&](const QString &field) {
        // An empty field or a name without ".bmp" falls back to the generic picture. Each surface
        // takes its own number, even when several share one picture.
        return load(isPicture(field, 4, {QStringLiteral(".bmp")}) ? field : generic, WallFolder);
    };
    // Loaded ceiling, right, left, back, front, floor; numbered by surface 0 left .. 5 back.
    std::array<int, 6> &n = m_state.wallTextureNumbers;
    n[2] = surface(walls.ceiling);
    n[1] = surface(walls.rightWall);
    n[0] = surface(walls.leftWall);
    n[5] = surface(walls.backWall);
    n[4] = surface(walls.frontWall);
    n[3] = surface(walls.floor);
    return failure;
}

int VisualiserScene::fixtureTypeCode(const QString &fixtureType)
{
    if (fixtureType == QLatin1String("Moving Yoke"))
        return 1;
    if (fixtureType == QLatin1String("Mini Mac"))
        return 2;
    static const QStringList simple{QStringLiteral("Par 64"), QStringLiteral("Strobe"), QStringLiteral("Color Changer"),
                                    QStringLiteral("Fog Machine"), QStringLiteral("Other"), QStringLiteral("LED"),
                                    QStringLiteral("Laser")};
    // The names are compared exactly, case included; any name not listed gets 5.
    return simple.contains(fixtureType) ? 3 : 5;
}

void VisualiserScene::addFixturesToScene(IVisualizerControl &control, int32_t screenWidthTwips)
{
    ShowModel &s = m_show;
    m_state.sceneFixtures.clear();
    // Gobo angles already reached are kept on a rebuild, while the lit flags are cleared so that
    // fixtures without a dimmer get their intensity again.
    m_state.fixtureGoboAngle.resize(size_t(std::max<int>(s.fixtureCount, 0)) + 1, 0.0f);
    m_state.dimmerlessLit.assign(size_t(std::max<int>(s.fixtureCount, 0)) + 1, 0);
    // The levels as they stand, copied in one short engine part: the scene is built with the engine
    // lock let go (the frame clock writes them meanwhile).
    std::vector<int32_t> levels;
    {
        const EngineLock::EnginePart engine;
        levels = s.channelValues.values();
    }
    // Gives -1 for a channel outside the frame, which the callers below tell apart from a real
    // level of 0.
    auto level = [&s, &levels](int32_t channel) {
        return channel >= 1 && channel <= s.channelCount && size_t(channel) < levels.size()
                   ? int16_t(levels[size_t(channel)])
                   : int16_t(-1);
    };
    const double half = double(screenWidthTwips) / 2;
    // The room the fixtures are about to stand in (it takes the show's size below).
    const float width = roomSide(s.roomDimensions[0]), depth = roomSide(s.roomDimensions[2]);
    for (int16_t i = 1; i <= s.fixtureCount; ++i) {
        const auto at = size_t(i);
        const int index = s.fixtureProfileIndex[at];
        // What passes here has an existing profile. VisualiserLevels::prepare() relies on that
        // when it indexes its table by the same number.
        if (s.fixtureMatrixFlag[at] == MatrixFlag || index < 1 || size_t(index) >= s.fixtureProfiles.size() ||
            !s.fixtureProfiles[size_t(index)])
            continue;
        const ClsFixture &p = *s.fixtureProfiles[size_t(index)];
        int16_t number = i;
        // The stored height is in hundredths, so 250 gives 2.5; a stored 0 is taken as not set and
        // gives 15.
        float y = s.fixturePositionZ[at] == 0 ? 15.0f : float(s.fixturePositionZ[at] / 100.0);
        // The plan's axes are crossed: its Y becomes the view's x and its X the view's z. With a
        // screen 20000 twips wide, half is 10000 and a stored Y of 15600 gives 5600 / 700 - 8 = 0;
        // a stored X of 1600 also gives 0. fromStored() then fits the place to the room.
        const QVector3D place = VisualiserSceneModel::fromStored(
            QVector3D(float((s.fixturePositionY[at] - half) / 700 - 8), 0, float(s.fixturePositionX[at] / 200.0 - 8)),
            width, depth);
        control.addFixture(place.x(), y, place.z(), 0, 0, number, QStringLiteral("fixture") + QString::number(i), p.panRange, p.tiltRange, 1.0f,
                           0.5f, 1.0f, true, fixtureTypeCode(p.fixtureType));
        const float scale = p.fixtureType == QLatin1String("Par 64") ? 1.0f : 0.5f;
        control.setFixtureScale(number, scale, scale, scale);
        control.setBeamAngle(number, p.beamAngle == 0 ? int16_t(16) : p.beamAngle);
        control.setGobo(number, 1);
        // Angles are stored in hundredths of a degree: 4500 becomes 45.03 here, and writeBack()
        // takes the 0.03 off again.
        control.setFixtureRotX(number, float(s.fixtureRotationX[at] / 100.0f) + 0.03f);
        control.setFixtureRotY(number, float(s.fixtureRotationY[at] / 100.0f));
        control.setFixtureRotZ(number, float(s.fixtureRotationZ[at] / 100.0f));
        control.queryFixture(number);
        if (const int16_t v = level(s.fixtureDimmerChannel[at]); s.fixtureDimmerChannel[at] != 0 && v >= 0)
            control.setIntensity(number, v);
        if (const int16_t v = level(s.fixtureShutterChannel[at]); s.fixtureShutterChannel[at] != 0 && v >= 0)
            control.setShutter(number, v);
        m_state.sceneFixtures.push_back(i);
    }
    if (!m_state.sceneFixtures.empty()) {
        // Copies, because changeRoomSize() corrects its arguments in place and then rewrites
        // roomDimensions. It applies the same roomSide() rule as the width and depth above, so the
        // fixtures were placed for the room that is set here. Without any scene fixture the room
        // keeps its size.
        float height = s.roomDimensions[1], width = s.roomDimensions[0], length = s.roomDimensions[2];
        changeRoomSize(control, height, width, length);
    }
}

void VisualiserScene::addObjectsToScene(IVisualizerControl &control)
{
    const std::vector<clsThreeDObject> &objects = m_main.objectList;
    // Stops below 32000, the insert preview's id, which also keeps the ids within 16 bits.
    for (size_t k = 1; k <= objects.size() && k < 32000; ++k) {
        const clsThreeDObject &o = objects[k - 1];
        const int32_t colour = o.ObjectColor;
        const float red = float(colour % 256) / 255, green = float((colour >> 8) & 0xFF) / 255,
                    blue = float((colour >> 16) & 0xFF) / 255;
        auto id = int16_t(k);
        const QVector3D place =
            VisualiserSceneModel::fromStored(QVector3D(o.x, o.Y, o.z), control.roomWidth(), control.roomDepth());
        control.addObject(place.x(), place.y(), place.z(), o.xRotation, o.yRotation, o.zRotation, objectScale(o.ScaleX),
                          objectScale(o.ScaleY), objectScale(o.Scalez), red, green, blue,
                          Paths::resolveIn(m_dataRoot, o.fileNamePath),
                          o.fileNamePath + QLatin1Char(' ') + QString::number(k), id, true);
    }
}

void VisualiserScene::applyWallTextures(IVisualizerControl &control)
{
    for (int surface = 0; surface < 6; ++surface)
        control.setWallTexture(surface, m_state.wallTextureNumbers[size_t(surface)]);
}

// Zero, negative numbers and values from 1000 up all give the fallback; 999.5 is still accepted.
float VisualiserScene::roomSide(float value)
{
    return value > 0.0f && value < 1000.0f ? value : RoomSizeFallback;
}

void VisualiserScene::changeRoomSize(IVisualizerControl &control, float &height, float &width, float &length)
{
    for (float *value : {&height, &width, &length})
        *value = roomSide(*value);
    control.setRoomHeight(height);
    control.setRoomWidth(width);
    control.setRoomDepth(length);
    // Stored as width, height, length, while the parameters come as height, width, length. The
    // three are references, so the caller also sees the sizes really used.
    m_show.roomDimensions = {width, height, length};
    control.Refresh();
}

void VisualiserScene::refreshObjectCollection(IVisualizerControl &control)
{
    std::vector<clsThreeDObject> &objects = m_main.objectList;
    // All props leave the view under their old ids before the list shrinks. With five props and
    // number 2 picked, ids 1 to 5 are removed and the rest return as 1 to 4; removing after the
    // erase would miss id 5.
    for (size_t k = 1; k <= objects.size() && k < 32000; ++k)
        control.removeObject(int16_t(k));
    // Only an object of the list is deleted: the insert preview (32000) or a stale pick is not.
    const int16_t picked = m_state.selectedObjectId;
    if (picked >= 1 && size_t(picked) <= objects.size()) {
        objects.erase(objects.begin() + (picked - 1));
        m_show.setShowChanged(true);
    }
    addObjectsToScene(control);
}

bool VisualiserScene::writeBack(const IVisualizerControl &control, int32_t screenWidthTwips)
{
    ShowModel &s = m_show;
    bool changed = false;
    // Notes a difference before overwriting, so the show is marked changed only when some rounded
    // value really moved.
    auto store = [&changed](int32_t &target, int32_t value) {
        changed = changed || target != value;
        target = value;
    };
    const double half = double(screenWidthTwips) / 2;
    for (const int16_t i : m_state.sceneFixtures) {
        // The list dates from the last scene build, so a number above the present count no longer
        // belongs to a fixture of the show.
        if (i > s.fixtureCount)
            continue;
        const auto at = size_t(i);
        store(s.fixtureRotationX[at], roundedInt((double(control.getFixtureRotX(i)) - 0.03) * 100));
        store(s.fixtureRotationY[at], roundedInt(double(control.getFixtureRotY(i)) * 100));
        store(s.fixtureRotationZ[at], roundedInt(double(control.getFixtureRotZ(i)) * 100));
        const QVector3D stored = VisualiserSceneModel::toStored(
            QVector3D(control.getFixtureX(i), 0, control.getFixtureZ(i)), control.roomWidth(), control.roomDepth());
        // Undoes the placing in addFixturesToScene(); 5600 is 8 * 700 and 1600 below is 8 * 200.
        // With half at 10000, x 0.5 gives 350 + 5600 + 10000 = 15950, which loads as 5950 / 700 -
        // 8 = 0.5.
        store(s.fixturePositionY[at], roundedInt(roundHalfEven(double(stored.x()) * 700) + 5600 + half));
        store(s.fixturePositionX[at], roundedInt(roundHalfEven(double(stored.z()) * 200) + 1600));
        store(s.fixturePositionZ[at], roundedInt(double(control.getFixtureY(i)) * 100));
    }
    if (changed)
        s.setShowChanged(true);
    return changed;
}

void VisualiserScene::applyFogDensity(float density)
{
    m_state.fogDensity = density;
    for (const int16_t i : m_state.sceneFixtures) {
        const int16_t d = m_show.fixtureDimmerChannel[size_t(i)];
        // Forgetting the level makes the next tick send the intensity with the new factor. A
        // dimmer standing at 0 is not sent again and need not be, as 0 times any factor stays 0.
        if (d > 0 && size_t(d) < m_state.lastSentLevel.size())
            m_state.lastSentLevel[size_t(d)] = 0;
    }
    std::fill(m_state.dimmerlessLit.begin(), m_state.dimmerlessLit.end(), 0);
}

void VisualiserScene::setShadows(IVisualizerControl &control, bool on)
{
    m_state.shadowsOn = on;
    control.setShadows(on ? 1 : 0);
    control.Refresh();
}

bool VisualiserScene::setBeamQuality(IVisualizerControl &control, int16_t detail)
{
    for (int16_t i = 1; i <= m_show.fixtureCount; ++i)
        control.setBeamQuality(i, detail);
    // Every channel differs from 1000, so the next tick sends them all with the gobos again.
    m_state.gobosShown = true;
    std::fill(m_state.lastSentLevel.begin(), m_state.lastSentLevel.end(), 1000);
    // Number 1 is the plain first picture; it stands until the next tick finds a gobo range for
    // the level.
    for (int16_t i = 1; i <= m_show.fixtureCount; ++i)
        control.setGobo(i, 1);
    return m_show.fixtureCount > 0;
}

void VisualiserScene::hideGobos(IVisualizerControl &control)
{
    // Also stops the ticks from sending gobos, which would bring the pictures back.
    // setBeamQuality() and load() set it again.
    m_state.gobosShown = false;
    for (int16_t i = 1; i <= m_show.fixtureCount; ++i)
        control.setGobo(i, 0);
}

void VisualiserScene::setCameraView(IVisualizerControl &control, float first, float second, float third)
{
    // Each call starts from a reset camera, so callers pass the full angles; autoRotate()
    // therefore keeps a running total rather than sending one degree.
    control.resetCamera();
    control.setViewAngleX(first);
    control.setViewAngleY(second);
    control.setViewAngleZ(third);
}
