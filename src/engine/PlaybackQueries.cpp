#include "engine/PlaybackQueries.h"
#include "core/Console.h"

// The console's playback manager answers this face; found among the console's children without
// naming the manager, so that the face's file does not include it.
PlaybackQueries *PlaybackQueries::of(const Console &console)
{
    return console.findAnswering<PlaybackQueries>();
}
