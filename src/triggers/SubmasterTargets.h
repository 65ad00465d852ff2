#pragma once
// What a MIDI binding to one of the submaster page's controls does ("Sub,g", "GrandMMAASSTTEERR,0",
// "BumpP,g", "BlackOOUUTT,0", "GO,g", "Fwd,g", "Bwd,g"). Answered by the submaster page (live
// control surfaces). Groups are numbered from 1; the caller has checked that the page shown has
// the group.
#include <string_view>

class SubmasterTargets
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~SubmasterTargets() = default;
    // sldrGroupSubMaster(group) and sldrGrandMaster, 0 .. 100.
    virtual void setGroupSubMaster(int /*group*/, int /*value*/) {}
    virtual void setGrandMaster(int /*value*/) {}
    virtual void cmdBlackOut_Click() {}
    // The group column's GO, next and previous sequence (a press and release of the button).
    virtual void cmdGo(int /*group*/) {}
    virtual void cmdNextSequence(int /*group*/) {}
    virtual void cmdPreviousSequence(int /*group*/) {}
};
