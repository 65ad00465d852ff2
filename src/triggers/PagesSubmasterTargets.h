#pragma once
// The submaster controls a MIDI binding drives, answered by the pages window's own group faders,
// grand master and group stepping (and the top bar's blackout) until the submaster page answers
// SubmasterTargets itself; the live controls then drop this one from their install.
#include "core/HookRegistry.h"
#include "triggers/SubmasterTargets.h"

class SequencePages;

class PagesSubmasterTargets : public SubmasterTargets
{
public:
    PagesSubmasterTargets(SequencePages &pages, HookRegistry &hooks);

    void setGroupSubMaster(int group, int value) override;
    void setGrandMaster(int value) override;
    void cmdBlackOut_Click() override;
    void cmdGo(int group) override;
    void cmdNextSequence(int group) override;
    void cmdPreviousSequence(int group) override;

private:
    SequencePages &m_pages;
    HookRegistry &m_hooks;
    HookRegistration m_registration;
};
