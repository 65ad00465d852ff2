// The room around the view's origin and the beams that stop at its surfaces, on the scene model
// alone: where a beam's axis ends for heads turned each way in a widened room, from inside and from
// outside the room, and the stored frame's places moved into the room and back.
#include "visual/VisualiserSceneModel.h"
#include <gtest/gtest.h>

namespace {

class Beams : public ::testing::Test
{
protected:
    VisualiserSceneModel scene;
    static constexpr float Width = 40, Height = 12, Depth = 30;

    void SetUp() override
    {
        scene.setRoomWidth(Width);
        scene.setRoomHeight(Height);
        scene.setRoomDepth(Depth);
    }
    // A fixed (non-moving) head at (x, 6, z), turned about x and z.
    int16_t hang(float x, float z, float rx, float rz)
    {
        float y = 6;
        int16_t f = 1;
        scene.addFixture(x, y, z, 0, 0, f, QStringLiteral("fixture1"), 540, 270, 1, 0.5f, 1, true, 3);
        scene.setFixtureRotX(f, rx);
        scene.setFixtureRotZ(f, rz);
        return f;
    }
};

TEST_F(Beams, TheAxisEndsOnTheSurfaceItMeets)
{
    const struct {
        const char *what;
        float x, z, rx, rz;
        int axis;     // 0 x, 1 y, 2 z: the coordinate that lies on the surface
        float at;     // the surface's coordinate
    } cases[] = {
        {"down to the floor", 0, 0, 0, 0, 1, 0},
        {"up to the ceiling", 0, 0, 180, 0, 1, Height},
        {"to the right wall", 0, 0, 0, 90, 0, Width / 2},
        {"to the left wall", 0, 0, 0, -90, 0, -Width / 2},
        {"to the back wall", 0, 0, 90, 0, 2, -Depth / 2},
        {"to the front wall", 0, 0, -90, 0, 2, Depth / 2},
        {"slanting down to the floor", 0, 0, 0, 45, 1, 0},
        {"slanting up into the right wall", 17, 0, 0, 100, 0, Width / 2},
        {"from outside on the right, in through the right wall", 30, 0, 0, -90, 0, Width / 2},
    };
    for (const auto &c : cases) {
        const int16_t f = hang(c.x, c.z, c.rx, c.rz);
        const VisualiserSceneModel::Fixture &fixture = scene.fixtures()[size_t(f)];
        const QVector3D end = scene.beamEnd(fixture);
        EXPECT_NEAR(end[c.axis], c.at, 1e-3) << c.what;
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(end[k], scene.roomLow()[k] - 1e-3f) << c.what;
            EXPECT_LE(end[k], scene.roomHigh()[k] + 1e-3f) << c.what;
        }
        const QVector3D along = (end - VisualiserSceneModel::lens(fixture)).normalized();
        EXPECT_NEAR(QVector3D::dotProduct(along, VisualiserSceneModel::beamDirection(fixture)), 1.0f, 1e-4) << c.what;
        EXPECT_GE(scene.beamLength(fixture), scene.beamReach(fixture)) << c.what << ": the rim reaches the surfaces too";
    }
}

TEST_F(Beams, ABeamFromOutsideThatMissesTheRoomKeepsItsOldLength)
{
    const int16_t f = hang(30, 0, 0, 90); // outside on the right, turned away
    EXPECT_FLOAT_EQ(scene.beamReach(scene.fixtures()[size_t(f)]), 1.3f * Width);
}

TEST_F(Beams, TheRoomStandsAroundTheOriginAndStoredPlacesKeepTheirPlaceInIt)
{
    EXPECT_TRUE(scene.insideRoom(QVector3D(0, 0, 0))) << "a prop put at the origin stands on the floor";
    EXPECT_EQ(scene.roomCentre(), QVector3D(0, Height / 2, 0));
    // The stored frame's room: its back right corner at (-8, -8), reaching left and to the front.
    const struct {
        QVector3D stored, room;
    } places[] = {
        {{-8, 0, -8}, {Width / 2, 0, -Depth / 2}},            // the back right corner
        {{-8 - Width, 0, -8 + Depth}, {-Width / 2, 0, Depth / 2}}, // the front left corner
        {{-8 - Width / 2, 3, -8 + Depth / 2}, {0, 3, 0}},       // the middle
        {{5, 15, -20}, {33, 15, -27}},                          // outside stays outside
    };
    for (const auto &p : places) {
        EXPECT_EQ(VisualiserSceneModel::fromStored(p.stored, Width, Depth), p.room);
        EXPECT_EQ(VisualiserSceneModel::toStored(p.room, Width, Depth), p.stored);
    }
}

} // namespace
