#pragma once
// The button groups of the page shown: named, coloured rectangles (at most ten, numbered without
// gaps) kept in pageSetting.ini, the buttons that belong to them, their faders (Dimmer or Speed) and
// their run order (the highlighted button, next, previous and GO). Window-free: the pages window
// draws what this holds and the submaster page reaches the same calls.
#include "pages/PageGeometry.h"
#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class IniFile;
class Prompter;
class ShownPage;
class clsSequence;

class ButtonGroups : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxGroups = 10;
    // A new group whose colour dialog was cancelled, and a group stored without a colour.
    static constexpr int DefaultColour = 0x808080;
    static inline const QString LimitMessage = QStringLiteral("Button Group Limit For this page Reached");
    static inline const QString LabelDesignCaption = QStringLiteral("Button Group Master");
    static inline const QString Dimmer = QStringLiteral("Dimmer");
    static inline const QString Speed = QStringLiteral("Speed");

    struct Slot {
        QString name = LabelDesignCaption; // the label's caption
        int colour = 0;
        QString mode = Dimmer;             // the mode button's caption
        int fader = 100;
        bool highlightVisible = false;
        QPointF highlightAt;               // twips
    };

    ButtonGroups(ShownPage &pages, Prompter &prompter, QObject *parent = nullptr);

    static inline const QString ColourDialogTitle = QStringLiteral("Please Select Color For Group");
    // The screen in twips, for returnGroupTop/Left of a group without buttons.
    double screenWidthTwips = 28800, screenHeightTwips = 16200;

    // --- state --------------------------------------------------------------------------------------
    GroupRects rects;
    std::array<Slot, MaxGroups + 1> groupState;
    int groupCount = 0;
    std::vector<int> groupButton = std::vector<int>(1, 0); // 1 .. groupCount, index in cmdSequence
    int groupLoadTally = 0;
    std::array<int, 51> lastSteppedButton{};
    bool groupCreateMode = false;
    bool drawingGroup = false;
    double groupAnchorX = 0, groupAnchorY = 0;
    int menuGroup = 0;
    int widthResizeGroup = 0, heightResizeGroup = 0, movingGroup = 0;

    int highlighted(int group) const;

    // --- records ------------------------------------------------------------------------------------
    // tell: a settings file that cannot be read is told (the page build tells it once itself).
    void loadPageGroups(bool tell = true);
    void unloadPageGroups();
    // askColor / askName: the colour dialog and the name input box. Failures are told.
    void saveButtonGroup(int group, bool askColor, bool askName);
    // The top bar's command: a default rectangle lined up with the group's column, then finished.
    void addButtonGroup();
    void setGroupCreate(bool off);
    // The finishing step of a creation (the page mouse-up in creation mode).
    void finishCreation();
    void deleteGroup();
    void renumberGroupsAfterDelete(int deletedGroup);
    void assignButtonsToGroups();
    void clkEditGroupColor_Click();
    void clkEditGroupName_Click();

    // --- membership ----------------------------------------------------------------------------------
    int returnGroupAtPoint(double x, double y) const { return PageGeometry::returnGroupAtPoint(rects, x, y); }
    double returnGroupTop(int group) const;
    double returnGroupLeft(int group) const;
    double returnGroupRight(int group) const;
    void HighlightFirstButtonGroup(int group, int buttonIndex);
    // The page build's last step: every group without a highlighted button gets its first one.
    void highlightUnmarkedGroups();

    // --- faders ---------------------------------------------------------------------------------------
    int getGroupSubMaster(int group);
    void saveGroupSubMaster(int group);
    void cmdFaderMode_Click(int group);
    // The operator moved fader `group` to `level` (the window and adjustCurrentPageGroup).
    void sldrDimmer_Scroll(int group, int level);
    void adjustCurrentPageGroup(const QString &theGroup, int theValue);
    // The SubMaster of the running button's group on its page (its start dimmer).
    int getGroupSubMasterLevel(const clsSequence &button);

    // The window's grand master 0 .. 100, mirrored to the submaster page; the playbacks read it.
    int grandMaster = 100;
    void sldrGrandMaster_Scroll(int value);

    // --- stepping and GO --------------------------------------------------------------------------------
    QString highlightNextButtonInGroup(int group);
    QString highlightPreviousButtonInGroup(int group);
    void pressGoFromSubmaster(int group, int crossFade, float overRideTime);

signals:
    // Rectangles, colours, names, visibility or the mode buttons changed: the window lays out anew.
    void groupsChanged();
    void highlightChanged(int group);
    void faderChanged(int group);
    void grandMasterChanged(int value);
    // The window stops and starts repainting while a new rectangle is drawn.
    void redrawSuspended(bool suspended);

private:
    int findSteppedButton(int group, bool forward);
    QString settingFile() const;
    bool readSlot(const IniFile &ini, int k);
    bool saveIni(IniFile &ini, const QString &context);
    std::vector<int> members(int group) const;
    void resizeGroupButton();
    void moveHighlight(int group, int target, double offset);
    QString buttonName(int index) const;
    void message(const QString &text);

    ShownPage &m_pages;
    Prompter &m_prompter;
};
