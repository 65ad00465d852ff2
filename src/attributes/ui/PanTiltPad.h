#pragma once
// The Joystick tab: the pan and tilt pad in the middle of the palette window with a dot per selected
// moving head, dragged to set pan and tilt (coarse and fine) of all of them or of the one whose dot
// the drag starts on; the cross of the shape centre, dragged while the current playback runs; the
// pan and tilt labels, their locks, the fixture named under the pointer, and the movement frame
// beside it. The frame clock moves the dots (loadAllSelectedFixturePositions(false)). Registered as
// the palette's PalettePanTiltPad.
#include "attributes/AttributeHooks.h"
#include "attributes/PadPositions.h"
#include "core/HookRegistry.h"
#include "palette/PaletteHooks.h"
#include <QObject>

class ButtonPlus;
class Console;
class JoystickPad;
class LiveEdits;
class PanTiltNudges;
class PlaybackCommands;
class PlaybackQueries;
class PointerVisibility;
class QLabel;
class frmPalettes;

class PanTiltPad : public QObject, public PalettePanTiltPad
{
    Q_OBJECT
public:
    static inline const QString CreateNewPosition = QStringLiteral("Create New Position Preset");
    static constexpr int UnlockedColour = 0x808080;
    static constexpr int LockedColour = 255;

    PanTiltPad(Console &console, frmPalettes &window);

    // --- PalettePanTiltPad -----------------------------------------------------------------------------
    void loadPanTiltPad() override;
    void hidePanTiltPad() override;
    // Only while the Joystick tab is shown. With load false (every frame tick) the dots are only
    // moved to their live levels and repainted where they moved.
    void loadAllSelectedFixturePositions(bool load) override;
    void releaseAllHighlight(int except) override;

    // --- the pad's events (twips of the pad) -------------------------------------------------------------
    void frmJoystick_MouseDown(int Button, int Shift, double X, double Y);
    void frmJoystick_MouseMove(int Button, int Shift, double X, double Y);
    void frmJoystick_MouseUp(int Button, int Shift, double X, double Y);
    // The pan and tilt of a pad point written into the fixtures; the labels follow.
    void writePadPosition(double x, double y);
    void cLockPan_Click();
    void cLockTilt_Click();
    // The cross to the fixture's movement centre in the current playback, when it has one.
    void placeCenterCross(int fixture);

    JoystickPad *frmJoystick() const { return m_pad; }
    PanTiltNudges &nudges() const { return *m_nudges; }
    const PadPositions &positions() const { return m_positions; }
    QLabel *lblPan() const { return m_lblPan; }
    QLabel *lblTilt() const { return m_lblTilt; }
    QLabel *lblFixtureName() const { return m_lblFixtureName; }
    ButtonPlus *cLockPan() const { return m_lockPan; }
    ButtonPlus *cLockTilt() const { return m_lockTilt; }
    int draggedFixture() const { return m_draggedFixture; }

private:
    void layoutPad();
    QLabel *makeLabel(const QString &name, const QString &caption);
    ButtonPlus *makeLock(const QString &name);
    void toggleLock(ButtonPlus *button, bool &locked);
    // Puts the pointer at a point of the pad (twips), where the platform lets a program move it.
    void putPointer(double x, double y);
    PointerVisibility *pointer() const;
    bool currentPlaybackRuns() const;

    Console &m_console;
    frmPalettes &m_window;
    PlaybackCommands *m_manager;
    const PlaybackQueries *m_queries;
    PadPositions m_positions;
    JoystickPad *m_pad;
    QLabel *m_lblPan, *m_lblTilt, *m_lblFixtureName;
    ButtonPlus *m_lockPan, *m_lockTilt;
    PanTiltNudges *m_nudges;
    int m_draggedFixture = 0;
    int m_draggedDotIndex = 0;
    bool m_centreDrag = false; // the press was on the cross: the drag moves the shape centre
    HookSlot<ShapeCenterHooks> m_shapeCenter;
    HookSlot<PaletteShapePanel> m_shapePanel;
    LiveEdits &m_edits; // the show's writer: a gesture ends with its auto-record
    HookRegistration m_registration;
};
