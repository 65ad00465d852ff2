/*
 * Turns the wing's key steps into edits of the shape panel's own widgets, followed where needed by
 * the panel's handlers. The object installs itself as the console's PaletteWingShapes hook and
 * reads or clears the generator's flags directly. stepShapeBox checks no bounds itself;
 * canStepShapeBox answers that for the same box and delta.
 */
#include "shapes/ui/ShapeWingControls.h"
#include "core/Console.h"
#include "core/NumberText.h"
#include "shapes/PrecalculatedShapes.h"
#include "shapes/ShapeGeneratorModel.h"
#include "shapes/ui/ShapePanel.h"
#include "shapes/ui/ShapePanelControls.h"
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>
#include <cmath>

namespace {
// Rounds halves away from zero: a leading 2.5 gives 3.
int boxValue(const QLineEdit *box)
{
    return int(std::lround(NumberText::leadingNumber(box->text())));
}
} // namespace

ShapeWingControls::ShapeWingControls(Console &console, ShapePanel &panel, ShapeGeneratorModel &generator)
    : QObject(&panel), m_panel(panel), m_generator(generator)
{
    m_registration = console.hooks().install<PaletteWingShapes>(*this);
}

// A notch of the slider: pressed (unless the operator holds it already), moved and let go, so that
// the sizing does not stay on after the key.
void ShapeWingControls::stepShapeSize(bool sizeY, int delta)
{
    const ShapePanelControls &c = m_panel.controls();
    QSlider *slider = sizeY ? c.sizeY : c.sizeX;
    slider->setValue(slider->value() + delta);
    // Only a press made here is let go below; sizing that was already on stays on.
    const bool pressed = !m_generator.sizingShape;
    if (pressed)
        m_panel.sizeX_MouseDown();
    if (sizeY)
        m_panel.sizeY_Scroll();
    else
        m_panel.sizeX_Scroll();
    if (pressed)
        m_panel.sizeX_MouseUp();
}

// By wing number both ways, so that stepping back passes every shape as stepping forward does.
void ShapeWingControls::stepPrecalculatedShape(int delta)
{
    int number = PrecalculatedShapes::wingNumberOf(m_panel.controls().lstPrecaluculatedShapes->text()) + delta;
    m_panel.lstPrecaluculatedShapes_ItemClick(PrecalculatedShapes::shapeNameByNumber(number));
}

bool ShapeWingControls::canStepShapeBox(Box box, int delta) const
{
    const ShapePanelControls &c = m_panel.controls();
    if (box == Box::FixtureOffset) {
        const int next = boxValue(c.txtFixtureOffset) + delta;
        return next >= -1 && next <= 512;
    }
    const int next = boxValue(c.txtStepShift) + delta;
    // Only the bound in the direction of travel is tested: with 10 total steps a shift of 9 may go
    // to 10, but 10 may not go to 11.
    return delta < 0 ? next >= 0 : boxValue(c.txtTotalSteps) >= next;
}

void ShapeWingControls::stepShapeBox(Box box, int delta)
{
    const ShapePanelControls &c = m_panel.controls();
    QLineEdit *edit = box == Box::FixtureOffset ? c.txtFixtureOffset : c.txtStepShift;
    edit->setText(QString::number(boxValue(edit) + delta));
}

bool ShapeWingControls::movingCenter() const
{
    return m_generator.movingCenter;
}

void ShapeWingControls::stopSizing()
{
    m_generator.sizingShape = false;
}
