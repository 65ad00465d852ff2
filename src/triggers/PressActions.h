#pragma once
// What a button press asks of the pages window and of the subsystems built later (page layout's move
// mode and group highlight, the submaster page, the AutoPilot, the scheduler, the start wizard, the
// video layers, the switched outputs). Every member's body is the "not there" answer; the triggers' install sets
// an implementation that reaches what exists.
#include <QString>
#include <QStringList>
#include <vector>

class OutputSettings;

class PressActions
{
public:
    virtual ~PressActions() = default;

    // The hold timer buttonTimer (100 ms).
    virtual void setHoldTimer(bool /*on*/) {}
    // Page layout: the held button enters move mode; a group's highlighted button.
    virtual void clkMoveButton_Click() {}
    virtual void HighlightFirstButtonGroup(int /*group*/, int /*index*/) {}
    // Submaster page: the group column's running sequence.
    virtual void setGroupsCurrrentSequence(int /*group*/, const QString & /*name*/) {}
    // AutoPilot: every press is offered to the list being recorded; start the run of a loaded list,
    // stop the run.
    virtual void recordAutoPilotPress(int /*index*/, int /*stack*/) {}
    virtual void startAutoPilot(int /*index*/) {}
    virtual void stopAutoPilot() {}
    // Scheduler: start a schedule file (.ASC), stop the running one.
    virtual void startTimeline(const QString & /*file*/) {}
    virtual void stopTimeline() {}
    virtual void openStartWizard() {}
    virtual void checkIfINeedToStopVideo(const QString & /*name*/) {}
    // The switched outputs (Art-Net …): the restore starts each whose ruz.ini "Enabled" is on.
    virtual std::vector<OutputSettings *> outputs() const { return {}; }
    // The right-click menu of a button: the edit item's caption, whether it and "Bump Button" are enabled.
    virtual void showButtonMenu(int /*index*/, const QString & /*editCaption*/, bool /*editEnabled*/,
                                bool /*bumpEnabled*/)
    {
    }
    // The scene list of a running button (the editions with a scene list); marked: the current step's item.
    virtual void showSceneList(int /*index*/, const QStringList & /*items*/, int /*marked*/) {}
    virtual void hideSceneList() {}
    // A new button file was saved on the current page: place it in the "New Button Area".
    virtual void placeNewButton(const QString & /*name*/, bool /*flash*/) {}
};
