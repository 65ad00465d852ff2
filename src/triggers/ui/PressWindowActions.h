#pragma once
// The presses' requests answered by the pages window, the DMX output and the triggers' own parts: the
// hold timer, the scene list, the new-button area, the switched outputs, the AutoPilot and the button menu; the
// timeline buttons go on to the scheduler (TimelinePort); the start wizard opens through the button
// wizards. What later subsystems answer (the submaster page) keeps its "not there" default until then.
#include "triggers/PressActions.h"
#include <QPointer>

class AutoPilot;
class ButtonPresses;
class ButtonWizards;
class Console;
class QMenu;
class frmSequenceShortcuts;

class PressWindowActions : public PressActions
{
public:
    PressWindowActions(Console &console, frmSequenceShortcuts &window);
    ~PressWindowActions() override;
    void setPresses(ButtonPresses *presses) { m_presses = presses; }
    void setAutoPilot(AutoPilot *autoPilot) { m_autoPilot = autoPilot; }
    void setWizards(ButtonWizards *wizards) { m_wizards = wizards; }

    void setHoldTimer(bool on) override;
    void clkMoveButton_Click() override;
    void HighlightFirstButtonGroup(int group, int index) override;
    void placeNewButton(const QString &name, bool flash) override;
    std::vector<OutputSettings *> outputs() const override;
    void showSceneList(int index, const QStringList &items, int marked) override;
    void hideSceneList() override;
    void setGroupsCurrrentSequence(int group, const QString &name) override;
    void recordAutoPilotPress(int index, int stack) override;
    void startAutoPilot(int index) override;
    void stopAutoPilot() override;
    void startTimeline(const QString &file) override;
    void stopTimeline() override;
    void checkIfINeedToStopVideo(const QString &name) override;
    // The lower half of "Release All": the "Task" chooser.
    void openStartWizard() override;
    // Pops up the button menu (clkMenu) of the selected button: its edit entry's caption, whether
    // that entry and "Bump Button" are enabled (the page commands' menus, once installed).
    void showButtonMenu(int index, const QString &editCaption, bool editEnabled, bool bumpEnabled) override;

private:
    Console &m_console;
    QPointer<frmSequenceShortcuts> m_window;
    ButtonPresses *m_presses = nullptr;
    QPointer<AutoPilot> m_autoPilot;
    QPointer<ButtonWizards> m_wizards;
    QPointer<QMenu> m_sceneList;
};
