#pragma once
// The media backend (GStreamer, under Qt Multimedia's player) brought up at the console's start.
//
// GStreamer's first start checks its plugin registry and, when a plugin is new or changed since the
// registry was written (the first run, an update, a plugin whose folders changed), scans the plugins
// in a helper process forked from the calling thread. A fork marks every page of the console
// copy-on-write, even after the helper runs a program of its own: each first write to a page
// afterwards is a fault, and the catch-up that next held the engine paid thousands of them (a clip's
// first open, mid-show, held the light 20-60 ms so). Brought up before the frame clock's first frame,
// while the console is small and nothing waits for the engine, the check, the scan and their faults
// fall in the start; a clip's open later finds the backend up and forks nothing.
//
// Costs at each start: the registry's check (tens of milliseconds); once after the plugins changed, their
// scan (a few seconds), which the first clip's open paid before.
class MediaBackend
{
public:
    // GStreamer initialised, as Qt's backend would on its first player (which then finds it done).
    // Without its library, or when it refuses to start, the log says so and every clip's open fails
    // and is told as before.
    static void bringUp();
};
