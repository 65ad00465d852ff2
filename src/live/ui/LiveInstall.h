#pragma once
// The live control surfaces: the strobe controller with its windows, and the MIDI engine with the
// control wing's keys on the main desk.
//
// `MidiService` (in LiveInstall.cpp) answers `OptionsMidiPort`, `DeskLivePort`, `ControlWingHooks`,
// `PaletteWingRepeats`; `ConsoleMidiTargets`; `ConsoleWingDesk` (the record key presses the
// add-preset dialog's create button while the dialog is shown).
#include <memory>

class Console;
class Main;
class MidiBackend;

// backend: the MIDI ports (default: the ALSA sequencer through RtMidi). Opens MIDI at once (the top
// bar will do it when it loads) and watches for MIDI devices plugged in later.
void installLive(Console &console, Main &main, std::unique_ptr<MidiBackend> backend = {});
