#pragma once
// What a playback asks of the manager that owns it. The playback manager answers it, so the
// playback's own file reaches its owner through this and never includes the manager.
#include <QString>

class Playback;
class PlaybackEditing;
class PlaybackFrameIndex;
struct PlaybackHookSlots;

class PlaybackHost
{
public:
    // The editing half of the playback windows, and what the later subsystems answer.
    virtual PlaybackEditing &editing() const = 0;
    virtual const PlaybackHookSlots &hooks() const = 0;
    // What the running playbacks share on a tick: refreshed when a playback takes or gives back
    // channels.
    virtual PlaybackFrameIndex &frameIndex() = 0;
    // Logs the failure and tells the operator (never on the frame clock's tick).
    virtual void reportFailure(const QString &text) = 0;
    // Inside the first half of a frame (the clock's thread, or the tick called by hand): what the run
    // changes for the windows and the later subsystems waits for the frame's second half then.
    virtual bool inClockHalf() const = 0;
    // The playback reached a step command or the end of its fade-out inside the first half: the
    // second half runs it (Playback::runWaitingAction), in the order the playbacks reached theirs.
    virtual void waitForUserInterface(Playback &playback) = 0;
    // A line of the fade error log (a file), written by the frame's second half when told inside the
    // first.
    virtual void logFadeError(const QString &line) = 0;
    // The current playback reached a step (reached) or numbered a recorded one while a frame
    // showed its news: the main desk shows it at its next display frame (Playback::showStepOnMain),
    // once however many steps came in between.
    virtual void paceStepOnDesk(bool reached) = 0;
    // The step memory of an empty playback was sized: step 1 takes the present levels.
    virtual void recordEmptyFirstStep(Playback &playback) = 0;

protected:
    ~PlaybackHost() = default;
};
