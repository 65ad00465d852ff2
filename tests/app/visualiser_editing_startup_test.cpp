// Editing the 3D room through the real start-up: the visualiser window's menus open the room dialog,
// whose pictures and size reach the show, survive saving and loading it, and rebuild the window.
#include "StartupRig.h"
#include "core/ShowFileFlows.h"
#include "visual/IVisualizerControl.h"
#include "visual/ui/VisualiserHost.h"
#include "visual/ui/quillonVisualizerForm.h"
#include "visual/ThreeDsModel.h"
#include "visual/VisualiserSceneModel.h"
#include "visual/VisualiserObjects.h"
#include "visual/ui/frmInsertObject.h"
#include "visual/ui/roomSize.h"
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace {

class VisualiserEditingStartupTest : public StartupRig
{
protected:
    VisualiserHost &host() const { return *console->find<VisualiserHost>(); }

    static QAction *entry(QMenu *menu, const QString &text)
    {
        for (QAction *a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    roomSize *openRoomDialog()
    {
        QAction *open = entry(host().form()->roomMenu(), QStringLiteral("RoomSize And Walls"));
        if (!open)
            return nullptr;
        open->trigger();
        const QList<roomSize *> dialogs = main->findChildren<roomSize *>();
        return dialogs.isEmpty() ? nullptr : dialogs.back();
    }
};

TEST_F(VisualiserEditingStartupTest, TheRoomDialogStoresPicturesAndSizeAndRebuildsTheWindow)
{
    startWithShippedData();
    console->hooks().get<ShowVisualiserHooks>().quillonVisualizer_Click();
    ASSERT_NE(host().form(), nullptr);
    show().showChanged = false;

    roomSize *dialog = openRoomDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Room Size"));
    EXPECT_EQ(dialog->lstWalls->count(), 6);
    EXPECT_EQ(dialog->txtroomWidth->text(), QString::number(double(host().form()->control().roomWidth())));

    // A picture from outside the data root for the back wall: copied in and stored at once.
    const QString outside = dir.path() + QStringLiteral("-pictures/marble.bmp");
    QDir().mkpath(QFileInfo(outside).path());
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    ASSERT_TRUE(picture.save(outside, "BMP"));
    dialog->lstWalls->setCurrentRow(3);
    prompter.files.push_back(outside);
    dialog->cmdSelectTexture->click();
    const QString stored = root + QStringLiteral("/3dObjects/Wall Textures/marble.bmp");
    EXPECT_EQ(console->mainState().myClsWallImages.backWall, stored);
    EXPECT_TRUE(show().showChanged);

    quillonVisualizerForm *before = host().form();
    dialog->txtroomWidth->setText(QStringLiteral("2000"));
    dialog->txtRoomHeigth->setText(QStringLiteral("9"));
    dialog->OKButton->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(show().roomDimensions[0], 20.0f);
    EXPECT_EQ(show().roomDimensions[1], 9.0f);
    ASSERT_NE(host().form(), nullptr);
    EXPECT_NE(host().form(), before); // built anew
    EXPECT_TRUE(main->findChildren<roomSize *>().isEmpty());
    dialog = openRoomDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtroomWidth->text(), QStringLiteral("20"));
    dialog->CancelButton->click();

    // Saved and loaded again, the back wall keeps its picture.
    auto *flows = console->find<ShowFileFlows>();
    ASSERT_TRUE(flows->saveConfiguration(false, false, false)) << prompter.lastMessage().toStdString();
    const QString file = show().showFilePath;
    console->mainState().myClsWallImages = {};
    flows->loadConfiguration(file, 0);
    EXPECT_EQ(console->mainState().myClsWallImages.backWall, stored);
    EXPECT_EQ(show().roomDimensions[0], 20.0f);
}

TEST_F(VisualiserEditingStartupTest, APropIsPreviewedInsertedAndDeletedWithTheDeleteKey)
{
    startWithShippedData();
    console->mainState().objectList.clear();
    console->hooks().get<ShowVisualiserHooks>().quillonVisualizer_Click();
    quillonVisualizerForm *form = host().form();
    ASSERT_NE(form, nullptr);
    show().showChanged = false;
    const QString crate = root + QStringLiteral("/3dObjects/crate.3ds");
    QDir().mkpath(root + QStringLiteral("/3dObjects"));
    ASSERT_TRUE(writeThreeDsBox(crate));

    QAction *load = entry(form->objectMenu(), QStringLiteral("Load New Object"));
    ASSERT_NE(load, nullptr);
    load->trigger();
    auto *dialog = form->findChild<frmInsertObject *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Insert .3ds Object From File"));
    auto *files = static_cast<QFileSystemModel *>(dialog->fl3dsFilelist->model());
    dialog->fl3dsFilelist_Click(files->index(crate));
    EXPECT_EQ(dialog->currentModelPath(), crate);
    const auto &model = static_cast<const VisualiserSceneModel &>(form->control());
    EXPECT_EQ(model.objects().count(VisualiserObjects::PreviewId), 1u);

    dialog->txtScale[1]->setText(QStringLiteral("50"));
    dialog->CmdInsertCurrentModel->click();
    ASSERT_EQ(console->mainState().objectList.size(), 1u);
    EXPECT_EQ(console->mainState().objectList[0].fileNamePath, QStringLiteral("\\3dObjects\\crate.3ds"));
    EXPECT_EQ(console->mainState().objectList[0].ScaleY, 50.0f);
    EXPECT_EQ(model.objects().count(VisualiserObjects::PreviewId), 0u);
    EXPECT_EQ(model.objects().count(1), 1u);
    EXPECT_TRUE(show().showChanged);

    // Picked in the view, then Delete answered Yes.
    host().state().selectedObjectId = 1;
    show().showChanged = false;
    prompter.answers.push_back(Prompter::Answer::Yes);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(form, &press);
    EXPECT_EQ(prompter.lastMessage(), VisualiserObjects::DeleteQuestion + QStringLiteral("1"));
    EXPECT_TRUE(console->mainState().objectList.empty());
    EXPECT_TRUE(model.objects().empty());
    EXPECT_TRUE(show().showChanged);
}

TEST_F(VisualiserEditingStartupTest, RenderingPropertiesAndTheViewModeReachTheView)
{
    startWithShippedData();
    ASSERT_GT(show().fixtureCount, 0);
    console->hooks().get<ShowVisualiserHooks>().quillonVisualizer_Click();
    quillonVisualizerForm *form = host().form();
    ASSERT_NE(form, nullptr);
    const auto &model = static_cast<const VisualiserSceneModel &>(form->control());
    const QString normal = QStringLiteral("Normal Beam Quality (Low CPU Video Card )");
    const QString high = QStringLiteral("High Detail Beam Quality ( Fast CPU Video Card  )");
    ASSERT_NE(form->renderingEntry(high), nullptr);
    EXPECT_TRUE(form->renderingEntry(normal)->isChecked());
    EXPECT_FALSE(form->renderingEntry(QStringLiteral("Do Not Show Gobo's"))->isVisible());

    form->renderingEntry(high)->trigger();
    EXPECT_TRUE(form->renderingEntry(high)->isChecked());
    EXPECT_FALSE(form->renderingEntry(normal)->isChecked());
    EXPECT_EQ(host().state().lastSentLevel.back(), 1000);

    form->renderingEntry(QStringLiteral("Dense Fog"))->trigger();
    EXPECT_EQ(host().state().fogDensity, 1.0f);
    EXPECT_FALSE(form->renderingEntry(QStringLiteral("Low Fog Density"))->isChecked());

    form->renderingEntry(QStringLiteral("Shadows On"))->trigger();
    EXPECT_TRUE(host().state().shadowsOn);
    EXPECT_FALSE(form->renderingEntry(QStringLiteral("Shadows Off"))->isChecked());

    EXPECT_FALSE(model.virtualView());
    form->viewModeEntry()->trigger();
    EXPECT_TRUE(model.virtualView());
    EXPECT_EQ(form->viewModeEntry()->text(), QStringLiteral("Virtual View Mode"));
    form->viewModeEntry()->trigger();
    EXPECT_FALSE(model.virtualView());
    EXPECT_EQ(form->viewModeEntry()->text(), QStringLiteral("Normal View Mode"));
}

} // namespace
