#pragma once
// The beat window's tempo tap (its BPM button), which the End key presses. Answered by the sound
// trigger of the show automation.
#include <string_view>

class TapTempoCommand
{
public:
    static constexpr std::string_view answeredBy = "automation";
    virtual ~TapTempoCommand() = default;
    virtual void cmdBPM_Click() {}
};
