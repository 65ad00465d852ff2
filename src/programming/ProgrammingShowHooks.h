#pragma once
// What show loading, saving and clearing ask of playback programming (registered on the show-file
// flows by the programming install).
#include "core/ShowHooks.h"

class GroupMenuItems;
class MainEventCollection;

class ProgrammingShowHooks : public ShowProgrammerHooks
{
public:
    explicit ProgrammingShowHooks(MainEventCollection &events) : m_events(events) {}

    void dropEventCollection() override;
    // The "Groups" menu's group elements (kept by GroupMenuItems).
    void setGroupMenu(GroupMenuItems *groups) { m_groups = groups; }
    void loadsyncmem() override;
    void removeGroupMenuItems() override;

    // The main desk's panel (a window of this subsystem) answers the desk's members.
    void setDesk(ShowProgrammerHooks *desk) { m_desk = desk; }
    void cmdCreateNew_Click(int index) override;
    void clearSequenceDetails() override;
    QString returnSequenceNameForCurrentChaser() override;
    void setAllPlaybacksCaption(const QString &caption) override;

private:
    MainEventCollection &m_events;
    GroupMenuItems *m_groups = nullptr;
    ShowProgrammerHooks *m_desk = nullptr;
};
