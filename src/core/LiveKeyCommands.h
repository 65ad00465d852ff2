#pragma once
// The live controls the keyboard commands press: strobe button 1 of the strobe window, the top
// bar's blackout and master pause, and the fog window's manual fog. Answered by the live controls.
#include <string_view>

class LiveKeyCommands
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~LiveKeyCommands() = default;
    // Strobe button 1 pressed (every strobe channel strobes while held) and shown pressed.
    virtual void strobeButtonDown() {}
    // Strobe button 1 released (the saved output comes back) and shown released.
    virtual void strobeButtonUp() {}
    virtual void cmdBlackOut_Click() {}
    virtual void cmdMasterPause_Click() {}
    virtual void pressFog() {}
    virtual void releaseFog() {}
};
