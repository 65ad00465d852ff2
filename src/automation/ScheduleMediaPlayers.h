#pragma once
// The two media player windows a schedule plays its media files in (players 1 and 2), answered by the
// video output. Until it is there no player plays: a media row cannot start and the run says so on the
// status line.
#include <QString>
#include <string_view>

class ScheduleMediaPlayers
{
public:
    static constexpr std::string_view answeredBy = "visual";
    virtual ~ScheduleMediaPlayers() = default;
    // Plays the file once in the player (1 or 2) from its start and shows its window. False when the
    // player is not there or cannot take the file.
    virtual bool play(int /*player*/, const QString & /*file*/) { return false; }
    virtual void pause(int /*player*/) {}
    // Plays on from where a pause left it.
    virtual void resume(int /*player*/) {}
    virtual void stop(int /*player*/) {}
    virtual bool playing(int /*player*/) const { return false; }
    // The player came to the end of its file (and stays there until it plays another).
    virtual bool ended(int /*player*/) const { return false; }
    // The playing position in seconds.
    virtual double position(int /*player*/) const { return 0; }
    virtual void setPosition(int /*player*/, double /*seconds*/) {}
};
