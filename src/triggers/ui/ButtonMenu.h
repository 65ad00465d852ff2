#pragma once
// The button menu's (clkMenu) entries for the timers and the fade times: "Set To Timer" (the
// button's daily timers), "Adjust Fade In and Fade Out Times" (the compact sequence properties at
// the button's bottom-right corner) and the hidden "Save Changes Made To Sequence". They act on the
// button of the last press (selectedButtonIndex / selectedButtonName).
#include <QObject>
#include <QPointer>

class Console;
class ButtonPresses;
class QAction;
class QMenu;
class SequencePages;
class TriggerPlaybacks;
class frmAddTimer;
class frmSequenceShortcuts;

class ButtonMenu : public QObject
{
    Q_OBJECT
public:
    ButtonMenu(Console &console, SequencePages &pages, ButtonPresses &presses, TriggerPlaybacks &playbacks,
               frmSequenceShortcuts &window, frmAddTimer &timerDialog, QMenu &clkMenu);

    QAction *clkSetTimer = nullptr;
    QAction *clkAdjustFadeInFadeOut = nullptr;
    QAction *clkSaveChangesToButton = nullptr;

    void clkSetTimer_Click();
    void clkAdjustFadeInFadeOut_Click();
    void clkSaveChangesToButton_Click();

private:
    Console &m_console;
    SequencePages &m_pages;
    ButtonPresses &m_presses;
    TriggerPlaybacks &m_playbacks;
    QPointer<frmSequenceShortcuts> m_window;
    frmAddTimer &m_timerDialog;
};
