// The room dialog's rules: which field each list entry names, a picture chosen (or not) for a
// surface, pictures from elsewhere copied into the wall pictures' folder, and the size texts.
#include "VisualRig.h"
#include "platform/Prompter.h"
#include "visual/VisualiserRoom.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

struct RoomRig : VisualRig {
    ScriptedPrompter prompter;
    VisualiserRoom room{show, main, prompter, root};
    QString wall(const QString &name) const { return root + QStringLiteral("/3dObjects/Wall Textures/") + name; }
};

TEST(VisualiserRoom, EachListEntryWritesItsOwnSurfaceField)
{
    const std::pair<int, QString clsWallTextures::*> cases[] = {
        {0, &clsWallTextures::ceiling},  {1, &clsWallTextures::rightWall}, {2, &clsWallTextures::leftWall},
        {3, &clsWallTextures::backWall}, {4, &clsWallTextures::frontWall}, {5, &clsWallTextures::floor}};
    EXPECT_EQ(VisualiserRoom::surfaceNames(),
              (QStringList{"Cieling", "Right Wall", "Left Wall", "Back Wall", "Front Wall", "Floor"}));
    for (const auto &[index, field] : cases) {
        RoomRig rig;
        rig.writePicture(QStringLiteral("3dObjects/Wall Textures/brick.bmp"));
        rig.prompter.files.push_back(rig.wall(QStringLiteral("brick.bmp")));
        EXPECT_TRUE(rig.room.cmdSelectTexture_Click(index));
        EXPECT_EQ(rig.main.myClsWallImages.*field, rig.wall(QStringLiteral("brick.bmp"))) << index;
        EXPECT_TRUE(rig.show.showChanged);
        EXPECT_EQ(rig.prompter.shown.back().title, VisualiserRoom::FileTitle);
        EXPECT_EQ(rig.prompter.shown.back().detail, rig.wall({}).chopped(1));
        // The ceiling never stays empty, or the show file would drop every surface's picture.
        if (index != 0) {
            EXPECT_EQ(rig.main.myClsWallImages.ceiling, rig.wall(QStringLiteral("Generic.bmp")));
        }
    }
}

TEST(VisualiserRoom, NoSurfaceOrACancelledChoiceChangesNothing)
{
    RoomRig rig;
    EXPECT_FALSE(rig.room.cmdSelectTexture_Click(-1));
    ASSERT_EQ(rig.prompter.shown.size(), 1u);
    EXPECT_EQ(rig.prompter.shown[0].text, VisualiserRoom::NoSurfaceText);
    rig.main.myClsWallImages.backWall = QStringLiteral("/somewhere/old.bmp");
    EXPECT_FALSE(rig.room.cmdSelectTexture_Click(3)); // the file dialog is cancelled
    rig.prompter.files.push_back(QString());
    EXPECT_FALSE(rig.room.cmdSelectTexture_Click(3));
    EXPECT_EQ(rig.main.myClsWallImages.backWall, QStringLiteral("/somewhere/old.bmp"));
    EXPECT_FALSE(rig.show.showChanged);
}

TEST(VisualiserRoom, APictureFromElsewhereIsCopiedInAskingBeforeReplacingADifferentOne)
{
    RoomRig rig;
    rig.writePicture(QStringLiteral("outside/stone.bmp"));
    const QString outside = rig.root + QStringLiteral("/outside/stone.bmp");
    EXPECT_TRUE(rig.room.setSurfacePicture(3, outside));
    EXPECT_EQ(rig.main.myClsWallImages.backWall, rig.wall(QStringLiteral("stone.bmp")));
    EXPECT_TRUE(QFile::exists(rig.wall(QStringLiteral("stone.bmp"))));
    EXPECT_TRUE(rig.prompter.shown.empty()); // the copy is new

    // The same bytes again: no question, the copy serves.
    EXPECT_TRUE(rig.room.setSurfacePicture(1, outside));
    EXPECT_TRUE(rig.prompter.shown.empty());

    // A different file of that name: the operator is asked; No keeps the old picture and the wall.
    QFile changed(outside);
    ASSERT_TRUE(changed.open(QIODevice::Append));
    changed.write("more");
    changed.close();
    rig.prompter.answers.push_back(Prompter::Answer::No);
    EXPECT_FALSE(rig.room.setSurfacePicture(5, outside));
    ASSERT_EQ(rig.prompter.shown.size(), 1u);
    EXPECT_TRUE(rig.prompter.shown[0].text.startsWith(QStringLiteral("A different file named stone.bmp")));
    EXPECT_TRUE(rig.main.myClsWallImages.floor.isEmpty());
    rig.prompter.answers.push_back(Prompter::Answer::Yes);
    EXPECT_TRUE(rig.room.setSurfacePicture(5, outside));
    EXPECT_EQ(QFile(rig.wall(QStringLiteral("stone.bmp"))).size(), QFile(outside).size());
}

TEST(VisualiserRoom, SizeTextsAreReadByTheirLeadingNumber)
{
    const std::pair<const char *, float> cases[] = {{"20", 20}, {" 12.5", 12.5f}, {"2000", 2000}, {"-5", -5},
                                                    {"7m", 7},  {"abc", 0},       {"", 0}};
    for (const auto &[text, value] : cases)
        EXPECT_FLOAT_EQ(VisualiserRoom::sizeFromText(QString::fromLatin1(text)), value) << text;
}

} // namespace
