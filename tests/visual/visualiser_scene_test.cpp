// The scene build of the visualiser window against the recording view: where the fixtures land, the
// textures and the room's surfaces, the props, the room size, and the write-back into the show.
#include "VisualRig.h"
#include <gtest/gtest.h>
#include <limits>

namespace {

// Checks how the scene turns the show's stored fixtures, pictures, props and room sizes into calls
// on a recording view, and how it turns the view's state back into the show. Each test fills the
// show first and then loads the scene, since load reads the show at that moment. Write-back relies
// on the fixtures that load put in the scene. Stored places are integers on other axes than the
// view's floats, so the two directions have to stay exact inverses of each other.
TEST(VisualiserScene, FixturesLandAtTheirPlanPlaceWithTheirTypeScaleAndBeam)
{
    VisualRig rig;
    rig.addFixture(1, 1).fixtureType = QStringLiteral("Par 64");
    rig.addFixture(2, 10).fixtureType = QStringLiteral("Moving Yoke");
    rig.addFixture(3, 20); // a pixel of a matrix
    // This flag keeps the fixture out of the scene, so number 3 is absent from the lists below.
    rig.show.fixtureMatrixFlag[3] = QStringLiteral("YesMatrix");
    ClsFixture &mac = rig.addFixture(4, 30, 2600, 21000, 250);
    mac.fixtureType = QStringLiteral("Mini Mac");
    mac.beamAngle = 22;
    rig.show.fixtureRotationX[4] = 1200;
    rig.addFixture(5, 40);
    // A profile index of 0 also keeps a fixture out, which leaves 1, 2 and 4.
    rig.show.fixtureProfileIndex[5] = 0; // no fixture type
    rig.scene.load(rig.view, VisualRig::ScreenWidth);

    const QStringList added = rig.view.named(QStringLiteral("addFixture"));
    ASSERT_EQ(added.size(), 3);
    // The stored frame's places (x 1.42857 and -28.5714, z 5 and -8) in the room of 20 around the
    // origin: 18 further right, 2 further back.
    EXPECT_EQ(added[2], QStringLiteral("addFixture 4 19.4286 2.5 3 fixture4 0 0 2"));
    // Height 15 comes from a stored height of 0, which is replaced by 1500 and then divided by
    // 100.
    EXPECT_TRUE(added[0].startsWith(QStringLiteral("addFixture 1 -10.5714 15 -10 fixture1"))) << added[0].toStdString();
    EXPECT_TRUE(added[1].endsWith(QStringLiteral(" 1")));
    EXPECT_EQ(rig.view.named(QStringLiteral("setFixtureScale")),
              (QStringList{QStringLiteral("setFixtureScale 1 1"), QStringLiteral("setFixtureScale 2 0.5"),
                           QStringLiteral("setFixtureScale 4 0.5")}));
    // Fixtures 1 and 2 have no beam angle set here and get 16; fixture 4 keeps its own 22.
    EXPECT_EQ(rig.view.named(QStringLiteral("setBeamAngle")),
              (QStringList{QStringLiteral("setBeamAngle 1 16"), QStringLiteral("setBeamAngle 2 16"),
                           QStringLiteral("setBeamAngle 4 22")}));
    // A stored 1200 reaches the view as 12.03, not 12. The round trip test below expects 1200 to
    // come back, so a change to one direction needs the matching change in the other.
    EXPECT_TRUE(rig.view.calls.contains(QStringLiteral("setFixtureRotX 4 12.03")));
    EXPECT_EQ(rig.view.queryFixture(4), QStringLiteral("fixture4"));
    EXPECT_EQ(rig.state.sceneFixtures, (std::vector<int16_t>{1, 2, 4}));
}

TEST(VisualiserScene, ModelCodesFollowTheFixtureType)
{
    // Names are matched with their case: "Par 64" gives 3 but "par 64" falls to 5. Empty and
    // unknown types share that 5 with the Moving Mirror.
    const std::pair<const char *, int> cases[] = {
        {"Moving Yoke", 1}, {"Mini Mac", 2},   {"Par 64", 3},        {"Strobe", 3}, {"Color Changer", 3},
        {"Fog Machine", 3}, {"Other", 3},      {"LED", 3},           {"Laser", 3},  {"Moving Mirror", 5},
        {"", 5},            {"par 64", 5},     {"Something else", 5}};
    for (const auto &[type, code] : cases)
        EXPECT_EQ(VisualiserScene::fixtureTypeCode(QString::fromLatin1(type)), code) << type;
}

TEST(VisualiserScene, TexturesComeInTheirOrderAndTheWallsKeepTheirNumbersAfterAFailedLoad)
{
    VisualRig rig;
    ClsFixture &a = rig.addFixture(1, 1);
    a.ChannelsUsed = 2;
    // The spaces around the name are deliberate: the channel must still count as a gobo channel.
    a.setChannel_prop(2, QStringLiteral(" gobo "));
    // The second index is the channel number plus one: 3 for channel 2 here, 2 for channel 1 of
    // the other fixture.
    a.setProperties(1, 3, QStringLiteral("star.bmp"));
    // This entry names no picture file, so it takes no place in the texture list. The upper-case
    // extension of the next one does count.
    a.setProperties(2, 3, QStringLiteral("open"));
    a.setProperties(3, 3, QStringLiteral("missing.ICO"));
    ClsFixture &b = rig.addFixture(2, 10);
    b.ChannelsUsed = 1;
    b.setChannel_prop(1, QStringLiteral("gobo"));
    b.setProperties(1, 2, QStringLiteral("star.bmp")); // named twice: loaded twice
    rig.writePicture(QStringLiteral("images/star.bmp"));
    rig.writePicture(QStringLiteral("3dObjects/Wall Textures/Bricks.BMP"));
    clsWallTextures &walls = rig.main.myClsWallImages;
    walls.leftWall = rig.root + QStringLiteral("/3dObjects/Wall Textures/Bricks.BMP");
    walls.floor = rig.root + QStringLiteral("/3dObjects/Wall Textures/Floor.jpg");
    walls.backWall = QStringLiteral("C:\\Shows\\Wall Textures\\bricks.bmp"); // another machine's folder

    const QString failure = rig.scene.load(rig.view, VisualRig::ScreenWidth);
    const QString images = rig.root + QStringLiteral("/images/");
    const QString generic = rig.root + QStringLiteral("/3dObjects/Wall Textures/Generic.bmp");
    // The open beam is texture 1, then come the gobos by fixture, then the walls as ceiling,
    // right, left, back, front and floor. Floor.jpg was not written to disk, and its place is
    // taken by the generic picture.
    EXPECT_EQ(rig.state.myTextureCollection,
              (QStringList{images + "circle.bmp", images + "star.bmp", images + "missing.ICO", images + "star.bmp",
                           generic, generic, walls.leftWall, walls.backWall, generic, generic}));
    EXPECT_EQ(failure, QStringLiteral("Picture not found: ") + images + "missing.ICO");
    // Surfaces 0 left, 1 right, 2 ceiling, 3 floor, 4 front, 5 back.
    EXPECT_EQ(rig.view.named(QStringLiteral("setWallTexture")),
              (QStringList{"setWallTexture 0 7", "setWallTexture 1 6", "setWallTexture 2 5", "setWallTexture 3 10",
                           "setWallTexture 4 9", "setWallTexture 5 8"}));
    // The stored folder does not exist here, and the name differs in case from Bricks.BMP on disk.
    EXPECT_TRUE(rig.view.texture(8)->loaded) << "the other machine's wall found by its name";
    EXPECT_FALSE(rig.view.texture(3)->loaded);
}

TEST(VisualiserScene, OpeningAndClosingWithoutTouchingLeavesTheShowAsItWas)
{
    VisualRig rig;
    rig.addFixture(1, 1, 2600, 21000, 250);
    rig.show.fixtureRotationX[1] = 1200;
    rig.show.fixtureRotationY[1] = -4500;
    rig.show.fixtureRotationZ[1] = 17;
    rig.addFixture(1, 10, 333, 777, 0); // height 0 comes back as 1500
    rig.addFixture(1, 20, 1234, 5678, 90);
    rig.show.fixtureProfileIndex[3] = 0; // not in the scene: left alone
    rig.scene.load(rig.view, VisualRig::ScreenWidth);

    // True although nothing was dragged, because the second fixture's height goes from 0 to 1500.
    EXPECT_TRUE(rig.scene.writeBack(rig.view, VisualRig::ScreenWidth));
    // A reference, so the checks after the drag below see the new values.
    const ShowModel &s = rig.show;
    EXPECT_EQ((std::array{s.fixturePositionX[1], s.fixturePositionY[1], s.fixturePositionZ[1]}),
              (std::array{2600, 21000, 250}));
    EXPECT_EQ((std::array{s.fixtureRotationX[1], s.fixtureRotationY[1], s.fixtureRotationZ[1]}),
              (std::array{1200, -4500, 17}));
    EXPECT_EQ((std::array{s.fixturePositionX[2], s.fixturePositionY[2], s.fixturePositionZ[2]}),
              (std::array{333, 777, 1500}));
    // Height 90 and the rest stay untouched, as write-back leaves out a fixture that load did not
    // place.
    EXPECT_EQ((std::array{s.fixturePositionX[3], s.fixturePositionY[3], s.fixturePositionZ[3]}),
              (std::array{1234, 5678, 90}));
    EXPECT_FALSE(rig.scene.writeBack(rig.view, VisualRig::ScreenWidth)) << "nothing changed the second time";

    rig.view.setFixtureX(1, 2.0f + 18.0f); // dragged across (to 2 in the stored frame)
    EXPECT_TRUE(rig.scene.writeBack(rig.view, VisualRig::ScreenWidth));
    // The way back reverses the load: (20 - 18) * 700 + 20000 = 21400.
    EXPECT_EQ(s.fixturePositionY[1], 21400);
}

// The coordinate panel takes any number: one beyond what the show stores is held to its range
// instead of coming back with the opposite sign.
TEST(VisualiserScene, APlaceBeyondTheStoredRangeIsHeldToIt)
{
    VisualRig rig;
    rig.addFixture(1, 1, 2600, 21000, 250);
    rig.scene.load(rig.view, VisualRig::ScreenWidth);
    // Converting a float beyond the integer's range is undefined in C++, so the limit has to be
    // applied before the conversion. The height of 1e9 would be 1e11 when stored, also far beyond
    // 32 bits.
    rig.view.setFixtureX(1, 1e30f);
    rig.view.setFixtureY(1, 1e9f);
    rig.view.setFixtureZ(1, -1e30f);
    EXPECT_TRUE(rig.scene.writeBack(rig.view, VisualRig::ScreenWidth));
    const ShowModel &s = rig.show;
    EXPECT_EQ(s.fixturePositionY[1], std::numeric_limits<int32_t>::max());
    EXPECT_EQ(s.fixturePositionZ[1], std::numeric_limits<int32_t>::max());
    // The view's z is stored as X, so the negative depth ends at the smallest integer there.
    EXPECT_EQ(s.fixturePositionX[1], std::numeric_limits<int32_t>::min());
}

TEST(VisualiserScene, RoomSizesOutsideTheRangeBecomeTwenty)
{
    VisualRig rig;
    rig.addFixture(1, 1);
    rig.show.roomDimensions = {1500.0f, -5.0f, 40.0f}; // width, height, length
    rig.scene.load(rig.view, VisualRig::ScreenWidth);
    EXPECT_EQ(rig.view.named(QStringLiteral("setRoomHeight")), QStringList{QStringLiteral("setRoomHeight 20")});
    EXPECT_EQ(rig.view.named(QStringLiteral("setRoomWidth")), QStringList{QStringLiteral("setRoomWidth 20")});
    EXPECT_EQ(rig.view.named(QStringLiteral("setRoomDepth")), QStringList{QStringLiteral("setRoomDepth 40")});
    // The corrected sizes are also put into the show, not just sent to the view.
    EXPECT_EQ(rig.show.roomDimensions, (std::array{20.0f, 20.0f, 40.0f}));

    // Both ends are exclusive: 0 and 1000 become 20 while 999.5 stays. The arguments are changed
    // in place and come in the order height, width, length, unlike the show's width, height,
    // length.
    float height = 0, width = 999.5f, length = 1000;
    rig.scene.changeRoomSize(rig.view, height, width, length);
    EXPECT_EQ((std::array{height, width, length}), (std::array{20.0f, 999.5f, 20.0f}));
}

TEST(VisualiserScene, WithoutFixturesTheRoomKeepsTheViewsOwnSize)
{
    VisualRig rig;
    // These sizes are valid, yet they are not sent, because the show has no fixture.
    rig.show.roomDimensions = {5, 5, 5};
    rig.scene.load(rig.view, VisualRig::ScreenWidth);
    EXPECT_TRUE(rig.view.named(QStringLiteral("setRoomHeight")).isEmpty());
    EXPECT_EQ(rig.view.roomHeight(), VisualiserSceneModel::DefaultRoomSize);
}

TEST(VisualiserScene, DeletingTheSecondOfThreeObjectsRenumbersTheThird)
{
    VisualRig rig;
    for (const char *name : {"one", "two", "three"}) {
        clsThreeDObject o;
        o.fileNamePath = QStringLiteral("\\3dObjects\\") + QLatin1String(name) + QStringLiteral(".3ds");
        o.ScaleX = o.ScaleY = o.Scalez = 100;
        rig.main.objectList.push_back(o);
    }
    rig.scene.load(rig.view, VisualRig::ScreenWidth);
    rig.view.calls.clear();
    rig.state.selectedObjectId = 2;
    rig.scene.refreshObjectCollection(rig.view);
    const QStringList calls = rig.view.take();
    // All three old ids are removed before anything is added again. Adding first would make the
    // new ids 1 and 2 collide with props still in the view.
    EXPECT_EQ(calls.mid(0, 3), (QStringList{"removeObject 1", "removeObject 2", "removeObject 3"}));
    ASSERT_EQ(calls.size(), 5);
    EXPECT_TRUE(calls[3].startsWith(QStringLiteral("addObject 1 \\3dObjects\\one.3ds 1 ")));
    EXPECT_TRUE(calls[4].startsWith(QStringLiteral("addObject 2 \\3dObjects\\three.3ds 2 ")));
    EXPECT_TRUE(rig.show.showChanged);

    rig.state.selectedObjectId = 32000; // the insert preview is no object of the show
    rig.scene.refreshObjectCollection(rig.view);
    EXPECT_EQ(rig.main.objectList.size(), 2u);
}

TEST(VisualiserScene, CameraViewsResetThenTurn)
{
    VisualRig rig;
    // Called on the class with a view alone, so a camera change needs no loaded scene.
    VisualiserScene::setCameraView(rig.view, 15, 10, 10);
    EXPECT_EQ(rig.view.viewAngles(), QVector3D(15, 10, 10));
}

} // namespace
