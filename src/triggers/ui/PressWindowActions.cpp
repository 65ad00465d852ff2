/*
 * Carries out what the button presses ask for by passing each request to the part that can do it.
 * Some targets are found in the console at the moment of the call, others are handed in through
 * setters, and the video and timeline requests go through hook ports. Where a looked-up or
 * handed-in target is absent, the request is dropped quietly. The scene list is the one thing
 * built and owned here, and its choice travels back to the presses.
 */
#include "triggers/ui/PressWindowActions.h"
#include "triggers/ui/PageCommandMenus.h"
#include "triggers/ui/ShortcutCommands.h"
#include "pages/SequencePages.h"
#include "core/Console.h"
#include "engine/DmxOutput.h"
#include "engine/FrameSender.h"
#include "pages/ui/SequenceButtonFace.h"
#include "pages/ui/frmSequenceShortcuts.h"
#include "triggers/AutoPilot.h"
#include "triggers/ButtonPresses.h"
#include "triggers/TimelinePort.h"
#include "triggers/VideoStopPort.h"
#include "triggers/ui/ButtonWizards.h"
#include <QAction>
#include <QCursor>
#include <QMenu>

// The presses, the AutoPilot and the wizards arrive later through the setters; until then the
// requests that need them do nothing.
PressWindowActions::PressWindowActions(Console &console, frmSequenceShortcuts &window)
    : m_console(console), m_window(&window)
{
}

// The list is a child of the pages window; if that window was destroyed first, the QPointer is
// null and nothing is deleted twice.
PressWindowActions::~PressWindowActions()
{
    delete m_sceneList;
}

void PressWindowActions::setHoldTimer(bool on)
{
    if (!m_window)
        return;
    if (on)
        m_window->buttonTimer.start();
    else
        m_window->buttonTimer.stop();
}

void PressWindowActions::clkMoveButton_Click()
{
    if (m_window)
        m_window->clkMoveButton_Click();
}

void PressWindowActions::HighlightFirstButtonGroup(int group, int index)
{
    if (auto *pages = m_console.find<SequencePages>())
        pages->groups().HighlightFirstButtonGroup(group, index);
}

// The position is saved in either case; the flash is started afterwards and just when asked for.
void PressWindowActions::placeNewButton(const QString &name, bool flash)
{
    auto *pages = m_console.find<SequencePages>();
    if (!pages)
        return;
    pages->mouse().saveNewButtonPosition(name, false);
    if (flash)
        pages->mouse().setFlashButton();
}

std::vector<OutputSettings *> PressWindowActions::outputs() const
{
    const DmxOutput *output = m_console.find<DmxOutput>();
    // With no DMX output in the console the caller gets an empty list, not an error.
    return output ? output->sender().outputSettings() : std::vector<OutputSettings *>{};
}

// The scene list drops down below the button's trigger zone; choosing an item goes back to the presses.
void PressWindowActions::showSceneList(int index, const QStringList &items, int marked)
{
    if (!m_window || !m_presses)
        return;
    // A new list is built each time, so the items and connections made for the previous button go
    // with the old menu.
    delete m_sceneList;
    m_sceneList = new QMenu(m_window);
    m_sceneList->setObjectName(QStringLiteral("cmdSceneList"));
    for (int i = 0; i < items.size(); ++i) {
        QAction *item = m_sceneList->addAction(items[i]);
        // Just the marked item is checkable, so the others show no check box. With three items and
        // marked = 1 the second is checked; with -1 none is.
        item->setCheckable(i == marked);
        item->setChecked(i == marked);
        // The position i counts from 0. The menu is the connection's context, so the connection
        // ends with it.
        QObject::connect(item, &QAction::triggered, m_sceneList, [presses = m_presses, i] { presses->sceneList_ItemClick(i); });
    }
    const SequenceButtonFace *face = m_window->cmdSequence(index);
    // The list opens two thirds down the face: at height 90 this is 90 * 750 / 1125 = 60. The
    // multiplication must come first, as 750 / 1125 alone is 0 in whole numbers. Without a face
    // the list opens at the mouse pointer.
    const QPoint at = face ? face->mapToGlobal(QPoint(1, face->height() * 750 / 1125)) : QCursor::pos();
    m_sceneList->popup(at);
}

void PressWindowActions::hideSceneList()
{
    // Hiding keeps the menu object; the next showSceneList or the destructor deletes it.
    if (m_sceneList)
        m_sceneList->hide();
}

void PressWindowActions::recordAutoPilotPress(int index, int stack)
{
    if (m_autoPilot)
        m_autoPilot->recordAutoPilotPress(index, stack);
}

void PressWindowActions::startAutoPilot(int index)
{
    if (m_autoPilot)
        m_autoPilot->startAutoPilot(index);
}

void PressWindowActions::checkIfINeedToStopVideo(const QString &name)
{
    m_console.hooks().get<VideoStopPort>().checkIfINeedToStopVideo(name);
}

void PressWindowActions::startTimeline(const QString &file)
{
    m_console.hooks().get<TimelinePort>().startTimeline(file);
}

void PressWindowActions::stopTimeline()
{
    m_console.hooks().get<TimelinePort>().stopTimeline();
}

void PressWindowActions::stopAutoPilot()
{
    if (m_autoPilot)
        m_autoPilot->stopAutoPilot();
}

// The index is not used: the menu works on the pages' selected button, which therefore has to be
// set before this call.
void PressWindowActions::showButtonMenu(int, const QString &editCaption, bool editEnabled, bool bumpEnabled)
{
    auto *pageCommands = m_console.find<PageCommandMenus>();
    auto *commands = m_console.find<ShortcutCommands>();
    if (!pageCommands || !commands)
        return;
    // Must come before the menu opens, or it would show the caption and states of the button
    // before.
    pageCommands->prepareButtonMenu(editCaption, editEnabled, bumpEnabled);
    commands->showButtonMenu();
}

void PressWindowActions::setGroupsCurrrentSequence(int group, const QString &name)
{
    if (auto *pages = m_console.find<SequencePages>())
        pages->ports().surfaces().setGroupsCurrrentSequence(group, name);
}

void PressWindowActions::openStartWizard()
{
    // The QPointer is null before setWizards and after the wizards were destroyed; the request is
    // then ignored.
    if (m_wizards)
        m_wizards->openStartWizard();
}
