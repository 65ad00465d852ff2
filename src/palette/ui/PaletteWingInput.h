#pragma once
// The control wing's notes on the palette window (frmPalettes.recieveMidiNote), offered by the MIDI
// engine before every other window: the tab keys, the preset keys, the wheel and fader keys, the
// shape and nudge keys, Init and release, and the keys that move and press the wing's highlight.
// Every note is decided from the window's controls as they are at that moment; the only state kept
// is the shift key's, in the window's PaletteState.
//
// The attribute controls and the shape controls are reached through PaletteWingControls and
// PaletteWingShapes, the repeat divider through PaletteWingRepeats; until they are there their keys
// act on nothing.
//
// the wing's notes, offered first by the MIDI engine: tab, preset, wheel, fader, shape, nudge,
// Init/release, bank and highlight keys, the shift key 47
#include "core/HookRegistry.h"
#include "palette/PaletteHooks.h"

class Console;
class ShowTopBarHooks;
class frmPalettes;

class PaletteWingInput
{
public:
    // The wing's highlight on the preset buttons and its tab lamps (the palette's PaletteWing).
    class Highlight
    {
    public:
        virtual ~Highlight() = default;
        virtual bool framed(int index) const = 0;
        virtual void moveNextHighLight() = 0;
        virtual void movePreviousHighLight() = 0;
        virtual void pressHighlightedPreset() = 0;
        virtual void refreshPanelAndWheels() = 0;
        virtual void deleteHighlightedPreset() = 0;
        virtual void turnMidiDisplay(int exceptFor) = 0;
    };

    static constexpr int ShiftKey = 47, InitKey = 33, ReleaseKey = 46, PreviousKey = 88, NextKey = 89;
    static constexpr int PressKey = 113, WheelPressKey = 90, FadersTabKey = 27;

    PaletteWingInput(frmPalettes &window, Highlight &wing);

    // True when the palette took the note; velocity 0 is a key's release.
    bool recieveMidiNote(int channel, int note, int velocity);

private:
    enum class Next { Stop, Go };
    bool joystickContext(bool programming) const;
    Next joystickKeys(int note, int velocity, bool &handled);
    Next shapeBoxKey(PaletteWingShapes::Box box, int delta, int note, bool &handled);
    Next attributeWheelKeys(int note, int velocity, bool &handled);
    void faderKeys(int note, int velocity, bool &handled);
    Next wingKeys(int note, int velocity, bool programming, bool &handled);
    Next highlightKeys(int note, bool pressed, bool &handled);
    void bankKey(int note, bool pressed, bool &handled);
    void presetKeys(int note, int velocity, bool &handled);
    void stepWheel(int index, int direction);
    bool passes(int note);

    frmPalettes &m_window;
    Highlight &m_wing;
    Console &m_console;
    HookSlot<ShowTopBarHooks> m_topBar;
    HookSlot<PaletteWingControls> m_controls;
    HookSlot<PaletteWingShapes> m_shapes;
    HookSlot<PaletteWingRepeats> m_repeats;
};
