#pragma once
// The control wing's keys on the main desk (Main.recieveMidiNote), asked by the MIDI engine after the
// button pages and the submaster page. Only channel 1 and only while the wing is connected. Most
// presses are taken and most releases are not, so a release still reaches the top bar.
//
//   34 ON (colours on press, plays on release)   35 pause   36 OFF   37 step back   38 step forward
//   41 remove scene   42 record and add (create the preset while the add-preset dialog is shown)
//   43 new playback   44 fade out   40 clear playbacks   45 auto follow (on release)   46 never taken
//   39 save (shift: update the sequence)   47 shift   93/117 previous and 96/118 next fixture
//   114/116 previous and next playback   115 fade-adjust mode (on release), in which 91/92 move the
//   main fade time by 10 (shift: every playback's)
//
// Keys 16 to 45 but 39 and 40 switch the console to programming mode first.
#include "live/MainWingDesk.h"

class FixtureSelection;
class HookRegistry;
class MainState;
class MidiLamps;
class PlaybackCommandRouter;
class PlaybackQueryRouter;
class ShowModel;

class MainWingKeys
{
public:
    MainWingKeys(MainWingDesk &desk, const PlaybackQueryRouter &queries, PlaybackCommandRouter &commands,
                 ShowModel &show, MainState &state, FixtureSelection &fixtures, MidiLamps &lamps, HookRegistry &hooks);

    bool recieveMidiNote(int note, int channel, int velocity);
    // Kept for the wing's playback keys; has nothing to switch off.
    void turnOffPlaybackMidiButtons() {}
    bool wingShiftHeld = false;

private:
    bool deskButton(MainWingDesk::Button button, bool press, bool clickOnPress);
    bool recordKey(bool press);
    bool saveKey();
    bool fadeKey(int step);
    bool stepPlayback(int step);
    bool fadeAdjustToggle();
    bool fixtureKey(bool press, bool next);

    MainWingDesk &m_desk;
    const PlaybackQueryRouter &m_queries;
    PlaybackCommandRouter &m_commands;
    ShowModel &m_show;
    MainState &m_state;
    FixtureSelection &m_fixtures;
    MidiLamps &m_lamps;
    HookRegistry &m_hooks;
};
