#pragma once
// The Groups tab of the palette window: a button per fixture group (its name on it), the create-new
// button that makes a group of the selected fixtures, and the frames that show the groups selected
// (yellow) among the others (orange). Element k of the panel's buttons stands for group k; a group
// without a name of two characters or more keeps a hidden element, so the numbers never shift and a
// gap in the group numbers leaves no gap in the row.
//
// A child of the palette window; what it does to the groups is PaletteGroups'.
#include "palette/PaletteGroups.h"
#include <QObject>
#include <QString>

class PaletteWindow;

class PaletteGroupTab : public QObject
{
    Q_OBJECT
public:
    static inline const QString CreateNewCaption = QStringLiteral("Create New  Fixture Group");
    static inline const QString LoadError = QStringLiteral("Read In Groups:");

    explicit PaletteGroupTab(PaletteWindow &window);

    PaletteGroups &groups() { return m_groups; }

    // The click of the Groups tab.
    void cmdGroups_Click();
    void loadGroupPanel();
    void flowGroupButtons();
    void refreshGroupHighlights();
    // A left press on group button `index` (Shift, Ctrl or Alt adds the group to the selection).
    void groupPress(int index, int shift);

    // The "Groups Menu" on the button pressed last (pressedButtonIndex).
    void clkDeleteGroup_Click();
    void clkRenameGroup_Click();
    void clkCreateGroupFromSelectedFixtures_Click();

private:
    PaletteWindow &m_window;
    PaletteGroups m_groups;
};
