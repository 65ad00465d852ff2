#include "core/Console.h"
#include "engine/PlaybackCommands.h"
#include "engine/PlaybackManager.h"

// The console's playback manager owns the face; found here, apart from the face's own header, so
// that the face's file does not include the manager.
PlaybackCommands *PlaybackCommands::of(const Console &console)
{
    PlaybackManager *manager = console.find<PlaybackManager>();
    return manager ? &manager->commands() : nullptr;
}
