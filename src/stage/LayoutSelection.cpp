/*
 * Turns mouse events on the plan into selection, a rubber band or a drag. A press finds the icon
 * under the pointer, settles the selection and records where each selected icon was gripped; moves
 * then shift those icons or stretch the band, and the release stores new places and recolours. A
 * press on an icon clears bandAllowed, so one press leads to a drag or a band but not both. The
 * matrix picture sends its left presses and its releases through the same path, with matrixPressed
 * set during the press.
 */
#include "stage/LayoutSelection.h"
#include "core/FixtureSelection.h"
#include "core/MainState.h"
#include "core/Rounding.h"
#include "core/ShowModel.h"
#include "matrix/MatrixLookup.h"
#include "platform/Prompter.h"
#include "stage/FixtureIconModel.h"
#include "stage/LayoutPlan.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// A plan shrunk by a far-off fixture turns a short drag into a long way: keep it to the field.
int32_t storedPosition(double twips)
{
    // The clamp has to come before the cast, because converting a double beyond the int32_t range
    // is undefined behaviour.
    constexpr double limit = std::numeric_limits<int32_t>::max();
    return int32_t(roundHalfEven(std::clamp(twips, -limit, limit)));
}
} // namespace

int LayoutSelection::matrixFixtureAtCell(int column, int row) const
{
    return MatrixLookup(m_layout.show(), m_layout.currentFixtureLayer(), MatrixLookup::Mark::Required)
        .fixtureAtCell(column, row);
}

int LayoutSelection::fixtureAtPoint(double x, double y) const
{
    if (m_layout.isCurrentLayerMatrix()) {
        // On a matrix layer a point means a cell only while a press on the matrix picture is under
        // way; otherwise no fixture is found.
        if (!matrixPressed)
            return 0;
        // Cells repeat every width + 45 twips. With a cell width of 255 the step is 300, so x =
        // 650 falls in column 650 / 300 = 2, counted from 0.
        const int32_t w = m_layout.matrixLayerCellWidth + 45, h = m_layout.matrixLayerCellHeight + 45;
        if (w <= 0 || h <= 0)
            return 0;
        // A pixel patched while its icon is still to be built is no icon to press yet.
        const int f = matrixFixtureAtCell(int32_t(roundHalfEven(x)) / w, int32_t(roundHalfEven(y)) / h);
        return m_layout.Flable(f) ? f : 0;
    }
    // The search runs on after a hit, so where icons overlap the one with the highest number wins.
    // The edges count as inside.
    int found = 0;
    for (int i = 1; i < m_layout.flableCount(); ++i) {
        const FixtureIconModel &icon = *m_layout.Flable(i);
        if (icon.Visible && icon.Left <= x && x <= icon.Left + icon.Width && icon.Top <= y &&
            y <= icon.Top + icon.Height)
            found = i;
    }
    return found;
}

void LayoutSelection::Form_MouseDown(int button, int shift, double x, double y)
{
    const int n = m_layout.show().fixtureCount;
    if (n <= 0)
        return;
    FixtureSelection &sel = m_layout.selection();
    dragOffsetX.resize(size_t(n) + 1, 0);
    dragOffsetY.resize(size_t(n) + 1, 0);
    m_dragged.assign(size_t(m_layout.flableCount()), 0);
    if (!m_layout.isCurrentLayerMatrix())
        sel.releaseAllHighlight(0);
    // LayoutSimulation::tick() counts this up while planMouseDown is set, and dragIcons() waits
    // for it to pass four. Each press must therefore start again from zero.
    m_layout.planHoldTicks = 0;
    m_layout.planMouseDown = true;
    pressedFixture = 0;
    bandAllowed = true;

    if (button == 1 || button == 2) {
        const int c = fixtureAtPoint(x, y);
        if (c < 1) {
            bandCaughtSeveral = false;
            pressedOnIcon = false;
        } else {
            bool ended = false;
            pressIcon(button, shift, x, y, c, ended);
            if (ended)
                return;
        }
        // Runs after pressIcon() has settled the selection, so the list rows show the state after
        // the click.
        mirrorIntoList();
        // The press point is the band's fixed corner and also the place Form_DblClick() looks at.
        // Setting the old corner to the same point makes the first box that rubberBand() takes
        // away an empty one.
        startx = oldx = float(x);
        starty = oldy = float(y);
    }
    // A band that caught more than one icon keeps its group through later presses on icons, so the
    // group can be dragged whole. A press on empty ground clears the flag and lets the others go.
    if (!bandCaughtSeveral) {
        // A modified click on an icon keeps the others.
        if (shift != 0 && pressedOnIcon)
            return;
        deselectOthers(shift);
    }
    if (!pressedOnIcon && button == 2)
        emit sel.groupMenuRequested();
}

// A right press always selects the icon. A left press selects an unselected icon, and with a
// modifier it deselects a selected one; a plain left press on a selected icon leaves it selected.
// When ended comes back true the caller stops at once, before the list, the start point and the
// other icons are touched.
void LayoutSelection::pressIcon(int button, int shift, double x, double y, int c, bool &ended)
{
    FixtureSelection &sel = m_layout.selection();
    FixtureIconModel *icon = m_layout.Flable(c);
    if (button == 2) {
        icon->setSelected(true);
        icon->setBackcolor(FixtureSelection::SelectedColour);
    } else if (!icon->isSelected()) {
        icon->setSelected(true);
        icon->isMoving = true;
    } else if (shift > 0) {
        icon->setSelected(false);
        icon->setBackcolor(sel.windowColour());
    }
    // Comes after the selection was changed, so a newly selected icon joins the drag and one just
    // deselected does not.
    startMoving(x, y);
    bandAllowed = false;
    pressedOnIcon = true;
    pressedFixture = c;
    if (c > m_layout.show().fixtureCount) {
        m_layout.prompter().message(QStringLiteral("Error in group please delete and Re-Create Err:") +
                                        QStringLiteral("icon without a fixture"),
                                    Prompter::Buttons::Ok, Prompter::Icon::Critical);
        ended = true;
        return;
    }
    if (icon->isSelected())
        rememberPressedFixture(c);
    if (button == 2)
        rightPressMenu();
}

void LayoutSelection::startMoving(double x, double y)
{
    // Each selected icon keeps its own distance to the pointer, so a group holds its arrangement.
    // An icon at Left 1000 pressed at x = 1200 gets 200, and a move to x = 1500 then puts it at
    // 1300.
    for (int i = 1; i < m_layout.flableCount(); ++i) {
        FixtureIconModel &icon = *m_layout.Flable(i);
        if (!icon.isSelected())
            continue;
        icon.isMoving = true;
        // The offsets reach only up to fixtureCount; dragIcons() passes over an icon without one.
        if (size_t(i) < dragOffsetX.size()) {
            dragOffsetX[size_t(i)] = int32_t(roundHalfEven(x - icon.Left));
            dragOffsetY[size_t(i)] = int32_t(roundHalfEven(y - icon.Top));
        }
    }
}

// The fixture becomes current only when some channel carries the icon's name, compared without
// outer blanks. Without such a channel the group ticks are still cleared, but the row and the
// current fixture stay as they were.
void LayoutSelection::rememberPressedFixture(int c)
{
    FixtureSelection &sel = m_layout.selection();
    const ShowModel &show = m_layout.show();
    emit sel.groupTicksCleared();
    const QString name = m_layout.Flable(c)->myFixtureName.trimmed();
    // Bounded by the table as well as the count; an empty table gives -1 and the loop does not
    // run.
    const int32_t count = std::min<int32_t>(show.channelCount, int32_t(show.channelFixtureName.size()) - 1);
    for (int32_t j = 1; j <= count; ++j) {
        if (show.channelFixtureName[size_t(j)].trimmed() == name) {
            emit sel.listRowSelected(c, true);
            sel.setCurrentFixture(c);
            break; // every further match sets the same values again
        }
    }
}

void LayoutSelection::rightPressMenu()
{
    FixtureSelection &sel = m_layout.selection();
    // Takes back the marks startMoving() has just set, so a right press does not drag the
    // selection.
    for (int i = 1; i < m_layout.flableCount(); ++i)
        m_layout.Flable(i)->isMoving = false;
    const int f = sel.selectedFixture;
    const bool matrix = m_layout.isMatrixFixture(f);
    // Must be set before the signal below, since the menu runs inside that emit and may need the
    // name.
    if (matrix)
        m_layout.mainState().matrixToDelete = m_layout.matrixNameOf(f);
    // The menu runs to its end before the press goes on (a direct connection).
    if (!m_layout.isCurrentLayerMatrix())
        emit sel.fixtureMenuRequested(f, matrix);
}

void LayoutSelection::mirrorIntoList()
{
    FixtureSelection &sel = m_layout.selection();
    if (sel.fixtureListMouseDown)
        return;
    for (int j = 1; j <= m_layout.show().fixtureCount; ++j) {
        const bool selected = sel.isSelected(j);
        emit sel.listRowSelected(j, selected);
        if (selected && sel.findFixtureMode)
            emit sel.highLightFixtureRequested(j);
    }
}

void LayoutSelection::deselectOthers(int shift)
{
    // Compared for equality, so Ctrl with Shift (3) does deselect the others.
    if (shift == 2) // Ctrl alone keeps the selection
        return;
    FixtureSelection &sel = m_layout.selection();
    for (int i = std::min<int>(m_layout.show().fixtureCount, m_layout.flableCount() - 1); i >= 1; --i) {
        FixtureIconModel &icon = *m_layout.Flable(i);
        // pressedFixture is 0 after a press on empty ground, so then no icon is spared.
        if (!icon.isSelected() || i == pressedFixture)
            continue;
        icon.setBackcolor(sel.windowColour());
        icon.setSelected(false);
        icon.isMoving = false;
        if (!sel.fixtureListMouseDown)
            emit sel.listRowSelected(i, false);
    }
}

void LayoutSelection::Form_MouseMove(int button, int shift, double x, double y)
{
    // Called for any button state: the isMoving marks and the hold time decide whether something
    // moves.
    dragIcons(x, y);
    if (button == 1 && bandAllowed)
        rubberBand(shift, x, y);
}

void LayoutSelection::dragIcons(double x, double y)
{
    // An icon follows the pointer only after the button was held more than four ticks, so a
    // plain click never moves it; "User Only" operators cannot move icons at all.
    if (m_layout.planHoldTicks <= 4 || m_layout.mainState().userMode == MainState::ModeUserOnly)
        return;
    bool moved = false;
    const int n = std::min<int>(m_layout.show().fixtureCount, m_layout.flableCount() - 1);
    for (int i = 1; i <= n; ++i) {
        FixtureIconModel &icon = *m_layout.Flable(i);
        if (!icon.Visible || !icon.isMoving || size_t(i) >= dragOffsetX.size())
            continue;
        icon.Top = y - dragOffsetY[size_t(i)];
        icon.Left = x - dragOffsetX[size_t(i)];
        // The mark lets storeMovedPositions() tell a real move from a mere click.
        if (size_t(i) < m_dragged.size())
            m_dragged[size_t(i)] = 1;
        moved = true;
    }
    if (moved) {
        m_layout.show().setShowChanged(true);
        m_layout.iconsPlaced();
    }
}

// Decides by the side of the press point on which the icon's corner lies, and touching is enough.
// With the press at (1000, 1000) and an icon at (1500, 1200), a pointer at (1600, 1300) catches
// it, having passed its left and top edges. For an icon up and to the left, the pointer must pass
// its right and bottom edges instead.
bool LayoutSelection::insideBand(double L, double T, double W, double H, double x, double y) const
{
    // The 100 twips of slack count an icon starting just before the press point as lying beyond
    // it. This test comes first, so it wins over the ones below.
    if (T > starty - 100 && L > startx - 100)
        return T < y && L < x;
    if (T < starty && L < startx)
        return T + H > y && L + W > x;
    if (T > starty && L < startx)
        return T < y && L + W > x;
    if (T < starty && L > startx)
        return T + H > y && L < x;
    return false;
}

void LayoutSelection::rubberBand(int shift, double x, double y)
{
    FixtureSelection &sel = m_layout.selection();
    // Drawing inverts, so the first call removes the last box and the second shows the new one.
    // The old corner may change only after both.
    m_layout.drawSelectionBox(startx, starty, oldx, oldy);
    m_layout.drawSelectionBox(startx, starty, x, y);
    oldx = float(x);
    oldy = float(y);
    const int32_t windowColour = sel.windowColour();
    int caught = 0;
    const int n = std::min<int>(m_layout.show().fixtureCount, m_layout.flableCount() - 1);
    for (int k = 1; k <= n; ++k) {
        FixtureIconModel &icon = *m_layout.Flable(k);
        if (!icon.Visible)
            continue;
        if (windowColour != icon.BackColor())
            icon.setBackcolor(windowColour);
        if (insideBand(icon.Left, icon.Top, icon.Width, icon.Height, x, y)) {
            icon.setSelected(true);
            icon.setBackcolor(FixtureSelection::SelectedColour);
            // Without Ctrl, an icon the shrinking band has left is dropped again; with Ctrl alone,
            // the earlier selection stays.
            ++caught;
        } else if (shift != 2) {
            icon.setSelected(false);
            icon.setBackcolor(windowColour);
        }
    }
    if (caught > 1)
        bandCaughtSeveral = true;
}

void LayoutSelection::Form_MouseUp(int, int, double, double)
{
    m_layout.planHoldTicks = 0;
    m_layout.planMouseDown = false;
    // The new places have to be in the show before setFixturePosition() places the icons again at
    // the end.
    storeMovedPositions();
    recolourAfterRelease();
    FixtureSelection &sel = m_layout.selection();
    if (sel.returnSelectCount() > 0)
        emit sel.strobeCaptionsChanged(QStringLiteral("Strobe Selected"), QStringLiteral("Chase Selected"));
    else
        emit sel.strobeCaptionsChanged(QStringLiteral("Strobe All"), QStringLiteral("Chase All"));
    emit sel.groupTicksCleared();
    if (!m_layout.isCurrentLayerMatrix())
        emit sel.paletteRefreshRequested();
    // No band can have been drawn after a press on an icon, so there is nothing to wipe.
    if (bandAllowed)
        m_layout.clearDrawing();
    emit sel.shapeGeneratorRefreshRequested();
    m_layout.setFixturePosition();
}

void LayoutSelection::storeMovedPositions()
{
    ShowModel &show = m_layout.show();
    for (int i = 1; i < m_layout.flableCount(); ++i) {
        FixtureIconModel &icon = *m_layout.Flable(i);
        if (!icon.isMoving)
            continue;
        icon.isMoving = false;
        // Only icons this drag really moved are stored again: a click, a hidden icon or a matrix
        // pixel keeps its stored place instead of drifting through the scale.
        const bool dragged = size_t(i) < m_dragged.size() && m_dragged[size_t(i)];
        if (!dragged || !icon.Visible || size_t(i) >= show.fixturePositionX.size() ||
            size_t(i) >= show.fixturePositionY.size())
            continue;
        const bool matrix = m_layout.isMatrixFixture(i);
        // Matrix pixels are stored without the plan's scale.
        const double ts = matrix ? 1.0 : double(m_layout.topScale);
        const double ls = matrix ? 1.0 : double(m_layout.leftScale);
        // Undoes the plan's scale and offset. Top 1000 at a scale of 0.5 with no offset gives 2000
        // - 50 = 1950. Note that fixturePositionX takes the vertical place and fixturePositionY
        // the horizontal one.
        const double vertical = icon.Top / ts - m_layout.negativeXOffset - 50;
        const double horizontal = icon.Left / ls - std::abs(m_layout.negativeYOffset);
        show.fixturePositionX[size_t(i)] = storedPosition(vertical);
        show.fixturePositionY[size_t(i)] = storedPosition(horizontal);
    }
    // Clears the marks so that a release without a new press stores nothing.
    m_dragged.assign(m_dragged.size(), 0);
}

void LayoutSelection::recolourAfterRelease()
{
    FixtureSelection &sel = m_layout.selection();
    const int32_t windowColour = sel.windowColour();
    // Counts down, so of several selected fixtures the lowest number is the last given to
    // setCurrentFixture().
    for (int b = m_layout.show().fixtureCount; b >= 1; --b) {
        if (sel.isSelected(b)) {
            sel.setBackcolor(b, FixtureSelection::SelectedColour);
            if (!sel.fixtureListMouseDown)
                emit sel.listRowSelected(b, true);
            sel.setCurrentFixture(b);
        } else {
            sel.setBackcolor(b, windowColour);
            sel.setHighlightMode(b, false);
        }
    }
}

void LayoutSelection::Form_DblClick()
{
    // The event brings no coordinates, so the point of the last press stands in for them.
    const int c = fixtureAtPoint(startx, starty);
    if (c < 1 || c > m_layout.show().fixtureCount)
        return;
    FixtureSelection &sel = m_layout.selection();
    sel.setCurrentFixture(c);
    emit sel.fixturePropertiesRequested(c);
}

void LayoutSelection::pctMatrix_MouseDown(int button, int shift, double x, double y)
{
    // Set before the press is passed on, because fixtureAtPoint() finds no cell without it. A
    // right press ends at the menu and leaves the selection alone.
    matrixPressed = true;
    if (button == 2) {
        m_layout.matrixMenuWanted();
        return;
    }
    Form_MouseDown(button, shift, x, y);
}

void LayoutSelection::pctMatrix_MouseUp(int button, int shift, double x, double y)
{
    matrixPressed = false;
    Form_MouseUp(button, shift, x, y);
}
