// Editing the 3D room through the real start-up: the visualiser window's menus open the room dialog,
// whose pictures and size reach the show, survive saving and loading it, and rebuild the window.
#include "StartupRig.h"
#include "core/FixtureSelection.h"
#include "core/ui/ButtonPlus.h"
#include "core/ShowFileFlows.h"
#include "stage/FixtureListModel.h"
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
#include <QTemporaryDir>

namespace {

// Drives the visualiser window's menus, dialogs and coordinate panel on a fully started console,
// and checks what arrives in the view, the show and the main state. Each test loads the shipped
// data first and then opens the window through quillonVisualizer_Click, since host().form() is
// what the menus and the scene model are reached from. Rebuilding the window replaces the form, so
// pointers to it, its dialogs or its model have to be fetched again. Files and answers are queued
// in prompter before the action that asks for them.
class VisualiserEditingStartupTest : public StartupRig
{
protected:
    // Dereferences the result of find, so the console must have been built before the first call.
    VisualiserHost &host() const { return *console->find<VisualiserHost>(); }

    // Compares the whole text, spaces included, and gives nullptr when no entry matches.
    static QAction *entry(QMenu *menu, const QString &text)
    {
        for (QAction *a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    // Goes through the menu as an operator would, so the visualiser window must be open. Gives
    // nullptr if the entry is missing or no dialog came up; with several dialogs under the main
    // window, the last one found is taken.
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
    // Cleared after the window has opened, so that a true flag further down comes from the dialog.
    show().showChanged = false;

    roomSize *dialog = openRoomDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Room Size"));
    EXPECT_EQ(dialog->lstWalls->count(), 6);
    EXPECT_EQ(dialog->txtroomWidth->text(), QString::number(double(host().form()->control().roomWidth())));

    // A picture from outside the data root for the back wall: copied in and stored at once.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString outside = elsewhere.filePath(QStringLiteral("marble.bmp"));
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::gray);
    ASSERT_TRUE(picture.save(outside, "BMP"));
    // Row 3 is the back wall, as the check of backWall below shows; the picture goes to the
    // selected row.
    dialog->lstWalls->setCurrentRow(3);
    // The click asks for a file while it runs, so the answer has to be waiting already.
    prompter.files.push_back(outside);
    dialog->cmdSelectTexture->click();
    // The copy keeps its file name and lands in the wall textures folder under the data root.
    const QString stored = root + QStringLiteral("/3dObjects/Wall Textures/marble.bmp");
    EXPECT_EQ(console->mainState().myClsWallImages.backWall, stored);
    EXPECT_TRUE(show().showChanged);

    // Kept only to compare addresses; it must not be dereferenced once OK has been clicked.
    quillonVisualizerForm *before = host().form();
    // The typed width does not arrive as it stands: 2000 is stored as 20, while the height of 9 is
    // stored unchanged.
    dialog->txtroomWidth->setText(QStringLiteral("2000"));
    dialog->txtRoomHeigth->setText(QStringLiteral("9"));
    dialog->OKButton->click();
    // Objects given to deleteLater go away only when their event is delivered. No event loop runs
    // here, so the events are sent by hand; otherwise the closed dialog could still be found
    // below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(show().roomDimensions[0], 20.0f);
    EXPECT_EQ(show().roomDimensions[1], 9.0f);
    ASSERT_NE(host().form(), nullptr);
    EXPECT_NE(host().form(), before); // built anew
    EXPECT_TRUE(main->findChildren<roomSize *>().isEmpty());
    // The earlier dialog is gone, so the pointer is taken anew. The field now shows the stored 20,
    // not the 2000 that was typed.
    dialog = openRoomDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtroomWidth->text(), QStringLiteral("20"));
    dialog->CancelButton->click();

    // Saved and loaded again, the back wall keeps its picture.
    auto *flows = console->find<ShowFileFlows>();
    ASSERT_TRUE(flows->saveConfiguration(false, false, false)) << prompter.lastMessage().toStdString();
    const QString file = show().showFilePath;
    // Emptied so that the back wall's picture found after loading can only have come from the
    // file.
    console->mainState().myClsWallImages = {};
    flows->loadConfiguration(file, 0);
    EXPECT_EQ(console->mainState().myClsWallImages.backWall, stored);
    EXPECT_EQ(show().roomDimensions[0], 20.0f);
}

TEST_F(VisualiserEditingStartupTest, APropIsPreviewedInsertedAndDeletedWithTheDeleteKey)
{
    startWithShippedData();
    // With an empty list the inserted prop becomes entry 0 and gets id 1, the numbers used in the
    // rest of the test.
    console->mainState().objectList.clear();
    console->hooks().get<ShowVisualiserHooks>().quillonVisualizer_Click();
    quillonVisualizerForm *form = host().form();
    ASSERT_NE(form, nullptr);
    show().showChanged = false;
    const QString crate = root + QStringLiteral("/3dObjects/crate.3ds");
    // Creates missing parent folders as well and also succeeds if the folder is there, so the
    // crate can be written in either case.
    QDir().mkpath(root + QStringLiteral("/3dObjects"));
    ASSERT_TRUE(writeThreeDsBox(crate));

    QAction *load = entry(form->objectMenu(), QStringLiteral("Load New Object"));
    ASSERT_NE(load, nullptr);
    load->trigger();
    auto *dialog = form->findChild<frmInsertObject *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Insert .3ds Object From File"));
    // The cast is unchecked and relies on the list showing a QFileSystemModel, which is needed to
    // turn the crate's path into an index.
    auto *files = static_cast<QFileSystemModel *>(dialog->fl3dsFilelist->model());
    dialog->fl3dsFilelist_Click(files->index(crate));
    EXPECT_EQ(dialog->currentModelPath(), crate);
    // The form hands out the control interface; the cast to the scene model gives the test its
    // table of objects by id.
    const auto &model = static_cast<const VisualiserSceneModel &>(form->control());
    // A preview has an id of its own. Inserting takes that id out of the scene again and adds the
    // prop under id 1.
    EXPECT_EQ(model.objects().count(VisualiserObjects::PreviewId), 1u);

    // Field 1 is the y scale: the 50 typed here arrives in ScaleY.
    dialog->txtScale[1]->setText(QStringLiteral("50"));
    dialog->CmdInsertCurrentModel->click();
    ASSERT_EQ(console->mainState().objectList.size(), 1u);
    // The stored path begins below the data root and uses backslashes, so it does not contain this
    // run's root folder.
    EXPECT_EQ(console->mainState().objectList[0].fileNamePath, QStringLiteral("\\3dObjects\\crate.3ds"));
    EXPECT_EQ(console->mainState().objectList[0].ScaleY, 50.0f);
    EXPECT_EQ(model.objects().count(VisualiserObjects::PreviewId), 0u);
    EXPECT_EQ(model.objects().count(1), 1u);
    EXPECT_TRUE(show().showChanged);

    // Picked in the view, then Delete answered Yes.
    host().state().selectedObjectId = 1;
    // The insertion has set the flag, so it is cleared again to see that the deletion sets it too.
    show().showChanged = false;
    // sendEvent handles the key before it returns, and the question is asked during that time, so
    // the Yes must be queued first.
    prompter.answers.push_back(Prompter::Answer::Yes);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(form, &press);
    // The question ends with the id of the picked object, here 1.
    EXPECT_EQ(prompter.lastMessage(), VisualiserObjects::DeleteQuestion + QStringLiteral("1"));
    EXPECT_TRUE(console->mainState().objectList.empty());
    EXPECT_TRUE(model.objects().empty());
    EXPECT_TRUE(show().showChanged);
}

// The room stands around the view's origin: a prop inserted there stands in the middle of a widened
// room, and the places a show stored (a prop of an earlier show in the middle of the room, the
// fixtures) stand where they stood in the room, also after the window is built again.
TEST_F(VisualiserEditingStartupTest, APropInsertedAtTheOriginStandsInAWidenedRoomAndStoredPlacesKeepTheirPlace)
{
    startWithShippedData();
    // Fixture 1 is read below, so the shipped show must have at least one.
    ASSERT_GT(show().fixtureCount, 0);
    // Set before the window is opened, because the view takes its room size from the show when it
    // is built.
    show().roomDimensions = {40, 12, 30}; // width, height, length
    console->mainState().objectList.clear();
    const QString crate = root + QStringLiteral("/3dObjects/crate.3ds");
    QDir().mkpath(root + QStringLiteral("/3dObjects"));
    ASSERT_TRUE(writeThreeDsBox(crate));
    clsThreeDObject earlier; // stored by an earlier show in the middle of this room's floor
    earlier.fileNamePath = QStringLiteral("\\3dObjects\\crate.3ds");
    // Stored places are not view places. For a width of 40, x is -8 - 20 = -28, and for a length
    // of 30, z is -8 + 15 = 7; the view has to show this prop at 0, 0, 0.
    earlier.x = -8 - 40 / 2;
    earlier.z = -8 + 30 / 2;
    earlier.ScaleX = earlier.ScaleY = earlier.Scalez = 100;
    console->mainState().objectList.push_back(earlier);
    // Remembered before the window opens, to show at the end that opening, inserting, rebuilding
    // and closing leave the stored places alone.
    const int32_t first = show().fixturePositionY[1], across = show().fixturePositionX[1];

    console->hooks().get<ShowVisualiserHooks>().quillonVisualizer_Click();
    quillonVisualizerForm *form = host().form();
    ASSERT_NE(form, nullptr);
    // A pointer and not a reference, because it is set to the new window's model after the
    // rebuild.
    const auto *model = &static_cast<const VisualiserSceneModel &>(form->control());
    ASSERT_EQ(model->roomWidth(), 40.0f);
    ASSERT_EQ(model->objects().count(1), 1u);
    const QVector3D middle(model->objects().at(1).x, model->objects().at(1).y, model->objects().at(1).z);
    EXPECT_EQ(middle, QVector3D(0, 0, 0)) << "the earlier prop in the middle of the room";

    QAction *load = entry(form->objectMenu(), QStringLiteral("Load New Object"));
    ASSERT_NE(load, nullptr);
    load->trigger();
    auto *dialog = form->findChild<frmInsertObject *>();
    ASSERT_NE(dialog, nullptr);
    dialog->fl3dsFilelist_Click(static_cast<QFileSystemModel *>(dialog->fl3dsFilelist->model())->index(crate));
    dialog->CmdInsertCurrentModel->click();
    ASSERT_EQ(console->mainState().objectList.size(), 2u);
    ASSERT_EQ(model->objects().count(2), 1u);
    // Refers into the model of this window, so it must not be used after unloadVisualiser.
    const VisualiserSceneModel::Object &inserted = model->objects().at(2);
    EXPECT_TRUE(model->insideRoom(QVector3D(inserted.x, inserted.y, inserted.z)));
    // The prop inserted at the view's origin is stored with the same offsets as the earlier one, x
    // -28 and z 7.
    EXPECT_EQ(console->mainState().objectList[1].x, earlier.x) << "kept in the frame shows store";
    EXPECT_EQ(console->mainState().objectList[1].z, earlier.z);

    // Built again: the props where they were, the fixtures' stored places untouched.
    console->hooks().get<ShowVisualiserHooks>().unloadVisualiser();
    // Opens a second window from the stored list, so form, dialog and inserted from the first one
    // are no longer to be used.
    console->hooks().get<ShowVisualiserHooks>().quillonVisualizer_Click();
    ASSERT_NE(host().form(), nullptr);
    model = &static_cast<const VisualiserSceneModel &>(host().form()->control());
    ASSERT_EQ(model->objects().count(2), 1u);
    EXPECT_EQ(QVector3D(model->objects().at(2).x, model->objects().at(2).y, model->objects().at(2).z), QVector3D(0, 0, 0));
    // Closed before the comparison, so that a change made to the fixtures' places while closing
    // would show as well.
    host().form()->close();
    EXPECT_EQ(show().fixturePositionY[1], first);
    EXPECT_EQ(show().fixturePositionX[1], across);
}

TEST_F(VisualiserEditingStartupTest, RenderingPropertiesAndTheViewModeReachTheView)
{
    startWithShippedData();
    ASSERT_GT(show().fixtureCount, 0);
    console->hooks().get<ShowVisualiserHooks>().quillonVisualizer_Click();
    quillonVisualizerForm *form = host().form();
    ASSERT_NE(form, nullptr);
    const auto &model = static_cast<const VisualiserSceneModel &>(form->control());
    // Entries are looked up by their text, so the uneven spaces inside the brackets are part of
    // the key and must stay.
    const QString normal = QStringLiteral("Normal Beam Quality (Low CPU Video Card )");
    const QString high = QStringLiteral("High Detail Beam Quality ( Fast CPU Video Card  )");
    ASSERT_NE(form->renderingEntry(high), nullptr);
    EXPECT_TRUE(form->renderingEntry(normal)->isChecked());
    // The entry exists but is hidden, hence a check of its visibility and not for nullptr.
    EXPECT_FALSE(form->renderingEntry(QStringLiteral("Do Not Show Gobo's"))->isVisible());

    form->renderingEntry(high)->trigger();
    EXPECT_TRUE(form->renderingEntry(high)->isChecked());
    // The two qualities exclude each other: choosing one must take the tick off the other.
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
    // The entry's text names the mode now in force, not the one that the next click would bring.
    EXPECT_EQ(form->viewModeEntry()->text(), QStringLiteral("Virtual View Mode"));
    form->viewModeEntry()->trigger();
    EXPECT_FALSE(model.virtualView());
    EXPECT_EQ(form->viewModeEntry()->text(), QStringLiteral("Normal View Mode"));
}

TEST_F(VisualiserEditingStartupTest, TheCoordinatePanelSpreadsStepsAndFollowsPicks)
{
    startWithShippedData();
    // The test picks fixture 7 and later uses 1, 3 and 6, so seven fixtures are the least it can
    // run with.
    ASSERT_GE(show().fixtureCount, 7);
    console->hooks().get<ShowVisualiserHooks>().quillonVisualizer_Click();
    quillonVisualizerForm *form = host().form();
    ASSERT_NE(form, nullptr);
    IVisualizerControl &view = form->control();
    FixtureListModel *list = FixtureListModel::of(*console);
    ASSERT_NE(list, nullptr);
    // The rows selected further down need a filled list; it is loaded here only if the start has
    // not done so.
    if (!list->loaded())
        list->Form_Load();
    FixtureSelection &selection = FixtureSelection::of(*console);

    form->editModeEntry()->trigger();
    // isHidden asks about the panel itself, while isVisible would also depend on the windows
    // around it being shown.
    EXPECT_FALSE(form->frm3DCoordinates()->isHidden());

    // A pick of fixture 7 in the view: its name, the show changed, the plan's icon selected.
    show().showChanged = false;
    // The last number is the fixture and the fourth is the x rotation. The panel takes RotXOffset
    // off that rotation before showing it, so 12.03 reads 12.00.
    form->fixtureMoved(1, 2, 3, 12.03f, 0, 30, 7);
    EXPECT_TRUE(show().showChanged);
    // A fixture's name is stored by channel, so it is looked up through the fixture's first
    // channel.
    const QString name = show().channelFixtureName[size_t(show().fixtureStartChannel[7])];
    EXPECT_EQ(form->coordinateText[6]->text(), QStringLiteral("Editing ") + name);
    EXPECT_EQ(form->coordinateText[3]->text(), QStringLiteral("12.00"));
    EXPECT_TRUE(selection.isSelected(7));
    // A number of 500 or more is no fixture: neither the selection nor the show's flag move.
    show().showChanged = false;
    form->fixtureMoved(0, 0, 0, 0, 0, 0, 500);
    EXPECT_FALSE(show().showChanged);
    // The pick with number 500 has also left the edited fixture as it was.
    EXPECT_EQ(host().state().selectedFixture, 7);

    // Fixture 3 edited, fixtures 1, 3 and 6 selected as rows and as icons, a room 24 wide.
    view.setRoomWidth(24);
    // Opening the list fills it, one item for each fixture. Items count from 0, so item 2 is
    // fixture 3.
    form->cmdFixtureList_Dropdown();
    ASSERT_EQ(form->cmdFixtureList->itemCount(), show().fixtureCount);
    form->cmdFixtureList->pickItem(2);
    EXPECT_EQ(host().state().selectedFixture, 3);
    EXPECT_EQ(form->coordinateText[3]->text(),
              VisualiserCoordinates::format(view.getFixtureRotX(3) - VisualiserCoordinates::RotXOffset));
    for (int f : {1, 3, 6}) {
        // Rows count from 0 and the selection counts by fixture number: fixture 6 is row 5 in the
        // list but 6 in the selection.
        list->setRowSelected(f - 1, true);
        selection.setSelected(f, true);
    }
    // Three also means that fixture 7, selected by the earlier pick, no longer counts.
    ASSERT_EQ(selection.returnSelectCount(), 3);
    // Field 0 is x. The 8 typed for the edited fixture 3 also moves the other selected ones,
    // fixture 1 to -4 and fixture 6 to 16; the gaps of 12 and 8 show that the spread is not even.
    form->coordinateText[0]->setText(QStringLiteral("8"));
    form->coordinateText_Enter(0);
    EXPECT_FLOAT_EQ(view.getFixtureX(3), 8.0f);
    EXPECT_FLOAT_EQ(view.getFixtureX(1), -4.0f);
    EXPECT_FLOAT_EQ(view.getFixtureX(6), 16.0f);

    // A text that is not a number sends nothing.
    const float before = view.getFixtureY(3);
    form->coordinateText[1]->setText(QStringLiteral("abc"));
    form->coordinateText_Enter(1);
    EXPECT_TRUE(prompter.lastMessage().startsWith(VisualiserCoordinates::EnterError));
    // Compared exactly, since the refused text must not have touched the view's value at all.
    EXPECT_EQ(view.getFixtureY(3), before);

    // Enter on the x rotation unchanged sends the view's value back exactly; the steps.
    for (int f : {1, 6})
        list->setRowSelected(f - 1, false);
    // Set in the view directly, so the fixture is picked again for the panel to read it. The panel
    // shows the value less RotXOffset and Enter adds the offset back; without that, each Enter on
    // an unchanged field would turn the fixture a little.
    view.setFixtureRotX(3, 45.03f);
    form->cmdFixtureList->pickItem(2);
    form->coordinateText_Enter(3);
    EXPECT_FLOAT_EQ(view.getFixtureRotX(3), 45.03f);
    form->coordinateText[5]->setText(QStringLiteral("30.00"));
    // True steps up. A rotation moves by 5, so 30.00 becomes 35, written without decimals, and the
    // new value goes to the view at once.
    form->udCoordiantes_Click(5, true);
    EXPECT_EQ(form->coordinateText[5]->text(), QStringLiteral("35"));
    EXPECT_FLOAT_EQ(view.getFixtureRotZ(3), 35.0f);
    form->coordinateText[1]->setText(QStringLiteral("2.00"));
    // False steps down, and a position moves by 0.5: 2.00 becomes 1.5.
    form->udCoordiantes_Click(1, false);
    EXPECT_EQ(form->coordinateText[1]->text(), QStringLiteral("1.5"));

    // A prop picked: its six values go into the show's list.
    console->mainState().objectList.assign(1, clsThreeDObject{});
    console->mainState().objectList[0].fileNamePath = QStringLiteral("\\3dObjects\\crate.3ds");
    // The last number is the object's id, which counts from 1, so id 1 is entry 0 of the list. The
    // sixth value, 6, is the z rotation.
    form->objectMoved(1, 2, 3, 4, 5, 6, 1);
    // Field 6 is shared: it named the edited fixture before and now describes the picked prop.
    EXPECT_EQ(form->coordinateText[6]->text(), QStringLiteral("ObjectID = 1  Filename: \\3dObjects\\crate.3ds"));
    EXPECT_EQ(console->mainState().objectList[0].zRotation, 6.0f);
    EXPECT_EQ(host().state().selectedObjectId, 1);
}

} // namespace
