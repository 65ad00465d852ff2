#pragma once
// What the control wing asks of the palette window (answered by the palette window; until then it
// takes no wing key): whether its pan and tilt or user tab takes the wing's column keys, its own wing
// keys in the MIDI dispatch, and its wheel lamps after the main desk's fade-adjust key.
#include <QString>
#include <string_view>

class WingPalettePort
{
public:
    static constexpr std::string_view answeredBy = "palette";
    virtual ~WingPalettePort() = default;
    // In programming mode with the pan and tilt tab (cmdMisc1) or the user tab active.
    virtual bool columnKeysTaken() const { return false; }
    // frmPalettes.recieveMidiNote: true when the palette took the message.
    virtual bool recieveMidiNote(int /*channel*/, int /*note*/, int /*velocity*/) { return false; }
    virtual void showActiveWheels(const QString & /*name*/) {}
};
