/*
 * Keeps six coordinate boxes and a caption in step with the fixtures and objects of the 3D view,
 * in both directions. Moves in the view arrive in fixtureMoved and objectMoved, which fill the
 * boxes and set the flags that say whether a fixture or an object is being edited. enter follows
 * those flags when it sends typed values back to the control, and upDown changes one box and then
 * goes through enter. Fixture moves are passed on by writeBack, while an object's placement is
 * written straight into the main state's object list.
 */
#include "visual/VisualiserCoordinates.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/MainState.h"
#include "core/ShowModel.h"
#include "platform/Prompter.h"
#include "stage/FixtureListModel.h"
#include "visual/IVisualizerControl.h"
#include "visual/VisualiserScene.h"
#include "visual/VisualiserSceneModel.h"
#include "visual/VisualiserState.h"

namespace {
constexpr int32_t Red = 255;

bool number(const QString &text, float &value)
{
    bool ok = false;
    // QString::toFloat reads the C locale, so 1.5 passes and 1,5 fails whatever the system's
    // settings.
    value = text.trimmed().toFloat(&ok);
    return ok;
}
} // namespace

VisualiserCoordinates::VisualiserCoordinates(Console &console, VisualiserState &state, VisualiserScene &scene,
                                             int32_t screenWidthTwips)
    : m_console(console), m_state(state), m_scene(scene), m_screenWidthTwips(screenWidthTwips)
{
    boxes[6] = QStringLiteral("Text1");
}

QString VisualiserCoordinates::format(float value)
{
    return QString::number(double(value), 'f', 2);
}

void VisualiserCoordinates::writeBack(IVisualizerControl &control)
{
    m_scene.writeBack(control, m_screenWidthTwips);
    if (FixtureSelection::LayoutWindow *plan = FixtureSelection::of(m_console).layoutWindow())
        plan->setFixturePosition();
}

// The plan's selection cleared (when asked) and the fixture's icon selected in red.
void VisualiserCoordinates::selectOnly(int32_t fixture, bool clearFirst)
{
    FixtureSelection &selection = FixtureSelection::of(m_console);
    // Clearing goes through the plan's own mouse handler, so nothing is cleared while no layout
    // window exists.
    if (clearFirst)
        if (FixtureSelection::LayoutWindow *plan = selection.layoutWindow())
            plan->Form_MouseDown(1, 0, 0, 0);
    selection.setSelected(fixture, true);
    selection.setBackcolor(fixture, Red);
}

void VisualiserCoordinates::fixtureMoved(IVisualizerControl &control, float x, float y, float z, float rx, float ry,
                                         float rz, int16_t n)
{
    m_state.editingFixture = true;
    m_state.editingObject = false;
    // The control's X rotation includes RotXOffset, which the box leaves out and enterFixture adds
    // again. boxes[6] is passed through so that the caption survives when n is no fixture.
    boxes = {format(x), format(y), format(z), format(rx - RotXOffset), format(ry), format(rz), boxes[6]};
    ShowModel &show = m_console.showModel();
    if (n >= 1 && n < FirstNonFixture && n <= show.fixtureCount) {
        const int16_t start = show.fixtureStartChannel[size_t(n)];
        const QString name = start >= 0 && size_t(start) < show.channelFixtureName.size()
                                 ? show.channelFixtureName[size_t(start)]
                                 : QString();
        boxes[6] = QStringLiteral("Editing ") + name;
        show.setShowChanged(true);
        // Compared before selectedFixture changes: another fixture clears the plan's selection,
        // while further moves of the same one leave the others selected.
        selectOnly(n, n != m_state.selectedFixture);
        m_state.selectedFixture = n;
    }
    writeBack(control);
}

void VisualiserCoordinates::objectMoved(const IVisualizerControl &control, float x, float y, float z, float rx, float ry,
                                        float rz, int16_t id)
{
    m_state.editingFixture = false;
    m_state.editingObject = true;
    boxes = {format(x), format(y), format(z), format(rx), format(ry), format(rz), boxes[6]};
    m_state.selectedObjectId = id;
    m_console.showModel().setShowChanged(true);
    std::vector<clsThreeDObject> &objects = m_console.mainState().objectList;
    // Ids count from 1, so an object sits at index id - 1.
    if (id < 1 || size_t(id) > objects.size())
        return;
    clsThreeDObject &o = objects[size_t(id) - 1];
    boxes[6] = QStringLiteral("ObjectID = %1  Filename: ").arg(id) + o.fileNamePath;
    // The list holds stored coordinates and not the control's own; the conversion depends on the
    // room's present size.
    const QVector3D stored = VisualiserSceneModel::toStored(QVector3D(x, y, z), control.roomWidth(), control.roomDepth());
    o.x = stored.x();
    o.Y = stored.y();
    o.z = stored.z();
    o.xRotation = rx;
    o.yRotation = ry;
    o.zRotation = rz;
}

// Returns false for text that is not a number and for an X entry with no fixture selected, and
// then skips writeBack. An index outside 0 to 5 is ignored and counts as success.
bool VisualiserCoordinates::enter(IVisualizerControl &control, int index)
{
    if (index < 0 || index > 5)
        return true;
    QString error;
    if (m_state.editingFixture) {
        float v = 0;
        if (!number(boxes[size_t(index)], v))
            error = QStringLiteral("\"%1\" is not a number").arg(boxes[size_t(index)]);
        else
            enterFixture(control, index, v, error);
    } else if (m_state.editingObject) {
        // An object's placement is sent as a whole, so the six boxes must all be valid, whichever
        // was edited. The first bad one ends the loop and is reported.
        std::array<float, 6> values{};
        for (size_t k = 0; k < 6 && error.isEmpty(); ++k)
            if (!number(boxes[k], values[k]))
                error = QStringLiteral("\"%1\" is not a number").arg(boxes[k]);
        if (error.isEmpty())
            enterObject(control, values);
    }
    if (!error.isEmpty()) {
        m_console.prompter().message(EnterError + error);
        return false;
    }
    writeBack(control);
    return true;
}

bool VisualiserCoordinates::enterFixture(IVisualizerControl &control, int index, float v, QString &error)
{
    const ShowModel &show = m_console.showModel();
    const FixtureListModel *list = FixtureListModel::of(m_console);
    // List rows count from 0 and fixtures from 1. Without a list no row counts as selected, and
    // just the picked fixture is set.
    auto rowSelected = [list](int fixture) { return list && list->isRowSelected(fixture - 1); };
    const auto selected = int16_t(m_state.selectedFixture);
    if (index == 0) {
        const int count = FixtureSelection::of(m_console).returnSelectCount();
        // Tested before anything moves, and it keeps the division below from dividing by zero.
        if (count <= 0) {
            error = QStringLiteral("no fixture is selected in the layout");
            return false;
        }
        // The picked fixture gets v itself; the others are offset by their number. In a room 12
        // wide with three selected the spread is 12 / 2 / 3 = 2, so for v = 1 fixture 5 goes to 1
        // + (5 - 3 - 1) * 2 = 3 and fixture 2 to 1 + (2 - 3 - 1) * 2 = -3.
        const float spread = control.roomWidth() / 2 / float(count);
        control.setFixtureX(selected, v);
        for (int16_t i = 1; i <= show.fixtureCount; ++i) {
            if (i == selected || !rowSelected(i))
                continue;
            int rows = 0;
            for (int r = 1; r <= show.fixtureCount; ++r)
                rows += rowSelected(r) ? 1 : 0;
            control.setFixtureX(i, v + float(i - rows - 1) * spread);
        }
        return true;
    }
    using Setter = void (IVisualizerControl::*)(int16_t, float);
    // Indexed by box number. Entry 0 is null because X has returned above, and enter has already
    // limited the index to 5.
    const Setter setters[] = {nullptr,
                              &IVisualizerControl::setFixtureY,
                              &IVisualizerControl::setFixtureZ,
                              &IVisualizerControl::setFixtureRotX,
                              &IVisualizerControl::setFixtureRotY,
                              &IVisualizerControl::setFixtureRotZ};
    const float value = index == 3 ? v + RotXOffset : v;
    // The selected rows get the same value, and the picked fixture gets it even if its own row is
    // not selected.
    for (int16_t i = 1; i <= show.fixtureCount; ++i)
        if (rowSelected(i))
            (control.*setters[index])(i, value);
    (control.*setters[index])(selected, value);
    return true;
}

void VisualiserCoordinates::enterObject(IVisualizerControl &control, const std::array<float, 6> &values)
{
    int16_t id = m_state.selectedObjectId;
    std::vector<clsThreeDObject> &objects = m_console.mainState().objectList;
    if (id < 1 || size_t(id) > objects.size())
        return; // the prop was deleted meanwhile
    control.setObjectPlacement(id, values[0], values[1], values[2], values[3], values[4], values[5]);
    clsThreeDObject &o = objects[size_t(id) - 1];
    // Copied before the writes, so that entering unchanged values does not mark the show as
    // changed.
    const clsThreeDObject before = o;
    const QVector3D stored = VisualiserSceneModel::toStored(QVector3D(values[0], values[1], values[2]),
                                                            control.roomWidth(), control.roomDepth());
    o.x = stored.x();
    o.Y = stored.y();
    o.z = stored.z();
    o.xRotation = values[3];
    o.yRotation = values[4];
    o.zRotation = values[5];
    if (!(o == before))
        m_console.showModel().setShowChanged(true);
}

bool VisualiserCoordinates::upDown(IVisualizerControl &control, int index, bool up)
{
    if (index < 0 || index > 5)
        return false;
    float v = 0;
    if (!number(boxes[size_t(index)], v)) {
        m_console.prompter().message(StepError + QStringLiteral("\"%1\" is not a number").arg(boxes[size_t(index)]));
        return false;
    }
    // The box has to hold the new text first, because enter reads the value from it.
    boxes[size_t(index)] = QString::number(double(v + (up ? step(index) : -step(index))));
    return enter(control, index);
}

void VisualiserCoordinates::ShowFixtureCoordinates(const IVisualizerControl &control, int32_t fixture)
{
    const auto f = int16_t(fixture);
    boxes = {format(control.getFixtureX(f)),
             format(control.getFixtureY(f)),
             format(control.getFixtureZ(f)),
             format(control.getFixtureRotX(f) - RotXOffset),
             format(control.getFixtureRotY(f)),
             format(control.getFixtureRotZ(f)),
             boxes[6]};
}

// Reads from the control and moves nothing, so there is no writeBack and the show is not marked as
// changed. The caption stays as it was.
void VisualiserCoordinates::pickFixture(IVisualizerControl &control, int32_t k)
{
    ShowFixtureCoordinates(control, k);
    m_state.editingFixture = true;
    m_state.editingObject = false;
    m_state.selectedFixture = k;
    selectOnly(k, true);
}
