// Props through the insert dialog's rules against the recording view: preview, insert with ids,
// aliases, stored paths, colour and scale, refused scales and failed reads, models from elsewhere,
// and the deletion of the picked prop.
#include "ThreeDsModel.h"
#include "VisualRig.h"
#include "platform/Prompter.h"
#include "visual/VisualiserObjects.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Checks the rules for inserting, previewing and deleting props without any OpenGL, on a rig that
// joins a recording view, a scripted prompter and a temporary show folder. Each test writes small
// model files below the root, calls the objects class, then compares three places: the show's
// object list, the calls the view recorded, and the messages the prompter was given. Refused or
// failed actions must leave the list and the changed flag alone. Answers have to be queued before
// the call that asks for them.
struct ObjectsRig : VisualRig {
    ScriptedPrompter prompter;
    // Built from the prompter above and from members of the base, so it has to stay declared after
    // the prompter.
    VisualiserObjects objects{main, show, state, prompter, root};
    const std::array<QString, 3> hundred{QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("100")};

    // Writes a box model at a path relative to the root, creating its folders first, and returns
    // the full path.
    QString model(const QString &relative) const
    {
        const QString path = root + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).path());
        writeThreeDsBox(path);
        return path;
    }
    // Gives null when the view holds no object with this id, which lets a test check that a prop
    // is gone. The pointer refers into the view's own map, so it is looked up afresh after each
    // change.
    const VisualiserSceneModel::Object *shown(int16_t id) const
    {
        const auto found = view.objects().find(id);
        return found == view.objects().end() ? nullptr : &found->second;
    }
};

TEST(VisualiserObjects, InsertsTakeTheNextIdsAndKeepTheirPathsColourAndScale)
{
    ObjectsRig rig;
    const QString chair = rig.model(QStringLiteral("3dObjects/chair.3ds"));
    rig.objects.preview(rig.view, chair);
    ASSERT_NE(rig.shown(VisualiserObjects::PreviewId), nullptr);
    EXPECT_EQ(rig.shown(VisualiserObjects::PreviewId)->red, 1.0f);
    EXPECT_EQ(rig.shown(VisualiserObjects::PreviewId)->sx, 40.0f);

    ASSERT_TRUE(rig.objects.insertObject(rig.view, chair, {QStringLiteral("25"), QStringLiteral("300"), QStringLiteral("100")},
                                         0x00FF8000));
    EXPECT_EQ(rig.shown(VisualiserObjects::PreviewId), nullptr); // the preview went
    ASSERT_TRUE(rig.objects.insertObject(rig.view, chair, rig.hundred, 0));
    ASSERT_EQ(rig.main.objectList.size(), 2u);
    // The first addObject call belongs to the preview, so mid(1) drops it. The two real inserts
    // then take ids 1 and 2.
    EXPECT_EQ(rig.view.named(QStringLiteral("addObject")).mid(1),
              (QStringList{QStringLiteral("addObject 1 object1 Success!"), QStringLiteral("addObject 2 object2 Success!")}));
    const clsThreeDObject &first = rig.main.objectList[0];
    // The stored path is relative to the show folder, with a leading backslash and backslashes
    // throughout, whatever separator the platform uses.
    EXPECT_EQ(first.fileNamePath, QStringLiteral("\\3dObjects\\chair.3ds"));
    EXPECT_EQ(first.objectAlias, first.fileNamePath);
    EXPECT_EQ(first.ObjectColor, 0x00FF8000);
    EXPECT_EQ(first.ScaleX, 25.0f);
    EXPECT_EQ(first.ScaleY, 300.0f);
    // The view's scale runs opposite to the typed percentage: 3330 / 25 = 133.2 and 3330 / 300 =
    // 11.1. A larger percentage therefore gives a smaller number here.
    EXPECT_NEAR(rig.shown(1)->sx, 133.2f, 1e-3);
    EXPECT_NEAR(rig.shown(1)->sy, 11.1f, 1e-3);
    // Blue sits in the high byte of the colour and green in the middle: 0x00FF8000 has FF for
    // blue, giving 1.0, and 80 for green, giving 128 / 255.
    EXPECT_NEAR(rig.shown(1)->green, 128.0f / 255, 1e-6);
    EXPECT_EQ(rig.shown(1)->blue, 1.0f);
    EXPECT_EQ(rig.shown(2)->red, 0.0f); // the colour never chosen: black
    EXPECT_TRUE(rig.show.showChanged);
}

TEST(VisualiserObjects, ScaleBoxesOutOfRangeShowZeroAndAZeroScaleIsRefused)
{
    // The upper limit is exclusive: 999.5 stays as typed while 1000 turns into 0. Negative, empty
    // and non-numeric texts turn into 0 as well, which the insert below then refuses.
    const std::pair<const char *, const char *> cases[] = {
        {"1500", "0"}, {"-3", "0"}, {"999.5", "999.5"}, {"1000", "0"}, {"", "0"}, {"abc", "0"}, {"50", "50"}};
    for (const auto &[typed, shown] : cases)
        EXPECT_EQ(VisualiserObjects::checkedScaleText(QString::fromLatin1(typed)), QString::fromLatin1(shown)) << typed;

    ObjectsRig rig;
    const QString chair = rig.model(QStringLiteral("3dObjects/chair.3ds"));
    // One zero among the three scales is enough to refuse the insert, and this happens before the
    // view is asked to add anything.
    EXPECT_FALSE(rig.objects.insertObject(rig.view, chair, {QStringLiteral("100"), QStringLiteral("0"), QStringLiteral("100")}, 0));
    EXPECT_EQ(rig.prompter.lastMessage(), VisualiserObjects::ZeroScaleText);
    EXPECT_TRUE(rig.main.objectList.empty());
    EXPECT_TRUE(rig.view.named(QStringLiteral("addObject")).isEmpty());
    EXPECT_FALSE(rig.show.showChanged);
}

TEST(VisualiserObjects, NothingClickedOrAFailedReadAppendsNothing)
{
    ObjectsRig rig;
    // An empty path means no model was clicked; the insert returns false without a message.
    EXPECT_FALSE(rig.objects.insertObject(rig.view, QString(), rig.hundred, 0));
    EXPECT_TRUE(rig.prompter.shown.empty());
    // This file exists but holds no model, so the failure comes from reading it, and here the
    // operator does get a message.
    const QString broken = rig.root + QStringLiteral("/3dObjects/broken.3ds");
    QDir().mkpath(QFileInfo(broken).path());
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a model");
    file.close();
    EXPECT_FALSE(rig.objects.insertObject(rig.view, broken, rig.hundred, 0));
    ASSERT_EQ(rig.prompter.shown.size(), 1u);
    EXPECT_NE(rig.prompter.lastMessage(), VisualiserObjects::Success);
    EXPECT_TRUE(rig.main.objectList.empty());
    EXPECT_FALSE(rig.show.showChanged);
}

TEST(VisualiserObjects, AModelFromElsewhereIsCopiedInBeforeItIsStored)
{
    ObjectsRig rig;
    const QString outside = rig.model(QStringLiteral("elsewhere/table.3ds"));
    ASSERT_TRUE(rig.objects.insertObject(rig.view, outside, rig.hundred, 0));
    // The stored path names the copy below 3dObjects, not the place the model came from.
    EXPECT_EQ(rig.main.objectList[0].fileNamePath, QStringLiteral("\\3dObjects\\table.3ds"));
    EXPECT_TRUE(QFile::exists(rig.root + QStringLiteral("/3dObjects/table.3ds")));
    // A model in a folder of its own below 3dObjects keeps that folder.
    const QString nested = rig.model(QStringLiteral("3dObjects/stage/riser.3ds"));
    ASSERT_TRUE(rig.objects.insertObject(rig.view, nested, rig.hundred, 0));
    EXPECT_EQ(rig.main.objectList[1].fileNamePath, QStringLiteral("\\3dObjects\\stage\\riser.3ds"));
}

TEST(VisualiserObjects, DeleteAsksAndRemovesOnlyAPropOfTheShow)
{
    ObjectsRig rig;
    const QString chair = rig.model(QStringLiteral("3dObjects/chair.3ds"));
    // The loop number doubles as the colour, so each prop can be recognised after the ids have
    // moved: ids 1, 2 and 3 carry colours 0, 1 and 2.
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(rig.objects.insertObject(rig.view, chair, rig.hundred, k));
    // The inserts set this flag; clearing it lets the later checks see the effect of the delete
    // alone.
    rig.show.showChanged = false;

    // Nothing picked: asked, then only redrawn.
    rig.view.take();
    rig.prompter.answers.push_back(Prompter::Answer::Yes);
    EXPECT_FALSE(rig.objects.deleteSelectedObject(rig.view, rig.scene));
    // With nothing picked the selected id is 0, and the question still goes out with that number
    // at its end.
    EXPECT_EQ(rig.prompter.lastMessage(), VisualiserObjects::DeleteQuestion + QStringLiteral("0"));
    EXPECT_EQ(rig.view.take(), QStringList{QStringLiteral("Refresh")});

    // The preview is never deleted, nor asked about.
    rig.state.selectedObjectId = VisualiserObjects::PreviewId;
    const size_t asked = rig.prompter.shown.size();
    EXPECT_FALSE(rig.objects.deleteSelectedObject(rig.view, rig.scene));
    EXPECT_EQ(rig.prompter.shown.size(), asked);
    EXPECT_EQ(rig.main.objectList.size(), 3u);

    // No keeps it; Yes deletes object 2 and the former 3 answers as 2.
    rig.state.selectedObjectId = 2;
    rig.prompter.answers.push_back(Prompter::Answer::No);
    EXPECT_FALSE(rig.objects.deleteSelectedObject(rig.view, rig.scene));
    EXPECT_EQ(rig.main.objectList.size(), 3u);
    EXPECT_FALSE(rig.show.showChanged);
    rig.prompter.answers.push_back(Prompter::Answer::Yes);
    EXPECT_TRUE(rig.objects.deleteSelectedObject(rig.view, rig.scene));
    ASSERT_EQ(rig.main.objectList.size(), 2u);
    // Colour 2 belonged to the third prop, so it has moved up to the second place and the prop
    // with colour 1 is the one that went.
    EXPECT_EQ(rig.main.objectList[1].ObjectColor, 2);
    // The selection is cleared, since id 2 now names a different prop.
    EXPECT_EQ(rig.state.selectedObjectId, 0);
    EXPECT_EQ(rig.view.objects().size(), 2u);
    EXPECT_TRUE(rig.show.showChanged);
}

} // namespace
