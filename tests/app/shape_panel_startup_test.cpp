// The palette's M FX and RGB FX tabs in the running program: the shape shortcut buttons and their
// offset box, the shape controls beside the pan and tilt pad with their four boxes, a stored shape
// event shown on the controls, the colour chase profile buttons, and the control wing's lamps and
// highlight on the palette.
#include "StartupRig.h"
#include "platform/FakeMidiBackend.h"
#include "core/FixtureSelection.h"
#include "core/NumberText.h"
#include "core/ShowHooks.h"
#include "live/MIDIEngine.h"
#include "core/ui/ButtonPlus.h"
#include "engine/Playback.h"
#include "engine/PlaybackManager.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PaletteWing.h"
#include "palette/ui/PresetFrame.h"
#include "palette/ui/frmPalettes.h"
#include "platform/Twips.h"
#include "presets/PresetPalettePort.h"
#include "triggers/ControlWingPorts.h"
#include "programming/MainEventCollection.h"
#include "shapes/MovementShapeFile.h"
#include "shapes/RgbEditorModel.h"
#include "shapes/RgbProfileFile.h"
#include "shapes/ShapeDialogModel.h"
#include "shapes/ShapeFileCommands.h"
#include "shapes/ShapeGeneratorModel.h"
#include "shapes/ui/ShapeGeneratorWin.h"
#include "shapes/ui/ShapePanel.h"
#include "shapes/ui/ShapeFieldSpinner.h"
#include "shapes/ui/ShapePanelControls.h"
#include "attributes/PadGeometry.h"
#include "attributes/ui/JoystickPad.h"
#include "attributes/ui/PanTiltPad.h"
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>
#include <set>

namespace
{

class ShapePanelInProgram : public StartupRig
{
protected:
    frmPalettes *palette = nullptr;
    ShapePanel *shapes = nullptr;

    void startPalette()
    {
        startWithShippedData();
        // The tests lay out shape files of their own: the shipped shapes leave the data root.
        ASSERT_TRUE(QDir(root + QStringLiteral("/Shapes")).removeRecursively());
        palette = main->findChild<frmPalettes *>();
        ASSERT_NE(palette, nullptr);
        shapes = palette->findChild<ShapePanel *>();
        ASSERT_NE(shapes, nullptr);
        palette->show();
        show().currentPlayback = 1;
        selectHeads();
    }
    void selectHeads()
    {
        FixtureSelection &selection = console->fixtureSelection();
        for (int f = 1; f <= show().fixtureCount; ++f)
            selection.setSelected(f, show().fixturePanChannel[size_t(f)] > 0 && show().fixtureTiltChannel[size_t(f)] > 0);
    }
    ShapePanelControls &controls() const { return shapes->controls(); }
    PalettePresetPanel &panel() const { return palette->presetPanel(); }
    EventCollection &events() const { return console->find<MainEventCollection>()->eventCollection(); }
    const clsEvent *lastEventOfType(const QString &type) const
    {
        for (auto e = events().rbegin(); e != events().rend(); ++e)
            if (e->eventType == type)
                return &*e;
        return nullptr;
    }
    QString shapePath(const QString &base) const { return root + QStringLiteral("/Shapes/") + base + QStringLiteral(".ASH"); }
    void writeShape(const QString &base, uint8_t offset, int steps = 4)
    {
        QDir(root).mkpath(QStringLiteral("Shapes"));
        MovementShape shape;
        for (int s = 0; s < steps; ++s)
            shape.steps.push_back({int16_t(100 + s * 10), int16_t(120 - s * 5)});
        shape.dmxPilotOffset = offset;
        shape.dmxPilotShiftStep = 3;
        ASSERT_TRUE(MovementShapeFile::save(shapePath(base), shape));
    }
    static QByteArray readAll(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(ShapePanelInProgram, TheMfxTabListsTheShapeFilesAndAPressRunsOne)
{
    startPalette();
    // No shape files: only the create-new button.
    palette->cmdMovements_Click();
    EXPECT_EQ(panel().count(), 1);
    EXPECT_EQ(panel().imgProperty(0)->text(), ShapePanel::CreateNewCaption);
    EXPECT_EQ(panel().Image1(0)->toolTip(), ShapePanel::CreateNewTooltip);

    writeShape(QStringLiteral("arc"), 180);
    writeShape(QStringLiteral("bow"), 7);
    palette->cmdMovements_Click();
    ASSERT_EQ(panel().count(), 3);
    EXPECT_EQ(panel().presetName(1), QStringLiteral("arc"));
    EXPECT_EQ(panel().imgProperty(1)->text(), QStringLiteral("\\Shapes\\arc.bmp"));
    EXPECT_EQ(panel().imgProperty(1)->toolTip(), QStringLiteral("\\Shapes\\arc"));
    // The second button stands right of the first, on the same row.
    EXPECT_GT(panel().buttonPlace(2).left, panel().buttonPlace(1).left);
    EXPECT_EQ(panel().buttonPlace(2).top, panel().buttonPlace(1).top);

    // The press: the offset box shows the file's trailer byte, the shape goes into the playback with an
    // "m-fx" event, and the drop-down names the file.
    panel().imgProperty_MouseDown(1, 1, 0);
    QSpinBox *box = panel().udOffset(1);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->value(), 180);
    EXPECT_EQ(console->find<ShapeFileCommands>()->dmxPilotOffset, 180);
    const clsEvent *mfx = lastEventOfType(QStringLiteral("m-fx"));
    ASSERT_NE(mfx, nullptr);
    EXPECT_EQ(mfx->eventName, QStringLiteral("@arc"));
    EXPECT_EQ(mfx->fixtureOffset, 1);
    EXPECT_EQ(controls().lstPrecaluculatedShapes->text(), QStringLiteral("@arc"));
    EXPECT_EQ(manager().queries().getMaxSteps(1), 4);
    EXPECT_TRUE(manager().queries().getChaserFlag(1));
    EXPECT_EQ(controls().txtStepShift->text(), QStringLiteral("180"));

    // Stepping the spinner rewrites the trailer only, keeps the length and applies the shape again.
    const QByteArray before = readAll(shapePath(QStringLiteral("arc")));
    box->setValue(181);
    const QByteArray after = readAll(shapePath(QStringLiteral("arc")));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.left(after.size() - 3), before.left(before.size() - 3));
    EXPECT_EQ(uint8_t(after[after.size() - 3]), 181);
    EXPECT_EQ(after.right(2), before.right(2)); // the shift step the file had (3), loaded by the press
}

TEST_F(ShapePanelInProgram, TheOffsetSpinnerRefusesABrokenShapeFileAndWritesNothing)
{
    startPalette();
    writeShape(QStringLiteral("arc"), 4);
    palette->cmdMovements_Click();
    ASSERT_EQ(panel().count(), 2);
    panel().imgProperty_MouseDown(1, 1, 0);
    // The file became 4 bytes long since the panel was built.
    QFile file(shapePath(QStringLiteral("arc")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("\x01\x00\x02\x00", 4);
    file.close();
    const size_t told = prompter.shown.size();
    shapes->applyShapeOffset(1, 5);
    EXPECT_EQ(readAll(shapePath(QStringLiteral("arc"))), QByteArray("\x01\x00\x02\x00", 4));
    EXPECT_GT(prompter.shown.size(), told);
    // A missing file is not created.
    QFile::remove(shapePath(QStringLiteral("arc")));
    shapes->applyShapeOffset(1, 5);
    EXPECT_FALSE(QFile::exists(shapePath(QStringLiteral("arc"))));
    // An offset outside a byte writes nothing.
    writeShape(QStringLiteral("arc"), 4);
    const QByteArray whole = readAll(shapePath(QStringLiteral("arc")));
    shapes->applyShapeOffset(1, 300);
    EXPECT_EQ(readAll(shapePath(QStringLiteral("arc"))), whole);
}

TEST_F(ShapePanelInProgram, TheShapeControlsBuildTheCurrentShapeAndSendItsEvent)
{
    startPalette();
    // The Joystick tab shows the controls beside the pad, the sliders along it.
    palette->cmdMisc1_Click();
    EXPECT_TRUE(controls().isVisible());
    EXPECT_TRUE(controls().sizeX->isVisible());
    palette->cmdColor_Click();
    EXPECT_FALSE(controls().isVisible());
    EXPECT_FALSE(controls().sizeX->isVisible());

    // A picture: "Ballyhoo" with the sine maker, written into the playback, which runs.
    manager().commands().setMaxStepsValue(1, 8);
    shapes->imgShape_Click(2);
    EXPECT_EQ(controls().lstPrecaluculatedShapes->text(), QStringLiteral("Ballyhoo"));
    const clsEvent *shape = lastEventOfType(QStringLiteral("shapes"));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->eventName, QStringLiteral("Ballyhoo"));
    EXPECT_TRUE(manager().queries().getChaserFlag(1));
    EXPECT_TRUE(palette->releaseToInitButton()->text().startsWith(QStringLiteral("UNDO:")));

    // "@spiral" with no file runs no maker and still sends its event.
    controls().lstPrecaluculatedShapes->setText(QStringLiteral("@spiral"));
    shapes->applyCurrentShape();
    shape = lastEventOfType(QStringLiteral("shapes"));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->eventName, QStringLiteral("@spiral"));

    // Position events go, all of them, silently.
    events().clear();
    for (int i = 0; i < 3; ++i) {
        clsEvent position;
        position.eventType = QStringLiteral("Position");
        events().push_back(position);
    }
    const size_t told = prompter.shown.size();
    shapes->removePositionEvents();
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(prompter.shown.size(), told);

    // A file shape uses the pad's centre once: the next event carries 0/0.
    writeShape(QStringLiteral("arc"), 0);
    palette->state().shapeCenterX = 60;
    palette->state().shapeCenterY = 70;
    controls().lstPrecaluculatedShapes->setText(QStringLiteral("@arc"));
    shapes->applyCurrentShape();
    EXPECT_EQ(palette->state().shapeCenterX, 0);
    EXPECT_EQ(palette->state().shapeCenterY, 0);
    controls().lstPrecaluculatedShapes->setText(QStringLiteral("Circle"));
    shapes->applyCurrentShape();
    shape = lastEventOfType(QStringLiteral("shapes"));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->xCenter, 0);
    EXPECT_EQ(shape->yCenter, 0);
}

// A circle picked on the Joystick tab moves the heads frame by frame: a new playback fades from
// point to point, so the pan moves a little on the 50 ms frames instead of jumping once a step.
TEST_F(ShapePanelInProgram, ACirclePickedOnTheJoystickTabMovesInFrames)
{
    startPalette();
    palette->cmdMisc1_Click();
    shapes->lstPrecaluculatedShapes_ItemClick(QStringLiteral("Circle"));
    ASSERT_TRUE(manager().queries().getChaserFlag(1));
    const int pan = show().fixturePanChannel[5];
    ASSERT_GT(pan, 0);
    manager().HiResTimer1_Timer(); // the first frame takes the head from where it stood
    int last = show().channelValues[size_t(pan)], largest = 0;
    std::set<int> seen;
    for (int frame = 0; frame < 60; ++frame) {
        manager().HiResTimer1_Timer();
        const int now = show().channelValues[size_t(pan)];
        largest = std::max(largest, std::abs(now - last));
        seen.insert(now);
        last = now;
    }
    EXPECT_GE(seen.size(), 15u) << "the pan moves through the frames";
    EXPECT_LE(largest, 8) << "no jump from point to point";
}

TEST_F(ShapePanelInProgram, TheSizeSlidersFollowOnlyWhileThePlaybackRuns)
{
    startPalette();
    palette->cmdMisc1_Click();
    manager().commands().setMaxStepsValue(1, 8);
    controls().lstPrecaluculatedShapes->setText(QStringLiteral("Circle"));
    QSlider *sizeX = controls().sizeX, *sizeY = controls().sizeY;
    sizeX->setValue(200);
    ASSERT_FALSE(manager().queries().getChaserFlag(1));
    sizeY->setValue(90);
    emit sizeY->sliderMoved(90);
    EXPECT_EQ(sizeX->value(), 200);
    EXPECT_EQ(console->find<ShapeDialogModel>()->sldrY, 128);

    shapes->lstPrecaluculatedShapes_ItemClick(QStringLiteral("Circle"));
    ASSERT_TRUE(manager().queries().getChaserFlag(1));
    sizeY->setValue(80);
    emit sizeY->sliderMoved(80);
    EXPECT_EQ(sizeX->value(), 80);
    EXPECT_EQ(console->find<ShapeDialogModel>()->sldrX, 80);
    EXPECT_FALSE(console->find<ShapeGeneratorModel>()->sizingShape);
}

// A notch of the mouse wheel (the wheel hook's call of the palette's mouseWheel) that the palette
// routes to a size slider steps the slider and sizes the running shape as a drag of it would. The
// routing goes by the point the palette keeps (localX, localY), put inside the slider here.
TEST_F(ShapePanelInProgram, AWheelNotchOverASizeSliderSizesTheRunningShape)
{
    startPalette();
    palette->cmdMisc1_Click();
    manager().commands().setMaxStepsValue(1, 8);
    controls().lstPrecaluculatedShapes->setText(QStringLiteral("Circle"));
    shapes->lstPrecaluculatedShapes_ItemClick(QStringLiteral("Circle"));
    ASSERT_TRUE(manager().queries().getChaserFlag(1));
    QSlider *sizeY = controls().sizeY;
    sizeY->setValue(80);
    ASSERT_FALSE(sizeY->isHidden());
    palette->state().localX = int(Twips::fromPixels(sizeY->x())) + 1;
    palette->state().localY = int(Twips::fromPixels(sizeY->y())) + 1;
    palette->mouseWheel(0, 120, 0, 0);
    EXPECT_EQ(sizeY->value(), 81);
    EXPECT_EQ(console->find<ShapeDialogModel>()->sldrY, 81) << "the shape was not sized";
    EXPECT_EQ(controls().sizeX->value(), 81);
    EXPECT_FALSE(console->find<ShapeGeneratorModel>()->sizingShape);
}

// The same notch as the operator gives it: the pointer moves onto the slider and the wheel turns over
// it (the event goes to the slider itself, where the wheel hook sees it first). The slider steps by
// one, not by its own three, and the running circle takes the new size; a notch over the window's
// bare page afterwards leaves the sliders alone.
TEST_F(ShapePanelInProgram, ARealWheelNotchOverASizeSliderSizesTheRunningShape)
{
    startPalette();
    palette->cmdMisc1_Click();
    manager().commands().setMaxStepsValue(1, 8);
    shapes->lstPrecaluculatedShapes_ItemClick(QStringLiteral("Circle"));
    ASSERT_TRUE(manager().queries().getChaserFlag(1));
    const int pan = show().fixturePanChannel[5], tilt = show().fixtureTiltChannel[5];
    ASSERT_GT(pan, 0);
    const Playback &playback = *manager().registry().findPlayback(1);
    const auto steps = [&] {
        std::vector<int> levels;
        for (int step = 1; step <= 8; ++step)
            levels.insert(levels.end(), {playback.stepLevel(pan, step), playback.stepLevel(tilt, step)});
        return levels;
    };
    const auto notch = [](QWidget &over, int rotation) {
        const QPointF inside(over.width() / 2.0, over.height() / 2.0);
        QMouseEvent move(QEvent::MouseMove, inside, over.mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&over, &move);
        QWheelEvent wheel(inside, over.mapToGlobal(inside), QPoint(), QPoint(0, rotation), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&over, &wheel);
    };
    QSlider *sizeX = controls().sizeX, *sizeY = controls().sizeY;
    ASSERT_TRUE(sizeX->isVisible() && sizeY->isVisible());
    ShapeDialogModel &dialog = *console->find<ShapeDialogModel>();
    struct Turn {
        QSlider *slider;
        int rotation, from;
    };
    for (const Turn &turn : {Turn{sizeY, 120, 100}, Turn{sizeY, -120, 60}, Turn{sizeX, 120, 140}, Turn{sizeX, -120, 90}}) {
        const std::string name = turn.slider->objectName().toStdString() + (turn.rotation > 0 ? " up" : " down");
        turn.slider->setValue(turn.from);
        const std::vector<int> before = steps();
        for (int k = 0; k < 4; ++k)
            notch(*turn.slider, turn.rotation);
        const int expected = turn.from + (turn.rotation > 0 ? 4 : -4);
        EXPECT_EQ(turn.slider->value(), expected) << name << ": one step a notch";
        EXPECT_EQ(turn.slider == sizeX ? dialog.sldrX : dialog.sldrY, expected) << name << ": the shape was not sized";
        EXPECT_NE(steps(), before) << name << ": the running circle kept its size";
        EXPECT_FALSE(console->find<ShapeGeneratorModel>()->sizingShape) << name;
    }

    // The bare page next: the pointer's place moves off the sliders with it.
    const int x = sizeX->value(), y = sizeY->value();
    QWidget *page = palette->page();
    QPoint bare(-1, -1);
    for (int py = 5; py < page->height() && bare.x() < 0; py += 5)
        for (int px = 5; px < page->width() && bare.x() < 0; px += 5)
            if (!page->childAt(px, py))
                bare = QPoint(px, py);
    ASSERT_GE(bare.x(), 0);
    QMouseEvent move(QEvent::MouseMove, bare, page->mapToGlobal(bare), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(page, &move);
    QWheelEvent wheel(bare, page->mapToGlobal(bare), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(page, &wheel);
    EXPECT_EQ(sizeX->value(), x);
    EXPECT_EQ(sizeY->value(), y);
}

// A circle picked from the drop-down is built at the shape dialog's size (128 at first: pan and tilt
// 63 .. 191), whatever the sliders showed before (255). The sliders show the size the circle runs at,
// so a step down, however the operator gives it, moves on from there: one step never makes the circle
// larger (a jump to the slider's 254 did), a second makes it smaller, and a drag of the handle sizes it
// at the place it was let go.
TEST_F(ShapePanelInProgram, APickedCircleShowsItsSizeOnTheSlidersAndAStepDownShrinksIt)
{
    startPalette();
    palette->cmdMisc1_Click();
    QSlider *sizeX = controls().sizeX, *sizeY = controls().sizeY;
    ASSERT_TRUE(sizeX->isVisible() && sizeY->isVisible());
    ASSERT_EQ(sizeX->value(), 255); // nothing sized yet
    const int pan = show().fixturePanChannel[5], tilt = show().fixtureTiltChannel[5];
    ASSERT_GT(pan, 0);
    ASSERT_GT(tilt, 0);
    const ShapeDialogModel &dialog = *console->find<ShapeDialogModel>();
    const auto spread = [&](int channel) {
        const Playback &playback = *manager().registry().findPlayback(1);
        int low = 255, high = 0;
        for (int step = 1; step <= manager().queries().getMaxSteps(1); ++step) {
            low = std::min(low, playback.stepLevel(channel, step));
            high = std::max(high, playback.stepLevel(channel, step));
        }
        return high - low;
    };
    const auto pickCircle = [&] {
        QAction *item = controls().shapeList->findChild<QAction *>(QStringLiteral("Circle"));
        ASSERT_NE(item, nullptr);
        item->trigger();
        ASSERT_TRUE(manager().queries().getChaserFlag(1));
    };
    pickCircle();
    EXPECT_EQ(sizeX->value(), 128);
    EXPECT_EQ(sizeY->value(), 128);
    EXPECT_EQ(spread(pan), 128);
    EXPECT_EQ(spread(tilt), 128);
    const clsEvent *shape = lastEventOfType(QStringLiteral("shapes"));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->theXSize, 128) << "the stored event names the size the circle has";

    // The ways to step a slider one down: a notch of the mouse wheel over it, a key, a drag.
    const auto wheelDown = [](QSlider &slider) {
        const QPointF inside(slider.width() / 2.0, slider.height() / 2.0);
        QMouseEvent move(QEvent::MouseMove, inside, slider.mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&slider, &move);
        QWheelEvent wheel(inside, slider.mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&slider, &wheel);
    };
    const auto keyDown = [](QSlider &slider) { QTest::keyClick(&slider, Qt::Key_Down); };
    const auto dragDown = [](QSlider &slider) {
        QStyleOptionSlider option;
        option.initFrom(&slider);
        option.orientation = slider.orientation();
        option.upsideDown = slider.orientation() == Qt::Vertical; // the least value at the bottom
        option.minimum = slider.minimum();
        option.maximum = slider.maximum();
        option.sliderPosition = option.sliderValue = slider.value();
        const QPoint handle =
            slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider).center();
        // Sent to the slider itself, as the pointer would give them to it.
        const auto send = [&slider](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(at), QPointF(slider.mapToGlobal(at)),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
            QApplication::sendEvent(&slider, &event);
        };
        send(QEvent::MouseButtonPress, handle, Qt::LeftButton);
        ASSERT_TRUE(slider.isSliderDown()) << "the press took the handle at " << handle.x() << "," << handle.y()
                                           << " of " << slider.width() << "x" << slider.height();
        // Far enough for the handle to leave its place: a few levels down.
        const QPoint further = handle + (slider.orientation() == Qt::Vertical ? QPoint(0, 10) : QPoint(-10, 0));
        send(QEvent::MouseMove, further, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, further, Qt::NoButton);
    };
    struct Way {
        const char *what;
        QSlider *slider;
        std::function<void(QSlider &)> step;
        bool one; // one level a step (a drag goes by the pointer)
    };
    const Way ways[] = {{"wheel over sizeX", sizeX, wheelDown, true},
                        {"wheel over sizeY", sizeY, wheelDown, true},
                        {"key on sizeX", sizeX, keyDown, true},
                        {"key on sizeY", sizeY, keyDown, true},
                        {"drag of sizeX", sizeX, dragDown, false},
                        {"drag of sizeY", sizeY, dragDown, false}};
    for (const Way &way : ways) {
        SCOPED_TRACE(way.what);
        pickCircle(); // at the size the dialog kept from the way before
        const int from = way.slider->value();
        EXPECT_EQ(from, NumberText::wholeNumber(way.slider == sizeX ? dialog.TxtSize : dialog.txtSize1).value_or(-1));
        const int channel = way.slider == sizeX ? pan : tilt;
        const int before = spread(channel);
        EXPECT_EQ(before, 2 * roundToInt<int>(from / 2.0).value_or(0));
        way.step(*way.slider);
        if (way.one)
            EXPECT_EQ(way.slider->value(), from - 1);
        else
            EXPECT_LT(way.slider->value(), from);
        EXPECT_EQ(NumberText::wholeNumber(dialog.TxtSize).value_or(-1), way.slider->value()) << "built where it stands";
        EXPECT_LE(spread(channel), before);
        way.step(*way.slider);
        EXPECT_LT(spread(channel), before);
        EXPECT_EQ(NumberText::wholeNumber(dialog.TxtSize).value_or(-1), way.slider->value()) << "built where it stands";
        EXPECT_FALSE(console->find<ShapeGeneratorModel>()->sizingShape);
    }
}

TEST_F(ShapePanelInProgram, TheFourShapeBoxesDriveTheGenerator)
{
    startPalette();
    manager().commands().setMaxStepsValue(1, 8);
    controls().lstPrecaluculatedShapes->setText(QStringLiteral("Circle"));
    auto *generator = main->findChild<ShapeGeneratorWin *>();
    ASSERT_NE(generator, nullptr);

    for (const char *ignored : {"0", "ab", ""}) {
        controls().txtTotalSteps->setText(QString::fromLatin1(ignored));
        EXPECT_EQ(manager().queries().getMaxSteps(1), 8) << ignored;
    }
    controls().txtTotalSteps->setText(QStringLiteral("6"));
    EXPECT_EQ(manager().queries().getMaxSteps(1), 6);
    EXPECT_EQ(manager().queries().returnCurrentStep(1), 1);
    EXPECT_EQ(console->find<ShapeDialogModel>()->txtSteps, QStringLiteral("6"));
    const clsEvent *shape = lastEventOfType(QStringLiteral("shapes"));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->eventName, QStringLiteral("Circle"));

    controls().txtRotation->setText(QStringLiteral("45"));
    EXPECT_EQ(generator->RotateTXT->text(), QStringLiteral("45"));
    EXPECT_EQ(generator->RotateYTxt->text(), QStringLiteral("45"));
    controls().txtFixtureOffset->setText(QStringLiteral("2"));
    EXPECT_EQ(generator->Offsettxt->text(), QStringLiteral("2"));
    controls().txtStepShift->setText(QStringLiteral("3"));
    EXPECT_EQ(generator->ShiftTxt->text(), QStringLiteral("3"));
    shape = lastEventOfType(QStringLiteral("shapes"));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->shapeOffset, 3);
}

// Typing a negative step shift, or retyping a box, passes through texts that are no number yet ("-",
// ""): the boxes wait for the number instead of stopping the typing with a "not a number" box.
TEST_F(ShapePanelInProgram, TypingIntoTheShapeBoxesAsksNothingHalfway)
{
    startPalette();
    manager().commands().setMaxStepsValue(1, 8);
    controls().lstPrecaluculatedShapes->setText(QStringLiteral("Circle"));
    auto *generator = main->findChild<ShapeGeneratorWin *>();
    ASSERT_NE(generator, nullptr);
    generator->Option1[2]->setChecked(true); // the movement shift runs with every offset edit
    struct Typed {
        QLineEdit *box;
        const char *text;
        QLineEdit *passedTo;
    };
    for (const Typed &t : {Typed{controls().txtStepShift, "-2", generator->ShiftTxt},
                           Typed{controls().txtFixtureOffset, "12", generator->Offsettxt},
                           Typed{controls().txtRotation, "-30", generator->RotateTXT}}) {
        SCOPED_TRACE(t.text);
        const size_t before = prompter.shown.size();
        t.box->selectAll();
        QTest::keyClick(t.box, Qt::Key_Backspace);
        QTest::keyClicks(t.box, QString::fromLatin1(t.text));
        EXPECT_EQ(prompter.shown.size(), before) << prompter.lastMessage().toStdString();
        EXPECT_EQ(t.passedTo->text(), QString::fromLatin1(t.text));
    }
}

TEST_F(ShapePanelInProgram, TheSpinnersStepTheirBoxesWithinTheirRanges)
{
    startPalette();
    palette->cmdMisc1_Click();
    manager().commands().setMaxStepsValue(1, 8);
    controls().lstPrecaluculatedShapes->setText(QStringLiteral("Circle"));
    auto *generator = main->findChild<ShapeGeneratorWin *>();
    ASSERT_NE(generator, nullptr);
    struct Case {
        const char *what;
        ShapeFieldSpinner *spinner;
        QLineEdit *box;
        const char *before;
        bool up;
        const char *after;
    };
    ShapePanelControls &c = controls();
    const Case cases[] = {
        {"steps down", c.udTotalSteps, c.txtTotalSteps, "20", false, "19"},
        {"steps held at 4", c.udTotalSteps, c.txtTotalSteps, "4", false, "4"},
        {"steps from letters", c.udTotalSteps, c.txtTotalSteps, "ab", true, "5"},
        {"rotation by 10", c.UpDown1, c.txtRotation, "90", true, "100"},
        {"rotation held at -360", c.UpDown1, c.txtRotation, "-360", false, "-360"},
        {"shift down to 0", c.udStepShift, c.txtStepShift, "1", false, "0"},
        {"shift held at 100", c.udStepShift, c.txtStepShift, "100", true, "100"},
        {"fixture offset up", c.udFixtureOffset, c.txtFixtureOffset, "1", true, "2"},
    };
    for (const Case &k : cases) {
        ASSERT_NE(k.spinner, nullptr) << k.what;
        EXPECT_TRUE(k.spinner->isVisible()) << k.what;
        k.box->setText(QString::fromLatin1(k.before));
        QTest::mouseClick(k.up ? k.spinner->upButton() : k.spinner->downButton(), Qt::LeftButton);
        EXPECT_EQ(k.box->text(), QString::fromLatin1(k.after)) << k.what;
    }
    // Each step went through the box's own handler to the generator and the playback.
    EXPECT_EQ(manager().queries().getMaxSteps(1), 5);
    EXPECT_EQ(generator->RotateTXT->text(), QStringLiteral("-360"));
    EXPECT_EQ(generator->ShiftTxt->text(), QStringLiteral("100"));
    EXPECT_EQ(generator->Offsettxt->text(), QStringLiteral("2"));
}

TEST_F(ShapePanelInProgram, APickFromTheDropDownPutsTheCrossOnTheNewCentre)
{
    startPalette();
    palette->cmdMisc1_Click();
    manager().commands().setMaxStepsValue(1, 8);
    auto *pad = palette->findChild<PanTiltPad *>();
    ASSERT_NE(pad, nullptr);
    JoystickPad *joystick = pad->frmJoystick();
    const int fixture = palette->getLastSelectedFixture();
    ASSERT_GE(fixture, 1);
    for (const char *pick : {"Circle", "Ballyhoo"}) {
        joystick->moveCross(-5000, -5000); // somewhere no centre is
        QAction *item = controls().shapeList->findChild<QAction *>(QString::fromLatin1(pick));
        ASSERT_NE(item, nullptr) << pick;
        item->trigger();
        int x = -1, y = -1;
        manager().commands().returnXYCenter(1, fixture, x, y);
        EXPECT_DOUBLE_EQ(joystick->crossLeft(), PadGeometry::crossPlace(x, joystick->widthTwips())) << pick;
        EXPECT_DOUBLE_EQ(joystick->crossTop(), PadGeometry::crossPlace(y, joystick->heightTwips())) << pick;
    }
}

TEST_F(ShapePanelInProgram, AStoredShapeEventFillsTheControlsWithoutBuilding)
{
    startPalette();
    events().clear();
    clsEvent event;
    event.eventName = QStringLiteral("Atomic");
    event.eventType = QStringLiteral("shapes");
    event.xCenter = 90;
    event.yCenter = 160;
    event.shapeOffset = 2;
    event.theXSize = 50;
    event.theYSize = 70;
    console->hooks().get<PresetPalettePort>().loadShapeDataFromPreset(event);
    EXPECT_EQ(controls().lstPrecaluculatedShapes->text(), QStringLiteral("Atomic"));
    EXPECT_EQ(console->find<ShapeGeneratorModel>()->shapeCenterX, 90);
    EXPECT_EQ(console->find<ShapeGeneratorModel>()->shapeCenterY, 160);
    EXPECT_EQ(controls().txtStepShift->text(), QStringLiteral("2"));
    EXPECT_EQ(main->findChild<ShapeGeneratorWin *>()->ShiftTxt->text(), QStringLiteral("2"));
    EXPECT_EQ(controls().sizeX->value(), 50);
    EXPECT_EQ(controls().sizeY->value(), 70);
    EXPECT_TRUE(events().empty()); // nothing was built or sent
    EXPECT_FALSE(palette->state().loadingShapeData);
}

TEST_F(ShapePanelInProgram, TheRgbFxTabListsTheProfilesAndAPressBuildsTheChase)
{
    startPalette();
    palette->cmdRGB_Click();
    ASSERT_EQ(panel().count(), 1);
    EXPECT_EQ(panel().imgProperty(0)->text(), QStringLiteral("Create New  RGB-EFX"));
    EXPECT_EQ(panel().Image1(0)->toolTip(), QStringLiteral("Create NEW RGB-EFX"));

    // A profile without a thumbnail still gets its button.
    QDir(root).mkpath(QStringLiteral("RGB"));
    const std::vector<int32_t> colours = {0x0000FF, 0x00FF00, 0xFF0000};
    ASSERT_TRUE(RgbProfileFile::save(root + QStringLiteral("/RGB/warm.ACP"), colours, {4, 0, 1}));
    palette->cmdRGB_Click();
    ASSERT_EQ(panel().count(), 2);
    EXPECT_EQ(panel().presetName(1), QStringLiteral("warm"));
    EXPECT_EQ(panel().imgProperty(1)->text(), QStringLiteral("\\RGB\\warm.bmp"));

    panel().imgProperty_MouseDown(1, 1, 0);
    EXPECT_EQ(console->find<RgbEditorModel>()->colorList(), colours);
    EXPECT_TRUE(palette->releaseToInitButton()->text().startsWith(QStringLiteral("UNDO:")));
}

} // namespace

namespace
{

class PaletteWingInProgram : public ShapePanelInProgram
{
protected:
    void startWithWing()
    {
        midiDevices = {QStringLiteral("Brionne Control Wing:Brionne Control Wing MIDI 1 20:0")};
        startPalette();
        ASSERT_NE(midi, nullptr);
        ASSERT_NE(palette->findChild<PaletteWing *>(), nullptr);
    }
    PaletteWing &wing() const { return *palette->findChild<PaletteWing *>(); }
    // A wing key through the MIDI engine's dispatch (velocity 0: its release).
    void key(int note, int velocity)
    {
        midi->inject({0x90, uint8_t(note), uint8_t(velocity)});
        QCoreApplication::sendPostedEvents(console->find<MIDIEngine>());
    }
    int yellowFrames() const
    {
        int n = 0;
        for (int i = 0; i < panel().count(); ++i)
            n += panel().shapeHighLight(i)->borderColor() == PresetFrame::Yellow;
        return n;
    }
};

TEST_F(PaletteWingInProgram, ATabClickLightsItsKeyAndDarkensTheOthers)
{
    startWithWing();
    midi->sent.clear();
    palette->cmdGobo_Click();
    const QStringList sent = midi->sentTexts();
    for (int n = 16; n <= 31; ++n)
        EXPECT_EQ(sent.contains(QStringLiteral("128 %1 0").arg(n)), n != 17) << n;
    for (int bank : {114, 115, 116})
        EXPECT_TRUE(sent.contains(QStringLiteral("129 %1 0").arg(bank))) << bank;
    const qsizetype lit = sent.indexOf(QStringLiteral("144 17 127"));
    ASSERT_GE(lit, 0);
    EXPECT_GT(lit, sent.indexOf(QStringLiteral("129 116 0")));
    EXPECT_FALSE(sent.contains(QStringLiteral("128 17 0")));

    // The Faders tab relights its first bank key at half.
    midi->sent.clear();
    palette->cmdUser_Click();
    EXPECT_TRUE(midi->sentTexts().contains(QStringLiteral("144 27 127")));
    EXPECT_TRUE(midi->sentTexts().contains(QStringLiteral("145 114 64")));
    EXPECT_TRUE(palette->state().wingFaderBank1);
}

TEST_F(PaletteWingInProgram, PresetLampsAndTheHighlightFollowTheFramedButtons)
{
    startWithWing();
    for (const char *name : {"a", "b", "c", "d", "e"})
        writeShape(QString::fromLatin1(name), 0);
    midi->sent.clear();
    palette->cmdMovements_Click();
    ASSERT_EQ(panel().count(), 6);
    const QStringList sent = midi->sentTexts();
    EXPECT_TRUE(sent.contains(QStringLiteral("145 90 127"))); // the press key, for a panel of presets
    for (int k = 0; k < 16; ++k)
        EXPECT_TRUE(sent.contains(k < 5 ? QStringLiteral("145 %1 127").arg(k) : QStringLiteral("129 %1 0").arg(k))) << k;

    // Next from the last wraps to the first, previous from the first to the last.
    wing().moveNextHighLight();
    EXPECT_EQ(wing().getHighlightedPreset(), 1);
    panel().shapeHighLight(2)->setFillStyle(0); // not framed: stepped over
    wing().moveNextHighLight();
    EXPECT_EQ(wing().getHighlightedPreset(), 3);
    for (int i = 0; i < 2; ++i)
        wing().moveNextHighLight();
    EXPECT_EQ(wing().getHighlightedPreset(), 5);
    wing().moveNextHighLight();
    EXPECT_EQ(wing().getHighlightedPreset(), 1);
    wing().movePreviousHighLight();
    EXPECT_EQ(wing().getHighlightedPreset(), 5);
    EXPECT_EQ(yellowFrames(), 1);
    EXPECT_EQ(panel().shapeHighLight(5)->borderWidth(), PresetFrame::ActiveWidth);

    // Previous with nothing highlighted marks the last framed button, which a press then runs.
    wing().clearHighlights();
    wing().movePreviousHighLight();
    EXPECT_EQ(wing().getHighlightedPreset(), 5);
    wing().pressHighlightedPreset();
    const clsEvent *mfx = lastEventOfType(QStringLiteral("m-fx"));
    ASSERT_NE(mfx, nullptr);
    EXPECT_EQ(mfx->eventName, QStringLiteral("@e"));

    // Delete with nothing highlighted does nothing and asks nothing.
    palette->cmdMovements_Click();
    ASSERT_EQ(wing().getHighlightedPreset(), 0);
    const size_t told = prompter.shown.size();
    wing().deleteHighlightedPreset();
    EXPECT_EQ(prompter.shown.size(), told);
    EXPECT_EQ(QDir(root + QStringLiteral("/Shapes")).entryList(QDir::Files).size(), 5);
    EXPECT_EQ(panel().count(), 6);
}

TEST_F(PaletteWingInProgram, WingKeysPressFramedPresetsAndMoveTheHighlight)
{
    startWithWing();
    for (const char *name : {"a", "b", "c", "d", "e"})
        writeShape(QString::fromLatin1(name), 0);
    console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    key(25, 100);
    EXPECT_FALSE(palette->isTabActive(frmPalettes::cmdMovements)) << "a tab key acts on its release";
    key(25, 0);
    ASSERT_TRUE(palette->isTabActive(frmPalettes::cmdMovements));
    ASSERT_EQ(panel().count(), 6);
    // Shift with a tab key is the create-new button of the tab shown: the shape generator.
    auto *generator = main->findChild<ShapeGeneratorWin *>();
    ASSERT_NE(generator, nullptr);
    EXPECT_FALSE(generator->isVisible());
    key(47, 100);
    key(16, 100);
    key(16, 0);
    key(47, 0);
    EXPECT_TRUE(generator->isVisible());
    EXPECT_TRUE(palette->isTabActive(frmPalettes::cmdMovements));
    generator->hide();

    // Preset key 0 is the first framed button, past one that does not fit the selection.
    panel().shapeHighLight(1)->setFillStyle(0);
    key(0, 100);
    key(0, 0);
    const clsEvent *mfx = lastEventOfType(QStringLiteral("m-fx"));
    ASSERT_NE(mfx, nullptr);
    EXPECT_EQ(mfx->eventName, QStringLiteral("@b"));
    // Four framed buttons: key 4 is beyond them and left to the other windows.
    EXPECT_FALSE(console->hooks().get<WingPalettePort>().recieveMidiNote(1, 4, 100));

    // "Next" on its release, every third repeat while the level slider is hidden.
    wing().clearHighlights();
    key(89, 0);
    key(89, 0);
    EXPECT_EQ(wing().getHighlightedPreset(), 0);
    key(89, 0);
    EXPECT_EQ(wing().getHighlightedPreset(), 2);
    key(89, 0);
    key(89, 0);
    key(89, 0);
    EXPECT_EQ(wing().getHighlightedPreset(), 3);
    // The wheels' press key runs what is highlighted.
    key(90, 100);
    key(90, 0);
    mfx = lastEventOfType(QStringLiteral("m-fx"));
    ASSERT_NE(mfx, nullptr);
    EXPECT_EQ(mfx->eventName, QStringLiteral("@c"));
    // Shift with the press key is the delete, which the other windows see too.
    WingPalettePort &port = console->hooks().get<WingPalettePort>();
    port.recieveMidiNote(1, 47, 100);
    wing().clearHighlights();
    EXPECT_FALSE(port.recieveMidiNote(1, 113, 100));
    EXPECT_EQ(QDir(root + QStringLiteral("/Shapes")).entryList(QDir::Files).size(), 5) << "nothing highlighted";
    port.recieveMidiNote(1, 47, 0);
    EXPECT_FALSE(palette->state().wingShiftHeld);
}

TEST_F(PaletteWingInProgram, OnTheJoystickTabTheWingStepsShapesAndTheShapeBoxesWithinTheirBounds)
{
    startWithWing();
    console->hooks().get<ShowTopBarHooks>().cmdProgramingMode_Click();
    key(28, 100);
    key(28, 0);
    ASSERT_TRUE(palette->isTabActive(frmPalettes::cmdMisc1));
    // Stepping the precalculated shapes goes by wing number both ways, on every third repeat.
    const struct {
        const char *from;
        int note;
        const char *to;
    } shapesTable[] = {{"Wiggle", 70, "Atomic"}, {"Ballyhoo", 71, "PingPong"}, {"Circle", 70, "Circle"}};
    for (const auto &c : shapesTable) {
        controls().lstPrecaluculatedShapes->setText(QString::fromLatin1(c.from));
        for (int i = 0; i < 3; ++i)
            key(c.note, 100);
        EXPECT_EQ(controls().lstPrecaluculatedShapes->text(), QString::fromLatin1(c.to)) << c.from;
    }
    // The boxes stop at their bounds: step shift 0, fixture offset -1 and 512.
    const struct {
        QLineEdit *box;
        const char *from;
        int note;
        const char *to;
    } boxes[] = {
        {controls().txtStepShift, "1", 75, "0"},
        {controls().txtStepShift, "0", 75, "0"},
        {controls().txtFixtureOffset, "-1", 80, "-1"},
        {controls().txtFixtureOffset, "511", 81, "512"},
        {controls().txtFixtureOffset, "512", 81, "512"},
    };
    for (const auto &c : boxes) {
        c.box->setText(QString::fromLatin1(c.from));
        for (int i = 0; i < 3; ++i)
            key(c.note, 100);
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.to)) << c.box->objectName().toStdString() << " " << c.from;
    }
}

} // namespace
