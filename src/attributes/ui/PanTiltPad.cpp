/*
 * Runs the pan and tilt pad of the palette window, from laying out its controls to turning mouse
 * drags into fixture levels or a new shape centre. loadPanTiltPad must lay out the pad before the
 * dots are loaded, because dot and cross places are reckoned from the pad's width and height. A
 * press decides what the drag does and stores it in m_draggedFixture and m_centreDrag; the moves
 * read these and the release clears them. PadPositions holds the dots and writes the levels, while
 * the window's state carries the locks, the shape centre and the step noted at the press.
 */
#include "attributes/ui/PanTiltPad.h"
#include "attributes/PadGeometry.h"
#include "attributes/ui/JoystickPad.h"
#include "attributes/ui/PaletteEdits.h"
#include "attributes/ui/PanTiltNudges.h"
#include "core/Console.h"
#include "core/FixtureSelection.h"
#include "core/ShowModel.h"
#include "core/ui/ButtonPlus.h"
#include "core/ui/FormControls.h"
#include "engine/LiveEdits.h"
#include "engine/PlaybackCommands.h"
#include "engine/PlaybackQueries.h"
#include "palette/ui/PalettePresetPanel.h"
#include "palette/ui/PaletteWheelRow.h"
#include "palette/ui/PresetFrame.h"
#include "palette/ui/PaletteTabBar.h"
#include "palette/ui/frmPalettes.h"
#include "patch/FixtureLocator.h"
#include "platform/Twips.h"
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScrollBar>
#include <algorithm>

namespace
{
// These sizes are in twips, as are the numbers given to PadGeometry; pixels come in only when a
// widget is placed or measured.
constexpr double LabelWidth = 1800, LabelHeight = 195;
constexpr double NameWidth = 3600;
constexpr double LockHeight = 255;
constexpr double SizeSliderThickness = 300; // the shape size sliders, until they are there to measure
constexpr double FlipWidth = 1100, FlipHeight = 400;

int px(double twips)
{
    return Twips::toPixels(twips);
}

double twips(int pixels)
{
    return Twips::fromPixels(pixels);
}

void place(QWidget *w, const PadGeometry::Rect &r)
{
    w->setGeometry(px(r.left), px(r.top), px(r.width), px(r.height));
}
} // namespace

// Members are built in the order the header declares them: m_positions needs m_queries, and m_pad
// needs m_positions. The labels, the locks and the pad get the palette window as parent, because
// they lie among its other controls. They stay hidden until loadPanTiltPad shows them.
PanTiltPad::PanTiltPad(Console &console, frmPalettes &window)
    : QObject(&window), m_console(console), m_window(window), m_manager(PlaybackCommands::of(console)),
      m_queries(PlaybackQueries::of(console)),
      m_positions(console.showModel(), console.fixtureSelection(), m_queries, window.state()),
      m_pad(new JoystickPad(m_positions, &window)),
      m_lblPan(makeLabel(QStringLiteral("lblPan"), QStringLiteral("000:PAN:000"))),
      m_lblTilt(makeLabel(QStringLiteral("lblTilt"), QStringLiteral("000:TILT:000"))),
      m_lblFixtureName(makeLabel(QStringLiteral("lblFixtureName"), QStringLiteral("Move over Fixture"))),
      m_lockPan(makeLock(QStringLiteral("cLockPan"))), m_lockTilt(makeLock(QStringLiteral("cLockTilt"))),
      m_nudges(new PanTiltNudges(console, window)), m_shapeCenter(console.hooks().slot<ShapeCenterHooks>()),
      m_shapePanel(console.hooks().slot<PaletteShapePanel>()), m_edits(LiveEdits::of(console.showModel()))
{
    FormControls::setTag(m_pad, QStringLiteral("nomove"));
    m_pad->hide();
    m_lblFixtureName->setAlignment(Qt::AlignCenter);
    connect(m_pad, &JoystickPad::MouseDown, this, &PanTiltPad::frmJoystick_MouseDown);
    connect(m_pad, &JoystickPad::MouseMove, this, &PanTiltPad::frmJoystick_MouseMove);
    connect(m_pad, &JoystickPad::MouseUp, this, &PanTiltPad::frmJoystick_MouseUp);
    connect(m_lockPan, &ButtonPlus::Click, this, &PanTiltPad::cLockPan_Click);
    connect(m_lockTilt, &ButtonPlus::Click, this, &PanTiltPad::cLockTilt_Click);
    connect(m_nudges, &PanTiltNudges::moved, this, &PanTiltPad::placeCenterCross);
    // Installed last, so that a call coming through the hook finds the controls made and
    // connected.
    m_registration = console.hooks().install<PalettePanTiltPad>(*this);
}

QLabel *PanTiltPad::makeLabel(const QString &name, const QString &caption)
{
    auto *l = new QLabel(caption, &m_window);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("color: white;"));
    // The pad's controls stand where the tab put them: the panel's scrolling does not move them.
    FormControls::setTag(l, QStringLiteral("nomove"));
    l->hide();
    return l;
}

// toggleLock reads the lock's state from the face colour, so the button must begin with
// UnlockedColour. With another colour the first click would count as an unlock.
ButtonPlus *PanTiltPad::makeLock(const QString &name)
{
    auto *b = new ButtonPlus(&m_window);
    b->setObjectName(name);
    b->setText(QStringLiteral("Unlocked"));
    b->setFaceColor(UnlockedColour);
    b->hide();
    return b;
}

// Null when the console has no fixture locator; callers test it before they hide or show the
// pointer.
PointerVisibility *PanTiltPad::pointer() const
{
    FixtureLocator *locator = FixtureLocator::of(m_console);
    return locator ? &locator->pointer() : nullptr;
}

// Without playback queries the answer is false, so the pad then treats the current playback as
// standing still.
bool PanTiltPad::currentPlaybackRuns() const
{
    return m_queries && m_queries->getChaserFlag(m_console.showModel().currentPlayback);
}

// ---- the tab ---------------------------------------------------------------------------------------------

void PanTiltPad::loadPanTiltPad()
{
    m_window.wheelRow().showAttributeWheels(false);
    PalettePresetPanel &panel = m_window.presetPanel();
    panel.clearPrintedText();
    panel.imgProperty(0)->setText(CreateNewPosition);
    panel.imgProperty(0)->hide();
    panel.Image1(0)->setToolTip(CreateNewPosition);
    panel.Image1(0)->setEnabled(true);
    panel.Image1(0)->show();
    panel.shapeHighLight(0)->show();

    // The layout comes before the loop below, which raises the controls: layoutPad raises the
    // shape generator's frame, and the flip button, standing on that frame, has to be raised after
    // it to stay in front.
    layoutPad();
    for (QWidget *w : {static_cast<QWidget *>(m_pad), static_cast<QWidget *>(m_lblPan),
                       static_cast<QWidget *>(m_lblTilt), static_cast<QWidget *>(m_lblFixtureName),
                       static_cast<QWidget *>(m_lockPan), static_cast<QWidget *>(m_lockTilt),
                       static_cast<QWidget *>(m_nudges->frmMove()), static_cast<QWidget *>(m_nudges->command360Flip())}) {
        w->setEnabled(true);
        w->show();
        w->raise();
    }
    loadAllSelectedFixturePositions(true);
    // moveCross takes the cross's left and top, so half the cross is taken off the middle of the
    // pad. On a pad 6000 twips wide the left edge is 3000 less half of CrossSize.
    m_pad->moveCross(twips(m_pad->width()) / 2 - PadGeometry::CrossSize / 2,
                     twips(m_pad->height()) / 2 - PadGeometry::CrossSize / 2);
    m_shapeCenter->setCenter(127, 127);
    m_window.VScroll1()->hide();
    // Comes after the cross was put in the middle: it moves the cross only when the last selected
    // fixture has a centre in the current playback, and otherwise the middle stays.
    placeCenterCross(m_window.getLastSelectedFixture());
}

// Collects the measured and fixed sizes in twips, lets PadGeometry work out the places and then
// applies them. The size sliders and the shape generator's frame are looked up by object name and
// may be absent; the pad is laid out without them then.
void PanTiltPad::layoutPad()
{
    PadGeometry::LayoutInput in;
    in.windowWidth = m_window.widthTwips();
    in.windowHeight = m_window.heightTwips();
    // The shape generator's size sliders stand along the pad when they are there.
    QWidget *sizeX = m_window.findChild<QWidget *>(QStringLiteral("sizeX"));
    QWidget *sizeY = m_window.findChild<QWidget *>(QStringLiteral("sizeY"));
    in.sliderThickness = sizeX ? twips(sizeX->height()) : SizeSliderThickness;
    in.labelWidth = LabelWidth;
    in.labelHeight = LabelHeight;
    in.nameWidth = NameWidth;
    in.nameHeight = LabelHeight;
    in.moveWidth = twips(m_nudges->frmMove()->width());
    in.moveHeight = twips(m_nudges->frmMove()->height());
    in.lockHeight = LockHeight;
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge below
    // it: a tab at top 0 with a height of 30 gives 29, and the rows end at 30.
    in.tabRowsBottom = twips(m_window.tabBar().tab(frmPalettes::cmdGroups)->geometry().bottom() + 1);
    in.flipWidth = FlipWidth;
    in.flipHeight = FlipHeight;
    QWidget *shapes = m_window.findChild<QWidget *>(QStringLiteral("frmShapeGenrator"));
    if (shapes) {
        in.shapeWidth = twips(shapes->sizeHint().width());
        in.shapeLeastWidth = twips(shapes->minimumSizeHint().width());
        in.shapeLeastHeight = twips(shapes->minimumSizeHint().height());
    }
    const PadGeometry::Layout l = PadGeometry::layout(in);
    place(m_pad, l.pad);
    // Both sliders must be found before either is placed, though the thickness above is taken from
    // sizeX alone.
    if (sizeX && sizeY) {
        place(sizeX, l.sizeX);
        place(sizeY, l.sizeY);
        sizeX->show();
        sizeY->show();
    }
    place(m_lblPan, l.lblPan);
    place(m_lblTilt, l.lblTilt);
    place(m_lockPan, l.cLockPan);
    place(m_lockTilt, l.cLockTilt);
    place(m_lblFixtureName, l.lblFixtureName);
    m_nudges->frmMove()->move(px(l.frmMove.left), px(l.frmMove.top));
    // The flip stands at the top of the shape generator's frame, right of the pad, the frame's controls
    // under it.
    place(m_nudges->command360Flip(), l.flip);
    if (shapes) {
        place(shapes, l.shapeFrame);
        shapes->show();
        shapes->raise();
    }
}

// The nudges are stopped before their frame is hidden, so that no movement started there runs on
// behind another tab.
void PanTiltPad::hidePanTiltPad()
{
    m_nudges->stopAll();
    for (QWidget *w : {static_cast<QWidget *>(m_pad), static_cast<QWidget *>(m_lblPan),
                       static_cast<QWidget *>(m_lblTilt), static_cast<QWidget *>(m_lblFixtureName),
                       static_cast<QWidget *>(m_lockPan), static_cast<QWidget *>(m_lockTilt),
                       static_cast<QWidget *>(m_nudges->frmMove()), static_cast<QWidget *>(m_nudges->command360Flip())})
        w->hide();
}

// A full load builds the dots anew and passes 0 as the dragged fixture. A tick passes the fixture
// being dragged to refresh, and the pad is told of moved dots only when refresh reports a change.
void PanTiltPad::loadAllSelectedFixturePositions(bool load)
{
    if (!m_window.isTabActive(frmPalettes::cmdMisc1))
        return;
    if (load) {
        m_positions.load();
        m_positions.refresh(m_pad->widthTwips(), m_pad->heightTwips(), 0);
        m_pad->dotsLoaded();
        return;
    }
    if (m_positions.refresh(m_pad->widthTwips(), m_pad->heightTwips(), m_draggedFixture))
        m_pad->dotsMoved();
}

// Fixtures are numbered from 1, so passing 0 for except spares none of them. Fixtures outside the
// selection are left as they are.
void PanTiltPad::releaseAllHighlight(int except)
{
    const ShowModel &show = m_console.showModel();
    FixtureSelection &selection = m_console.fixtureSelection();
    for (int f = 1; f <= show.fixtureCount; ++f) {
        if (f == except || !selection.isSelected(f))
            continue;
        selection.setHighlightMode(f, false);
        selection.setWingHighLight(f, false);
    }
}

// ---- the pad's mouse ------------------------------------------------------------------------------------------

void PanTiltPad::putPointer(double x, double y)
{
    // Only a desktop that lets a program move the pointer (X11) is asked to.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // QCursor works in screen pixels, so the point goes from twips to pixels of the pad and then
    // to the screen.
    QCursor::setPos(m_pad->mapToGlobal(QPoint(px(x), px(y))));
}

// Button is 1 for left and 2 for right. A left press picks the dot under it, if there is one, and
// writes the position at once through frmJoystick_MouseMove, so a click without a drag already
// moves the fixtures.
void PanTiltPad::frmJoystick_MouseDown(int Button, int Shift, double X, double Y)
{
    ShowModel &show = m_console.showModel();
    // A left press on the cross is a right press: it takes the shape centre.
    m_centreDrag = Button == 1 && m_pad->isOnCenterCross(X, Y);
    if (m_centreDrag)
        Button = 2;
    if (Button == 1) {
        PaletteEdits::nameLivePlayback(m_console, QStringLiteral("JoyStick"), QStringLiteral("Joystick"));
        const int dot = m_positions.dotAt(X, Y);
        // The dragged fixture has to be set before the move below, which hands it to
        // writePadPosition. When no dot is hit it stays 0, and the drag is then for all selected
        // heads. The dot index is kept one higher, so that 0 can mean none.
        if (dot >= 0) {
            m_draggedFixture = m_positions.dots()[size_t(dot)].fixture;
            m_draggedDotIndex = dot + 1;
            m_lblFixtureName->setText(QStringLiteral("   ") + show.fixtureName[size_t(m_draggedFixture)]);
        }
        frmJoystick_MouseMove(Button, Shift, X, Y);
        // The dot's centre goes under the pointer, which hides while it drags.
        putPointer(X - PadGeometry::DotSize / 2, Y - PadGeometry::DotSize / 2);
        if (PointerVisibility *p = pointer())
            p->HideMouse();
    }
    if (Button == 2)
        m_shapeCenter->setMovingCenter(true);
    // The step at the press is kept because a drag of the shape centre fades from it on each move,
    // even if the playback has gone on to another step meanwhile.
    if (m_queries)
        m_window.state().stepAtPress = m_queries->returnCurrentStep(show.currentPlayback);
}

// Does three jobs by button and playback: a left drag writes pan and tilt, a right drag moves the
// shape centre while the playback runs, and a move with the playback at rest names and highlights
// the fixture under the pointer.
void PanTiltPad::frmJoystick_MouseMove(int Button, int /*Shift*/, double X, double Y)
{
    ShowModel &show = m_console.showModel();
    const double w = m_pad->widthTwips(), h = m_pad->heightTwips();
    // The pad still reports the left button during a drag that began on the cross, so it is turned
    // into the right one here as it was at the press.
    if (m_centreDrag && Button == 1)
        Button = 2;
    if (Button == 1)
        writePadPosition(PadGeometry::heldPoint(X, w), PadGeometry::heldPoint(Y, h));
    const bool running = currentPlaybackRuns();
    // The new centre goes into the window's state and the centre hook first, then the shape is
    // applied with its offsets, and last the playback fades from the step noted at the press. The
    // fade comes last so that it starts from the recalculated shape.
    if (Button == 2 && running) {
        m_pad->setCursor(Qt::SizeAllCursor);
        m_pad->moveCross(X - PadGeometry::CrossSize / 2, Y - PadGeometry::CrossSize / 2);
        PaletteState &state = m_window.state();
        state.shapeCenterX = PadGeometry::shapeCentre(X, w);
        state.shapeCenterY = PadGeometry::shapeCentre(Y, h);
        m_shapeCenter->setCenter(state.shapeCenterX, state.shapeCenterY);
        m_shapePanel->applyCurrentShape();
        m_shapePanel->lstApplyOffset_Click();
        if (m_manager)
            m_manager->fadeFromCurrentOverride(show.currentPlayback, state.stepAtPress, 0);
    }
    // While the centre is being moved or the playback runs, the pointer neither names nor
    // highlights fixtures.
    if (m_shapeCenter->movingCenter() || running)
        return;
    const int dot = m_positions.dotAt(X, Y);
    if (dot >= 0) {
        const int f = m_positions.dots()[size_t(dot)].fixture;
        m_lblFixtureName->setText(QStringLiteral(" ") + show.fixtureName[size_t(f)]);
        // During the drag of a dot the highlights stay as they are, even when the pointer passes
        // over other dots. The name label still follows the dot under the pointer.
        if (m_draggedFixture == 0) {
            releaseAllHighlight(f);
            m_console.fixtureSelection().setHighlightMode(f, true);
        }
    } else if (Button != 1) {
        // Off the dots, the highlights go out only when the left button is not held, so a drag
        // across empty pad keeps them.
        releaseAllHighlight(0);
    }
}

void PanTiltPad::frmJoystick_MouseUp(int Button, int /*Shift*/, double /*X*/, double /*Y*/)
{
    // Only a drag that began on the cross ends as the cross's drag.
    if (Button == 1 && m_centreDrag)
        Button = 2;
    PointerVisibility *p = pointer();
    if (Button == 1) {
        const auto &dots = m_positions.dots();
        const PadPositions::Dot *dot = nullptr;
        for (const PadPositions::Dot &d : dots)
            if (d.fixture == m_draggedFixture)
                dot = &d;
        // The pointer comes back at the dragged dot. When the drag was for all heads no dot
        // matches, so the first one serves; with no dots at all the pad's top left corner is used.
        if (!dot && !dots.empty())
            dot = &dots.front();
        const double left = dot ? dot->left : 0, top = dot ? dot->top : 0;
        putPointer(left + PadGeometry::DotSize / 2, top + PadGeometry::DotSize / 2);
        if (p)
            p->ShowMouse();
        // The whole drag counts as one gesture, closed here once and not after each move, because
        // its end brings the auto-record.
        m_edits.endGesture();
    }
    if (Button == 2) {
        m_pad->setCursor(Qt::CrossCursor);
        m_shapeCenter->setMovingCenter(false);
    }
    if (p)
        p->ShowMouse();
    // Cleared for each button: a fixture left here would make the next drag move that one head
    // only, and would keep refresh treating it as dragged.
    m_draggedFixture = 0;
    m_draggedDotIndex = 0;
    m_centreDrag = false;
}

// A label is changed only when its text is given, so an axis without one keeps its last reading.
void PanTiltPad::writePadPosition(double x, double y)
{
    const PadPositions::Labels labels =
        m_positions.writePadPosition(x, y, m_pad->widthTwips(), m_pad->heightTwips(), m_draggedFixture);
    if (labels.pan)
        m_lblPan->setText(*labels.pan);
    if (labels.tilt)
        m_lblTilt->setText(*labels.tilt);
}

// The button's colour decides and the flag follows it: a face of UnlockedColour makes locked true
// and turns to LockedColour, and the next click finds that colour and unlocks again.
void PanTiltPad::toggleLock(ButtonPlus *button, bool &locked)
{
    locked = button->faceColor() == UnlockedColour;
    button->setFaceColor(locked ? LockedColour : UnlockedColour);
    button->setText(locked ? QStringLiteral("Locked") : QStringLiteral("Unlocked"));
}

void PanTiltPad::cLockPan_Click()
{
    toggleLock(m_lockPan, m_window.state().panLocked);
}

void PanTiltPad::cLockTilt_Click()
{
    toggleLock(m_lockTilt, m_window.state().tiltLocked);
}

void PanTiltPad::placeCenterCross(int fixture)
{
    const ShowModel &show = m_console.showModel();
    // A playback without steps holds no movement to show the centre of.
    if (fixture < 1 || fixture > show.fixtureCount || show.currentPlayback < 1 || !m_manager ||
        m_queries->getMaxSteps(show.currentPlayback) < 1)
        return;
    // returnXYCenter fills x and y, and crossPlace turns each into the cross's left or top for the
    // pad's present size.
    int x = 0, y = 0;
    m_manager->returnXYCenter(show.currentPlayback, fixture, x, y);
    m_pad->moveCross(PadGeometry::crossPlace(x, m_pad->widthTwips()), PadGeometry::crossPlace(y, m_pad->heightTwips()));
}
