#include "core/Console.h"
#include "engine/PlaybackManager.h"
#include "engine/PlaybackQueries.h"

// The console's playback manager owns the face; found here, apart from the face's own header, so
// that the face's file does not include the manager.
const PlaybackQueries *PlaybackQueries::of(const Console &console)
{
    const PlaybackManager *manager = console.find<PlaybackManager>();
    return manager ? &manager->queries() : nullptr;
}
