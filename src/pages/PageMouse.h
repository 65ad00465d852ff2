#pragma once
// The mouse on the page area of the pages window, in twips: move mode (a button follows the pointer
// on the snap grid and swaps with a button standing exactly where it is dropped), drawing a new
// group, moving a group by its corner with its buttons, resizing it by its right or bottom edge, the
// hover cursors, the stored button places and the "New Button Area". The window turns its mouse
// events into these calls and shows what the signals tell.
#include <QObject>
#include <QPointF>
#include <QString>
#include <functional>
#include <vector>

class ButtonGroups;
class MainState;
class ShownPage;

class PageMouse : public QObject
{
    Q_OBJECT
public:
    PageMouse(ShownPage &pages, ButtonGroups &groups, MainState &state, QObject *parent = nullptr);

    // A member of the group grabbed at the press: its place then and its index.
    struct Member {
        double top = 0, left = 0;
        int indexx = 0;
    };

    int movingButtonIndex = 0;
    double moveStartTop = 0, moveStartLeft = 0;
    std::vector<Member> groupMembers;
    bool flashButton = false;
    Qt::CursorShape cursor = Qt::ArrowCursor;

    // Button 1 left, 2 right; shift the sum of 1 Shift, 2 Ctrl, 4 Alt. A right press outside creation
    // mode runs openMenu (the group menu, for ButtonGroups::menuGroup) before the rest of the press.
    void Form_MouseDown(int button, int shift, double x, double y, const std::function<void()> &openMenu = {});
    void Form_MouseMove(int button, int shift, double x, double y);
    void Form_MouseUp(int button, int shift, double x, double y);
    // The selected button follows the pointer until the next left release (menu "Move Button Position"
    // and the long press of a button).
    void clkMoveButton_Click();

    // "x" is the Top and "y" the Left. An empty name stores the selected button where it stands.
    void savePosition(const QString &buttonName, double x, double y);
    bool getButtonPosition(const QString &buttonName, double &x, double &y) const;
    // A new button goes to the New Button Area (bottom right) unless it has a place (overRide: always).
    void saveNewButtonPosition(const QString &theName, bool overRide);
    void setFlashButton();
    // Device arrival: nothing to do for the pages.
    void checkForDrive() {}

    // Dragging is refused in "Playback Only" and "User Only".
    bool dragLocked() const;

signals:
    void cursorChanged(Qt::CursorShape shape);
    // Move mode on (buttons and page row disabled, pointer hidden) or off (all enabled, pointer shown
    // and put back on the button's corner, twips in the window).
    void moveModeChanged(bool on, QPointF corner);
    // The group faders, labels and mode buttons stop reacting while the pointer drags across them.
    void groupControlsEnabled(bool enabled);
    void flashChanged(bool on);

private:
    void pressInCreationMode(double x, double y, int shift, bool &stop);
    void collectGroupMembers(double x, double y);
    void dragButton(int shift, double x, double y);
    void sizeNewGroup(double x, double y);
    void dragGroup(int button, int shift, double x, double y);
    void moveGroup(int group, int shift, double x, double y);
    void placeMovedButton();
    void setCursor(Qt::CursorShape shape);
    // Stores many places in one write; a failure is told once per gesture.
    void storePlaces(const std::vector<std::pair<int, QPointF>> &indexTopLeft, bool refreshWeb);
    void reportPositionError(const QString &error);
    // The first place from `first` (Left, Top) leftwards, then upwards, no further than the corner
    // `least`, that no other stored button of the page covers.
    QPointF clearOfStoredButtons(const QString &theName, QPointF first, QPointF least) const;

    ShownPage &m_pages;
    ButtonGroups &m_groups;
    MainState &m_state;
    bool m_positionErrorTold = false;
};
