#pragma once
// The palette's shape controls as the control wing works them (the palette's PaletteWingShapes): the
// size sliders, the precalculated-shape drop-down stepped in wing-number order, and the step-shift and
// fixture-offset boxes within their bounds. Made by installShapes beside the shape panel.
//
// `PaletteWingShapes`: the wing's size, precalculated-shape and shape-box keys (the drop-down
// stepped by wing number both ways).
#include "core/HookRegistry.h"
#include "palette/PaletteHooks.h"
#include <QObject>

class Console;
class ShapeGeneratorModel;
class ShapePanel;

class ShapeWingControls : public QObject, public PaletteWingShapes
{
    Q_OBJECT
public:
    ShapeWingControls(Console &console, ShapePanel &panel, ShapeGeneratorModel &generator);

    void stepShapeSize(bool sizeY, int delta) override;
    void stepPrecalculatedShape(int delta) override;
    bool canStepShapeBox(Box box, int delta) const override;
    void stepShapeBox(Box box, int delta) override;
    bool movingCenter() const override;
    void stopSizing() override;

private:
    ShapePanel &m_panel;
    ShapeGeneratorModel &m_generator;
    HookRegistration m_registration;
};
