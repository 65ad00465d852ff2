/*
 * Turns presses, moves and releases on the page into button drags, group drawing, group moves and
 * group resizing, and stores the resulting places in the page's setting file. A press records the
 * anchor and the group's members, moves change rectangles and buttons, and the release saves the
 * groups and clears the gesture. The gesture's group state lives in ButtonGroups, while the moved
 * button's index and start place are kept here. A button drag begins with clkMoveButton_Click, not
 * with a press. New buttons also get their first free place here.
 */
#include "pages/PageMouse.h"
#include "core/MainState.h"
#include "core/Rounding.h"
#include "pages/ButtonGroups.h"
#include "pages/ButtonPlaces.h"
#include "pages/PagePorts.h"
#include "pages/PageStore.h"
#include "pages/ShownPage.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include <QRectF>
#include <algorithm>

PageMouse::PageMouse(ShownPage &pages, ButtonGroups &groups, MainState &state, QObject *parent)
    : QObject(parent), m_pages(pages), m_groups(groups), m_state(state)
{
}

// In these two modes Form_MouseMove returns at once, so neither drags nor hover cursors happen.
// Press and release do not ask this.
bool PageMouse::dragLocked() const
{
    return m_state.userMode == MainState::ModePlaybackOnly || m_state.userMode == MainState::ModeUserOnly;
}

void PageMouse::setCursor(Qt::CursorShape shape)
{
    // Runs on nearly every mouse move, so the signal goes out only when the shape really changes.
    if (cursor == shape)
        return;
    cursor = shape;
    emit cursorChanged(shape);
}

// --- press ------------------------------------------------------------------------------------------------

void PageMouse::Form_MouseDown(int button, int shift, double x, double y, const std::function<void()> &openMenu)
{
    // Lets a storing error be reported again, once, in the new gesture.
    m_positionErrorTold = false;
    if (button == 1 && m_groups.groupCreateMode) {
        bool stop = false;
        pressInCreationMode(x, y, shift, stop);
        if (stop)
            return;
    }
    if (button == 2 && !m_groups.groupCreateMode) {
        // Set before openMenu runs, so that the menu can find the group under the pointer.
        // openMenu may be empty.
        m_groups.menuGroup = m_groups.returnGroupAtPoint(x, y);
        if (openMenu)
            openMenu();
    }
    collectGroupMembers(x, y);
    if (button == 1 && !m_groups.groupCreateMode)
        emit groupControlsEnabled(false);
}

void PageMouse::pressInCreationMode(double x, double y, int shift, bool &stop)
{
    if (m_groups.groupCount >= ButtonGroups::MaxGroups) {
        // Creation ends here: the release must not ask the last group's colour and name again.
        m_pages.prompter().message(ButtonGroups::LimitMessage);
        m_groups.setGroupCreate(true);
        stop = true;
        return;
    }
    // The limit test above has to come first, because the raised count is used at once as an index
    // into rects.
    const int n = ++m_groups.groupCount;
    const QPointF snapped = PageGeometry::snapToGrid(x, y, shift);
    GroupRect &r = m_groups.rects[size_t(n)];
    // A slot never used has no size: it starts as large as one button and the gap.
    const PageButtonState &t = m_pages.button(0);
    r = {snapped.x(), snapped.y(), r.width > 0 ? r.width : t.width + 30, r.height > 0 ? r.height : t.height + 30, true};
    m_groups.drawingGroup = true;
    // Only provisional: collectGroupMembers follows within the same press and replaces the raw
    // press point with the rectangle's snapped corner.
    m_groups.groupAnchorX = x;
    m_groups.groupAnchorY = y;
    emit m_groups.redrawSuspended(true);
    emit m_groups.groupsChanged();
}

void PageMouse::collectGroupMembers(double x, double y)
{
    groupMembers.clear();
    // Fine snapping can put a new rectangle's corner about 29 twips beyond the press point, and
    // the added 50 still lands inside it. Coarse snapping can shift it by 144, and a
    // lower-numbered group may lie over the spot; the branch below covers both cases.
    const int group = m_groups.returnGroupAtPoint(x + 50, y + 50);
    m_groups.menuGroup = group;
    if (m_groups.drawingGroup && group != m_groups.groupCount) {
        // The new rectangle's own corner is the anchor even when the press point lies outside it.
        const GroupRect &fresh = m_groups.rects[size_t(m_groups.groupCount)];
        m_groups.groupAnchorX = fresh.left;
        m_groups.groupAnchorY = fresh.top;
        return;
    }
    const GroupRect &r = m_groups.rects[size_t(group)];
    m_groups.groupAnchorX = r.left;
    m_groups.groupAnchorY = r.top;
    if (group <= 0)
        return;
    // Membership goes by where a button's top left corner stands now, not by a stored group
    // number. The places are taken once per press, and moveGroup works from these starting values,
    // so repeated moves add up no rounding.
    for (int i = 1; i <= m_pages.currentPageButtonCount; ++i) {
        const PageButtonState &b = m_pages.button(i);
        if (m_groups.returnGroupAtPoint(b.left, b.top) == group)
            groupMembers.push_back({b.top, b.left, i});
    }
}

// --- move ---------------------------------------------------------------------------------------------------

void PageMouse::Form_MouseMove(int button, int shift, double x, double y)
{
    if (dragLocked())
        return;
    // dragGroup returns at once while a button is being moved, so one move never shifts a button
    // and a group together.
    if (movingButtonIndex > 0)
        dragButton(shift, x, y);
    if (m_groups.drawingGroup) {
        sizeNewGroup(x, y);
        return;
    }
    dragGroup(button, shift, x, y);
}

void PageMouse::dragButton(int shift, double x, double y)
{
    const QPointF snapped = PageGeometry::snapToGrid(x, y, shift);
    m_pages.placeButtonAt(movingButtonIndex, snapped.x(), snapped.y());
    // The group is looked up at the pointer itself, not at the snapped place. The range test after
    // it also protects the index into groupState.
    const int g = m_groups.returnGroupAtPoint(x, y);
    if (g <= 0 || g > ButtonGroups::MaxGroups)
        return;
    if (PageGeometry::isNextToAnotherButton(m_pages.buttons(), m_pages.currentPageButtonCount, movingButtonIndex)) {
        m_groups.HighlightFirstButtonGroup(g, movingButtonIndex);
    } else if (m_groups.groupState[size_t(g)].highlightVisible) {
        m_groups.groupState[size_t(g)].highlightVisible = false;
        emit m_groups.highlightChanged(g);
    }
}

void PageMouse::sizeNewGroup(double x, double y)
{
    GroupRect &r = m_groups.rects[size_t(m_groups.groupCount)];
    const PageButtonState &t = m_pages.button(0);
    bool changed = false;
    // Width and height grow independently, each only once the pointer is more than a template
    // button plus 30 from the anchor. With a template 1125 wide, x must be over 1155 to the right;
    // a smaller distance keeps the last width.
    if (x - m_groups.groupAnchorX > t.width + 30) {
        r.width = x - m_groups.groupAnchorX;
        changed = true;
    }
    if (y - m_groups.groupAnchorY > t.height + 30) {
        r.height = y - m_groups.groupAnchorY;
        changed = true;
    }
    if (changed)
        emit m_groups.groupsChanged();
}

// The hover cursors, the grab of a zone, and the grabbed group following the pointer.
void PageMouse::dragGroup(int button, int shift, double x, double y)
{
    if (movingButtonIndex > 0)
        return;
    // While a group is moving its edges are not tested, so passing over an edge cannot start a
    // resize.
    const PageGeometry::Hit hit = PageGeometry::hitZone(m_groups.rects, x, y, m_groups.movingGroup == 0);
    // Listed in the order of PageGeometry::Zone, whose value is the index; a new zone needs an
    // entry here too.
    static constexpr Qt::CursorShape shapes[] = {Qt::ArrowCursor, Qt::SizeAllCursor, Qt::SizeHorCursor,
                                                 Qt::SizeVerCursor};
    setCursor(shapes[int(hit.zone)]);
    const bool left = button == 1;
    // Zones are grabbed by a move with the left button held, not by the press. A grab outlasts the
    // pointer leaving the zone, until Form_MouseUp clears it. Width and height grabs replace each
    // other, and a moving group takes precedence over both below.
    if (left && hit.zone == PageGeometry::Zone::Corner && m_groups.movingGroup == 0)
        m_groups.movingGroup = hit.group;
    else if (left && hit.zone == PageGeometry::Zone::RightEdge)
        m_groups.widthResizeGroup = hit.group, m_groups.heightResizeGroup = 0;
    else if (left && hit.zone == PageGeometry::Zone::BottomEdge)
        m_groups.heightResizeGroup = hit.group, m_groups.widthResizeGroup = 0;
    if (!left)
        return;
    if (m_groups.widthResizeGroup > 0 && m_groups.movingGroup == 0) {
        GroupRect &r = m_groups.rects[size_t(m_groups.widthResizeGroup)];
        if (PageGeometry::widthDragAllowed(r, x)) {
            r.width = x - r.left;
            emit m_groups.groupsChanged();
        }
    } else if (m_groups.heightResizeGroup > 0 && m_groups.movingGroup == 0) {
        GroupRect &r = m_groups.rects[size_t(m_groups.heightResizeGroup)];
        if (PageGeometry::heightDragAllowed(r, y)) {
            r.height = y - r.top;
            emit m_groups.groupsChanged();
        }
    } else if (m_groups.movingGroup > 0) {
        moveGroup(m_groups.movingGroup, shift, x, y);
    }
}

// Relies on the anchor and groupMembers that collectGroupMembers recorded at the press.
void PageMouse::moveGroup(int group, int shift, double x, double y)
{
    const QPointF snapped = PageGeometry::snapToGrid(x, y, shift);
    GroupRect &r = m_groups.rects[size_t(group)];
    // The rectangle must move before the members are stored: storePlaces looks up each group by
    // point, and would otherwise test the new places against the old rectangle.
    r.left = snapped.x();
    r.top = snapped.y();
    m_groups.groupState[size_t(group)].highlightVisible = false;
    emit m_groups.groupsChanged();
    emit m_groups.highlightChanged(group);
    std::vector<std::pair<int, QPointF>> places;
    for (const Member &m : groupMembers) {
        // Every member shifts by the same distance as the corner, which keeps their spacing. With
        // the anchor at 580 and the corner now at 1160, a member that began at 610 goes to 1190.
        const double left = m.left + snapped.x() - m_groups.groupAnchorX;
        const double top = m.top + snapped.y() - m_groups.groupAnchorY;
        m_pages.placeButtonAt(m.indexx, left, top);
        places.emplace_back(m.indexx, QPointF(left, top));
    }
    // Every member's place is stored with each move, so a crash mid-drag leaves the buttons where seen.
    if (!places.empty())
        storePlaces(places, true);
}

// --- release ------------------------------------------------------------------------------------------------

void PageMouse::Form_MouseUp(int button, int /*shift*/, double /*x*/, double /*y*/)
{
    if (button == 1 && movingButtonIndex > 0)
        placeMovedButton();
    // Has to run before the creation flags are cleared further down.
    if (m_groups.groupCreateMode)
        m_groups.finishCreation();
    for (int group : {m_groups.widthResizeGroup, m_groups.heightResizeGroup, m_groups.movingGroup})
        if (group > 0)
            m_groups.saveButtonGroup(group, false, false);
    // Tested before groupCreateMode is reset, so a release that ends a creation sends no enabling
    // signal, just as its press sent no disabling one.
    if (button == 1 && !m_groups.groupCreateMode)
        emit groupControlsEnabled(true);
    m_groups.groupCreateMode = m_groups.drawingGroup = false;
    m_groups.widthResizeGroup = m_groups.heightResizeGroup = m_groups.movingGroup = 0;
    if (flashButton) {
        flashButton = false;
        emit flashChanged(false);
    }
}

void PageMouse::placeMovedButton()
{
    const int moved = movingButtonIndex;
    std::vector<std::pair<int, QPointF>> places;
    // A button already standing exactly on the drop place swaps with the moved one and gets its
    // start place. If several stand there, only the lowest-numbered one is moved.
    const int k = PageGeometry::returnButtonAtSamePlace(m_pages.buttons(), m_pages.currentPageButtonCount, moved);
    if (k > 0) {
        m_pages.placeButtonAt(k, moveStartLeft, moveStartTop);
        places.emplace_back(k, QPointF(moveStartLeft, moveStartTop));
    }
    const PageButtonState &b = m_pages.button(moved);
    places.emplace_back(moved, QPointF(b.left, b.top));
    // Both halves of a swap go into a single save, so the file does not end up with just one of
    // them changed.
    storePlaces(places, false);
    movingButtonIndex = 0;
    emit moveModeChanged(false, QPointF(b.left, b.top));
    // Comes last, when the buttons have their final places and the move has ended.
    m_groups.assignButtonsToGroups();
}

void PageMouse::clkMoveButton_Click()
{
    const int index = m_pages.selectedButtonIndex;
    if (index < 1 || index > m_pages.currentPageButtonCount)
        return;
    movingButtonIndex = index;
    const PageButtonState &b = m_pages.button(index);
    // Remembered for placeMovedButton, which hands this place to a button displaced by the drop.
    moveStartTop = roundHalfEven(b.top);
    moveStartLeft = roundHalfEven(b.left);
    if (flashButton) {
        flashButton = false;
        emit flashChanged(false);
    }
    emit moveModeChanged(true, QPointF(b.left, b.top));
}

// --- stored places ------------------------------------------------------------------------------------------

void PageMouse::reportPositionError(const QString &error)
{
    // Once per gesture: a group drag stores on every move and must not stack up boxes.
    if (m_positionErrorTold)
        return;
    m_positionErrorTold = true;
    m_pages.prompter().message(QStringLiteral("Error in savePosition: ") + error);
}

// Despite the parameter's name, each point holds left as x and top as y, so they are swapped for
// storePosition, which takes top first. All places share one load and one save; if loading fails
// nothing is written.
void PageMouse::storePlaces(const std::vector<std::pair<int, QPointF>> &indexTopLeft, bool refreshWeb)
{
    IniFile ini(m_pages.store().pageSettingFile(m_pages.currentPage));
    QString error;
    if (!ini.load(&error)) {
        reportPositionError(error);
        return;
    }
    for (const auto &[index, place] : indexTopLeft)
        PageStore::storePosition(ini, m_pages.button(index).name, place.y(), place.x(),
                                 m_groups.returnGroupAtPoint(place.x(), place.y()));
    if (!ini.save(&error)) {
        reportPositionError(error);
        return;
    }
    if (refreshWeb)
        m_pages.ports().web().updateWebInterface();
}

// Here x is the top and y the left, as the store expects, hence the swapped arguments to
// returnGroupAtPoint. An empty name stores the selected button at its present place and leaves the
// web interface without an update.
void PageMouse::savePosition(const QString &buttonName, double x, double y)
{
    m_positionErrorTold = false;
    if (buttonName.isEmpty()) {
        const int index = m_pages.selectedButtonIndex;
        if (index < 1 || index > ShownPage::ButtonSlots || m_pages.selectedButtonName.isEmpty())
            return;
        const PageButtonState &b = m_pages.button(index);
        QString error;
        if (!m_pages.store().savePosition(m_pages.currentPage, m_pages.selectedButtonName, b.top, b.left,
                                          m_groups.returnGroupAtPoint(b.left, b.top), &error))
            reportPositionError(error);
        return;
    }
    QString error;
    if (!m_pages.store().savePosition(m_pages.currentPage, buttonName, x, y, m_groups.returnGroupAtPoint(y, x), &error)) {
        reportPositionError(error);
        return;
    }
    m_pages.ports().web().updateWebInterface();
}

bool PageMouse::getButtonPosition(const QString &buttonName, double &x, double &y) const
{
    return m_pages.store().getButtonPosition(m_pages.currentPage, buttonName, x, y);
}

void PageMouse::saveNewButtonPosition(const QString &theName, bool overRide)
{
    double x = 0, y = 0;
    // A place already stored is kept unless overRide is set, and the selection then stays
    // unchanged too.
    if (!overRide && getButtonPosition(theName, x, y))
        return;
    const QRectF area = m_pages.newButtonArea;
    const PageButtonState &standard = m_pages.button(0);
    // Used when no New Button Area is known.
    QPointF place(m_pages.windowWidth - 1200, m_pages.windowHeight - 1200);
    if (!area.isEmpty()) {
        // A whole button just above the label, flush with its right edge: a corner counted from the
        // window's outer size put half the button under the label and beyond the window's edge.
        place = QPointF(std::max(0.0, area.right() - standard.width), std::max(0.0, area.top() - standard.height - 60));
    }
    // And inside the part of the page the window shows: on a narrow window the grand master stands
    // above the label, and a button reaching past the tools' top or under the scroll bar brings up
    // a bar of its own and is seen only in part.
    QPointF least;
    if (const QRectF shown = m_pages.visiblePage; !shown.isEmpty()) {
        least = shown.topLeft();
        // The outer max wins when the shown part is narrower than a button, keeping the left edge
        // in view. With 8000 shown from 0 and a button 1125 wide, 7500 becomes 6875.
        place.setX(std::max(shown.left(), std::min(place.x(), shown.right() - standard.width)));
        place.setY(std::max(shown.top(), std::min(place.y(), shown.bottom() - standard.height)));
    }
    place = clearOfStoredButtons(theName, place, least);
    // Top goes first, as savePosition takes it.
    savePosition(theName, place.y(), place.x());
    m_pages.selectedButtonName = theName;
}

// Two buttons saved one after the other must not share the New Button Area's spot, where the later
// hides the earlier: the new one steps aside to the first place no stored button of the page covers.
// Nor may it land under a window kept on top over the page (the fixture list over the pages' right
// quarter, where the New Button Area is): the operator would look for it in vain.
QPointF PageMouse::clearOfStoredButtons(const QString &theName, QPointF first, QPointF least) const
{
    const PageButtonState &standard = m_pages.button(0);
    ButtonPlaces places(QSizeF(standard.width, standard.height));
    if (m_pages.covers)
        for (const QRectF &covered : m_pages.covers->pageUnderOtherWindows())
            places.takeArea(covered);
    IniFile settings(m_pages.store().pageSettingFile(m_pages.currentPage));
    // If the settings cannot be loaded, only the areas under other windows are avoided.
    if (settings.load())
        for (PageStore::Kind kind : PageStore::Kinds)
            places.takeStored(settings, m_pages.store().listButtons(m_pages.currentPage, kind), theName);
    return places.freeLeftwards(first, least);
}

void PageMouse::setFlashButton()
{
    flashButton = true;
    emit flashChanged(true);
    // Finds the slot through the selected name, and the first match wins. Without a match
    // selectedButtonIndex keeps its old value, although the flash is already on.
    for (int i = 1; i <= 200; ++i)
        if (m_pages.button(i).name == m_pages.selectedButtonName) {
            m_pages.selectedButtonIndex = i;
            break;
        }
}
