#pragma once
// The attribute controls as the control wing works them (the palette's PaletteWingControls): the
// wheel row, the pad and its nudges, the channel faders and the bottom row's Init and release. Made
// by installAttributes beside the controls it drives.
#include "core/HookRegistry.h"
#include "palette/PaletteHooks.h"
#include <QObject>

class AttributeWheelRow;
class ChannelFaderPanel;
class Console;
class PaletteBottomRow;
class PanTiltPad;

class AttributeWingControls : public QObject, public PaletteWingControls
{
    Q_OBJECT
public:
    struct Controls {
        AttributeWheelRow &wheels;
        ChannelFaderPanel &faders;
        PanTiltPad &pad;
        PaletteBottomRow &bottomRow;
    };
    AttributeWingControls(Console &console, const Controls &controls, QObject *parent);

    void stepAttributeWheel(int index, int direction, bool shift) override;
    void nudgePanTilt(int vertical, int horizontal) override;
    void singlePanTiltMove(Nudge direction) override;
    void cycleValueButtons() override;
    void FanButton_Click() override;
    void endPadDrag() override;
    bool stepFader(int fader, int action) override;
    void initPressed() override;
    void initReleased() override;
    void releasePressed() override;
    void releaseSelectedChannels() override;

private:
    Console &m_console;
    Controls m_controls;
    HookRegistration m_registration;
};
