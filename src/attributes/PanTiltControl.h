#pragma once
// What the nudge buttons, the fan and the flip do to the selected fixtures' pan and tilt. A held
// nudge moves every selected moving head in the playback that owns its channels (movePanAndTilt)
// and, through the fan step, in the live output; the control wing's single step writes the first
// selected head into the current playback too. The direction flags and the locks are the palette
// window's (PaletteState); which buttons are lit and which value button is chosen the window knows
// and passes in.
//
// Nothing here allocates: the held nudge runs every 50 ms.
#include "attributes/PanTiltMoves.h"
#include "engine/PlaybackCommands.h"
#include <optional>
#include <vector>

class FixtureSelection;
class LiveEdits;
class PaletteState;
class PlaybackQueries;
class ShowModel;

class PanTiltControl
{
public:
    // The nudge buttons in the order the tick looks for the held one: cRight, cLeft, cUp, cDown.
    enum Direction { Right, Left, Up, Down };

    PanTiltControl(ShowModel &show, const FixtureSelection &selection, const PlaybackQueries *queries,
                   PlaybackCommands *manager, PaletteState &state);

    // The numbers of the first and last selected fixtures (kept when none is selected) and the fan's
    // middle; room for the moves of a held nudge over the whole show.
    void initFan();
    int fanFirstFixture = 0, fanLastFixture = 0;
    float fanMiddle = 0, fanOffset = 0;

    // One tick of a held nudge in the owning playbacks: the held direction's step on its channel and
    // 0 on the other, for every selected fixture with pan and tilt (nothing without a held button).
    // Returns the first selected fixture, with or without pan and tilt (0: none selected).
    int movePlaybacks(std::optional<Direction> held);

    // One step of the live levels in the direction of the first set flag (right, left, down, up), the
    // fine channels by `step`, each fixture spread by its fan offset. A fixture with pan and tilt
    // takes its channels for the current playback (the pan channel's owner becoming it first).
    void fanStep(int step, PanTiltMoves::FanMode mode);

    // The control wing's single step (horizontal 1 right, -1 left; vertical 1 down, -1 up; horizontal
    // first): the fan step for the whole selection, and the first selected fixture with pan and tilt
    // handed to the current playback while it runs. False when no such fixture was selected.
    bool nudgePanTilt(int vertical, int horizontal, int step, PanTiltMoves::FanMode mode);

    // Every selected fixture whose type turns more than 360 degrees taken round by a full turn (live
    // levels only).
    void flipSelectedFixtures();

private:
    bool isChannel(int c) const;
    int level(int c) const;
    void moveChannels(int coarse, int fine, bool up, int step);

    ShowModel &m_show;
    const FixtureSelection &m_selection;
    const PlaybackQueries *m_queries;
    PlaybackCommands *m_manager;
    PaletteState &m_state;
    LiveEdits &m_edits;
    std::vector<PlaybackCommands::ChannelMove> m_moves; // one tick's, kept: a tick allocates nothing
};
