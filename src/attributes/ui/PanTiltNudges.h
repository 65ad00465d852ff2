#pragma once
// The movement frame beside the pad (frmMove): four nudge buttons that move the selected moving
// heads while held (a tick every 50 ms on moveTimer), the value buttons that choose the fine
// channels' step (and that the wheels' wing cycles), the fan button, and the 360-degree flip. The
// held direction is the lit button (red 255); the fan mode is the fan button's caption.
#include "attributes/PanTiltControl.h"
#include "core/HookRegistry.h"
#include <QObject>
#include <array>

class ButtonPlus;
class Console;
class HiTime;
class LiveEdits;
class QFrame;
class frmPalettes;

class PanTiltNudges : public QObject
{
    Q_OBJECT
public:
    static constexpr int IdleNudgeColour = 16576;  // red 192, green 64
    static constexpr int HeldNudgeColour = 255;
    static constexpr int ChosenValueColour = 65280;
    static constexpr int ValueColour = 255;
    static constexpr int MoveInterval = 50; // ms

    PanTiltNudges(Console &console, frmPalettes &window);

    QFrame *frmMove() const { return m_frame; }
    ButtonPlus *nudgeButton(PanTiltControl::Direction d) const { return m_nudge[size_t(d)]; }
    ButtonPlus *c1() const { return m_values[0]; }
    ButtonPlus *c128() const { return m_values[1]; }
    ButtonPlus *c255() const { return m_values[2]; }
    ButtonPlus *FanButton() const { return m_fan; }
    ButtonPlus *command360Flip() const { return m_flip; }
    HiTime &moveTimer() const { return *m_moveTimer; }
    PanTiltControl &control() { return m_control; }

    // --- the nudge buttons -------------------------------------------------------------------------------
    void nudge_MouseDown(PanTiltControl::Direction d);
    void nudge_MouseUp(PanTiltControl::Direction d);
    void moveTimer_Timer();
    void nudgePanTilt(int vertical, int horizontal);
    void stopPanTiltMove();
    // The control wing's single step: the button lit and its direction set, then one tick.
    void singleMove(PanTiltControl::Direction d);

    // --- value buttons, fan, flip ------------------------------------------------------------------------
    void resetValueButtons();
    void cycleValueButtons();
    int getValueButtonStep() const;
    void FanButton_Click();
    PanTiltMoves::FanMode fanMode() const;
    void command360Flip_Click();

    // Everything stopped and shown idle (the pad's tab left).
    void stopAll();

signals:
    // A tick moved the playbacks; fixture is the first one moved (the pad puts its cross there).
    void moved(int fixture);

private:
    ButtonPlus *makeButton(QWidget *parent, const QString &name, const QString &caption, int colour);
    void chooseValueButton(int index);
    bool *flagOf(PanTiltControl::Direction d);

    Console &m_console;
    frmPalettes &m_window;
    PanTiltControl m_control;
    QFrame *m_frame;
    std::array<ButtonPlus *, 4> m_nudge{};
    std::array<ButtonPlus *, 3> m_values{};
    ButtonPlus *m_fan = nullptr;
    ButtonPlus *m_flip = nullptr;
    HiTime *m_moveTimer;
    LiveEdits &m_edits; // the show's writer: a gesture ends with its auto-record
};
