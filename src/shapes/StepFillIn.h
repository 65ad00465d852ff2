#pragma once
// FillInData: the empty channels of one fixture in one step of the current playback take their live
// level, so a fixture keeps its look (dimmer, colour, gobo) in the steps a chase writes over it.
// The chases write their own channel afterwards; everything else of the fixture is left as the
// operator sees it. Used step by step by the two-value chase and the colour chases.
//
// `FillInData`: a fixture's empty channels in one step take their live level (the two-value chase;
// the colour chases too).
class LiveEdits;
class PlaybackCommandRouter;
class PlaybackQueries;
class ShowModel;

class StepFillIn
{
public:
    StepFillIn(ShowModel &show, const PlaybackQueries &queries, PlaybackCommandRouter &commands);

    // For each channel of the fixture in order: a channel that already holds a level in the step, or
    // that the ownership test refuses, is left alone; when the asked owner's playback turns out to
    // hold a level there, the fixture's remaining channels are left alone too. Pan and tilt are
    // filled only when their owner is not running (a running movement is not frozen into the step);
    // every other channel whose live level is above 0 takes it, and the current playback owns it.
    void FillInData(int fixture, int step);

private:
    bool fillable(int channel) const;

    ShowModel &m_show;
    LiveEdits &m_edits; // the show's writer: its priority question
    const PlaybackQueries &m_queries;
    PlaybackCommandRouter &m_commands;
};
