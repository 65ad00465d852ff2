// The "Advanced FX Tool" window over the shape models: its load, its arrows and typing flag, the
// channel chase section with its value previews, the shifts, rotation and size buttons, the path
// preview and centre pad, its "Shapes" menu, and the shape properties dialog it opens.
#include "ShapeRig.h"
#include "core/ui/KeyRouter.h"
#include "shapes/ChannelChaseLists.h"
#include "shapes/ui/GeneratorPadBox.h"
#include "shapes/ui/ShapeGeneratorWin.h"
#include "shapes/ui/myDialog.h"
#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace
{

// Each test starts with three heads on channels 1, 5 and 9, all selected, and a playback of six
// steps. The tests work the window and the dialog through their widgets, menus and handlers, then
// read the outcome from the models behind them and from the levels of the playback. Expected
// numbers such as the end step 6 or the fixture count 3 come from this setup.
class GeneratorWindowTest : public ShapeRig
{
protected:
    ShapeGeneratorWin *win = nullptr;
    myDialog *properties = nullptr;
    // Fixture numbers as addHead returned them. Several tests write 1, 2 and 3 instead, so the
    // heads have to stay the first fixtures added.
    std::vector<int> heads;
    void SetUp() override
    {
        // The rig's own setup comes first, since main and the show are used right after it.
        ShapeRig::SetUp();
        win = main->findChild<ShapeGeneratorWin *>();
        properties = main->findChild<myDialog *>();
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs on a null pointer.
        ASSERT_TRUE(win && properties);
        ClsFixture &type = *show().fixtureProfiles[size_t(headType)];
        // These three entries become the rows of the gobo value lists, one for each preview case:
        // a colour number, a picture name and plain words. The start level 40 of the second is
        // what the chase test later finds in the playback.
        type.setProperties(1, 5, QStringLiteral("16711680"));
        type.setProperties(2, 5, QStringLiteral("Star.BMP"));
        type.setFrom(2, 5, 40);
        type.setProperties(3, 5, QStringLiteral("Plain words"));
        for (int start : {1, 5, 9})
            heads.push_back(addHead(start));
        selectInList({1, 2, 3});
        withSteps(6);
    }
    // Gives the channel number, not an offset within the fixture: head 2 starts at 5, so its pan
    // is channel 6. The result goes straight into at() and recieveChaserValueData().
    int pan(int f) const { return show().fixturePanChannel[size_t(f)]; }
    int tilt(int f) const { return show().fixtureTiltChannel[size_t(f)]; }
    // Finds an item by its caption or by its object name. A null result means the menu has no such
    // item, and one test relies on that to go on to the second menu.
    QAction *action(QMenu *menu, const QString &text) const
    {
        for (QAction *a : menu->actions())
            if (a->text() == text || a->objectName() == text)
                return a;
        return nullptr;
    }
    // Sends the event straight to the box, so the result does not depend on whether the test's
    // window is active on the desktop. sendEvent returns after delivery, which is why the event
    // can live on the stack.
    static void focus(QWidget *box, bool in)
    {
        QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut);
        QCoreApplication::sendEvent(box, &event);
    }
    // Space on a widget of the window: the strobe key of the keyboard commands.
    bool spaceStrobes(QWidget *target)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(target, &press);
        // Read while the key is still down. The release that follows leaves the key up, so that
        // one call does not colour the next.
        const bool strobed = main->strobeKeyDown();
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(target, &release);
        return strobed;
    }
};

TEST_F(GeneratorWindowTest, OpeningLoadsTheWindowFromTheShow)
{
    EXPECT_FALSE(win->loaded());
    // An off-centre start, so that the 127 found after opening shows that loading resets the
    // centre.
    generator->setCenter(10, 20);
    win->openTool();
    ASSERT_TRUE(win->isVisible());
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Advanced FX Tool"));
    EXPECT_EQ(win->Combo1->itemText(0), QStringLiteral("dimmer"));
    EXPECT_EQ(win->Combo1->itemText(win->Combo1->count() - 1), QStringLiteral("CMY")); // the rig has red
    EXPECT_EQ(fx->Combo1, QStringLiteral("dimmer"));
    EXPECT_EQ(win->Command2->text(), QStringLiteral("Channel StepShift\u00A9"));
    EXPECT_EQ(win->ShiftShape->text(), QStringLiteral("Movement StepShift\u00A9"));
    EXPECT_EQ(win->fromChText->text(), QStringLiteral("1"));
    EXPECT_EQ(win->toChText->text(), QStringLiteral("6"));
    EXPECT_EQ(generator->stepEnd, 6);
    EXPECT_EQ(generator->shapeCenterX, 127);
    EXPECT_EQ(generator->selectedFixtureCount, 3);
    // The list offers the channels of the selected heads, each kind once although three heads are
    // selected.
    EXPECT_EQ(win->cmbChannelList->count(), 4); // dimmer, pan, tilt, gobo
    EXPECT_TRUE(main->keyRouter().isRegistered(win));
    EXPECT_TRUE(main->keyRouter().isRegistered(properties));

    // Closing unloads it: the next opening starts from the first values again.
    win->RotateTXT->setText(QStringLiteral("90"));
    // The typed 90 has to be gone after this: reopening shows 45 again, so the values belong to
    // one opening and are not kept in the hidden window.
    win->closeWin_Click();
    EXPECT_FALSE(win->isVisible());
    EXPECT_FALSE(win->loaded());
    win->openTool();
    EXPECT_EQ(win->RotateTXT->text(), QStringLiteral("45"));
}

TEST_F(GeneratorWindowTest, TheArrowsStepTheirBoxes)
{
    win->openTool();
    // One click takes 355 to 360, and the next one goes round to 1 instead of on to 365.
    win->RotateTXT->setText(QStringLiteral("355"));
    win->findChild<QToolButton *>(QStringLiteral("UpDown3Up"))->click();
    EXPECT_EQ(win->RotateTXT->text(), QStringLiteral("360"));
    EXPECT_EQ(win->RotateYTxt->text(), QStringLiteral("360")); // the tilt angle follows
    win->UpDown3_Click(true);
    EXPECT_EQ(win->RotateTXT->text(), QStringLiteral("1"));

    // With three fixtures selected, 3 is the top of this box, so a step up goes round to 1.
    // Offset2 shows the same number and has to follow.
    win->Offsettxt->setText(QStringLiteral("3")); // fixtureCount
    win->findChild<QToolButton *>(QStringLiteral("UpDown2Up"))->click();
    EXPECT_EQ(win->Offsettxt->text(), QStringLiteral("1"));
    EXPECT_EQ(win->Offset2->text(), QStringLiteral("1"));

    win->ShiftTxt->setText(QStringLiteral("6"));
    // Here false takes the box from 6 to 1, unlike the end arrow below, where false takes 6 to 5.
    win->UpDown5_Click(false);
    EXPECT_EQ(win->ShiftTxt->text(), QStringLiteral("1"));

    win->UpdnEnd_Click(false);
    EXPECT_EQ(win->toChText->text(), QStringLiteral("5"));
    EXPECT_EQ(generator->stepEnd, 5);
    win->fromChText->setText(QStringLiteral("4")); // typing changes the box alone
    EXPECT_EQ(generator->stepStart, 1);
    // The arrow counts from the typed 4 in the box and not from the model's 1, which gives 5. It
    // also hands the result to the model, which typing did not do.
    win->UpdnStart_Click(true);
    EXPECT_EQ(generator->stepStart, 5);
}

TEST_F(GeneratorWindowTest, EveryBoxHoldsTheKeysOnlyWhileItHasTheFocus)
{
    win->openTool();
    // The three combo boxes are editable, and it is their inner line edits that receive the focus,
    // so those are tested here.
    for (QLineEdit *box : {win->fromChText, win->toChText, win->Offsettxt, win->Offset2, win->RotateTXT,
                           win->RotateYTxt, win->ShiftTxt, win->cmbChannelList->lineEdit(), win->cmbValue1->lineEdit(),
                           win->cmbValue2->lineEdit()}) {
        // The parent's name is printed too, which tells the line edits inside the combo boxes
        // apart.
        SCOPED_TRACE(box->parentWidget()->objectName().toStdString() + "/" + box->objectName().toStdString());
        focus(box, true);
        EXPECT_TRUE(generator->editingText);
        focus(box, false);
        EXPECT_FALSE(generator->editingText);
    }
    // A button ends typing too.
    generator->editingText = true;
    // No direction is chosen yet, so this click shifts nothing; it still has to clear the flag.
    win->ShiftShape->click();
    EXPECT_FALSE(generator->editingText);

    // Keys reach the keyboard commands unless a box has them; typed into a box they are typing.
    EXPECT_TRUE(spaceStrobes(win));
    // The space goes to the window itself both times, so the flag set by the focused box is what
    // stops the strobe.
    focus(win->RotateYTxt, true);
    EXPECT_FALSE(spaceStrobes(win));
    focus(win->RotateYTxt, false);
    EXPECT_TRUE(spaceStrobes(win));
    // The flag is off by now. A space sent to the box itself is still typing and must not strobe.
    EXPECT_FALSE(spaceStrobes(win->ShiftTxt));

    // The boxes of digits are emptied by any other character.
    win->RotateTXT->setText(QStringLiteral("45"));
    // The old digits go first and the new character is then entered, so the box ends with "x" and
    // not "45x".
    QTest::keyClick(win->RotateTXT, Qt::Key_X);
    EXPECT_EQ(win->RotateTXT->text(), QStringLiteral("x"));
    win->ShiftTxt->setText(QStringLiteral("1"));
    // This box takes a minus without being emptied, as a shift may be negative.
    QTest::keyClick(win->ShiftTxt, Qt::Key_Minus);
    EXPECT_EQ(win->ShiftTxt->text(), QStringLiteral("1-"));
}

TEST_F(GeneratorWindowTest, TheChannelChaseSection)
{
    QDir().mkpath(dir.filePath(QStringLiteral("images")));
    QImage star(8, 8, QImage::Format_RGB32);
    star.fill(Qt::yellow);
    // Saved as Star.BMP, while the list shows star.bmp. On a file system that tells the two apart,
    // the picture preview depends on a lookup that ignores case.
    ASSERT_TRUE(star.save(dir.filePath(QStringLiteral("images/Star.BMP")), "BMP"));
    win->openTool();
    // One call has to bring the combo, the generator and the channel list to the same channel and
    // fill the value lists. The first list then stands on its first entry and the second list on
    // its second.
    win->setFX(QStringLiteral("gobo"));
    EXPECT_EQ(win->Combo1->currentText(), QStringLiteral("gobo"));
    EXPECT_EQ(generator->fxChannelName, QStringLiteral("gobo"));
    EXPECT_EQ(win->cmbChannelList->currentText(), QStringLiteral("gobo"));
    ASSERT_EQ(win->cmbValue1->count(), 3);
    EXPECT_EQ(win->cmbValue1->currentText(), QStringLiteral("16711680"));
    EXPECT_EQ(win->cmbValue2->currentText(), QStringLiteral("star.bmp"));

    // The previews: a colour number as a swatch, a picture name as its picture, words as neither.
    win->cmbValue_Click(1);
    EXPECT_TRUE(win->lblPreview1->isVisibleTo(win));
    EXPECT_FALSE(win->pctPreview1->isVisibleTo(win));
    win->cmbValue_Click(2);
    EXPECT_TRUE(win->pctPreview2->isVisibleTo(win));
    EXPECT_FALSE(win->lblPreview2->isVisibleTo(win));
    // Index 2 is "Plain words", neither a number nor a picture name, so the swatch from the first
    // click has to disappear again.
    win->cmbValue1->setCurrentIndex(2);
    win->cmbValue_Click(1);
    EXPECT_FALSE(win->lblPreview1->isVisibleTo(win));
    EXPECT_FALSE(win->pctPreview1->isVisibleTo(win));

    // A typed level disables its list; the chase then takes the number, the other list's range.
    win->cmbValue1->setCurrentIndex(1); // star.bmp: 40
    win->sldrHighValue->setValue(200);
    EXPECT_FALSE(win->cmbValue2->isEnabled());
    EXPECT_EQ(win->cmbValue2->currentText(), QStringLiteral("200"));
    // Shift 0 gives all three heads the same offset of 1. The levels 40, 200, 0, 40, 200, 0 turned
    // by one step read 200, 0, 40, 200, 0, 40, so step 6 holds 40 and step 1 holds 200.
    win->ShiftTxt->setText(QStringLiteral("0"));
    win->Offsettxt->setText(QStringLiteral("3"));
    playback().timerStatus = true;
    win->cmdCreateChase->click();
    for (int f : heads)
        EXPECT_EQ(at(show().fixtureStartChannel[size_t(f)] + 3, 6), 40) << f; // 40, 200, 0 twice, turned by 1
    EXPECT_EQ(at(4, 1), 200);

    // Choosing a function again enables both lists and hides the previews.
    win->cmbChannelList_Click();
    EXPECT_TRUE(win->cmbValue2->isEnabled());
    EXPECT_FALSE(win->pctPreview2->isVisibleTo(win));
}

TEST_F(GeneratorWindowTest, RotationSizeAndShiftButtons)
{
    win->openTool();
    // Every step gets the same point, 100 to one side of 128 in pan and level with it in tilt, so
    // the turn can be read from any step.
    for (int s = 1; s <= 6; ++s)
        for (int f : heads) {
            manager->commands().recieveChaserValueData(pan(f), s, 28, 1);
            manager->commands().recieveChaserValueData(tilt(f), s, 128, 1);
        }
    win->RotateTXT->setText(QStringLiteral("90"));
    win->Offsettxt->setText(QStringLiteral("1"));
    generator->editingText = true;
    win->Command1->click();
    EXPECT_FALSE(generator->editingText);
    // Pan 28 has moved to 228, the same distance of 100 on the other side of 128.
    EXPECT_EQ(at(pan(2), 1), 228);
    ASSERT_EQ(win->Frame2->path().size(), 6u); // redrawn
    // The preview's first point reads 28, the level of fixture 1, and not the 228 of fixture 2.
    EXPECT_EQ(win->Frame2->path()[0].pan, 28);

    // An empty box holds no number, so the rotation is refused with a message and the 228 from the
    // turn before stays.
    win->Offsettxt->setText(QString());
    win->Command1_Click();
    EXPECT_EQ(at(pan(2), 1), 228);
    EXPECT_TRUE(prompter.lastMessage().contains(QStringLiteral("nothing was rotated")));

    // Larger with no direction chosen changes nothing; with "Tilt" the tilt grows by 2 %.
    win->LargerBtn->click();
    EXPECT_EQ(at(tilt(1), 1), 128);
    win->Option2[1]->setChecked(true);
    // 227 lies about 100 above the middle of the range, so 2 % more adds 2 and gives 229. A tilt
    // at the middle, like the 128 it replaces, would hardly show the growth.
    manager->commands().recieveChaserValueData(tilt(1), 1, 227, 1);
    win->LargerBtn->click();
    EXPECT_EQ(at(tilt(1), 1), 229);
    EXPECT_EQ(at(pan(1), 1), 28);
    EXPECT_EQ(win->ShapeSize->value(), 102);

    // The movement shift runs only with a direction chosen.
    win->Offsettxt->setText(QStringLiteral("1"));
    manager->commands().recieveChaserValueData(pan(1), 2, 99, 1);
    win->ShiftShape_Click();
    EXPECT_EQ(at(pan(1), 2), 99);
    // With a direction chosen, fixture 1 takes offset 1, so the 99 marked at step 2 arrives at
    // step 1.
    win->Option1[0]->setChecked(true);
    win->ShiftShape_Click();
    EXPECT_EQ(at(pan(1), 1), 99);
}

TEST_F(GeneratorWindowTest, ThePadSetsTheCentreAndThePreviewFollowsTheSelection)
{
    win->openTool();
    // The pad works in twips, 15 to a pixel, so 40 pixels are 600. The marker's position lies 125
    // before the pressed point on both axes: 600 - 125 = 475.
    QTest::mousePress(win->Frame2, Qt::LeftButton, {}, QPoint(40, 40)); // 600 twips
    EXPECT_EQ(generator->shapeCenterX, 207);
    EXPECT_EQ(generator->shapeCenterY, 207);
    EXPECT_EQ(win->Frame2->markerTwips(), QPoint(475, 475));
    QTest::mouseRelease(win->Frame2, Qt::LeftButton, {}, QPoint(40, 40));
    // The right button must leave the centre alone: it stays at 207 although this point is far
    // from the first.
    QTest::mousePress(win->Frame2, Qt::RightButton, {}, QPoint(160, 160));
    EXPECT_EQ(generator->shapeCenterX, 207);
    QTest::mouseRelease(win->Frame2, Qt::RightButton, {}, QPoint(160, 160));

    manager->commands().recieveChaserValueData(pan(2), 3, 200, 1);
    selectOnly({2});
    emit selection().shapeGeneratorRefreshRequested();
    ASSERT_EQ(win->Frame2->path().size(), 6u);
    // path() counts from 0, so step 3 of the playback is entry 2.
    EXPECT_EQ(win->Frame2->path()[2].pan, 200);
    // With nothing selected, both the old path and the channel list have to be cleared on the
    // refresh, or they would still show fixture 2.
    selectOnly({});
    emit selection().shapeGeneratorRefreshRequested();
    EXPECT_TRUE(win->Frame2->path().empty());
    EXPECT_EQ(win->cmbChannelList->count(), 0);
}

TEST_F(GeneratorWindowTest, TheChannelStepShiftTakesTheColourFamilies)
{
    const int mix = addFixture(colourType, 20);
    const int mix2 = addFixture(colourType, 24);
    selectOnly({mix, mix2});
    win->openTool();
    win->Combo1->setCurrentText(QStringLiteral("RGB"));
    // Red, green and blue of the two fixtures; their dimmers at 20 and 24 are left out. The mark
    // at step 1 moves to earlier steps and goes round the end: one back is step 6, two back is
    // step 5.
    for (int ch : {21, 22, 23, 25, 26, 27})
        manager->commands().recieveChaserValueData(ch, 1, 100, 1);
    win->Command2->click();
    // Each colour of the second fixture moved two steps, of the first one step.
    for (int ch : {21, 22, 23})
        EXPECT_EQ(at(ch, 6), 100) << ch;
    for (int ch : {25, 26, 27})
        EXPECT_EQ(at(ch, 5), 100) << ch;
    // RGB runs the shift once per colour, so a message raised inside each run would appear three
    // times.
    win->ShiftTxt->setText(QStringLiteral("?"));
    win->Command2->click();
    EXPECT_EQ(prompter.shown.size(), 1u); // told once, not for each colour
}

TEST_F(GeneratorWindowTest, TheWindowsShapesMenu)
{
    win->openTool();
    ASSERT_NE(win->shapesClick, nullptr);
    QStringList captions;
    for (QAction *a : win->shapesClick->actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{"Apply Shape ( start at step 1 )", "Apply Shape (append to last step )",
                                     "Save Shape ( of selected fixture )", "Close Window"}));
    // Both load items use the same browser and differ in myAppend. The second trigger has to clear
    // the flag while the browser is already open.
    action(win->shapesClick, QStringLiteral("loadshapeappend"))->trigger();
    EXPECT_TRUE(browser->isVisible());
    EXPECT_TRUE(browser->myAppend);
    action(win->shapesClick, QStringLiteral("loadshape"))->trigger();
    EXPECT_FALSE(browser->myAppend);
    action(win->shapesClick, QStringLiteral("closeWin"))->trigger();
    EXPECT_FALSE(win->isVisible());
    EXPECT_EQ(win->preCalShapes->actions().size(), 10);
    EXPECT_EQ(win->clkFXMenu->actions().size(), 4);
}

// --- the shape properties dialog ------------------------------------------------------------------

TEST_F(GeneratorWindowTest, TheDialogsOkBuildsTheShapeOrTheWaveAndPlays)
{
    win->openTool();
    withSteps(36);
    action(win->preCalShapes, QStringLiteral("Figure Eight"))->trigger();
    ASSERT_TRUE(properties->isVisible());
    EXPECT_EQ(steps(), 36); // opening changes no step count
    EXPECT_EQ(properties->windowTitle(), QStringLiteral("Shape Properties"));
    EXPECT_EQ(std::tuple(dialog->multiplyer, dialog->multplyer1, dialog->myLoadMode), std::tuple(2, 1, 0));
    properties->txtSteps->clear();
    // Typed as key clicks, because typing is what carries the count from the box into the dialog's
    // model.
    QTest::keyClicks(properties->txtSteps, QStringLiteral("12"));
    properties->OKButton->click();
    EXPECT_EQ(steps(), 12);
    // OK also starts the playback, so the chaser flag is set without a separate start.
    EXPECT_TRUE(manager->queries().getChaserFlag(1));
    EXPECT_FALSE(properties->isVisible());
    EXPECT_NE(at(pan(1), 2), 0); // the path was written
    EXPECT_EQ(win->Frame2->path().size(), 12u); // and the preview redrawn

    // "Wave 2" on a fresh dialog: FX captions, the minimum at 1, OK writes the wave on Combo1.
    win->Combo1->setCurrentText(QStringLiteral("dimmer"));
    action(win->clkFXMenu, QStringLiteral("Wave 2"))->trigger();
    EXPECT_EQ(std::tuple(dialog->multiplyer, dialog->multplyer1, dialog->myLoadMode), std::tuple(3, 1, 1));
    EXPECT_EQ(properties->windowTitle(), QStringLiteral("FX Properties"));
    EXPECT_EQ(properties->lblX->text(), QStringLiteral("Max Value"));
    EXPECT_EQ(properties->lblY->text(), QStringLiteral("Min Value"));
    EXPECT_EQ(properties->txtSize1->text(), QStringLiteral("1"));
    EXPECT_EQ(properties->sldrY->value(), 1);
    QTest::keyClicks(properties->TxtSize, QStringLiteral("0")); // "1280": beyond a byte
    EXPECT_EQ(properties->TxtSize->text(), QStringLiteral("255"));
    properties->txtSteps->clear();
    QTest::keyClicks(properties->txtSteps, QStringLiteral("4"));
    // With the cosine, step 1 at angle 0 holds the maximum of 255. Four steps lie 90 degrees
    // apart, and the multiplier 3 makes step 2 270 degrees. A cosine of 0 gives the minimum itself
    // and not the middle between the two sizes.
    generator->panUsesSine = false;
    properties->OKButton->click();
    EXPECT_EQ(steps(), 4);
    EXPECT_EQ(at(1, 1), 255);
    EXPECT_EQ(at(1, 2), 1); // cos(3 x 90) = 0: the minimum
    EXPECT_FALSE(properties->isVisible());
}

TEST_F(GeneratorWindowTest, TheDialogsBoxesAndArrows)
{
    withSteps(36);
    // The tool window is not opened in this test; its menu exists already and opens the dialog by
    // itself.
    action(win->preCalShapes, QStringLiteral("Circle"))->trigger();
    ASSERT_TRUE(properties->isVisible());
    properties->CancelButton->click();
    EXPECT_FALSE(properties->isVisible());
    EXPECT_EQ(steps(), 36);

    action(win->preCalShapes, QStringLiteral("PingPong"))->trigger();
    EXPECT_EQ(dialog->multiplyer, 12); // 36 / 3: the dialog's load left the steps alone

    properties->TxtSize->clear();
    // A number below 0 becomes 255, just like one beyond a byte. Text that is no number stays as
    // typed and reaches the model, where OK has to turn it down.
    QTest::keyClicks(properties->TxtSize, QStringLiteral("-5"));
    EXPECT_EQ(properties->TxtSize->text(), QStringLiteral("255"));
    properties->TxtSize->clear();
    QTest::keyClicks(properties->TxtSize, QStringLiteral("ab"));
    EXPECT_EQ(properties->TxtSize->text(), QStringLiteral("ab"));
    EXPECT_EQ(dialog->TxtSize, QStringLiteral("ab"));
    properties->okButton_Click(); // not a number: nothing happens, the dialog stays
    EXPECT_TRUE(properties->isVisible());
    EXPECT_EQ(steps(), 36);
    properties->sldrX->setValue(9); // the slider writes its box
    EXPECT_EQ(properties->TxtSize->text(), QStringLiteral("9"));

    // The count is held between 0 and 32000 and does not go round at either end. Text without a
    // number counts as 0, so a step up from "x" gives 1.
    for (const auto &[start, up, expected] : {std::tuple{"0", false, "0"}, std::tuple{"32000", true, "32000"},
                                              std::tuple{"20", true, "21"}, std::tuple{"x", true, "1"}}) {
        properties->txtSteps->setText(QString::fromLatin1(start));
        // setText is not typing and sends no textEdited signal, so the model's copy is set by hand
        // to match the box.
        dialog->txtSteps = QString::fromLatin1(start);
        (up ? properties->UpDown1Up : properties->UpDown1Down)->click();
        EXPECT_EQ(properties->txtSteps->text(), QString::fromLatin1(expected)) << start;
    }
}

// A step count the playback cannot take is refused with one clear message before anything is
// written: the playback keeps its steps and levels, and the dialog stays open to be corrected.
TEST_F(GeneratorWindowTest, TheDialogRefusesAStepCountItCannotBuild)
{
    withSteps(36);
    // A marker level in the old steps: if it still reads 77 after OK, the refusal came before any
    // level was written.
    playback().stepLevel(pan(1), 3) = 77;
    action(win->preCalShapes, QStringLiteral("Circle"))->trigger();
    // One count above the limit of 32000, one below zero, one with a letter behind the digits, and
    // an empty box.
    for (const char *typed : {"99999", "-3", "12x", ""}) {
        properties->txtSteps->clear();
        QTest::keyClicks(properties->txtSteps, QString::fromLatin1(typed));
        // Counted anew for each input, so that exactly one message per click is proved and not
        // just some message.
        const size_t before = prompter.shown.size();
        properties->OKButton->click();
        EXPECT_TRUE(properties->isVisible()) << typed;
        EXPECT_EQ(steps(), 36) << typed;
        EXPECT_EQ(at(pan(1), 3), 77) << typed;
        ASSERT_EQ(prompter.shown.size(), before + 1) << typed;
        EXPECT_EQ(prompter.lastMessage(), QString::fromLatin1(ShapeDialogModel::StepsRefused)) << typed;
    }
    properties->txtSteps->clear();
    // The largest count accepted. 360 / 32000 rounds to 0 degrees, which is raised to one degree a
    // step, so the turn ends after 360 steps.
    QTest::keyClicks(properties->txtSteps, QStringLiteral("32000"));
    properties->OKButton->click();
    EXPECT_EQ(steps(), 360); // a turn has at most 360 points: the longest count builds
    EXPECT_FALSE(properties->isVisible());
}

// OK with a selection that would take nothing (no pan and tilt for a movement, no channel of the
// chosen type for a wave): the operator is told, and the playback keeps its steps and stays stopped.
TEST_F(GeneratorWindowTest, TheDialogsOkRefusesASelectionThatWouldTakeNothing)
{
    // A colour fixture with a dimmer, red, green and blue, but without pan and tilt.
    const int par = addFixture(colourType, 40);
    win->openTool();
    withSteps(3);
    playback().stepLevel(pan(1), 2) = 66;
    // Stopped before the loop, so a chaser flag that is still false afterwards shows that the
    // refused OK did not start the playback.
    playback().timerStatus = false;
    struct Case {
        const char *menuItem;
        std::vector<int> selected;
        const char *combo;
        const char *message;
    };
    // In the first case the fixture does have the chosen dimmer, so the missing pan and tilt alone
    // cause the refusal. In the second, head 1 could take a movement but has no red for the wave.
    for (const Case &c :
         {Case{"Circle", {par}, "dimmer",
               "Shape Properties: none of the selected fixtures has pan and tilt channels; select the moving fixtures first"},
          Case{"Sine Wave", {1}, "red",
               "FX Properties: none of the selected fixtures has a \"red\" channel; choose its channel in Select "
               "Channel Type"}}) {
        SCOPED_TRACE(c.menuItem);
        selectOnly({});
        for (int f : c.selected)
            selection().setSelected(f, true);
        win->Combo1->setCurrentText(QString::fromLatin1(c.combo));
        // "Circle" is in the shapes menu. "Sine Wave" is not, so the null result sends the search
        // on to the FX menu.
        QAction *item = action(win->preCalShapes, QString::fromLatin1(c.menuItem));
        (item ? item : action(win->clkFXMenu, QString::fromLatin1(c.menuItem)))->trigger();
        ASSERT_TRUE(properties->isVisible());
        const size_t before = prompter.shown.size();
        properties->OKButton->click();
        ASSERT_EQ(prompter.shown.size(), before + 1);
        EXPECT_EQ(prompter.lastMessage(), QString::fromLatin1(c.message)) << prompter.lastMessage().toStdString();
        EXPECT_TRUE(properties->isVisible());
        EXPECT_EQ(steps(), 3);
        EXPECT_EQ(at(pan(1), 2), 66);
        EXPECT_FALSE(manager->queries().getChaserFlag(1));
        // The refused dialog is still open. Closing it here makes the visibility check of the next
        // case prove that the menu opened it again.
        properties->CancelButton->click();
    }
}

// The size is a full width and the path needs half of it, rounded half to even: 128 gives 64, 7
// gives 3.5 and so 4, 9 gives 4.5 and also 4, where plain rounding up would give 5.
TEST_F(GeneratorWindowTest, CreateShapeHalvesTheSizesToEven)
{
    selectOnly({1});
    for (const auto &[size, amplitude] : {std::pair{"128", 64}, std::pair{"7", 4}, std::pair{"9", 4}}) {
        dialog->load();
        dialog->TxtSize = QString::fromLatin1(size);
        dialog->txtSize1 = QStringLiteral("0");
        dialog->txtSteps = QStringLiteral("4");
        dialog->multiplyer = dialog->multplyer1 = 1;
        dialog->myLoadMode = 0;
        // With the cosine, step 1 lies a full amplitude below the centre, so size 128 reads 127 -
        // 64 = 63 there.
        generator->panUsesSine = false;
        // The set centre and the live levels are all 127, so the expected pan is the same
        // whichever of them the path is drawn around.
        generator->setCenter(127, 127);
        setLive(pan(1), 127);
        setLive(tilt(1), 127);
        // Stopped again in each round, because a running playback centres the path on the movement
        // it already holds, here the shape of the round before.
        playback().timerStatus = false;
        dialog->createShape();
        EXPECT_EQ(at(pan(1), 1), 127 - amplitude) << size;
    }
}

} // namespace
