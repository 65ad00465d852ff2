#pragma once
// The beat window's tempo tap (its BPM button), which the End key presses. Answered by the sound
// and beat subsystem; until then the key does nothing.
class TapTempoCommand
{
public:
    virtual ~TapTempoCommand() = default;
    virtual void cmdBPM_Click() {}
};
