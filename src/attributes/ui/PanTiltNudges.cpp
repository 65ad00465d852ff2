/*
 * Builds the movement frame and drives the selected heads from it. A press lights a nudge button,
 * sets its direction flag in the window's state and starts the timer; each tick moves the
 * playbacks, makes the fan step and ends the edit gesture. The widgets hold the settings: the lit
 * nudge button is the direction, the green value button is the step, and the fan caption is the
 * fan mode. Changing a colour or caption therefore changes behaviour, not just looks.
 */
#include "attributes/ui/PanTiltNudges.h"
#include "attributes/ui/PaletteEdits.h"
#include "core/Console.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/FormControls.h"
#include "core/ui/HiTime.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackCommands.h"
#include "engine/PlaybackQueries.h"
#include "palette/ui/frmPalettes.h"
#include "platform/Prompter.h"
#include <QFrame>
#include <exception>

using PanTiltMoves::FanMode;

namespace
{
// The frame's own design, in pixels.
struct Place {
    int x, y, w, h;
};
constexpr int FrameWidth = 120, FrameHeight = 182;
// The index in the nudge tables and in m_nudge is cast to PanTiltControl::Direction, so all must
// keep that enum's order.
constexpr Place NudgePlaces[] = {{80, 52, 36, 30}, {4, 52, 36, 30}, {42, 18, 36, 30}, {42, 86, 36, 30}};
constexpr const char *NudgeNames[] = {"cRight", "cLeft", "cUp", "cDown"};
constexpr const char *NudgeCaptions[] = {"\u25B6", "\u25C0", "\u25B2", "\u25BC"};
// The value tables share their index with ValueSteps and m_values.
constexpr Place ValuePlaces[] = {{4, 124, 36, 24}, {42, 124, 36, 24}, {80, 124, 36, 24}};
constexpr const char *ValueNames[] = {"c1", "c128", "c255"};
constexpr const char *ValueCaptions[] = {"32", "128", "255"};
// What each value button gives the fine channels' step: c128 gives 127.
constexpr int ValueSteps[] = {32, 127, 255};
constexpr Place FanPlace = {4, 152, 112, 24};
const QString MoveError = QStringLiteral("Error In Move Function: ");
} // namespace

// m_control is given the same window state that flagOf() points into, which is how a flag set here
// reaches it.
PanTiltNudges::PanTiltNudges(Console &console, frmPalettes &window)
    : QObject(&window), m_console(console), m_window(window),
      m_control(console.showModel(), console.fixtureSelection(), PlaybackQueries::of(console),
                PlaybackCommands::of(console), window.state()),
      m_frame(new QFrame(&window)), m_moveTimer(new HiTime(this, &console.clock())),
      m_edits(LiveEdits::of(console.showModel()))
{
    m_frame->setObjectName(QStringLiteral("frmMove"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_frame->resize(FrameWidth, FrameHeight);
    FormControls::setTag(m_frame, QStringLiteral("nomove"));
    m_frame->hide();
    for (int d = 0; d < 4; ++d) {
        const Place &p = NudgePlaces[d];
        ButtonPlus *b = makeButton(m_frame, QLatin1String(NudgeNames[d]), QString::fromUtf8(NudgeCaptions[d]), IdleNudgeColour);
        b->setGeometry(p.x, p.y, p.w, p.h);
        const auto direction = PanTiltControl::Direction(d);
        connect(b, &ButtonPlus::MouseDown, this, [this, direction] { nudge_MouseDown(direction); });
        connect(b, &ButtonPlus::MouseUp, this, [this, direction] { nudge_MouseUp(direction); });
        m_nudge[size_t(d)] = b;
    }
    for (int v = 0; v < 3; ++v) {
        const Place &p = ValuePlaces[v];
        // The third button starts chosen, so the first step is 255.
        ButtonPlus *b = makeButton(m_frame, QLatin1String(ValueNames[v]), QLatin1String(ValueCaptions[v]),
                                   v == 2 ? ChosenValueColour : ValueColour);
        b->setGeometry(p.x, p.y, p.w, p.h);
        connect(b, &ButtonPlus::Click, this, [this, v] { chooseValueButton(v); });
        m_values[size_t(v)] = b;
    }
    // The caption must come from fanCaption(), because fanModeOf() reads the mode back from it.
    m_fan = makeButton(m_frame, QStringLiteral("FanButton"), PanTiltMoves::fanCaption(FanMode::Off), 0);
    m_fan->setGeometry(FanPlace.x, FanPlace.y, FanPlace.w, FanPlace.h);
    connect(m_fan, &ButtonPlus::Click, this, &PanTiltNudges::FanButton_Click);
    // A child of the window, not of the frame: showing or hiding the frame leaves it alone, so it
    // is hidden separately.
    m_flip = makeButton(&window, QStringLiteral("command360Flip"), QStringLiteral("360 Flip"), ButtonPlus::DarkGrey);
    m_flip->hide();
    connect(m_flip, &ButtonPlus::Click, this, &PanTiltNudges::command360Flip_Click);
    m_moveTimer->setInterval(MoveInterval);
    connect(m_moveTimer, &HiTime::Timer, this, &PanTiltNudges::moveTimer_Timer);
}

ButtonPlus *PanTiltNudges::makeButton(QWidget *parent, const QString &name, const QString &caption, int colour)
{
    auto *b = new ButtonPlus(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setFaceColor(colour);
    return b;
}

bool *PanTiltNudges::flagOf(PanTiltControl::Direction d)
{
    PaletteState &state = m_window.state();
    switch (d) {
    case PanTiltControl::Right: return &state.movingRight;
    case PanTiltControl::Left: return &state.movingLeft;
    case PanTiltControl::Up: return &state.movingUp;
    case PanTiltControl::Down: return &state.movingDown;
    }
    // Reached only by a value outside the enum; it keeps the pointer valid for callers, which
    // write through it unchecked.
    return &state.movingRight;
}

// ---- nudges ------------------------------------------------------------------------------------------------

void PanTiltNudges::nudge_MouseDown(PanTiltControl::Direction d)
{
    m_nudge[size_t(d)]->setFaceColor(HeldNudgeColour);
    // Runs once per press, before the timer can tick, and not on each step.
    m_control.initFan();
    *flagOf(d) = true;
    m_moveTimer->setEnabled(true);
}

void PanTiltNudges::nudge_MouseUp(PanTiltControl::Direction d)
{
    m_nudge[size_t(d)]->setFaceColor(IdleNudgeColour);
    PaletteEdits::nameLivePlayback(m_console, QStringLiteral("JoyStick"), QStringLiteral("Joystick"));
    *flagOf(d) = false;
    m_moveTimer->setEnabled(false);
}

void PanTiltNudges::moveTimer_Timer()
{
    try {
        // Found by colour in enum order, so if two buttons were lit the lower index would win.
        // With none lit it stays empty, and the calls below still run.
        std::optional<PanTiltControl::Direction> held;
        for (int d = 0; d < 4 && !held; ++d)
            if (m_nudge[size_t(d)]->faceColor() == HeldNudgeColour)
                held = PanTiltControl::Direction(d);
        // Zero means that no fixture was moved, and then no signal goes out.
        if (const int first = m_control.movePlaybacks(held))
            emit moved(first);
        m_control.fanStep(getValueButtonStep(), fanMode());
        m_edits.endGesture();
    } catch (const std::exception &e) {
        // A timer path opens no box: it is told once on the window.
        m_window.noticeOnce(MoveError, MoveError + QString::fromUtf8(e.what()));
    }
}

void PanTiltNudges::nudgePanTilt(int vertical, int horizontal)
{
    // A true result from the control also ends any running hold, by stopping the timer.
    if (m_control.nudgePanTilt(vertical, horizontal, getValueButtonStep(), fanMode()))
        m_moveTimer->setEnabled(false);
    m_edits.endGesture();
}

void PanTiltNudges::stopPanTiltMove()
{
    // The last tick must come before the clearing: it reads the lit colour and the flags, and
    // would find no direction afterwards. The timer itself is left as it was.
    moveTimer_Timer();
    for (ButtonPlus *b : m_nudge)
        b->setFaceColor(IdleNudgeColour);
    for (int d = 0; d < 4; ++d)
        *flagOf(PanTiltControl::Direction(d)) = false;
}

void PanTiltNudges::singleMove(PanTiltControl::Direction d)
{
    // The lit button moves the owning playbacks, the flag the live levels: both are needed.
    m_nudge[size_t(d)]->setFaceColor(HeldNudgeColour);
    *flagOf(d) = true;
    // Makes the one tick while both are set, then clears them, so the timer never has to start.
    stopPanTiltMove();
}

// Unlike stopPanTiltMove(), this stops the timer and makes no last tick, so nothing moves any
// more.
void PanTiltNudges::stopAll()
{
    m_moveTimer->setEnabled(false);
    for (ButtonPlus *b : m_nudge)
        b->setFaceColor(IdleNudgeColour);
    for (int d = 0; d < 4; ++d)
        *flagOf(PanTiltControl::Direction(d)) = false;
}

// ---- value buttons ------------------------------------------------------------------------------------------

void PanTiltNudges::resetValueButtons()
{
    for (ButtonPlus *b : m_values)
        b->setFaceColor(ValueColour);
}

// Clearing all three first keeps at most one green, which the step lookup relies on.
void PanTiltNudges::chooseValueButton(int index)
{
    resetValueButtons();
    m_values[size_t(index)]->setFaceColor(ChosenValueColour);
}

void PanTiltNudges::cycleValueButtons()
{
    for (int v = 0; v < 3; ++v)
        if (m_values[size_t(v)]->faceColor() == ChosenValueColour) {
            // Wraps from the last to the first: index 2 gives 3 % 3 = 0, so step 255 is followed
            // by 32. The return matters: without it the loop would meet the button just lit and go
            // on, and from index 0 it would end at 0 again.
            chooseValueButton((v + 1) % 3);
            return;
        }
}

int PanTiltNudges::getValueButtonStep() const
{
    for (int v = 0; v < 3; ++v)
        if (m_values[size_t(v)]->faceColor() == ChosenValueColour)
            return ValueSteps[v];
    // No button is green after resetValueButtons(), and the step is then 0 until one is chosen.
    return 0;
}

// ---- fan and flip ---------------------------------------------------------------------------------------------

PanTiltMoves::FanMode PanTiltNudges::fanMode() const
{
    // An unknown caption counts as Off here, while a click on the fan button leaves such a caption
    // alone.
    return PanTiltMoves::fanModeOf(m_fan->text()).value_or(FanMode::Off);
}

void PanTiltNudges::FanButton_Click()
{
    const std::optional<FanMode> now = PanTiltMoves::fanModeOf(m_fan->text());
    if (!now)
        return;
    const FanMode next = PanTiltMoves::nextFanMode(*now);
    m_fan->setText(PanTiltMoves::fanCaption(next));
    // Lit in the idle nudge colour for each mode but Off, which goes back to 0.
    m_fan->setFaceColor(next == FanMode::Off ? 0 : IdleNudgeColour);
}

void PanTiltNudges::command360Flip_Click()
{
    try {
        m_control.flipSelectedFixtures();
    } catch (const std::exception &e) {
        // A click may open a box, unlike the timer's tick.
        m_console.prompter().message(QStringLiteral("Error in Flip Fixture:") + QString::fromUtf8(e.what()));
    }
    // Outside the try, so the gesture is ended after a failed flip too.
    m_edits.endGesture();
}
