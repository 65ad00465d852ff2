#pragma once
// The windows of the live control surfaces that take their turn in the MIDI engine's dispatch: the
// submaster page and the top bar. Each answers "not handled" until its window registers its own
// implementation on the console's hooks.
#include "core/HookRegistry.h"
#include <string_view>

// The submaster page (frmPageSubmasters): its MIDI bindings and wing keys, and its GO handling, which
// the engine calls 10 ms after every message with that message's note, channel and velocity.
class SubmasterMidiPort
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~SubmasterMidiPort() = default;
    virtual bool recieveMidiNote(int /*note*/, int /*channel*/, int /*velocity*/) { return false; }
    virtual void recieveMidiGO(int /*note*/, int /*channel*/, int /*velocity*/) {}
};

// The top bar (frmTop): the wing's view keys.
class TopBarMidiPort
{
public:
    static constexpr std::string_view answeredBy = "live";
    virtual ~TopBarMidiPort() = default;
    virtual bool recieveMidiNote(int /*channel*/, int /*note*/, int /*velocity*/) { return false; }
};
