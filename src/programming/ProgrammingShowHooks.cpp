/*
 * Passes each show request to one of three receivers: the event collection, a reference that must
 * outlive this object, or the group menu and the desk, pointers that are null until set; a request
 * to a null one is dropped.
 */
#include "programming/ProgrammingShowHooks.h"
#include "programming/GroupMenuItems.h"
#include "programming/MainEventCollection.h"

void ProgrammingShowHooks::dropEventCollection()
{
    m_events.dropEventCollection();
}

void ProgrammingShowHooks::loadsyncmem()
{
    if (m_groups)
        m_groups->loadsyncmem();
}

void ProgrammingShowHooks::removeGroupMenuItems()
{
    if (m_groups)
        m_groups->removeGroupMenuItems();
}

void ProgrammingShowHooks::cmdCreateNew_Click(int index)
{
    if (m_desk)
        m_desk->cmdCreateNew_Click(index);
}

void ProgrammingShowHooks::clearSequenceDetails()
{
    if (m_desk)
        m_desk->clearSequenceDetails();
}

QString ProgrammingShowHooks::returnSequenceNameForCurrentChaser()
{
    // With no desk set the caller gets an empty name.
    return m_desk ? m_desk->returnSequenceNameForCurrentChaser() : QString();
}

void ProgrammingShowHooks::setAllPlaybacksCaption(const QString &caption)
{
    if (m_desk)
        m_desk->setAllPlaybacksCaption(caption);
}
