/*
 * Passes submaster commands on to the groups of the pages window. The constructor installs the
 * object as the answer to SubmasterTargets and keeps the registration as a member. Group numbers
 * arrive as integers, and the fader call hands them on as text.
 */
#include "triggers/PagesSubmasterTargets.h"
#include "core/LiveKeyCommands.h"
#include "pages/SequencePages.h"

PagesSubmasterTargets::PagesSubmasterTargets(SequencePages &pages, HookRegistry &hooks)
    : m_pages(pages), m_hooks(hooks), m_registration(hooks.install<SubmasterTargets>(*this))
{
}

void PagesSubmasterTargets::setGroupSubMaster(int group, int value)
{
    m_pages.groups().adjustCurrentPageGroup(QString::number(group), value);
}

void PagesSubmasterTargets::setGrandMaster(int value)
{
    m_pages.groups().sldrGrandMaster_Scroll(value);
}

void PagesSubmasterTargets::cmdBlackOut_Click()
{
    // Looked up at each press, so the blackout goes to whatever answers LiveKeyCommands at that
    // moment.
    m_hooks.get<LiveKeyCommands>().cmdBlackOut_Click();
}

void PagesSubmasterTargets::cmdGo(int group)
{
    m_pages.groups().pressGoFromSubmaster(group, 0, 0);
}

void PagesSubmasterTargets::cmdNextSequence(int group)
{
    m_pages.groups().highlightNextButtonInGroup(group);
}

void PagesSubmasterTargets::cmdPreviousSequence(int group)
{
    m_pages.groups().highlightPreviousButtonInGroup(group);
}
