#pragma once
// Who the MIDI engine offers a message to, in the dispatch order. The console answers from the
// assignment dialog, the button pages, the palette, the submaster page, the main desk and the top
// bar (ConsoleMidiTargets); tests record. Every member answers "not handled" by default. The
// arguments are as the windows take them: channel is the channel code (status byte - 143).
class MidiDispatchTargets
{
public:
    virtual ~MidiDispatchTargets() = default;
    // The learn dialog, when it is shown: it sees the message and the chain goes on regardless.
    virtual void recieveMidi(int /*note*/, int /*channel*/, int /*velocity*/) {}
    // The wing keys of the button pages (asked only while the wing is connected).
    virtual bool recieveMidiForWing(int /*note*/, int /*channel*/, int /*velocity*/) { return false; }
    // The palette window; its answer alone decides whether the rest of the chain is asked.
    virtual bool paletteReceiveMidiNote(int /*channel*/, int /*note*/, int /*velocity*/) { return false; }
    // Then in turn until one takes it: the buttons' and pages' bindings, the submaster page, the main
    // desk's wing keys, the top bar.
    virtual bool pagesReceiveMidiNote(int /*note*/, int /*channel*/, int /*velocity*/) { return false; }
    virtual bool submastersReceiveMidiNote(int /*note*/, int /*channel*/, int /*velocity*/) { return false; }
    virtual bool mainReceiveMidiNote(int /*note*/, int /*channel*/, int /*velocity*/) { return false; }
    virtual bool topBarReceiveMidiNote(int /*channel*/, int /*note*/, int /*velocity*/) { return false; }
    // The submaster page's GO, 10 ms after the message.
    virtual void recieveMidiGO(int /*note*/, int /*channel*/, int /*velocity*/) {}
};
