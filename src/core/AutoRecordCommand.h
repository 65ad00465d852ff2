#pragma once
// The main desk's automatic record: after a hand-made change (a fader, the property picker, a
// typed wheel value) the live output is stored into the current step of the current playback when
// that playback is stopped or holds a single step. Answered by the main desk's playback panel;
// until then nothing is stored.
#include <string_view>

class AutoRecordCommand
{
public:
    static constexpr std::string_view answeredBy = "programming";
    virtual ~AutoRecordCommand() = default;
    virtual void autoRecord() {}
};
