/*
 * Connects the palette window's shape controls to the movement-shape models, and builds shapes on
 * the current playback. Most edits meet in applyCurrentShape, which takes the shape's name from
 * the drop-down button's text and the size from the sliders, then builds from a shape file or
 * through a maker; the shortcut buttons go through activateShapePreset instead. Handlers that
 * rebuild a shape usually follow with lstApplyOffset_Click, so that the shift works on the new
 * shape. The shape's centre, the step at a slider press and the loading flag live in the window's
 * PaletteState, and the last file offset in dmxPilotOffset. Some handlers set off others through
 * Qt signals, so signal blockers and the loading flag keep mere display from counting as an edit.
 */
#include "shapes/ui/ShapePanel.h"
#include "attributes/ui/PanTiltPad.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/NumberText.h"
#include "core/ShowModel.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/FormControls.h"
#include "engine/PlaybackCommandRouter.h"
#include "palette/ui/PaletteMouseWheel.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/frmPalettes.h"
#include "platform/DataRoot.h"
#include "platform/Prompter.h"
#include "platform/Twips.h"
#include "presets/PlaybackPresets.h"
#include "programming/MainEventCollection.h"
#include "programming/ui/MainDeskTransport.h"
#include "shapes/MovementShapeFile.h"
#include "shapes/PrecalculatedShapes.h"
#include "shapes/ShapeCommands.h"
#include "shapes/ShapeDialogModel.h"
#include "shapes/ShapeFileCommands.h"
#include "shapes/ShapeGeneratorModel.h"
#include "shapes/ui/CaptionButton.h"
#include "shapes/ui/EffectFilePanel.h"
#include "shapes/ui/ShapeGeneratorWin.h"
#include "shapes/ui/ShapePanelControls.h"
#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>
#include <stdexcept>

namespace {
// Positions taken from the palette's layout are in twips, while Qt widgets move in pixels.
int px(double twips)
{
    return Twips::toPixels(twips);
}

// A box still being typed ("", "-") or holding no number: its edit waits for the number. Run on every
// keystroke, the shift would stop the typing with a "not a number" box at the first minus sign.
bool holdsNumber(const QLineEdit &box)
{
    return NumberText::wholeNumber(box.text()).has_value();
}

// The shape's name from its button's caption, the thumbnail's path below images ("\Shapes\arc.bmp").
QString captionBaseName(const QLabel &caption)
{
    // Backslashes become slashes first, because QFileInfo does not split at a backslash on every
    // platform. "\Shapes\arc.bmp" becomes "/Shapes/arc.bmp" and gives "arc", which shapeFilePath
    // turns into "Shapes/arc.ASH" under the data root. Only the last extension is cut, so
    // "a.b.bmp" gives "a.b".
    return QFileInfo(caption.text().trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'))).completeBaseName().trimmed();
}
} // namespace

ShapePanel::ShapePanel(Console &console, frmPalettes &window, const Models &models)
    : QObject(&window), m_console(console), m_window(window), m_models(models),
      m_controls(new ShapePanelControls(window))
{
    m_controls->fillPrecalculatedShapeList(PrecalculatedShapes::listNames());
    connectControls();
    // Registered last, so that the palette cannot reach this panel through the hook before its
    // controls are filled and connected.
    m_registration = console.hooks().install<PaletteShapePanel>(*this);
}

void ShapePanel::connectControls()
{
    ShapePanelControls &c = *m_controls;
    // The action's text is the shape's name, the same text that applyCurrentShape later looks up;
    // changing the menu captions would therefore change which shape is built.
    connect(c.shapeList, &QMenu::triggered, this, [this](QAction *item) { lstPrecaluculatedShapes_ItemClick(item->text()); });
    for (size_t k = 0; k < c.imgShape.size(); ++k)
        connect(c.imgShape[k], &QToolButton::clicked, this, [this, k] { imgShape_Click(int(k)); });
    connect(c.lstCenter, &QToolButton::clicked, this, &ShapePanel::lstCenter_Click);
    connect(c.lstApplyOffset, &QToolButton::clicked, this, &ShapePanel::lstApplyOffset_Click);
    connect(c.lstApplyRotation, &QToolButton::clicked, this, &ShapePanel::lstApplyRotation_Click);
    connect(c.txtFixtureOffset, &QLineEdit::textChanged, this, &ShapePanel::txtFixtureOffset_Change);
    connect(c.txtRotation, &QLineEdit::textChanged, this, &ShapePanel::txtRotation_Change);
    connect(c.txtStepShift, &QLineEdit::textChanged, this, &ShapePanel::txtStepShift_Change);
    connect(c.txtTotalSteps, &QLineEdit::textChanged, this, &ShapePanel::txtTotalSteps_Change);
    for (QSlider *slider : {c.sizeX, c.sizeY}) {
        connect(slider, &QSlider::sliderPressed, this, &ShapePanel::sizeX_MouseDown);
        connect(slider, &QSlider::sliderReleased, this, &ShapePanel::sizeX_MouseUp);
        // A drag tells of the new place before the slider takes it as its value: it takes it first,
        // or the shape would be sized one move behind the slider (and not at all by a short drag).
        connect(slider, &QSlider::sliderMoved, this, [this, slider](int position) {
            slider->setValue(position);
            if (slider == m_controls->sizeX)
                sizeX_Scroll();
            else
                sizeY_Scroll();
        });
        // A click beside the handle or a key steps the slider without a drag: it sizes the shape as
        // a notch of the mouse wheel does (the value, again, taken before the slider would).
        connect(slider, &QSlider::actionTriggered, this, [this, slider](int action) {
            // SliderMove is the action a drag raises, and sliderMoved has already handled it
            // above. Letting it through would size the shape a second time for each move and end
            // the press in the middle of the drag.
            if (action == QAbstractSlider::SliderNoAction || action == QAbstractSlider::SliderMove)
                return;
            slider->setValue(slider->sliderPosition());
            sliderNotch(slider->objectName());
        });
    }
    // A picked precalculated shape is built at the shape dialog's size, not at the sliders': they
    // take that size, so the next step of one moves on from the size the shape has instead of
    // jumping to the slider's own value (255 before anything was sized).
    connect(&m_models.dialog, &ShapeDialogModel::movementShapeBuilt, this, &ShapePanel::showShapeSize);
    // The mouse wheel has stepped the slider under the pointer: press, scroll and release in turn.
    PaletteMouseWheel &wheel = m_window.mouseWheelRouter();
    wheel.routeSlider(*c.sizeX);
    wheel.routeSlider(*c.sizeY);
    connect(&wheel, &PaletteMouseWheel::sliderNotched, this, [this](const QString &name, int) { sliderNotch(name); });
}

// Runs a single step as a complete drag. The press records the current step and the centre that
// the scroll depends on, and the release clears the sizing flag again. Sliders are told apart by
// object name, so the names set in ShapePanelControls must stay "sizeX" and "sizeY"; another name
// is ignored.
void ShapePanel::sliderNotch(const QString &slider)
{
    if (slider != QLatin1String("sizeX") && slider != QLatin1String("sizeY"))
        return;
    sizeX_MouseDown();
    if (slider == QLatin1String("sizeX"))
        sizeX_Scroll();
    else
        sizeY_Scroll();
    sizeX_MouseUp();
}

QString ShapePanel::shapeFilePath(const QString &baseName) const
{
    return m_console.dataRoot().filePath(QStringLiteral("Shapes/") + baseName + QStringLiteral(".ASH"));
}

// ---- the shortcut buttons ---------------------------------------------------------------------------

void ShapePanel::loadShapePanel()
{
    // A failure while the buttons are built from the folder ends in a message, so the palette
    // window carries on.
    try {
        EffectFilePanel::build(m_window, {m_console.dataRoot().filePath(QStringLiteral("Shapes")), QStringLiteral("*.ASH"),
                                          QStringLiteral("\\Shapes\\"), CreateNewCaption, CreateNewTooltip});
    } catch (const std::exception &e) {
        // The text names the file last made current; nothing is deleted.
        m_console.prompter().message(PanelError + m_window.state().pressedPresetFile + QStringLiteral("  ") +
                                     QString::fromStdString(e.what()));
    }
}

void ShapePanel::hideShapePanel()
{
    m_controls->hideAll();
}

void ShapePanel::showShapeGenerator()
{
    m_models.generatorWin.openTool();
}

// Prepares the offset box for the shortcut button at index, which counts from 1, and remembers the
// offset stored in that button's file. activateShapePreset later shows the remembered value: a
// file holding 40 sets dmxPilotOffset to 40 and the box to 40, and the press then writes "40" into
// the step-shift box.
void ShapePanel::loadShapeShortcut(int index)
{
    PalettePresetPanel &panel = m_window.presetPanel();
    const QLabel *caption = panel.imgProperty(index);
    const QLabel *picture = panel.Image1(index);
    if (!caption || !picture || index < 1)
        return;
    // The offset box: the level slider's holder, placed under the button without the slider.
    panel.showLevelSlider(index);
    // Box 1 serves whichever button was pressed; it is moved below that button's picture instead
    // of each button having its own.
    QSpinBox *box = panel.udOffset(1);
    if (!box)
        return;
    // The offset is a byte, whatever range a preset of that name would give the level slider.
    {
        // Narrowing the range can clamp the old value and emit valueChanged. The connection from
        // an earlier call would then take that for a step by the operator and rewrite a shape
        // file.
        const QSignalBlocker quiet(box);
        box->setRange(0, 255);
    }
    box->move(picture->x() + px(50), picture->y() + px(650));
    const QString path = shapeFilePath(captionBaseName(*caption));
    QString reason;
    const std::optional<QByteArray> bytes = MovementShapeFile::readFile(path, &reason);
    if (bytes) {
        // A file shorter than its trailer has no offset to show.
        const std::optional<uint8_t> offset = MovementShapeFile::trailerOffset(*bytes);
        if (!offset) {
            m_console.prompter().message(ShortcutError + QStringLiteral("the shape file is too short"));
            return;
        }
        m_models.files.dmxPilotOffset = *offset;
        // Showing the stored offset must not count as a step either, or merely opening the box
        // would write the file and apply the shape.
        const QSignalBlocker quiet(box);
        box->setValue(*offset);
    }
    // This runs again for each shortcut opened on the same box. Without the unique connection, one
    // step of the box would call the handler as many times as shortcuts had been opened.
    connect(box, &QSpinBox::valueChanged, this, &ShapePanel::udOffset_Click, Qt::UniqueConnection);
    box->show();
    box->raise();
}

void ShapePanel::udOffset_Click()
{
    m_window.presetPanel().udOffset_DownClick(1);
}

// Lists the selected fixtures by ascending number, not in the order they were picked. Each number
// is followed by a comma, the last one too: fixtures 2 and 5 give "2,5,", and no selection gives
// an empty string.
QString ShapePanel::fixtureList() const
{
    QString list;
    const ShowModel &show = m_console.showModel();
    const FixtureSelection &selection = m_console.fixtureSelection();
    for (int k = 1; k <= show.fixtureCount; ++k)
        if (selection.isSelected(k))
            list += QString::number(k) + QLatin1Char(',');
    return list;
}

// Hands the event to the playback that is current at the time of the call. Without a
// PlaybackPresets on the console the event is dropped silently.
void ShapePanel::sendShapeEvent(const clsEvent &event)
{
    auto *presets = m_console.find<PlaybackPresets>();
    if (!presets)
        return;
    m_models.generator.commands().sendEventToPlayback(m_console.showModel().currentPlayback,
                                                      [&](Playback &p) { presets->receiveEvent(p, event); });
}

// Applies a shortcut button's shape file at full slider size and starts it playing. It shows the
// offset held in dmxPilotOffset, so that must be set beforehand, by loadShapeShortcut or
// applyShapeOffset. The file is built before the maximum step is read and before the shift is
// applied, since both concern the new sequence. An exception ends the run with a message, and
// effectPicked is then not emitted.
void ShapePanel::activateShapePreset(int index, bool append)
{
    try {
        const QLabel *caption = m_window.presetPanel().imgProperty(index);
        if (!caption || index < 1)
            return;
        ShapePanelControls &c = *m_controls;
        {
            // Showing the file's offset is no edit of the shape: the step-shift handler stays out.
            const QSignalBlocker quiet(c.txtStepShift);
            c.txtStepShift->setText(QString::number(m_models.files.dmxPilotOffset));
            // With its signals blocked, the step-shift box does not pass its text on, so the
            // generator window's copy is set by hand before ShiftShape_Click runs below.
            m_models.generatorWin.ShiftTxt->setText(c.txtStepShift->text());
        }
        // Setting the values from code sizes nothing: the sizing handlers listen to presses, drags
        // and slider actions, not to valueChanged.
        c.sizeX->setValue(255);
        c.sizeY->setValue(255);
        const QString name = captionBaseName(*caption);
        m_models.files.ShapeGenerator(append, false, shapeFilePath(name), 0, 0, 0, 0, true);
        ShowModel &show = m_console.showModel();
        const int playback = show.currentPlayback;
        m_models.generator.commands().fadeFromCurrent(
            playback, m_models.generator.queries().getChaserFlag(playback) ? -1 : 1);
        clsEvent event;
        // The prefix marks the name as a shape file. applyCurrentShape tests for it and cuts it
        // off again to find the file.
        event.eventName = QString(PrecalculatedShapes::FilePrefix) + name;
        event.eventStepNumber = 1;
        event.eventType = QStringLiteral("m-fx");
        event.fixtureOffset = 1;
        event.setEventFixtureNumbers(fixtureList());
        sendShapeEvent(event);
        // This text is what applyCurrentShape reads as the current shape, so later moves of the
        // sliders or edits in the boxes rebuild this file and not the shape chosen before.
        c.lstPrecaluculatedShapes->setText(event.eventName);
        m_models.generator.stepEnd = m_models.generator.queries().getMaxSteps(playback);
        m_models.generatorWin.ShiftShape_Click();
        if (auto *transport = m_console.find<MainDeskTransport>())
            transport->play(playback, true);
        emit effectPicked();
    } catch (const std::exception &e) {
        m_console.prompter().message(ActivateError + QString::fromStdString(e.what()));
    }
}

// Writes the offset into the button's file and then applies that file again. The offset is stored
// as one byte, so 255 is accepted while 256 and -1 return before anything is touched.
void ShapePanel::applyShapeOffset(int index, int offset)
{
    const QLabel *caption = m_window.presetPanel().imgProperty(index);
    if (!caption || index < 1 || offset < 0 || offset > 255)
        return;
    // Set before activateShapePreset runs, which copies it into the step-shift boxes.
    m_models.files.dmxPilotOffset = uint8_t(offset);
    const QString name = captionBaseName(*caption);
    QString reason;
    // The trailer is written with the shift step currently held in the file commands as well as
    // the new offset. If the write fails, the operator gets the reason and the shape is not
    // applied again.
    if (!MovementShapeFile::rewriteTrailer(shapeFilePath(name), uint8_t(offset), m_models.files.dmxPilotShiftStep, &reason)) {
        m_console.prompter().message(ShortcutError + reason);
        return;
    }
    int playback = m_console.showModel().currentPlayback;
    m_models.generator.commands().setPlaybackAlias(caption->text(), playback, QStringLiteral("shape"));
    activateShapePreset(index, false);
}

// ---- the shape controls -----------------------------------------------------------------------------

void ShapePanel::applyCurrentShape()
{
    // Rebuilds the shape named on the drop-down button by one of two routes. A name with the file
    // prefix is built from its file, and on success the method returns without sending an event.
    // Otherwise the maker for the name runs, if there is one, and a "shapes" event goes to the
    // playback. A prefixed name whose file is absent or fails to build falls through to the second
    // route.
    try {
        ShapePanelControls &c = *m_controls;
        PaletteState &state = m_window.state();
        const QString name = c.lstPrecaluculatedShapes->text();
        if (name.startsWith(PrecalculatedShapes::FilePrefix)) {
            // The prefix is taken to be one character long; a longer one would leave its remainder
            // in the file name.
            const QString path = shapeFilePath(name.mid(1).trimmed());
            if (QFileInfo(path).isFile() &&
                m_models.files.ShapeGenerator(false, false, path, c.sizeX->value(), c.sizeY->value(), state.shapeCenterX,
                                              state.shapeCenterY, false)) {
                // The centre is cleared only after a successful build, so that a failed one leaves
                // it for the event sent further down.
                state.shapeCenterX = 0;
                state.shapeCenterY = 0;
                return;
            }
        }
        // The maker is a pointer to a member of ShapeCommands, null for a name it does not know.
        // In that case nothing is built here, but the event is still sent.
        if (const PrecalculatedShapes::Maker maker = PrecalculatedShapes::makerFor(name))
            (m_models.commands.*maker)();
        removePositionEvents();
        clsEvent event;
        event.eventStepNumber = 1;
        event.eventName = name;
        event.eventType = QStringLiteral("shapes");
        // nearbyint rounds halves to the even neighbour in the default rounding mode: 2.5 becomes
        // 2 and 3.5 becomes 4.
        event.shapeOffset = int32_t(std::nearbyint(NumberText::leadingNumber(c.txtStepShift->text())));
        // The sliders are read after the maker has run, because showShapeSize may have moved them
        // to the size the shape was built at.
        event.theXSize = c.sizeX->value();
        event.theYSize = c.sizeY->value();
        event.xCenter = state.shapeCenterX;
        event.yCenter = state.shapeCenterY;
        event.setEventFixtureNumbers(m_console.fixtureSelection().returnFixtureSelectList());
        sendShapeEvent(event);
    } catch (const std::exception &) {
        // What was done stays done; the makers and the generator told the operator themselves.
    }
}

void ShapePanel::removePositionEvents()
{
    // Drops the events of type "Position", compared with case, from the collection being edited.
    // Only the maker route of applyCurrentShape gets here; without a MainEventCollection there is
    // nothing to clear.
    auto *edited = m_console.find<MainEventCollection>();
    if (!edited)
        return;
    EventCollection &events = edited->eventCollection();
    std::erase_if(events, [](const clsEvent &e) { return e.eventType == QLatin1String("Position"); });
}

// Puts a picked shape on the current playback and starts it. The undo point comes first, while the
// playback still holds its previous content, and the release button shows the number of points.
// Playback starts only after the shape has been built and shifted.
void ShapePanel::lstPrecaluculatedShapes_ItemClick(const QString &item)
{
    ShowModel &show = m_console.showModel();
    int playback = show.currentPlayback;
    const int undoPoints = m_models.generator.commands().addUndo(playback);
    m_window.releaseToInitButton()->setText(QStringLiteral("UNDO:") + QString::number(undoPoints));
    // Must come before applyCurrentShape, which takes the shape's name from this button and not
    // from a parameter.
    m_controls->lstPrecaluculatedShapes->setText(item);
    m_models.generator.commands().setPlaybackAlias(item, playback, QStringLiteral("Joystick Shape"));
    applyCurrentShape();
    lstApplyOffset_Click();
    // Read again after the build, so that the start and the chase mode go to the playback that is
    // current now.
    playback = show.currentPlayback;
    m_models.generator.commands().playLoadedSequence(playback, true, true, false);
    m_models.generator.commands().setChaseMode(playback, 1, false);
    // The pad's cross moves to the new shape's centre for the fixture picked last.
    if (auto *pad = m_window.findChild<PanTiltPad *>())
        pad->placeCenterCross(m_window.getLastSelectedFixture());
}

void ShapePanel::imgShape_Click(int index)
{
    // The pictures are captioned from this same list in the same order, so picture 2 picks
    // names[2]. A list shorter than the row of pictures leaves some without a shape, and the range
    // check makes a click on those do nothing.
    const QStringList &names = PrecalculatedShapes::listNames();
    if (index >= 0 && index < names.size())
        lstPrecaluculatedShapes_ItemClick(names[index]);
}

void ShapePanel::lstCenter_Click()
{
    // 127 is the middle of the 0 to 255 range of pan and tilt, rounded down. The shape is rebuilt
    // at once only if the playback's chaser flag is set; otherwise only the centre changes.
    m_models.generator.setCenter(127, 127);
    if (m_models.generator.queries().getChaserFlag(m_console.showModel().currentPlayback))
        applyCurrentShape();
}

void ShapePanel::lstApplyOffset_Click()
{
    // Serves the Apply Offset button and also the handlers that have just rebuilt a shape. It
    // works on the values in the generator window's own boxes, so a handler copies its text there
    // first.
    m_models.generatorWin.activateForm();
    m_models.generatorWin.ShiftShape_Click();
}

void ShapePanel::lstApplyRotation_Click()
{
    m_models.generatorWin.Command1_Click();
}

// Starts sizing for both sliders. The step kept here is the one every move of the drag fades from,
// so that a long drag does not start from wherever the rebuilt sequence has got to. sizingShape
// stays set until sizeX_MouseUp, so a press needs its release.
void ShapePanel::sizeX_MouseDown()
{
    m_window.state().stepAtPress =
        m_models.generator.queries().returnCurrentStep(m_console.showModel().currentPlayback);
    m_models.generator.setCenterForAllSelected();
    m_models.generator.sizingShape = true;
}

void ShapePanel::sizeX_MouseUp()
{
    m_models.generator.sizingShape = false;
}

// Sizes the running shape; without the chaser flag the slider moves but nothing is built. The
// dialog gets the new size before applyCurrentShape, since the precalculated shapes are built at
// the dialog's size.
void ShapePanel::sizeX_Scroll()
{
    const int playback = m_console.showModel().currentPlayback;
    if (!m_models.generator.queries().getChaserFlag(playback))
        return;
    // The dialog's boxes exist once it is loaded (its load puts its first values in).
    m_models.dialog.load();
    m_models.dialog.setSldrX(m_controls->sizeX->value());
    applyCurrentShape();
    lstApplyOffset_Click();
    // Uses the step recorded by sizeX_MouseDown, which is why sliderNotch also presses before it
    // scrolls.
    m_models.generator.commands().fadeFromCurrentOverride(playback, m_window.state().stepAtPress, 0);
}

// Sizing by height sets the width too, keeping the two equal. Moving sizeY to 100 puts 100 in the
// dialog's height and on the sizeX slider, and sizeX_Scroll then gives the dialog a width of 100
// and rebuilds once for both.
void ShapePanel::sizeY_Scroll()
{
    if (!m_models.generator.queries().getChaserFlag(m_console.showModel().currentPlayback))
        return;
    m_models.dialog.load();
    m_models.dialog.setSldrY(m_controls->sizeY->value());
    {
        const QSignalBlocker quiet(m_controls->sizeX);
        m_controls->sizeX->setValue(m_controls->sizeY->value());
    }
    sizeX_Scroll();
}

void ShapePanel::showShapeSize(int width, int height)
{
    // Runs when the dialog reports a built shape, which can be in the middle of applyCurrentShape.
    // The blockers keep the display from being reported as a change.
    const QSignalBlocker quietX(m_controls->sizeX), quietY(m_controls->sizeY);
    m_controls->sizeX->setValue(width);
    m_controls->sizeY->setValue(height);
}

// ---- the four shape boxes ---------------------------------------------------------------------------

void ShapePanel::txtFixtureOffset_Change()
{
    if (!holdsNumber(*m_controls->txtFixtureOffset))
        return;
    // The generator window's box takes the text before the offset is applied. The shape itself is
    // not rebuilt here, unlike after a change of the step shift.
    m_models.generatorWin.Offsettxt->setText(m_controls->txtFixtureOffset->text());
    lstApplyOffset_Click();
    const int playback = m_console.showModel().currentPlayback;
    m_models.generator.commands().fadeFromCurrent(playback,
                                                  m_models.generator.queries().returnCurrentStep(playback));
}

void ShapePanel::txtRotation_Change()
{
    if (!holdsNumber(*m_controls->txtRotation))
        return;
    // One rotation box drives both of the generator window's rotation fields: typing 45 writes
    // "45" into each before the rotation is applied.
    m_models.generatorWin.RotateTXT->setText(m_controls->txtRotation->text());
    m_models.generatorWin.RotateYTxt->setText(m_controls->txtRotation->text());
    lstApplyRotation_Click();
}

void ShapePanel::txtStepShift_Change()
{
    if (!holdsNumber(*m_controls->txtStepShift))
        return;
    const int playback = m_console.showModel().currentPlayback;
    // Taken before the rebuild, which may move the current step; the fade at the end starts from
    // this step.
    m_shapeEditStep = m_models.generator.queries().returnCurrentStep(playback);
    m_models.generatorWin.ShiftTxt->setText(m_controls->txtStepShift->text());
    // loadShapeDataFromPreset sets the box while this flag is up. Without this return, showing a
    // stored step would rebuild the shape each time the step came round.
    if (m_window.state().loadingShapeData)
        return;
    m_models.generator.setCenterForAllSelected();
    applyCurrentShape();
    lstApplyOffset_Click();
    if (m_models.generator.queries().getChaserFlag(playback))
        m_models.generator.commands().fadeFromCurrentOverride(playback, m_shapeEditStep, 0);
}

void ShapePanel::txtTotalSteps_Change()
{
    // Only a whole positive number of steps: an empty box (the operator retyping) or letters do nothing.
    const std::optional<double> typed = NumberText::wholeNumber(m_controls->txtTotalSteps->text());
    // Acts on each keystroke that leaves a valid count: typing 20 into an empty box first builds
    // the shape with 2 steps and then with 20. Zero, negative numbers and anything above MaxSteps
    // are ignored.
    if (!typed || *typed < 1 || *typed > ShapeDialogModel::MaxSteps)
        return;
    const int playback = m_console.showModel().currentPlayback;
    m_models.generator.setCenterForAllSelected();
    // The sequence is stopped and set back to step 1 around the change of length, so a playback
    // standing at step 15 is not left beyond the end when the count drops to 10.
    m_models.generator.commands().stopLoadedSequence(playback);
    m_models.generator.commands().setMaxStepsValue(playback, int(std::nearbyint(*typed)));
    m_models.generator.commands().setCurrentStep(playback, 1);
    m_models.dialog.load();
    // Assigning the field tells nobody, so valuesChanged is emitted by hand, and both happen
    // before the shape is built with the new count.
    m_models.dialog.txtSteps = m_controls->txtTotalSteps->text();
    emit m_models.dialog.valuesChanged();
    applyCurrentShape();
    lstApplyOffset_Click();
}

// ---- the shape display of a stored event ------------------------------------------------------------

void ShapePanel::loadShapeDataFromPreset(const clsEvent &theEvent)
{
    // Runs when a step with a shape event comes round: captions and values only.
    ShapePanelControls &c = *m_controls;
    c.lstPrecaluculatedShapes->setText(theEvent.eventName);
    m_models.generator.setCenter(theEvent.xCenter, theEvent.yCenter);
    PaletteState &state = m_window.state();
    // Makes txtStepShift_Change stop after copying the text, so nothing is built. The flag must be
    // up before setText and down again afterwards, or the operator's own edits would be ignored.
    state.loadingShapeData = true;
    c.txtStepShift->setText(QString::number(theEvent.shapeOffset));
    // Copied here as well, because setText emits no textChanged when the box already holds that
    // text, and the handler would then not run.
    m_models.generatorWin.ShiftTxt->setText(c.txtStepShift->text());
    {
        const QSignalBlocker quietX(c.sizeX), quietY(c.sizeY);
        c.sizeX->setValue(theEvent.theXSize);
        c.sizeY->setValue(theEvent.theYSize);
    }
    state.loadingShapeData = false;
}

QString ShapePanel::shapeNameByNumber(int &number) const
{
    return PrecalculatedShapes::shapeNameByNumber(number);
}

void ShapePanel::positionFixtureMFX(int pan, int tilt, int index)
{
    // Deselecting a fixture removes its dot the next time its position is reported. For a selected
    // one the dot is made on first use, and an index below zero gives none.
    if (!m_console.fixtureSelection().isSelected(index)) {
        m_controls->unloadFixturePosition(index);
        return;
    }
    QLabel *dot = m_controls->loadFixturePosition(index);
    if (!dot)
        return;
    // The display's size goes to dotPlace in twips and the place comes back in twips, so it is
    // converted to pixels only for the move. The size is read each time because the layout can
    // change it.
    const QFrame *display = m_controls->frmShapeDisplay;
    const PrecalculatedShapes::Point at =
        PrecalculatedShapes::dotPlace(pan, tilt, Twips::fromPixels(display->width()), Twips::fromPixels(display->height()));
    dot->move(px(at.left), px(at.top));
}
